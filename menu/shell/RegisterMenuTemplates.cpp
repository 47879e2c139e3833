/*
 * Hands the engine's resources the functions that create the menu scene's templates, and registers
 * a few sprites by name. Parts with their own paths go first, then a list of types is walked at
 * compile time, each type's path being made from the menu folder and its short name. The order
 * matters to anyone extending it: what a page loads must be registered ahead of the page.
 */
#include "menu/shell/RegisterMenuTemplates.h"

#include <string>
#include <tuple>

#include "core/ShortTypeName.h"
#include "engine/assets/Resources.h"
#include "menu/bars/BottomMenu.h"
#include "menu/pages/MainPage.h"
#include "menu/shell/MatchRewardsShower.h"
#include "menu/shell/MenuTemplate.h"
#include "menu/bars/OfferwallView.h"
#include "menu/bars/TopBar.h"
#include "menu/battleevents/BattleEventCreationMatchPage.h"
#include "menu/battleevents/BattleEventPage.h"
#include "menu/battleseason/BattleSeasonPage.h"
#include "menu/battleseason/RewardsLevelView.h"
#include "menu/economy/quests/AchievementView.h"
#include "menu/flyingitems/FlyingItem.h"
#include "menu/economy/quests/AchievementsPage.h"
#include "menu/economy/skins/CosmeticPages.h"
#include "menu/economy/skins/CustomizationPage.h"
#include "menu/economy/quests/DailyQuestView.h"
#include "menu/economy/quests/DailyQuestsPage.h"
#include "menu/economy/inventory/InventoryPage.h"
#include "menu/economy/inventory/InventoryTabButton.h"
#include "menu/economy/skins/SelectableTabButton.h"
#include "menu/economy/ships/ShipPage.h"
#include "menu/economy/shipupgrade/ShipUpgradePage.h"
#include "menu/economy/skins/SkinTabButton.h"
#include "menu/economy/skins/SkinsPage.h"
#include "menu/economy/store/StorePageWithTabGroup.h"
#include "menu/economy/store/StoreTemplates.h"
#include "menu/home/BattleEventView.h"
#include "menu/home/HomePage.h"
#include "menu/home/battleseason/BattleSeasonView.h"
#include "ui/look/Look.h"
#include "ui/notices/NoticeView.h"
#include "menu/searchopponent/SearchOpponentPage.h"

namespace Ornavel::Menu {

namespace {

// Every class of the menu scene that builds its own template; a new one joins here.
// Views, rows and tabs come before the pages that place or load them, and the inner pages before
// the main page.
using MenuTemplateTypes =
    std::tuple<BattleSeason::RewardsLevelView, Home::BattleSeason::BattleSeasonView, AchievementView,
               DailyQuestView, Customization::FrameTabButton, Customization::ShellTabButton,
               Customization::EmotionTabButton, Customization::LocationTabButton, FramePage, ShellPage,
               EmotionPage, LocationPage, Inventory::StuffTabButton, Inventory::PotionStuffTabButton,
               Inventory::ChestTabButton, SkinTabButton, Home::HomePage, Ships::ShipPage,
               Inventory::InventoryPage, Store::StorePageWithTabGroup, DailyQuestsPage, AchievementsPage,
               ShipUpgrade::ShipUpgradePage, SkinsPage, SearchOpponent::SearchOpponentPage,
               BattleEvents::BattleEventCreationMatchPage, BattleSeason::BattleSeasonPage, CustomizationPage,
               BattleEvents::BattleEventPage, MainPage, BottomMenu, TopBar, OfferwallView>;

// The tuple pointer serves only to deduce the types and is never read. The comma fold registers
// them from left to right, so the order of the list is the order of registration. HomePage, for
// instance, becomes "Menu/HomePage". The namespace is not part of the path, so two listed classes
// with the same short name would collide and the later one would win.
template <class... T>
void RegisterAll(std::tuple<T...>* /*types*/) {
    (Engine::Resources::RegisterTemplate(
         std::string(MenuTemplate::kFolder) + "/" + Core::ShortTypeNameOf<T>(),
         UI::Look::Dressed(&T::CreateTemplate)),
     ...);
}

}  // namespace

void RegisterMenuTemplates() {
    // The parts that the page templates below load.
    BattleEvents::BattleEventPage::RegisterTemplates();
    // Registered by hand because its path has an extra "Home" level, which the type list cannot
    // produce. It is also passed without the Dressed wrapper that the listed types get.
    Engine::Resources::RegisterTemplate("Menu/Home/BattleEventView", &Home::BattleEventView::CreateTemplate);
    Store::RegisterStoreTemplates();
    Engine::Resources::RegisterTemplate("UI/NoticeView", UI::Look::Dressed(&UI::NoticeView::CreateTemplate));
    FlyingItemsSystem::FlyingItem::RegisterTemplates();
    // The path is a constant of the class, so whoever loads the effect and this registration can
    // share one spelling.
    Engine::Resources::RegisterTemplate(MatchRewardsShower::kRankRiseEffectPath,
                                        &MatchRewardsShower::CreateRankRiseEffectTemplate);
    // A null pointer is enough to carry the type list, and no view or page is constructed for it.
    RegisterAll(static_cast<MenuTemplateTypes*>(nullptr));
    // DailyQuestView has two templates. The list covers the ordinary one under
    // "Menu/DailyQuestView"; the premium one needs its own name and creator here.
    Engine::Resources::RegisterTemplate(std::string(MenuTemplate::kFolder) + "/PremiumDailyQuestView",
                                        UI::Look::Dressed(&DailyQuestView::CreatePremiumTemplate));
    Engine::Resources::RegisterSprite(AchievementView::kStarOnSprite, 50, 50);
    Engine::Resources::RegisterSprite(AchievementView::kStarOffSprite, 50, 50);
    Engine::Resources::RegisterSprite("Icons/OfferwallOn", 120, 120);
    Engine::Resources::RegisterSprite("Icons/OfferwallOff", 120, 120);
    Engine::Resources::RegisterSprite("ShipTab/BgNormal", 240, 300);
    Engine::Resources::RegisterSprite("ShipTab/BgSelect", 240, 300);
    Engine::Resources::RegisterSprite("ShipTab/BgLock", 240, 300);
}

}  // namespace Ornavel::Menu
