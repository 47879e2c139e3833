/*
 * Builds the menu scene's object tree in code and registers that builder with the scene manager.
 * The canvas and its background come first, then the handlers, the main page with its bottom menu,
 * the hidden stack pages and the bars; later siblings lie over earlier ones, so the order matters.
 * Pointers to the results gather in one MenuInterface::Parts, which the shell receives while it is
 * still inactive. A piece whose template is not found stays null there, and the steps here that
 * look inside such a piece test for that.
 */
#include "menu/shell/MenuScene.h"

#include <memory>
#include <string>

#include "core/scenes/E_SceneBuildIndex.h"
#include "data/quests/AchievementHandler.h"
#include "data/quests/DailyQuestHandler.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/GraphicRaycaster.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/bars/BottomMenu.h"
#include "menu/pages/MainPage.h"
#include "menu/shell/MatchRewardsShower.h"
#include "menu/shell/MenuController.h"
#include "menu/shell/MenuInterface.h"
#include "menu/shell/MenuTemplate.h"
#include "menu/bars/OfferwallView.h"
#include "menu/shell/RegisterMenuTemplates.h"
#include "menu/bars/TopBar.h"
#include "menu/battleevents/BattleEventCreationMatchPage.h"
#include "menu/battleevents/BattleEventHandler.h"
#include "menu/battleevents/BattleEventPage.h"
#include "menu/battleseason/BattleSeasonPage.h"
#include "menu/economy/skins/CustomizationPage.h"
#include "menu/economy/inventory/InventoryPage.h"
#include "menu/economy/store/PiggyBankHandler.h"
#include "menu/economy/ships/ShipPage.h"
#include "menu/economy/shipupgrade/ShipUpgradePage.h"
#include "menu/economy/skins/SkinsPage.h"
#include "menu/economy/store/StorePageWithTabGroup.h"
#include "menu/home/HomePage.h"
#include "ui/notices/NoticeManager.h"
#include "menu/searchopponent/SearchOpponentPage.h"
#include "services/RateAppHandler.h"
#include "ui/look/Look.h"

namespace Ornavel::Menu {

namespace {

// The type name is also the last part of the resource path, so "TopBar" loads kFolder + "/TopBar".
// T cannot be deduced and has to be named by the caller; a template that is not found gives null
// instead of stopping the build.
template <class T>
T* Place(Engine::GameObject* parent, const std::string& type) {
    std::shared_ptr<const Engine::Template> found =
        Engine::Resources::Load<Engine::Template>(std::string(MenuTemplate::kFolder) + "/" + type);
    return found != nullptr ? found->Instantiate<T>(parent) : nullptr;
}

// A page over the main screen, placed hidden: the tutorial finds its buttons by path before it
// is first shown.
template <class T>
T* PlaceStackPage(Engine::GameObject* parent, const std::string& type) {
    std::shared_ptr<const Engine::Template> found =
        Engine::Resources::Load<Engine::Template>(std::string(MenuTemplate::kFolder) + "/" + type);
    // The root object is needed here, not just its component, because hiding works on the object
    // as a whole.
    Engine::GameObject* object = found != nullptr ? found->Instantiate(parent) : nullptr;
    if (object == nullptr) {
        return nullptr;
    }
    object->SetActive(false);
    return object->GetComponent<T>();
}

// Finds a page that came along with the main page instead of placing a new one. The first page
// that casts to T wins; an empty reference fails the cast and is passed over, and a null main page
// or no match gives null.
template <class T>
T* InnerPage(const MainPage* main) {
    if (main == nullptr) {
        return nullptr;
    }
    for (const Engine::Ref<UI::Page>& ref : main->Pages()) {
        if (auto* page = dynamic_cast<T*>(ref.Get())) {
            return page;
        }
    }
    return nullptr;
}

// Over everything else on the canvas, so the reward icons, made under it, fly above the pages.
MatchRewardsShower* PlaceMatchRewardsShower(Engine::GameObject* canvas, const MenuInterface::Parts& parts) {
    // A direct child of the canvas, created after AdaptivePanel, so it is a later sibling than the
    // whole panel with its pages and top bar.
    Engine::GameObject* object = Engine::UiBuilder::CreateStretched(canvas, "MatchRewardsShower")->GetGameObject();
    MatchRewardsShower::Parts shower;
    shower.rankRiseEffect = Engine::Resources::Load<Engine::Template>(MatchRewardsShower::kRankRiseEffectPath);
    shower.flyingItemsParent = object->GetTransform();
    // The views belong to the top bar and the home page, so both must already be in parts when
    // this is called; a missing one leaves its views null.
    shower.expView = parts.topBar != nullptr ? parts.topBar->GetExpView() : nullptr;
    if (const Home::HomePage* home = parts.homePage) {
        shower.rankPaginalView = home->GetRankPaginalView();
        shower.battleEventView = home->GetBattleEventView();
        shower.piggyBankView =
            home->GetPiggyBankHandler() != nullptr ? home->GetPiggyBankHandler()->GetPiggyBankView() : nullptr;
    }
    auto* component = object->AddComponent<MatchRewardsShower>();
    component->SetParts(shower);
    return component;
}

void BuildMenuScene(Engine::Scene&) {
    RegisterMenuTemplates();
    // Touches come through the one event system of Main: a second one here would deliver every
    // tap twice.
    Engine::Canvas* canvas = Engine::UiBuilder::CreateCanvas("Canvas");
    // Added ahead of the panel, so that the pages lie over it.
    UI::Look::AddBackground(canvas->GetGameObject(), UI::Look::kMenuBackground);
    Engine::GameObject* panel =
        Engine::UiBuilder::CreateStretched(canvas->GetGameObject(), "AdaptivePanel")->GetGameObject();
    // The progress mirrors of what the menu changes: chest openings advance daily quests; ships,
    // levels, seasons, quest claims and skin sales advance achievements.
    Engine::GameObject::Create("DailyQuestHandler")->AddComponent<DailyQuestHandler>();
    Engine::GameObject::Create("AchievementHandler")->AddComponent<AchievementHandler>();
    // Before the pages, so that every badge finds the counts made.
    Engine::GameObject::Create("NoticeManager")->AddComponent<NoticeManager>();

    auto* main = Place<MainPage>(panel, "MainPage");
    auto* bottomMenu = Place<BottomMenu>(panel, "BottomMenu");
    // The two refer to each other: the page gets the menu, and the menu gets the page's scroll
    // rect. With either one missing, neither link is made.
    if (main != nullptr && bottomMenu != nullptr) {
        main->SetBottomMenu(bottomMenu);
        bottomMenu->SetPaginalScrollRect(main->GetPaginalScrollRect());
    }

    // Every pointer starts out null, so whatever is not found below simply stays unset, which the
    // shell accepts.
    MenuInterface::Parts parts;
    parts.battleEventHandler =
        Engine::GameObject::Create("BattleEventHandler")->AddComponent<BattleEvents::BattleEventHandler>();
    parts.graphicRaycaster = canvas->GetGameObject()->GetComponent<Engine::GraphicRaycaster>();
    parts.mainPage = main;
    // These four pages live inside the main page and are already made with it. If the main page is
    // missing, all four are null.
    parts.homePage = InnerPage<Home::HomePage>(main);
    parts.shipPage = InnerPage<Ships::ShipPage>(main);
    parts.inventoryPage = InnerPage<Inventory::InventoryPage>(main);
    parts.storePageWithTabGroup = InnerPage<Store::StorePageWithTabGroup>(main);
    // The type argument and the template name have to agree, and the compiler cannot check the
    // pair. A page placed after another lies over it among the panel's children.
    parts.shipUpgradePage = PlaceStackPage<ShipUpgrade::ShipUpgradePage>(panel, "ShipUpgradePage");
    parts.skinsPage = PlaceStackPage<SkinsPage>(panel, "SkinsPage");
    parts.searchOpponentPage =
        PlaceStackPage<SearchOpponent::SearchOpponentPage>(panel, "SearchOpponentPage");
    parts.battleEventCreationMatchPage =
        PlaceStackPage<BattleEvents::BattleEventCreationMatchPage>(panel, "BattleEventCreationMatchPage");
    parts.battleSeasonPage = PlaceStackPage<BattleSeason::BattleSeasonPage>(panel, "BattleSeasonPage");
    parts.customizationPage = PlaceStackPage<CustomizationPage>(panel, "CustomizationPage");
    parts.battleEventPage = PlaceStackPage<BattleEvents::BattleEventPage>(panel, "BattleEventPage");
    // Above the pages; the menu shell shows it with the pages that want it.
    parts.topBar = Place<TopBar>(panel, "TopBar");
    // Over the top bar's band, after it.
    Place<OfferwallView>(panel, "OfferwallView");
    if (parts.topBar != nullptr) {
        parts.topBar->GetGameObject()->SetActive(false);
    }
    // Has to follow the top bar and home page assignments, since it reads both out of parts. The
    // fields filled after this line are still null in what it receives.
    parts.matchRewardsShower = PlaceMatchRewardsShower(canvas->GetGameObject(), parts);
    // The home page owns the view side of the piggy bank, so the shell shares its handler, the
    // same one the rewards shower took its view from.
    parts.piggyBankHandler = parts.homePage != nullptr ? parts.homePage->GetPiggyBankHandler() : nullptr;
    parts.rateAppHandler =
        Engine::GameObject::Create("RateAppHandler")->AddComponent<Services::RateAppHandler>();

    Engine::GameObject* shell = Engine::GameObject::Create("MenuInterface");
    // The shell is kept inactive while the component is added and given its parts, so that its
    // enable hook first runs with all of them in place. Activating it earlier would run that hook
    // on empty references.
    shell->SetActive(false);
    auto* menuInterface = shell->AddComponent<MenuInterface>();
    menuInterface->SetParts(parts);
    shell->SetActive(true);

    // Last: its start hook opens the menu through the shell.
    Engine::GameObject::Create("MenuController")
        ->AddComponent<MenuController>()
        ->SetMenuInterface(menuInterface);
}

}  // namespace

// Only hands over the builder function; no object is created here. It has to run before the Menu
// scene is first loaded.
void RegisterMenuScene() {
    Engine::SceneManager::RegisterScene(static_cast<int>(Core::E_SceneBuildIndex::Menu), "Menu",
                                        BuildMenuScene);
}

}  // namespace Ornavel::Menu
