/*
 * Exercises the lookups that turn a match type or chip kind into a resource path and then into
 * settings, a sprite, a template or a pop-up. The first test reads the shipped settings, the
 * second points the resource root at a temporary folder with settings of its own, and the third
 * registers the sprites and templates it expects to find. Root and registrations go through static
 * calls on Engine::Resources, so each test creates a HeadlessRunner before touching them. A failed
 * lookup gives null, and for settings the reason is read from the log.
 */
#include "game/rules/GameResources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/CommonResources.h"
#include "core/CoreFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/assets/Resources.h"
#include "support/ArtlessResources.h"

namespace {

using Ornavel::E_MatchType;
using Ornavel::Core::CommonResources;
using Ornavel::Core::GameResources;
using Ornavel::Game::E_ChipType;

// The shipped assets read and can run a match; battle-event matches have their own.
TEST(GameResources, ShippedMatchSettingsReadForEveryKindOfMatch) {
    Engine::HeadlessRunner runner;
    for (const E_MatchType type : {E_MatchType::Tutorial, E_MatchType::Training, E_MatchType::PVP,
                                   E_MatchType::BattleEvent_Category1, E_MatchType::Friendly}) {
        const auto settings = GameResources::GetMatchSettings(type);
        // Fatal, because the settings are dereferenced on the next lines.
        ASSERT_NE(settings, nullptr) << Ornavel::ToString(type);
        EXPECT_GE(settings->RoundMax(), 1);
        EXPECT_GT(settings->RoundTime(), 0.0f);
    }
    EXPECT_EQ(GameResources::GetMatchSettingsPath(E_MatchType::BattleEvent_Category1),
              "MatchSettings/MatchSettings_EventCategory_1");
    EXPECT_EQ(GameResources::GetMatchSettingsPath(E_MatchType::PVP), "MatchSettings/MatchSettings");
}

TEST(GameResources, SettingsThatCannotRunAMatchAreRefusedWithTheReason) {
    Engine::HeadlessRunner runner;
    CoreTest::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "MatchSettings");
    Engine::Resources::SetRoot(folder.Path());
    const auto write = [&](const char* name, const char* json) {
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before anything reads it.
        std::ofstream(folder.Path() / "MatchSettings" / name) << json;
    };
    // Two kinds are one short of the three ordinary ones a match needs. The event file below
    // passes with 0, 1 and 2; its fourth kind, 8, does not replace any of them.
    write("MatchSettings.json", R"({"roundMax": 3, "roundTime": 60, "availableChipTypes": [0, 1]})");
    write(
        "MatchSettings_EventCategory_1.json",
        R"({"roundMax": 2, "roundTime": 30, "luckyChipEnabled": true, "availableChipTypes": [0, 1, 2, 8]})");

    // Starts before the first refused read, so that the reason is caught.
    CoreTest::LogCapture capture;
    EXPECT_EQ(GameResources::GetMatchSettings(E_MatchType::PVP), nullptr);
    EXPECT_TRUE(capture.Contains("three different ordinary chip kinds"));

    const auto event = GameResources::GetMatchSettings(E_MatchType::BattleEvent_Category1);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->RoundMax(), 2);
    EXPECT_TRUE(event->LuckyChipEnabled());

    // With a template check, a kind without a chip template refuses the settings.
    Engine::Resources::RegisterTemplate("Chips/Chip_0", [] { return Engine::GameObject::Create("Chip_0"); });
    Engine::Resources::RegisterTemplate("Chips/Chip_1", [] { return Engine::GameObject::Create("Chip_1"); });
    Engine::Resources::RegisterTemplate("Chips/Chip_2", [] { return Engine::GameObject::Create("Chip_2"); });
    // Templates exist for kinds 0, 1 and 2 but not for 8, ScatterBuff. The same event file that
    // was accepted without a check is therefore refused with this one.
    const auto hasTemplate = [](E_ChipType kind) { return GameResources::GetChipTemplate(kind) != nullptr; };
    EXPECT_EQ(GameResources::GetMatchSettings(E_MatchType::BattleEvent_Category1, hasTemplate), nullptr);
    EXPECT_TRUE(capture.Contains("no chip template for kind ScatterBuff"));

    // Built-in files are read once per run; a file gone on disk is gone once the copy is dropped.
    std::filesystem::remove_all(folder.Path() / "MatchSettings");
    Engine::Resources::UnloadUnusedAssets();
    // Training shares its file with PVP, which was read above, so the copy has to be dropped
    // before the lookup notices that the file is gone.
    EXPECT_EQ(GameResources::GetMatchSettings(E_MatchType::Training), nullptr);
    EXPECT_TRUE(capture.Contains("no asset MatchSettings/MatchSettings"));
}

TEST(GameResources, ChipAndPopUpLookupsFollowTheirPaths) {
    Engine::HeadlessRunner runner;
    const TestSupport::ArtlessResources noArt;
    // The number in a path is the kind's numeric value: 12 for ParrotBuff, 3 for Cannon. Wheel has
    // no icon registered here, so its lookup gives null.
    Engine::Resources::RegisterSprite("ChipIcons/ChipIcon_12", 90, 90);
    Engine::Resources::RegisterTemplate("Chips/Chip_3", [] { return Engine::GameObject::Create("Cannon"); });
    Engine::Resources::RegisterTemplate("UI/PopUpView",
                                        [] { return Engine::GameObject::Create("PopUpView"); });

    ASSERT_NE(GameResources::GetChipIconSprite(E_ChipType::ParrotBuff), nullptr);
    EXPECT_EQ(GameResources::GetChipIconSprite(E_ChipType::ParrotBuff)->Path(), "ChipIcons/ChipIcon_12");
    EXPECT_EQ(GameResources::GetChipIconSprite(E_ChipType::Wheel), nullptr);
    ASSERT_NE(GameResources::GetChipTemplate(E_ChipType::Cannon), nullptr);
    EXPECT_EQ(GameResources::GetChipTemplate(E_ChipType::Cannon)->Path(), "Chips/Chip_3");
    EXPECT_EQ(GameResources::GetChipTemplate(E_ChipType::None), nullptr) << "Chips/Chip_-1 does not exist";

    Engine::GameObject* panel = Engine::GameObject::Create("TopPanel");
    // The position is local to the parent, so the view sits 40 units above the panel's origin
    // wherever the panel is.
    Engine::GameObject* view = CommonResources::GetPopUpView(panel->GetTransform(), {0, 40, 0});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetParent(), panel);
    EXPECT_EQ(view->GetTransform()->LocalPosition(), Engine::Vector3(0, 40, 0));
    EXPECT_EQ(view->GetTransform()->LocalScale(), Engine::Vector3::One());
    EXPECT_NE(CommonResources::GetPopUpView(panel->GetTransform()), view) << "a new copy every time";
}

}  // namespace
