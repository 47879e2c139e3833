// The built-in texts of the customisation, achievements and daily quests pages in every
// language: a missing "achievement_addition_" entry would show its key on the row's second line.
#include <gtest/gtest.h>

#include <string>

#include "base/TextCase.h"
#include "core/boot/AppSettings.h"
#include "core/localization/Localization.h"
#include "core/localization/LocalizationResources.h"
#include "ui/WindowTestFixture.h"

namespace {

using QuestTextsTest = WindowTest::MainScene;

TEST_F(QuestTextsTest, EveryLanguageHasThePagesTextsWithAnAdditionForEveryAchievementType) {
    Ornavel::Core::Localization& texts = *Ornavel::Core::Localization::Instance();
    for (const auto& [code, name] : Ornavel::Core::AppSettings::LANGUAGES()) {
        SCOPED_TRACE(code);
        // Each pass loads the built-in dictionary of its own language, so a text present in one
        // language cannot hide its absence in another.
        texts.SetLanguage(code, Ornavel::Core::LocalizationResources::GetInternalDictionary(code));
        for (const char* key : {"button_get", "button_reward", "window_reward_title",
                                "window_reward_achievement", "window_reward_daily_quest"}) {
            EXPECT_TRUE(texts.Contains(key)) << key;
        }
        // The upper bounds here and in the next loop are written by hand and have to grow with the
        // types, or new ones go unchecked.
        for (int type = 1; type <= 15; ++type) {
            EXPECT_TRUE(texts.Contains("achievement_name_" + std::to_string(type))) << type;
            EXPECT_TRUE(texts.Contains("achievement_addition_" + std::to_string(type))) << type;
            // The number 10 is passed in and looked for in the result, which shows that the
            // translation kept its placeholder.
            EXPECT_NE(texts.Get("achievement_name_" + std::to_string(type), 10).find("10"), std::string::npos)
                << type;
        }
        for (int type = 1; type <= 27; ++type) {
            EXPECT_NE(texts.Get("daily_quest_type_" + std::to_string(type), 10).find("10"), std::string::npos)
                << type;
        }
        EXPECT_EQ(texts.Get("achievement_addition_1"), "") << "no second line wanted";
        const std::string get = texts.Get("button_get");
        // Lowering changes a text only if it holds a capital, so "Get" passes and "get" would
        // fail.
        EXPECT_NE(Base::ToLowerUtf8(get), get) << "the button texts start with a capital the cell lowers";
    }
}

}  // namespace
