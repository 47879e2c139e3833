/*
 * Fills Engine::Resources with the creators of the menu's templates and with two sprites, each
 * under a path string by which it can be loaded. Most creators come from one type list, whose
 * paths are derived from the type names; the others are registered one by one with a written path.
 * The order is fixed: battle event parts first, then the list, then the notice view and the
 * sprites.
 */
#include "menu/RegisterMenuTemplates.h"

#include <string>
#include <tuple>

#include "core/ShortTypeName.h"
#include "engine/Resources.h"
#include "menu/BottomMenu.h"
#include "menu/MainPage.h"
#include "menu/MenuTemplate.h"
#include "menu/OfferwallView.h"
#include "menu/TopBar.h"
#include "menu/battleevents/BattleEventCreationMatchPage.h"
#include "menu/battleevents/BattleEventPage.h"
#include "menu/battleseason/BattleSeasonPage.h"
#include "menu/battleseason/RewardsLevelView.h"
#include "menu/economy/AchievementsPage.h"
#include "menu/economy/CustomizationPage.h"
#include "menu/economy/DailyQuestsPage.h"
#include "menu/economy/InventoryPage.h"
#include "menu/economy/ShipPage.h"
#include "menu/economy/ShipUpgradePage.h"
#include "menu/economy/SkinsPage.h"
#include "menu/economy/StorePageWithTabGroup.h"
#include "menu/home/BattleEventView.h"
#include "menu/home/HomePage.h"
#include "menu/notices/NoticeView.h"
#include "menu/home/battleseason/BattleSeasonView.h"
#include "menu/searchopponent/SearchOpponentPage.h"

namespace Ornavel::Menu {

namespace {

// Every class of the menu scene that builds its own template; a new one joins here.
// Views come before the pages that place them, and the inner pages before the main page.
using MenuTemplateTypes =
    std::tuple<BattleSeason::RewardsLevelView, Home::BattleSeason::BattleSeasonView, Home::HomePage,
               Ships::ShipPage, Inventory::InventoryPage, Store::StorePageWithTabGroup, DailyQuestsPage,
               AchievementsPage, ShipUpgrade::ShipUpgradePage, SkinsPage, SearchOpponent::SearchOpponentPage,
               BattleEvents::BattleEventCreationMatchPage, BattleSeason::BattleSeasonPage, CustomizationPage,
               BattleEvents::BattleEventPage, MainPage, BottomMenu, TopBar, OfferwallView>;

// The pointer only carries the type list and is never read, so null will do and no tuple is built.
// The comma fold runs from left to right, which makes the order of the tuple the order of
// registration. Each type needs a static CreateTemplate, and its short name must be unique in the
// list, because the path is the folder, a slash and that name.
template <class... T>
void RegisterAll(std::tuple<T...>* /*types*/) {
    (Engine::Resources::RegisterTemplate(
         std::string(MenuTemplate::kFolder) + "/" + Core::ShortTypeNameOf<T>(), &T::CreateTemplate),
     ...);
}

}  // namespace

void RegisterMenuTemplates() {
    // The parts that the page templates below load.
    BattleEvents::BattleEventPage::RegisterTemplates();
    // This path is written out, so renaming the class does not change it, unlike the paths made in
    // RegisterAll.
    Engine::Resources::RegisterTemplate("Menu/Home/BattleEventView", &Home::BattleEventView::CreateTemplate);
    RegisterAll(static_cast<MenuTemplateTypes*>(nullptr));
    Engine::Resources::RegisterTemplate("UI/NoticeView", &UI::NoticeView::CreateTemplate);
    // OfferwallView::CreateTemplate loads both sprites by these exact names, so a rename has to be
    // made in both places.
    Engine::Resources::RegisterSprite("Icons/OfferwallOn", 120, 120);
    Engine::Resources::RegisterSprite("Icons/OfferwallOff", 120, 120);
}

}  // namespace Ornavel::Menu
