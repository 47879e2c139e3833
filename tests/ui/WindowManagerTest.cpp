#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "WindowTestFixture.h"
#include "core/ShortTypeName.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/animation/Animator.h"
#include "engine/ui/widgets/Button.h"
#include "ui/windowing/OpaqueAnimationWindow.h"
#include "ui/windowing/RegisterWindowTemplates.h"
#include "ui/windowing/WindowTemplate.h"
#include "services/RegisterServiceWindowTemplates.h"
#include "windows/RegisterDialogWindowTemplates.h"

namespace WindowTest {
namespace {

using Ornavel::UI::Window::BaseWindow;
using Ornavel::UI::Window::OpaqueAnimationWindow;
using Ornavel::UI::Window::WindowManager;
using Ornavel::UI::Window::WindowTemplate;

// The simplest dialog: a fading window with one close button.
template <class Self>
Engine::GameObject* BuildFadingWindow(const char* name, std::string_view controller) {
    Engine::GameObject* root = WindowTemplate::CreateRoot(name);
    auto* window = root->AddComponent<Self>();
    window->SetAnimator(WindowTemplate::AddAnimator(root, controller));
    WindowTemplate::CreateBackground(root, Engine::Color::Clear());
    window->AddCloseButton(WindowTemplate::CreateButton(root, "CloseButton", "", {200, 100}, {0, 0}));
    return root;
}

class TestWindow : public BaseWindow {
public:
    Engine::Button* CloseButton() const { return CloseButtons().front().Get(); }
};
class SecondTestWindow : public TestWindow {};
class TestOpaqueWindow : public OpaqueAnimationWindow {};
// No template carries it.
class UnregisteredWindow : public BaseWindow {};

class WindowManagerTest : public MainScene {
protected:
    void RegisterExtras() override {
        Engine::Resources::RegisterTemplate("Windows/TestWindow", [] {
            return BuildFadingWindow<TestWindow>("TestWindow", WindowTemplate::kFadeController);
        });
        Engine::Resources::RegisterTemplate("Windows/TestWindowSecond", [] {
            return BuildFadingWindow<SecondTestWindow>("TestWindowSecond", WindowTemplate::kFadeController);
        });
        Engine::Resources::RegisterTemplate("Windows/TestOpaqueWindow", [] {
            return BuildFadingWindow<TestOpaqueWindow>("TestOpaqueWindow", WindowTemplate::kOpaqueController);
        });
    }

    // Opens a window as an opener does: its close request hides it with animation.
    template <class T>
    Engine::Ref<T> Open(bool animation = true) {
        T* window = Manager()->LoadWindow<T>();
        EXPECT_NE(window, nullptr);
        if (window == nullptr) {
            return {};
        }
        window->onCloseButtonClicked.Subscribe([ref = Engine::Ref<T>(window)] {
            if (ref) {
                ref->Hide(true);
            }
        });
        window->Show(animation);
        return window;
    }

    // Runs until the window's animation has ended (or the window is gone).
    template <class T>
    void Settle(const Engine::Ref<T>& window) {
        ASSERT_TRUE(runner.RunUntil([&] { return !window || !window->IsAnimation(); }, 120));
    }
};

TEST_F(WindowManagerTest, TheOpenListHoldsWindowsFromShowStartToHideEndAndTheBackKeyClosesOnlyTheTop) {
    const Engine::Ref<TestWindow> first = Open<TestWindow>();
    // In the list as soon as the show starts, before the animation has ended.
    EXPECT_TRUE(first->IsAnimation());
    EXPECT_EQ(Manager()->TurnCount(), 1);
    const Engine::Ref<TestWindow> second = Open<TestWindow>();
    EXPECT_EQ(Manager()->CurrentWindow(), second.Get());
    // A window made later draws above the earlier one.
    EXPECT_GT(second->GetGameObject()->GetSiblingIndex(), first->GetGameObject()->GetSiblingIndex());
    Settle(first);
    Settle(second);

    const int clicks = Clicks();
    PressBackKey();
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_TRUE(second->IsAnimation());
    EXPECT_TRUE(first->IsStopped());
    // Hiding is not yet hidden: the second stays in the list until its hide has ended.
    EXPECT_EQ(Manager()->TurnCount(), 2);
    Settle(second);
    EXPECT_FALSE(second);
    EXPECT_EQ(Manager()->TurnCount(), 1);
    EXPECT_EQ(Manager()->CurrentWindow(), first.Get());

    // Windows leave in any order: the older one hides while a newer one stays.
    const Engine::Ref<TestWindow> third = Open<TestWindow>(false);
    first->Hide(false);
    EXPECT_FALSE(first);
    EXPECT_EQ(Manager()->OpenWindows(), (std::vector<BaseWindow*>{third.Get()}));
}

TEST_F(WindowManagerTest, LoadAndTurnLookupsMatchDerivedTypes) {
    // The first template in path order whose window is a T: TestWindow before TestWindowSecond.
    const auto* first = Manager()->LoadWindow<TestWindow>();
    const auto* second = Manager()->LoadWindow<SecondTestWindow>();
    EXPECT_EQ(typeid(*first), typeid(TestWindow));
    EXPECT_EQ(typeid(*second), typeid(SecondTestWindow));
    // Loaded windows are inactive and not open.
    EXPECT_EQ(Manager()->TurnCount(), 0);

    const Engine::Ref<TestWindow> oldest = Open<TestWindow>(false);
    const Engine::Ref<SecondTestWindow> derived = Open<SecondTestWindow>(false);
    const Engine::Ref<TestWindow> newest = Open<TestWindow>(false);
    EXPECT_EQ(Manager()->GetInTurn<TestWindow>(), oldest.Get());
    EXPECT_EQ(Manager()->GetInTurn<SecondTestWindow>(), derived.Get());
    EXPECT_EQ(Manager()->GetInTurn<TestOpaqueWindow>(), nullptr);
    oldest->Hide(false);
    EXPECT_EQ(Manager()->GetInTurn<TestWindow>(), static_cast<TestWindow*>(derived.Get()));
    EXPECT_EQ(Manager()->CurrentWindow(), newest.Get());
}

TEST_F(WindowManagerTest, EveryNewWindowIsAnnouncedAfterTheManagersHooks) {
    EventLog log;
    const Engine::EventToken token = WindowManager::onWindowLoaded.Subscribe([&](BaseWindow* window) {
        EXPECT_FALSE(window->GetGameObject()->IsActiveSelf());
        window->onShowed.Subscribe([&](BaseWindow*) {
            // The manager's hook ran first: the window is already in the list.
            log.Add("showed, open " + std::to_string(Manager()->TurnCount()));
        });
    });
    Open<TestWindow>(false);
    WindowManager::onWindowLoaded.Unsubscribe(token);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"showed, open 1"}));
}

using LifecycleEvent = Engine::Event<BaseWindow*> BaseWindow::*;

TEST_F(WindowManagerTest, LifecycleEventsAreRaisedOnceInOrderAndResubscriptionsDuringARaiseAreLost) {
    const std::vector<std::pair<std::string, LifecycleEvent>> events = {
        {"showed", &BaseWindow::onShowed},
        {"after showed", &BaseWindow::onAfterShowed},
        {"before hided", &BaseWindow::onBeforeHided},
        {"hided", &BaseWindow::onHided},
    };
    EventLog log;
    TestWindow* window = Manager()->LoadWindow<TestWindow>();
    for (const auto& [name, event] : events) {
        (window->*event).Subscribe([&log, name = name, event = event](BaseWindow* raised) {
            log.Add(name);
            // Lost: the event is cleared right after this raise.
            (raised->*event).Subscribe([&log, name](BaseWindow*) { log.Add(name + " again"); });
        });
    }
    const Engine::Ref<TestWindow> ref(window);
    window->Show(true);
    window->Show(true);
    Settle(ref);
    window->Show(true);
    window->Hide(true);
    Settle(ref);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"showed", "after showed", "before hided", "hided"}));
    // The show's events came in different frames: the animation ran in between.
    EXPECT_LT(log.FrameOf("showed"), log.FrameOf("after showed"));
    EXPECT_FALSE(ref);
}

TEST_F(WindowManagerTest, AShowWithoutAnimationEndsInTheSameCall) {
    EventLog log;
    TestWindow* window = Manager()->LoadWindow<TestWindow>();
    log.Watch(window, "window");
    window->Show(false);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"window showed", "window after showed"}));
    EXPECT_TRUE(window->IsActive());
    EXPECT_TRUE(window->IsStopped());
    EXPECT_FALSE(window->IsAnimation());
    EXPECT_FALSE(window->GetAnimator()->IsEnabled());
}

TEST_F(WindowManagerTest, AHideDuringTheShowReplacesTheShowAnimation) {
    EventLog log;
    const Engine::Ref<TestWindow> window = Manager()->LoadWindow<TestWindow>();
    log.Watch(window.Get(), "window");
    window->Show(true);
    runner.RunFrames(2);
    ASSERT_TRUE(window->IsAnimation());
    window->Hide(true);
    EXPECT_TRUE(window->IsActive());
    Settle(window);
    runner.RunFrames(30);
    EXPECT_EQ(log.Names(),
              (std::vector<std::string>{"window showed", "window before hided", "window hided"}));
    EXPECT_FALSE(window);
    EXPECT_EQ(Manager()->TurnCount(), 0);
}

TEST_F(WindowManagerTest, AHideFromTheShowsOwnStartIsNotUndoneByTheShowAnimation) {
    EventLog log;
    const Engine::Ref<TestWindow> window = Manager()->LoadWindow<TestWindow>();
    log.Watch(window.Get(), "window");
    window->onShowed.Subscribe([](BaseWindow* shown) { shown->Hide(false); });
    window->Show(true);
    runner.RunFrames(30);
    EXPECT_EQ(log.Names(),
              (std::vector<std::string>{"window showed", "window before hided", "window hided"}));
    EXPECT_FALSE(window);
    EXPECT_EQ(Manager()->TurnCount(), 0);
}

TEST_F(WindowManagerTest, CloseButtonsAndTheBackKeyRaiseTheCloseRequestUntilAHideStarts) {
    int closes = 0;
    const Engine::Ref<TestWindow> window = Manager()->LoadWindow<TestWindow>();
    window->onCloseButtonClicked.Subscribe([&] { ++closes; });
    window->Show(false);
    runner.Step();
    window->CloseButton()->Click();
    PressBackKey();
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(window->IsStopped());

    // The gate closed: the release of the back key reaches nobody.
    Ornavel::Core::InputHandler::SetEnabled(false);
    const int clicks = Clicks();
    PressBackKey();
    EXPECT_EQ(Clicks(), clicks);
    EXPECT_EQ(closes, 2);
    Ornavel::Core::InputHandler::SetEnabled(true);

    window->Hide(true);
    window->Close();
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(Clicks(), clicks + 1);
}

// A scene camera beside the window camera, and one more that is off from the start.
class WindowCameraTest : public WindowManagerTest {
protected:
    void SetUp() override {
        WindowManagerTest::SetUp();
        sceneCamera = Engine::GameObject::Create("SceneCamera")->AddComponent<Engine::Camera>();
        offCamera = Engine::GameObject::Create("OffCamera")->AddComponent<Engine::Camera>();
        offCamera->SetEnabled(false);
        windowCamera = Manager()->WindowCamera();
        ASSERT_NE(windowCamera, nullptr);
    }

    // Which of the three cameras are on: scene, window, off.
    std::vector<bool> CamerasOn() const {
        return {sceneCamera->IsEnabled(), windowCamera->IsEnabled(), offCamera->IsEnabled()};
    }

    Engine::Camera* sceneCamera = nullptr;
    Engine::Camera* offCamera = nullptr;
    Engine::Camera* windowCamera = nullptr;
};

TEST_F(WindowCameraTest, AnOpaqueWindowTurnsTheSceneDarkFromItsShowEndUntilAnyWindowBeginsToHide) {
    const std::vector<bool> allOn{true, true, false};
    const std::vector<bool> onlyWindows{false, true, false};

    const Engine::Ref<TestOpaqueWindow> opaque = Open<TestOpaqueWindow>();
    EXPECT_TRUE(Manager()->HoldsCameras());
    EXPECT_EQ(CamerasOn(), allOn);
    Settle(opaque);
    EXPECT_EQ(CamerasOn(), onlyWindows);

    // A later window's show end applies the held list again.
    sceneCamera->SetEnabled(true);
    const Engine::Ref<TestWindow> dialog = Open<TestWindow>();
    EXPECT_EQ(CamerasOn(), allOn);
    Settle(dialog);
    EXPECT_EQ(CamerasOn(), onlyWindows);

    // The first window of any kind that begins to hide brings every held camera back.
    dialog->Hide(true);
    EXPECT_EQ(CamerasOn(), allOn);
    EXPECT_FALSE(Manager()->HoldsCameras());
    Settle(dialog);
    opaque->Hide(true);
    Settle(opaque);
    EXPECT_EQ(CamerasOn(), allOn);
}

TEST_F(WindowCameraTest, ASecondOpaqueWindowKeepsTheListTheFirstHolds) {
    const std::vector<bool> allOn{true, true, false};
    const std::vector<bool> onlyWindows{false, true, false};
    const Engine::Ref<TestOpaqueWindow> first = Open<TestOpaqueWindow>();
    Settle(first);
    ASSERT_EQ(CamerasOn(), onlyWindows);

    // Only the window camera is on when the second begins to show; a camera switched on
    // meanwhile joins the held list.
    auto* lateCamera = Engine::GameObject::Create("LateCamera")->AddComponent<Engine::Camera>();
    const Engine::Ref<TestOpaqueWindow> second = Open<TestOpaqueWindow>();
    Settle(second);
    EXPECT_EQ(CamerasOn(), onlyWindows);
    EXPECT_FALSE(lateCamera->IsEnabled());

    second->Hide(true);
    Settle(second);
    EXPECT_EQ(CamerasOn(), allOn);
    EXPECT_TRUE(lateCamera->IsEnabled());
    first->Hide(true);
    Settle(first);
    EXPECT_EQ(CamerasOn(), allOn);
    EXPECT_FALSE(Manager()->HoldsCameras());
}

TEST_F(WindowCameraTest, DestroyingAllWindowsBringsTheHeldCamerasBackWithoutAnyEvent) {
    EventLog log;
    const Engine::Ref<TestOpaqueWindow> opaque = Open<TestOpaqueWindow>();
    Settle(opaque);
    const Engine::Ref<TestWindow> dialog = Open<TestWindow>(false);
    log.Watch(opaque.Get(), "opaque");
    log.Watch(dialog.Get(), "dialog");
    ASSERT_FALSE(sceneCamera->IsEnabled());

    Manager()->DestroyAllWindows();
    EXPECT_FALSE(opaque);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(Manager()->TurnCount(), 0);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(CamerasOn(), (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(Manager()->HoldsCameras());

    // The next window does not find a stale list to apply.
    Settle(Open<TestWindow>());
    EXPECT_TRUE(sceneCamera->IsEnabled());
}

TEST_F(WindowManagerTest, AMissingTemplateGivesNothingAndAWarning) {
    CoreTest::LogCapture log;
    EXPECT_EQ(Manager()->LoadWindow<UnregisteredWindow>(), nullptr);
    EXPECT_TRUE(log.Contains("Window not found: UnregisteredWindow"));
}

template <class... T>
std::vector<std::string> LoadEach(WindowManager* manager, std::tuple<T...>* /*types*/) {
    std::vector<std::string> failures;
    const auto check = [&]<class W>(W* window) {
        if (window == nullptr || typeid(*window) != typeid(W)) {
            failures.push_back(Ornavel::Core::ShortTypeNameOf<W>());
        }
    };
    (check(manager->template LoadWindow<T>()), ...);
    static_cast<void>(check);  // an empty list of types calls it never
    return failures;
}

TEST_F(WindowManagerTest, EveryRegisteredWindowTypeLoadsAsItself) {
    EXPECT_EQ(LoadEach(Manager(), static_cast<Ornavel::UI::WindowTypes*>(nullptr)),
              std::vector<std::string>{});
    EXPECT_EQ(LoadEach(Manager(), static_cast<Ornavel::UI::DialogWindowTypes*>(nullptr)),
              std::vector<std::string>{});
    EXPECT_EQ(LoadEach(Manager(), static_cast<Ornavel::UI::ServiceWindowTypes*>(nullptr)),
              std::vector<std::string>{});
}

// Every class of the game's code that derives from a window class, read from its headers.
std::set<std::string> WindowClassesInSources() {
    const std::filesystem::path sources = Engine::Resources::Root().parent_path();
    const std::regex declaration(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+(?:[\w:]*::)?(\w+))");
    std::map<std::string, std::string> baseOf;
    for (const char* folder :
         {"core", "ui", "data", "network", "account", "game", "windows", "services", "start", "tutorial", "menu",
          "analytics", "app"}) {
        if (!std::filesystem::is_directory(sources / folder)) {
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(sources / folder)) {
            if (entry.path().extension() != ".h") {
                continue;
            }
            std::ifstream file(entry.path());
            std::stringstream text;
            text << file.rdbuf();
            const std::string content = text.str();
            for (std::sregex_iterator it(content.begin(), content.end(), declaration), end; it != end; ++it) {
                baseOf[(*it)[1]] = (*it)[2];
            }
        }
    }
    std::set<std::string> windows;
    for (const auto& [name, base] : baseOf) {
        // Names are read without their namespaces, so a class named like its base in another
        // namespace (Menu::BattleEvents::ReceivedItemView over UI::ReceivedItemView) reads as a
        // cycle: each name is followed once.
        std::set<std::string> seen{name};
        for (std::string up = base; !up.empty() && seen.insert(up).second;
             up = baseOf.contains(up) ? baseOf[up] : std::string()) {
            if (up == "BaseWindow") {
                windows.insert(name);
                break;
            }
        }
    }
    return windows;
}

TEST_F(WindowManagerTest, EveryWindowTypeTheCodeDefinesHasATemplate) {
    // The bases that no window is made from directly. A new abstract base joins this list.
    const std::set<std::string> bases = {"DefaultAnimationWindow", "OpaqueAnimationWindow",
                                         "RatingWindowBase"};
    const std::set<std::string> windows = WindowClassesInSources();
    ASSERT_TRUE(windows.contains("ErrorWindow"))
        << "the sources were not found beside " << Engine::Resources::Root();
    std::vector<std::string> missing;
    for (const std::string& name : windows) {
        const auto source = Engine::Resources::Load<Engine::Template>("Windows/" + name);
        if (!bases.contains(name) && (!source || source->GetComponent<BaseWindow>() == nullptr)) {
            missing.push_back(name);
        }
    }
    EXPECT_EQ(missing, std::vector<std::string>{});
}

}  // namespace
}  // namespace WindowTest
