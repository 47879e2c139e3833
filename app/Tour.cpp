/*
 * Walks the running game through a fixed route of screens by injecting pointer and key events,
 * saves a picture at each stop and writes a text report. Tour::Run sets up recorders for missing
 * content, then a TourDriver and a Walk, which chooses where to go next. The driver does the
 * mechanics: it steps the engine frame by frame, taps, waits for conditions and appends the stops
 * to the shared report. Nothing moves unless the driver runs a frame, so the conditions passed to
 * WaitFor are evaluated between frames. The parts of the walk depend on their order: the menu has
 * to be open before its pages are visited, and the real match comes last because it leaves the
 * menu.
 */
#include "app/Tour.h"

#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <system_error>
#include <thread>

#include "app/TourDriver.h"
#include "base/Log.h"
#include "core/ShortTypeName.h"
#include "core/bundles/MissingBundleAssetObserver.h"
#include "core/localization/MissingTextObserver.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "data/DataManager.h"
#include "data/match/Match.h"
#include "data/player/UserInfo.h"
#include "engine/animation/Animator.h"
#include "engine/assets/MissingAssetObserver.h"
#include "engine/assets/MissingTemplateObserver.h"
#include "engine/loop/Application.h"
#include "engine/loop/Input.h"
#include "engine/loop/KeyCode.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/GraphicRaycaster.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/widgets/Button.h"
#include "game/board/GameProcess.h"
#include "game/board/Grid.h"
#include "menu/bars/BottomMenu.h"
#include "menu/battleevents/BattleEventPage.h"
#include "menu/economy/shipupgrade/ShipUpgradePage.h"
#include "menu/economy/ships/ShipPage.h"
#include "menu/home/BattleEventView.h"
#include "menu/home/HomePage.h"
#include "menu/home/battleseason/BattleSeasonView.h"
#include "menu/pages/MainPage.h"
#include "menu/pages/PageWithPageTabGroup.h"
#include "menu/pages/SinglePage.h"
#include "menu/pages/SinglePageWithPageTabGroup.h"
#include "menu/battleseason/BattleSeasonPage.h"
#include "menu/economy/skins/CustomizationPage.h"
#include "menu/economy/skins/SkinsPage.h"
#include "menu/searchopponent/SearchOpponentPage.h"
#include "windows/rating/PlayerInfoWindow.h"
#include "windows/rating/RatingWindow.h"
#include "menu/shell/MenuInterface.h"
#include "tutorial/MatchTutorial.h"
#include "tutorial/MenuScript.h"
#include "tutorial/TutorialProcess.h"
#include "tutorial/steps/Step.h"
#include "tutorial/steps/WithNextButtonStep.h"
#include "ui/pages/PageTabGroup.h"
#include "ui/pages/PaginalScrollRect.h"
#include "ui/pages/TabButton.h"
#include "ui/scenes/SceneController.h"
#include "ui/windowing/BaseWindow.h"
#include "ui/windowing/MenuWindow.h"
#include "ui/windowing/WindowManager.h"
#include "windows/account/AccountWindows.h"
#include "windows/account/SettingsWindow.h"

namespace Ornavel::Core {

namespace fs = std::filesystem;

namespace {

using Steady = std::chrono::steady_clock;
// Frames a stop runs after everything came to rest, for what its content started.
constexpr int kSettleFrames = 12;

// False during a load, whatever the index, so waiting for a scene with this also waits for its
// load to end.
bool InScene(E_SceneBuildIndex index) {
    const SceneController* scenes = SceneController::Existing();
    return scenes != nullptr && !scenes->IsLoad() && scenes->CurrSceneBuildIndex() == index;
}

// Looked up afresh on each call, so callers keep no pointer over frames in which the scene may
// change; null when there is no menu. The name can be shared with the namespace because a name
// before :: is never looked up as a function.
Menu::MenuInterface* Menu() {
    return Engine::GameObject::FindObjectOfType<Menu::MenuInterface>();
}

// Null when there is no menu and also when its main page is of another type, so one check by the
// caller covers both.
Menu::MainPage* MainScreen() {
    Menu::MenuInterface* menu = Menu();
    return menu != nullptr ? dynamic_cast<Menu::MainPage*>(menu->MainPage()) : nullptr;
}

// A hint of the tutorial on screen.
bool TutorialHintUp() {
    auto* process = Engine::GameObject::FindObjectOfType<Tutorial::TutorialProcess>();
    if (process == nullptr) {
        return false;
    }
    for (const auto& [type, ref] : process->GetSteps()) {
        // An entry may hold an empty reference, hence the test before the call.
        if (ref && ref->IsActive()) {
            return true;
        }
    }
    return false;
}

// The menu on screen and taking touches, on the main page with nothing over it.
bool MenuOpen() {
    // A hint makes the menu count as closed even when the buttons under it would accept a tap.
    // MenuEntry relies on this to deal with the hints first.
    if (TutorialHintUp()) {
        return false;
    }
    Menu::MenuInterface* menu = Menu();
    if (menu == nullptr || menu->IsShowingMenu() || menu->IsSwitching() || menu->CurrPage() != menu->MainPage()) {
        return false;
    }
    const Engine::GameObject* canvas = Engine::GameObject::Find("Canvas", true);
    // Without an enabled raycaster on the canvas the menu is taken as not accepting touches yet,
    // even if it is already visible.
    const auto* raycaster = canvas != nullptr ? canvas->GetComponent<Engine::GraphicRaycaster>() : nullptr;
    auto* home = Engine::GameObject::FindObjectOfType<Menu::Home::HomePage>();
    UI::Window::WindowManager* windows = UI::Window::WindowManager::Existing();
    // The attack button stands for the whole home page: once it is interactable the page is
    // usable. A missing window manager counts as nothing in the way; an existing one must report a
    // TurnCount of 0.
    return raycaster != nullptr && raycaster->IsEnabled() && home != nullptr && home->AttackButton() != nullptr &&
           home->AttackButton()->IsInteractable() && (windows == nullptr || windows->TurnCount() == 0);
}

// Changes the letters A to Z only and leaves all other bytes as they are, independent of the
// locale. It works on its own copy, so "Ab1" gives "ab1" and the caller's string stays unchanged.
std::string Lowered(std::string name) {
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return name;
}

// Plays the tutorial's match as a person would, one action a frame: a pending pointer event, a
// tap on the Next button of a hint shown to its end, the swap a swap hint asks for, or, with no
// hint up and the board at rest, the first possible move.
class TutorialPlayer {
public:
    // Meant to be called once a frame. It performs or queues at most one gesture and never runs
    // frames itself; TutorialMatch calls it from a wait condition, and the wait steps the engine
    // between calls.
    void Act() {
        // Queued events go before any new decision, one per call, so a press and its release land
        // in different frames and a gesture is finished before the next one is chosen.
        if (!pointer_.empty()) {
            pointer_.front()();
            pointer_.pop_front();
            return;
        }
        auto* process = Engine::GameObject::FindObjectOfType<Tutorial::TutorialProcess>();
        bool hintUp = false;
        if (process != nullptr) {
            for (const auto& [type, ref] : process->GetSteps()) {
                Tutorial::Steps::Step* view = ref.Get();
                if (view == nullptr || !view->IsActive()) {
                    // Forgetting a hint once it is gone lets a later hint of the same type be
                    // answered again.
                    handled_.erase(type);
                    continue;
                }
                // Set before the checks below, so a hint that is still appearing, or was already
                // answered, still holds back the free move further down.
                hintUp = true;
                // The hint counts as fully shown when it has no animator or when its animator is
                // disabled.
                const bool shown = view->GetAnimator() == nullptr || !view->GetAnimator()->IsEnabled();
                if (!shown || handled_.contains(type)) {
                    continue;
                }
                // Marked before acting, so each appearance of a hint is answered once and not
                // again in the frames it takes to go away.
                handled_.insert(type);
                if (auto* next = dynamic_cast<Tutorial::Steps::WithNextButtonStep*>(view)) {
                    if (next->NextButton() != nullptr) {
                        TapLater(Engine::UiBuilder::ScreenPointOf(next->NextButton()));
                    }
                    return;
                }
                using Tutorial::E_StepType;
                // Two step types have a swap of their own; a hint of any other type without a Next
                // button gets the shield swap. A new kind of swap step needs its own case here.
                const Game::Pos2(*swap)[2] = type == E_StepType::Collect3BladeChips    ? &Tutorial::kBladeSwap
                                             : type == E_StepType::Collect4CannonChips ? &Tutorial::kCannonSwap
                                                                                       : &Tutorial::kShieldSwap;
                // The drag starts at the second cell of the pair and ends at the first.
                QueueSwap((*swap)[1], (*swap)[0]);
                return;
            }
        }
        Game::GameProcess* board = Engine::GameObject::FindObjectOfType<Game::GameProcess>();
        // A free move needs a board in play with its chips stopped and no shuffle running;
        // otherwise the cells read below could change before the gesture reaches them.
        if (hintUp || board == nullptr || !board->IsPlay() || !board->IsAllChipsStopped() || board->IsShuffling()) {
            return;
        }
        const std::vector<Game::Grid::PossibleMove>& moves = board->GetGrid().GetPossibleChipMatches(true);
        if (moves.empty()) {
            return;
        }
        const Game::Grid::PossibleMove& move = moves.front();
        // A move of a single cell is carried out by a tap. Any other is read as three cells, which
        // both the index 2 below and MoveTarget require.
        if (move.size() == 1) {
            TapLater(ScreenOf(move[0]));
            return;
        }
        QueueSwap(move[2], MoveTarget(move));
    }

private:
    // Goes from the cell's position in the board's own space through the board's transform to
    // world space, then to the screen. With no board the result is the zero point, which lets an
    // event queued before the board vanished still run.
    static Engine::Vector2 ScreenOf(Game::Pos2 pos) {
        const Game::GameProcess* board = Engine::GameObject::FindObjectOfType<Game::GameProcess>();
        if (board == nullptr) {
            return {};
        }
        return board->SceneToScreenPoint(board->GetTransform()->TransformPoint(board->GetGrid().GetCellPosition(pos)));
    }
    // Where the odd chip of a three-chip move goes to complete the line: the board lists such a
    // move as the two chips in line, then the one that has to move beside them.
    static Game::Pos2 MoveTarget(const Game::Grid::PossibleMove& move) {
        const Game::Pos2 a = move[0], b = move[1], c = move[2];
        // A horizontal line. With a=(2,3) and b=(3,3), an odd chip at (5,3) lies in the same row,
        // to the right, and steps left to (4,3); one at (4,4) lies in another row and moves into
        // the line at (4,3). A gap works the same way: a=(2,3), b=(4,3) and c=(3,4) give (3,3).
        if (a.y == b.y) {
            return c.y == a.y ? Game::Pos2(c.x < a.x ? c.x + 1 : c.x - 1, c.y) : Game::Pos2(c.x, a.y);
        }
        // A vertical line, the same with the axes exchanged: a=(2,3), b=(2,4) and c=(2,6) give
        // (2,5), and c=(3,5) gives (2,5) as well.
        return c.x == a.x ? Game::Pos2(c.x, c.y < a.y ? c.y + 1 : c.y - 1) : Game::Pos2(a.x, c.y);
    }
    // The point is fixed when the tap is queued, so press and release hit the same spot even if
    // the target moves in between.
    void TapLater(Engine::Vector2 point) {
        pointer_.push_back([point] { Engine::Input::InjectPointerDown(point); });
        pointer_.push_back([point] { Engine::Input::InjectPointerUp(point); });
    }
    // Unlike a tap, the cells are turned into screen points only when each event runs. The drag
    // takes three calls of Act: press, move, release.
    void QueueSwap(Game::Pos2 from, Game::Pos2 to) {
        pointer_.push_back([from] { Engine::Input::InjectPointerDown(ScreenOf(from)); });
        pointer_.push_back([to] { Engine::Input::InjectPointerMove(ScreenOf(to)); });
        pointer_.push_back([to] { Engine::Input::InjectPointerUp(ScreenOf(to)); });
    }

    // Events still to be sent, oldest first; Act sends one per call and decides nothing new until
    // the queue is empty.
    std::deque<std::function<void()>> pointer_;
    // Types of the hints now on screen that were already answered.
    std::set<Tutorial::E_StepType> handled_;
};

// The route itself. Each part records what it could not reach through Missed and returns, so one
// closed door costs only the stops behind it; only a menu that never opens ends the walk early.
class Walk {
public:
    explicit Walk(TourDriver& driver) : driver_(driver) {}

    void Run() {
        Start();
        TutorialMatch();
        MenuEntry();
        // The parts below all start from the open main page, so without it they could only add a
        // row of failures.
        if (!MenuOpen()) {
            driver_.Missed("menu", "the menu did not open");
            return;
        }
        InnerPages();
        HomeButtons();
        OverPages();
        VisitWindows(driver_);
        // Last, because it leaves the menu for a match and nothing leads back from there.
        SearchAndMatch();
    }

private:
    // The first start: the privacy policy over the scene Start. A data folder with an account
    // already goes on without it.
    void Start() {
        // Three outcomes end the wait: the policy window ready to be answered, or either scene
        // that can follow when no policy is shown.
        const bool arrived = driver_.WaitFor([] {
            return InScene(E_SceneBuildIndex::Game) || InScene(E_SceneBuildIndex::Menu) ||
                   PolicyReady() != nullptr;
        });
        if (!arrived) {
            driver_.Missed("start", "neither the privacy policy nor a scene after Start came");
            return;
        }
        if (UI::Window::PrivacyPolicyWindow* policy = PolicyReady()) {
            driver_.Stop("start-window-" + ShortTypeNameOf<UI::Window::PrivacyPolicyWindow>());
            // Noted as visited by hand because this window does not go through StopAtOpenWindows,
            // which would otherwise picture it again if it met it later.
            driver_.visitedWindows.insert(ShortTypeNameOf<UI::Window::PrivacyPolicyWindow>());
            // Stop ran frames in the meantime, so the window is looked up again instead of
            // trusting the earlier pointer.
            if (policy = PolicyReady(); policy != nullptr) {
                driver_.Tap(policy->OkButton());
            }
        }
    }

    // Returns the window only when it has stopped moving and its OK button accepts taps, so a
    // result other than null can be tapped at once.
    static UI::Window::PrivacyPolicyWindow* PolicyReady() {
        auto* policy = Engine::GameObject::FindObjectOfType<UI::Window::PrivacyPolicyWindow>();
        return policy != nullptr && policy->IsStopped() && policy->OkButton() != nullptr &&
                       policy->OkButton()->IsInteractable()
                   ? policy
                   : nullptr;
    }

    // The same conditions TutorialPlayer asks for before a free move; used to time the pictures of
    // both matches.
    static bool BoardAtRest() {
        Game::GameProcess* board = Engine::GameObject::FindObjectOfType<Game::GameProcess>();
        return board != nullptr && board->IsPlay() && board->IsAllChipsStopped() && !board->IsShuffling();
    }

    // The tutorial's match, pictured once its board is at rest, then played to its end.
    void TutorialMatch() {
        const bool reached = driver_.WaitFor([] {
            return InScene(E_SceneBuildIndex::Menu) ||
                   (InScene(E_SceneBuildIndex::Game) &&
                    Engine::GameObject::FindObjectOfType<Game::GameProcess>() != nullptr);
        });
        if (!reached) {
            driver_.Missed("game-tutorial-match", "neither the tutorial's match nor the menu came");
            return;
        }
        // The menu came instead, so there is no tutorial match to play. That is a normal outcome
        // and is not recorded as missed.
        if (!InScene(E_SceneBuildIndex::Game)) {
            return;
        }
        // The tutorial's first hint stops the board; the picture waits for it or for the board at rest.
        driver_.WaitFor([] { return TutorialHintUp() || BoardAtRest(); });
        driver_.Stop("game-tutorial-match");
        // Lives across the whole wait below, since its queue and its answered hints have to
        // persist from frame to frame.
        TutorialPlayer player;
        // The condition does the playing: each check performs one action and then tests for the
        // end, and WaitFor runs a frame between checks. The match has its own limit because it
        // takes far longer than a screen change.
        const bool ended = driver_.WaitFor(
            [&] {
                player.Act();
                // The menu scene alone is not enough; the match data has to be gone too before the
                // match counts as over.
                return InScene(E_SceneBuildIndex::Menu) && DataManager::Instance()->Match() == nullptr;
            },
            Tour::kTutorialLimit);
        if (!ended) {
            driver_.Missed("menu", "the tutorial's match did not end");
        }
    }

    // Into the full menu: the hints of the tutorial's menu part followed (its Next buttons, the
    // upgrade page's back button), every window the menu shows on entry pictured and closed.
    void MenuEntry() {
        // The condition acts as well as tests: it closes windows and taps hints, both of which run
        // frames of their own. The result is not used here because Run checks MenuOpen right
        // after.
        driver_.WaitFor([&] {
            driver_.StopAtOpenWindows("entry-");
            // After a tap the state is judged anew on the next check, since the menu may look open
            // for a moment while the tap takes effect.
            if (TapTutorialHint()) {
                return false;
            }
            // The tutorial's status is asked too, because between two hints the menu can look open
            // although the next hint is still to come.
            return MenuOpen() && !TutorialInProcess();
        });
    }

    // The tutorial begun and its menu part not yet over.
    static bool TutorialInProcess() {
        // Missing user data or tutorial settings count as no tutorial in process, so they cannot
        // hold up MenuEntry.
        const auto& user = DataManager::Instance()->UserInfo();
        return user != nullptr && user->TutorialSettings != nullptr &&
               user->TutorialSettings->Status == E_TutorialStatus::InProcess;
    }

    // Makes at most one tap per call and returns true only if it was sent. MenuEntry calls it
    // again until no hint is left to answer.
    bool TapTutorialHint() {
        auto* process = Engine::GameObject::FindObjectOfType<Tutorial::TutorialProcess>();
        if (process == nullptr) {
            return false;
        }
        for (const auto& [type, ref] : process->GetSteps()) {
            auto* next = dynamic_cast<Tutorial::Steps::WithNextButtonStep*>(ref.Get());
            // A hint that is still animating, or whose button is not interactable yet, is passed
            // over and tried again on a later call.
            if (next != nullptr && next->IsActive() &&
                (next->GetAnimator() == nullptr || !next->GetAnimator()->IsEnabled()) &&
                next->NextButton() != nullptr && next->NextButton()->IsInteractable()) {
                return driver_.Tap(next->NextButton());
            }
        }
        // With no Next button to tap, the upgrade page is the other place where the tutorial waits
        // for the player; its back button is found by its path in the scene.
        Menu::MenuInterface* menu = Menu();
        if (menu != nullptr && !menu->IsSwitching() &&
            dynamic_cast<Menu::ShipUpgrade::ShipUpgradePage*>(menu->CurrPage()) != nullptr) {
            const Engine::GameObject* back = Engine::GameObject::Find(Tutorial::MenuScript::kUpgradeBackButtonPath, true);
            const auto* button = back != nullptr ? back->GetComponent<Engine::Button>() : nullptr;
            if (button != nullptr && button->IsInteractable()) {
                return driver_.Tap(button);
            }
        }
        return false;
    }

    // Each inner page of the main screen through its bottom button, home first; a page with tabs
    // through each tab button.
    void InnerPages() {
        Menu::MainPage* main = MainScreen();
        if (main == nullptr || main->GetBottomMenu() == nullptr) {
            driver_.Missed("menu-pages", "the main page has no bottom menu");
            return;
        }
        const auto& buttons = main->GetBottomMenu()->TabButtons();
        // The indices besides home are plain numbers, so moving kHomePageIndex or adding a page
        // means changing this list by hand.
        const int order[] = {Menu::MainPage::kHomePageIndex, 0, 1, 3, 4};
        for (int index : order) {
            const std::string name = "page-" + Lowered(Menu::MainPage::kPageNames[index]);
            // The size is tested before the element is read; a missing button costs its own page
            // only.
            if (static_cast<std::size_t>(index) >= buttons.size() || !buttons[static_cast<std::size_t>(index)]) {
                driver_.Missed(name, "no bottom button");
                continue;
            }
            // The result of the tap is left aside, because the wait below decides by the page
            // actually reached. For a page that is already current it passes without a frame.
            driver_.Tap(buttons[static_cast<std::size_t>(index)]->GetButton());
            const bool there = driver_.WaitFor([&] {
                Menu::MainPage* now = MainScreen();
                UI::PaginalScrollRect* scroll = now != nullptr ? now->GetPaginalScrollRect() : nullptr;
                // Being the current page is not enough: the scroll also has to be at rest, neither
                // gliding nor dragged, or the picture would catch two pages halfway. The main
                // screen is looked up again on each check.
                return now != nullptr && now->GetCurrentPage() == now->Pages()[static_cast<std::size_t>(index)].Get() &&
                       (scroll == nullptr || (!scroll->IsLerp() && !scroll->IsDragged()));
            });
            if (!there) {
                driver_.Missed(name, "the bottom button did not lead to the page");
                continue;
            }
            UI::Page* page = main->Pages()[static_cast<std::size_t>(index)].Get();
            auto* withTabs = dynamic_cast<Menu::PageWithPageTabGroup*>(page);
            UI::PageTabGroup* group = withTabs != nullptr ? withTabs->PageTabGroup() : nullptr;
            // A page without a tab group, or with fewer than two tabs, has one view only and gets
            // a single picture under its own name.
            if (group == nullptr || group->TabButtons().Count() < 2) {
                driver_.Stop(name);
                continue;
            }
            VisitTabs(*group, name);
        }
        // Back home for what follows.
        if (!buttons.empty() && static_cast<std::size_t>(Menu::MainPage::kHomePageIndex) < buttons.size()) {
            driver_.Tap(buttons[Menu::MainPage::kHomePageIndex]->GetButton());
            driver_.Settle();
        }
    }

    void VisitTabs(UI::PageTabGroup& group, const std::string& name) {
        for (const auto& [index, tab] : group.TabButtons()) {
            // A copy: clang-14 captures no structured binding in a lambda.
            const int tabIndex = index;
            const std::string tabName = name + "-tab" + std::to_string(tabIndex);
            // A missing or hidden tab is skipped without a Missed entry, since not being offered
            // is no failure of the route.
            if (!tab || tab->GetButton() == nullptr || !tab->GetGameObject()->IsActiveInHierarchy()) {
                continue;
            }
            // The tab already active needs no tap, and a tap on it would give the wait nothing to
            // observe.
            if (group.ActiveTabIndex() != tabIndex) {
                driver_.Tap(tab->GetButton());
                if (!driver_.WaitFor([&] { return group.ActiveTabIndex() == tabIndex; }, std::chrono::seconds(3))) {
                    // A tab bar the tap does not reach (covered, or laid out off its button):
                    // the tab is chosen as its click chooses it.
                    group.SetActiveTab(tabIndex, true);
                }
            }
            driver_.Stop(tabName);
            // Windows opened by the tab are pictured under its name, such as page-x-tab1-window-Y,
            // and closed before the next tab is tapped, which they might cover.
            driver_.StopAtOpenWindows(tabName + "-");
        }
    }

    // The windows behind the home page's buttons: the drop-down menu and what it opens, the
    // world rating.
    void HomeButtons() {
        auto* home = Engine::GameObject::FindObjectOfType<Menu::Home::HomePage>();
        if (home == nullptr) {
            return;
        }
        const std::string menuName = ShortTypeNameOf<UI::Window::MenuWindow>();
        using Opener = std::function<Engine::Button*(UI::Window::MenuWindow&)>;
        // Each entry is a window and the way to its button in the drop-down menu. The empty name
        // stands for the menu itself; its null opener is never called, as that entry ends with its
        // own picture.
        const std::vector<std::pair<std::string, Opener>> fromMenu = {
            {"", nullptr},
            {ShortTypeNameOf<UI::Window::SettingsWindow>(), [](UI::Window::MenuWindow& w) { return w.SettingsButton(); }},
            {ShortTypeNameOf<UI::Window::PlayerInfoWindow>(), [](UI::Window::MenuWindow& w) { return w.PlayerInfoButton(); }},
        };
        // The drop-down menu is opened anew for each entry, because each round ends with CloseAll
        // and has to start from the bare home page.
        for (const auto& [target, button] : fromMenu) {
            if (!MenuOpen() || !driver_.Tap(home->MenuButton())) {
                driver_.Missed("window-" + (target.empty() ? menuName : target), "the home page's menu button is missing");
                continue;
            }
            if (!driver_.WaitFor([&] { return driver_.Shown<UI::Window::MenuWindow>() != nullptr; })) {
                driver_.Missed("window-" + menuName, "the drop-down menu did not open");
                continue;
            }
            if (target.empty()) {
                driver_.Stop("window-" + menuName);
                driver_.visitedWindows.insert(menuName);
                driver_.CloseAll();
                continue;
            }
            // Shown is still valid here: WaitFor returns as soon as its condition holds and runs
            // no further frame.
            driver_.Tap(button(*driver_.Shown<UI::Window::MenuWindow>()));
            if (target == ShortTypeNameOf<UI::Window::SettingsWindow>()) {
                Settings();
            } else {
                // Waiting first matters because StopAtOpenWindows does not wait: it returns at
                // once if the top window is still moving.
                driver_.WaitFor([&] { return driver_.Shown<UI::Window::PlayerInfoWindow>() != nullptr; });
                driver_.StopAtOpenWindows("");
            }
            driver_.CloseAll();
        }
        if (MenuOpen() && driver_.Tap(home->WorldRatingButton())) {
            driver_.WaitFor([&] { return driver_.Shown<UI::Window::RatingWindow>() != nullptr; });
            driver_.StopAtOpenWindows("");
        }
        driver_.CloseAll();
    }

    // The settings and the windows its buttons open over it.
    void Settings() {
        using UI::Window::SettingsWindow;
        if (!driver_.WaitFor([&] { return driver_.Shown<SettingsWindow>() != nullptr; })) {
            driver_.Missed("window-" + ShortTypeNameOf<SettingsWindow>(), "the settings did not open");
            return;
        }
        driver_.StopAtOpenWindows("");
        for (auto button : {&SettingsWindow::LanguageButton, &SettingsWindow::NicknameButton}) {
            SettingsWindow* settings = driver_.Shown<SettingsWindow>();
            if (settings == nullptr || !driver_.Tap((settings->*button)())) {
                continue;
            }
            driver_.WaitFor([&] {
                UI::Window::WindowManager* manager = UI::Window::WindowManager::Existing();
                UI::Window::BaseWindow* top = manager != nullptr ? manager->CurrentWindow() : nullptr;
                return top != nullptr && dynamic_cast<SettingsWindow*>(top) == nullptr && top->IsStopped();
            });
            driver_.StopAtOpenWindows("");
            UI::Window::WindowManager* manager = UI::Window::WindowManager::Existing();
            UI::Window::BaseWindow* top = manager != nullptr ? manager->CurrentWindow() : nullptr;
            if (top != nullptr && dynamic_cast<SettingsWindow*>(top) == nullptr) {
                driver_.Close(top);
            }
        }
    }

    // A page opened over the main page: pictured once the switch ended, left by its back button.
    template <class T>
    void OverPage(const std::string& name, const std::function<bool()>& open) {
        // The opener runs only when the menu is open, so its taps cannot land on a page or window
        // left over from the stop before.
        if (!MenuOpen() || !open()) {
            driver_.Missed(name, "no button leads there now");
            return;
        }
        const bool there = driver_.WaitFor([] {
            Menu::MenuInterface* menu = Menu();
            return menu != nullptr && !menu->IsSwitching() && dynamic_cast<T*>(menu->CurrPage()) != nullptr;
        });
        if (!there) {
            driver_.Missed(name, "the page did not open");
            driver_.CloseAll();
            return;
        }
        driver_.Stop(name);
        // Windows the page opened by itself are closed before the back button is tapped, as they
        // could lie over it.
        driver_.StopAtOpenWindows(name + "-");
        T* page = dynamic_cast<T*>(Menu()->CurrPage());
        Engine::Button* back = nullptr;
        // The two families of pages name their back button differently. With if constexpr the
        // branch not taken is not instantiated, so a page type needs only the accessor of its own
        // family.
        if constexpr (std::is_base_of_v<Menu::SinglePage, T>) {
            back = page->BackButtonRef();
        } else {
            back = page->BackButton();
        }
        // Tap refuses a button that is missing, hidden or not interactable; the menu is then told
        // directly to go back, so the walk does not stay stuck on this page.
        if (!driver_.Tap(back)) {
            Menu()->ShowBackPage();
        }
        // The next page starts only from an open menu, so the way back has to be finished here.
        driver_.WaitFor(MenuOpen);
    }

    void OverPages() {
        auto* home = Engine::GameObject::FindObjectOfType<Menu::Home::HomePage>();
        Menu::MainPage* main = MainScreen();
        if (home == nullptr || main == nullptr) {
            return;
        }
        OverPage<Menu::BattleSeason::BattleSeasonPage>("page-battleseason", [&] {
            auto* view = home->GetBattleSeasonView();
            return view != nullptr && driver_.Tap(view->GetButton());
        });
        OverPage<Menu::BattleEvents::BattleEventPage>("page-battleevent", [&] {
            auto* view = home->GetBattleEventView();
            if (view != nullptr && driver_.Tap(view->GetButton())) {
                return true;
            }
            // The event opens to players with matches behind them; the tour's new player has
            // none, so the page is opened as the event's button would open it for a member.
            if (DataManager::Instance()->BattleEvent() == nullptr) {
                // Without an event there is nothing to show, and OverPage records the page as
                // missed.
                return false;
            }
            Menu()->ShowBattleEventPage();
            return true;
        });
        OverPage<Menu::CustomizationPage>("page-customization", [&] {
            // This page lies behind the drop-down menu, so the opener takes two taps with a wait
            // between them.
            if (!driver_.Tap(home->MenuButton()) ||
                !driver_.WaitFor([&] { return driver_.Shown<UI::Window::MenuWindow>() != nullptr; })) {
                return false;
            }
            return driver_.Tap(driver_.Shown<UI::Window::MenuWindow>()->CustomizationButton());
        });
        auto* ships = Engine::GameObject::FindObjectOfType<Menu::Ships::ShipPage>(true);
        // Brings the ship page into view through the second bottom button, index 1, and returns
        // it, or null if it or the button cannot be used. Both pages opened from the ship page go
        // through here.
        const auto toShips = [&]() -> Menu::Ships::ShipPage* {
            const auto& buttons = main->GetBottomMenu()->TabButtons();
            if (ships == nullptr || buttons.size() < 2 || !driver_.Tap(buttons[1]->GetButton())) {
                return nullptr;
            }
            // The scroll has to end first: Tap works out the button's screen point once, and a
            // page still gliding would move the button away from it.
            driver_.WaitFor([&] { return main->GetCurrentPage() == ships && !main->GetPaginalScrollRect()->IsLerp(); });
            return ships;
        };
        OverPage<Menu::SkinsPage>("page-skins", [&] {
            Menu::Ships::ShipPage* page = toShips();
            return page != nullptr && driver_.Tap(page->SkinsButton());
        });
        OverPage<Menu::ShipUpgrade::ShipUpgradePage>("page-shipupgrade", [&] {
            Menu::Ships::ShipPage* page = toShips();
            // Tap returns false without sending anything when a button cannot be used, so the
            // create button is tried only if the upgrade button was refused.
            return page != nullptr && (driver_.Tap(page->UpgradeButton()) || driver_.Tap(page->CreateButton()));
        });
        // Back to the home page, whose attack button is what SearchAndMatch taps next.
        const auto& buttons = main->GetBottomMenu()->TabButtons();
        if (buttons.size() > static_cast<std::size_t>(Menu::MainPage::kHomePageIndex)) {
            driver_.Tap(buttons[Menu::MainPage::kHomePageIndex]->GetButton());
            driver_.WaitFor(MenuOpen);
        }
    }

    // The attack button: the search page, then the match it finds, pictured at rest. The tour
    // ends there.
    void SearchAndMatch() {
        driver_.CloseAll();
        driver_.WaitFor(MenuOpen);
        auto* home = Engine::GameObject::FindObjectOfType<Menu::Home::HomePage>();
        // MenuOpen is asked once more because the wait above may have run out of time.
        if (home == nullptr || !MenuOpen() || !driver_.Tap(home->AttackButton())) {
            driver_.Missed("page-searchopponent", "the attack button is not there");
            return;
        }
        // A match can be found before the search page was ever seen at rest, so the game scene
        // counts as success as well.
        const bool searching = driver_.WaitFor([] {
            Menu::MenuInterface* menu = Menu();
            return InScene(E_SceneBuildIndex::Game) ||
                   (menu != nullptr && !menu->IsSwitching() &&
                    dynamic_cast<Menu::SearchOpponent::SearchOpponentPage*>(menu->CurrPage()) != nullptr);
        });
        if (!searching) {
            driver_.Missed("page-searchopponent", "the search page did not open");
            return;
        }
        // If the match has already begun, a picture now would show the board under the search
        // page's name.
        if (!InScene(E_SceneBuildIndex::Game)) {
            driver_.Stop("page-searchopponent");
        }
        if (!driver_.WaitFor([] { return InScene(E_SceneBuildIndex::Game) && BoardAtRest(); })) {
            driver_.Missed("game-match", "no match began");
            return;
        }
        driver_.Stop("game-match");
    }

    TourDriver& driver_;
};

}  // namespace

// Runs one engine step through the caller's hook. The short sleep gives up the processor between
// steps, so long waits do not spin at full speed.
void TourDriver::Frame() {
    hooks_.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void TourDriver::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        Frame();
    }
}

// The condition is tested before the clock, so one that already holds costs no frame and succeeds
// even after the limit. The limit is looked at only between checks: a condition that runs frames
// itself, as in MenuEntry, can go past it.
bool TourDriver::WaitFor(const std::function<bool()>& condition, std::chrono::seconds limit) {
    const auto deadline = Steady::now() + limit;
    while (!condition()) {
        // After a request to quit, a wait whose condition does not hold gives up at once, so the
        // rest of the walk runs out quickly instead of waiting for each limit.
        if (Steady::now() > deadline || Engine::Application::IsQuitRequested()) {
            return false;
        }
        Frame();
    }
    return true;
}

// False means the button cannot take a tap and nothing was sent. True means only that press and
// release were sent; callers wait for the effect themselves.
bool TourDriver::Tap(const Engine::Button* button) {
    if (button == nullptr || !button->IsInteractable() || !button->GetGameObject()->IsActiveInHierarchy()) {
        return false;
    }
    const Engine::Vector2 point = Engine::UiBuilder::ScreenPointOf(button);
    // Press and release each get a frame of their own, so the engine sees them as two separate
    // events. Both use the point worked out before the press.
    Engine::Input::InjectPointerDown(point);
    Frame();
    Engine::Input::InjectPointerUp(point);
    Frame();
    return true;
}

// Looks at three sources of movement: a scene load, a switch of menu pages and windows that are
// moving or animating. A part that does not exist counts as at rest.
bool TourDriver::Settled() const {
    const SceneController* scenes = SceneController::Existing();
    if (scenes != nullptr && scenes->IsLoad()) {
        return false;
    }
    Menu::MenuInterface* menu = Menu();
    if (menu != nullptr && menu->IsSwitching()) {
        return false;
    }
    if (UI::Window::WindowManager* manager = UI::Window::WindowManager::Existing()) {
        for (UI::Window::BaseWindow* window : manager->OpenWindows()) {
            // Both tests are needed: a window may have stopped and still play an animation.
            if (window != nullptr && (!window->IsStopped() || window->IsAnimation())) {
                return false;
            }
        }
    }
    return true;
}

bool TourDriver::Settle() {
    const bool settled = WaitFor([this] { return Settled(); });
    // These frames run even when the wait failed, so that the picture shows as finished a state as
    // possible.
    Frames(kSettleFrames);
    // Tested again because what started during the extra frames, such as a window opening by
    // itself, may have set things moving.
    return settled && Settled();
}

// Records one stop with its picture. A stop that does not settle is still pictured and keeps the
// problem beside it.
void TourDriver::Stop(const std::string& name) {
    TourStop stop;
    // Numbers start at 1 and count the missed stops too, so they match the lines of the report,
    // and the picture files skip a number where a place was not reached.
    stop.number = static_cast<int>(report_.stops.size()) + 1;
    stop.name = name;
    if (!Settle()) {
        stop.problem = "did not settle";
    }
    char number[8];
    // Two digits with a leading zero keep the files in the order of the walk when sorted by name:
    // the seventh stop, page-skins, becomes 07-page-skins.png. snprintf cuts off instead of
    // writing past the buffer.
    std::snprintf(number, sizeof number, "%02d-", stop.number);
    stop.picture = folder_ / (number + name + ".png");
    std::string error;
    if (!hooks_.savePicture(stop.picture, error)) {
        // An earlier problem is kept, since not settling came first and may explain the rest. The
        // path is cleared so that the stop does not name a picture that was not saved.
        stop.problem = stop.problem.empty() ? "picture not saved: " + error : stop.problem;
        stop.picture.clear();
    }
    Base::Log::Info("Tour", stop.name + (stop.problem.empty() ? "" : ": " + stop.problem));
    report_.stops.push_back(stop);
    // The hook is optional. It is called after the stop is stored, so it sees the final entry.
    if (hooks_.atStop) {
        hooks_.atStop(report_.stops.back());
    }
}

// Takes a number like any stop but has no picture, and atStop is not called for it.
void TourDriver::Missed(const std::string& name, const std::string& problem) {
    TourStop stop;
    stop.number = static_cast<int>(report_.stops.size()) + 1;
    stop.name = name;
    stop.problem = problem;
    Base::Log::Info("Tour", name + " not reached: " + problem);
    report_.stops.push_back(stop);
}

// Tries the ways out from the gentlest on: a close button, the back key, and at last hiding the
// window directly. True means the window is gone or no longer active; null counts as already
// closed.
bool TourDriver::Close(UI::Window::BaseWindow* window) {
    if (window == nullptr) {
        return true;
    }
    // The waits and taps below run frames in which the window may be destroyed, so it is reached
    // through this reference, which is tested again after frames have run, and not through the raw
    // pointer.
    const Engine::Ref<UI::Window::BaseWindow> ref(window);
    // A window still moving in is given time to stop, since its buttons are not tried before that.
    // One that closes by itself meanwhile also ends the wait.
    WaitFor([&] { return !ref || ref->IsStopped() || !ref->IsActive(); });
    if (ref && ref->IsStopped()) {
        bool tapped = false;
        // The first button that accepts the tap ends the loop. A refused tap runs no frame, so the
        // list is never walked further after the window may have changed.
        for (const auto& button : ref->CloseButtons()) {
            if (button && Tap(button.Get())) {
                tapped = true;
                break;
            }
        }
        if (!tapped && ref) {
            // No close button on screen: the back key, which acts as one.
            Engine::Input::InjectKeyTap(Engine::KeyCode::Escape);
            Frame();
        }
    }
    if (!WaitFor([&] { return !ref || !ref->IsActive(); }, std::chrono::seconds(5)) && ref) {
        // A window that offers no way out in this state (a reward that waits for its button)
        // is closed as its own code closes it.
        ref->Hide(false);
    }
    return WaitFor([&] { return !ref || !ref->IsActive(); }, std::chrono::seconds(5));
}

// Closes the top window again and again, asking the manager anew each time because closing one can
// uncover or open another.
void TourDriver::CloseAll() {
    // The bound keeps windows that keep opening new ones from holding the tour forever.
    for (int guard = 0; guard < 16; ++guard) {
        UI::Window::WindowManager* manager = UI::Window::WindowManager::Existing();
        UI::Window::BaseWindow* top = manager != nullptr ? manager->CurrentWindow() : nullptr;
        if (top == nullptr) {
            return;
        }
        // A window that does not close would stay on top in the next round too, so going on is
        // pointless.
        if (!Close(top)) {
            return;
        }
    }
}

// Pictures and closes the windows on screen from the top down. It does not wait for a window to
// appear or to stop: with none at rest on top it returns at once, so callers wait first or call it
// repeatedly.
void TourDriver::StopAtOpenWindows(const std::string& prefix) {
    for (int guard = 0; guard < 16; ++guard) {
        UI::Window::WindowManager* manager = UI::Window::WindowManager::Existing();
        UI::Window::BaseWindow* top = manager != nullptr ? manager->CurrentWindow() : nullptr;
        if (top == nullptr || !top->IsStopped()) {
            return;
        }
        // The dereferenced pointer makes typeid give the window's actual class instead of
        // BaseWindow.
        const std::string type = ShortTypeName(typeid(*top));
        // The preloaders and the loading window pass by themselves.
        if (type == "ScenePreloaderWindow" || type == "PagePreloaderWindow" || type == "LoadingWindow") {
            return;
        }
        // Each type is pictured once in the whole tour, under the prefix of its first appearance,
        // for instance entry-window- and the type. Later ones are only closed.
        if (!visitedWindows.contains(type)) {
            visitedWindows.insert(type);
            Stop(prefix + "window-" + type);
        }
        if (!Close(top)) {
            return;
        }
        // Gives a window that follows the closed one the chance to come up before the next look.
        Frames(2);
    }
}

// A new kind of missing content has to be added here and in the table of Lines, or the two would
// disagree.
bool TourMissing::Empty() const {
    return templates.empty() && texts.empty() && sprites.empty() && audioClips.empty() && skeletons.empty() &&
           animations.empty() && bundleAssets.empty();
}

std::vector<std::string> TourMissing::Lines() const {
    std::vector<std::string> lines;
    // The order of this table is the order of the kinds in the report; within a kind the set
    // yields its names sorted. Pointers spare copying the sets.
    const std::pair<const char*, const std::set<std::string>*> kinds[] = {
        {"template", &templates},   {"text", &texts},         {"sprite", &sprites},
        {"audio clip", &audioClips}, {"skeleton", &skeletons}, {"animation", &animations},
        {"bundle asset", &bundleAssets}};
    for (const auto& [kind, names] : kinds) {
        for (const std::string& name : *names) {
            lines.push_back(std::string(kind) + " " + name);
        }
    }
    return lines;
}

std::string TourReport::Text() const {
    std::string text = "stops\n";
    for (const TourStop& stop : stops) {
        char number[8];
        // The stop's number is written as in the picture's file name, but followed by a space.
        std::snprintf(number, sizeof number, "%02d ", stop.number);
        text += number + stop.name;
        // A reached stop reads "03 page-home  03-page-home.png"; one that was not ends in "NOT
        // REACHED: " and its problem. Only the file name is written, so the report stays valid if
        // the folder is moved.
        text += stop.Reached() ? "  " + stop.picture.filename().string() : "  NOT REACHED: " + stop.problem;
        text += '\n';
    }
    const std::vector<std::string> lines = missing.Lines();
    text += lines.empty() ? "missing: nothing\n" : "missing\n";
    for (const std::string& line : lines) {
        text += line + '\n';
    }
    return text;
}

TourReport Tour::Run(const fs::path& folder, const Hooks& hooks) {
    TourReport report;
    std::error_code error;
    // With the error_code form a failure does not throw, and a folder that is already there is no
    // error.
    fs::create_directories(folder, error);

    // The recorders are created before the first frame of the walk and read after its last, so
    // they have to stay alive through Run below.
    Engine::MissingTemplateRecorder templates;
    MissingTextRecorder texts;
    Engine::MissingAssetRecorder assets;
    MissingBundleAssetRecorder bundleAssets;

    // The driver adds its stops directly to this report, which is why it is filled by the time the
    // walk returns.
    TourDriver driver(folder, hooks, report);
    Walk(driver).Run();

    report.missing.templates = templates.Paths();
    report.missing.texts = texts.Keys();
    // One recorder gathers four kinds of assets; each is asked for separately to keep them apart
    // in the report.
    report.missing.sprites = assets.Names(Engine::MissingAssetKind::Sprite);
    report.missing.audioClips = assets.Names(Engine::MissingAssetKind::AudioClip);
    report.missing.skeletons = assets.Names(Engine::MissingAssetKind::Skeleton);
    report.missing.animations = assets.Names(Engine::MissingAssetKind::Animation);
    report.missing.bundleAssets = bundleAssets.Assets();
    // Written only after the missing content is filled in, since Text includes it. The temporary
    // stream is closed at the end of the statement, so the file is finished before the report is
    // returned.
    std::ofstream(folder / kReportFile) << report.Text();
    return report;
}

}  // namespace Ornavel::Core
