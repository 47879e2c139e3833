/*
 * Checks two things the menu shell depends on: page templates that can be loaded under "Menu/"
 * plus a type name, and built-in texts for its shared labels. The first test registers the
 * templates, then loads, instantiates and inspects each page of a table. The second makes each
 * language of the settings current in turn and looks up a fixed list of keys. Both use the window
 * fixture's scene, and SCOPED_TRACE puts the page or language into a failure message.
 */
#include "menu/shell/RegisterMenuTemplates.h"

#include <gtest/gtest.h>

#include <string>

#include "core/boot/AppSettings.h"
#include "core/localization/Localization.h"
#include "core/localization/LocalizationResources.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "ui/pages/IPageBackBehavior.h"
#include "ui/pages/Page.h"
#include "ui/WindowTestFixture.h"

namespace {

using MenuTemplatesTest = WindowTest::MainScene;

struct TemplateCase {
    const char* type;
    // A child path the navigation or the tutorial finds by name, or empty.
    const char* button;
    // Whether the page component must also implement IPageBackBehavior. The test compares for
    // equality, so a page that gains the interface fails just as one that loses it.
    bool backBehavior;
};

// Each page's template is registered under its type name, its root carries that name (the scene
// paths go through it) and the page with the buttons the menu's navigation presses.
TEST_F(MenuTemplatesTest, EveryPageTemplateIsRegisteredByTypeWithItsNamedButtons) {
    Ornavel::Menu::RegisterMenuTemplates();
    const TemplateCase cases[] = {
        {"HomePage", "AttackButton", false},
        {"ShipPage", "UpgradeButton", false},
        {"InventoryPage", "", false},
        {"StorePageWithTabGroup", "Tabs/TabPages/CurrencyStorePage", false},
        {"DailyQuestsPage", "", false},
        {"AchievementsPage", "", false},
        {"ShipUpgradePage", "BackButton", true},
        {"SkinsPage", "BackButton", true},
        {"SearchOpponentPage", "CancelButton", true},
        {"BattleEventCreationMatchPage", "", true},
        {"BattleSeasonPage", "BackButton", true},
        {"CustomizationPage", "BackButton", true},
        {"BattleEventPage", "AttackButton", true},
    };
    for (const TemplateCase& c : cases) {
        SCOPED_TRACE(c.type);
        auto found = Engine::Resources::Load<Engine::Template>(std::string("Menu/") + c.type);
        ASSERT_NE(found, nullptr);
        Engine::GameObject* root = found->Instantiate();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->Name(), c.type);
        auto* page = root->GetComponent<Ornavel::UI::Page>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(dynamic_cast<Ornavel::UI::IPageBackBehavior*>(page) != nullptr, c.backBehavior);
        if (*c.button != '\0') {
            // The path starts at the page's own root, as in "HomePage/AttackButton", so roots left
            // in the scene by earlier rows cannot satisfy it.
            EXPECT_NE(Engine::GameObject::Find(std::string(c.type) + "/" + c.button, true), nullptr);
        }
    }
}

TEST_F(MenuTemplatesTest, EveryLanguageHasTheMenuShellTexts) {
    for (const auto& [code, name] : Ornavel::Core::AppSettings::LANGUAGES()) {
        SCOPED_TRACE(code);
        // The dictionary is fetched for the same code that is being set, so each pass looks at
        // that language's own texts.
        Ornavel::Core::Localization::Instance()->SetLanguage(
            code, Ornavel::Core::LocalizationResources::GetInternalDictionary(code));
        for (const char* key : {"window_confirm_title", "window_confirm_quit", "menu_store", "menu_ships",
                                "menu_home", "menu_inventory", "menu_quests"}) {
            EXPECT_TRUE(Ornavel::Core::Localization::Instance()->Contains(key)) << key;
        }
    }
}

}  // namespace
