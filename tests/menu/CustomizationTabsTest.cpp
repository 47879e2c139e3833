// The customisation tabs outside the page: the location page that no page places, built like the
// others, and the style tab's icon colours.
#include <gtest/gtest.h>

#include <memory>

#include "data/DataManager.h"
#include "data/cosmetics/Location.h"
#include "data/cosmetics/LocationType.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/shell/RegisterMenuTemplates.h"
#include "menu/economy/skins/CosmeticPages.h"
#include "menu/economy/skins/SelectableTabButton.h"
#include "menu/economy/skins/StyleTabButton.h"
#include "ui/pages/SelectableTabGroup.h"
#include "ui/WindowTestFixture.h"

namespace {

using Ornavel::DataManager;
using Ornavel::Menu::Customization::SelectableTabButton;

using CustomizationTabsTest = WindowTest::MainScene;

TEST_F(CustomizationTabsTest, TheLocationPageListsTheOwnedLocationsAndClearsTheirMarksOnTapAndHide) {
    Ornavel::Menu::RegisterMenuTemplates();
    DataManager& store = *DataManager::Instance();
    DataManager::LocationTypeMap types;
    DataManager::LocationMap owned;
    // The type ids 2, 4 and 6 leave gaps and the locations get the ids 602, 604 and 606, so a
    // mix-up of tab position, type id and location id would show in the checks below.
    for (int type : {2, 4, 6}) {
        auto locationType =
            std::make_shared<Ornavel::LocationType>(type, Ornavel::E_LocationRarity::Normal, 0);
        types.Set(type, locationType);
        owned.Set(type, std::make_shared<Ornavel::Location>(600 + type, locationType));
    }
    store.SetLocationTypes(types);
    store.SetLocations(owned);
    // This is set before the page is built, because the page is expected to come up with type 4
    // already selected.
    store.SetCurrLocationWithTypeId(4);
    // All three flags are set by hand: type 2 starts unmarked, while 4 and 6 are marked so that
    // the tap and the hide each have a mark of their own to clear.
    store.Locations().Get(2)->get()->SetIsNew(false);
    for (int type : {4, 6}) {
        store.Locations().Get(type)->get()->SetIsNew(true);
    }

    auto* page = Engine::Resources::Load<Engine::Template>("Menu/LocationPage")
                     ->Instantiate<Ornavel::Menu::LocationPage>(Engine::GameObject::Find("Canvas"));
    ASSERT_NE(page, nullptr);
    int taps = 0;
    page->onTabButtonClicked.Subscribe([&taps](int) { ++taps; });
    page->Show();
    runner.Step();
    ASSERT_EQ(page->GetTabGroup()->TabButtons().Count(), 3u);
    EXPECT_EQ(page->GetTabGroup()->SelectTabIndex(), 4) << "the current location is selected";
    // The tab is looked up by location type id, not by position: 6 is valid here although there
    // are just three tabs.
    auto* tab = dynamic_cast<SelectableTabButton*>(page->GetTabGroup()->GetTabButton(6));
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->NoticeGO()->IsActiveSelf());

    tab->GetButton()->Click();
    runner.Step();
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(store.Locations().Get(6)->get()->IsNew());
    EXPECT_FALSE(tab->NoticeGO()->IsActiveSelf());
    // Type 4 is the selected tab, yet its mark survives both the showing of the page and the tap
    // on 6. A tap clears the tapped type alone, which leaves this mark for Hide to clear.
    EXPECT_TRUE(store.Locations().Get(4)->get()->IsNew());
    page->Hide();
    EXPECT_FALSE(store.Locations().Get(4)->get()->IsNew()) << "hiding clears the kind's marks";
}

TEST_F(CustomizationTabsTest, AStyleTabShowsItsIconBrightWhileOnAndFadedWhileOff) {
    Engine::Button* button =
        Engine::UiBuilder::CreateButton(Engine::GameObject::Find("Canvas"), "StyleTab", "");
    auto* tab = button->GetGameObject()->AddComponent<Ornavel::Menu::StyleTabButton>();
    Engine::Image* icon = Engine::UiBuilder::CreatePanel(button->GetGameObject(), "Icon", {60.0f, 60.0f});
    tab->SetIcon(icon);
    tab->SetButton(button);
    struct Case {
        bool on;
        float alpha;
    };
    // The third case goes back to on, so the test also proves that the full alpha returns after a
    // fade to 0.4. Red stays at 1 throughout: the fade works through alpha, not by darkening the
    // tint.
    for (const Case c : {Case{true, 1.0f}, Case{false, 0.4f}, Case{true, 1.0f}}) {
        SCOPED_TRACE(c.on);
        tab->SetIsOn(c.on);
        EXPECT_FLOAT_EQ(icon->GetColor().a, c.alpha);
        EXPECT_FLOAT_EQ(icon->GetColor().r, 1.0f);
    }
}

}  // namespace
