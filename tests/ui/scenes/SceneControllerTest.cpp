#include "ui/scenes/SceneController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/loop/Time.h"
#include "ui/dialogs/ScenePreloaderWindow.h"
#include "ui/WindowTestFixture.h"

namespace CoreTest {
namespace {

using Ornavel::Core::E_SceneBuildIndex;
using Ornavel::Core::SceneController;
using Ornavel::UI::Window::BaseWindow;
using Ornavel::UI::Window::ScenePreloaderWindow;
using WindowTest::EventLog;

// Frames of one 0.1-second pause of the switch at the fixture's 60 frames per second.
const int kSettleFrames = static_cast<int>(std::lround(0.1 / Engine::HeadlessRunner::kDefaultFrameSeconds));

// Main booted by its own builder (whose boot object switches to Start at once), with every
// event of a switch written to a log: the controller's three, the engine's scene loads and
// unloads, and the new windows with their lifecycle events.
class SceneControllerTest : public WindowTest::MainScene {
protected:
    void RegisterExtras() override {
        for (const auto& [index, name] :
             {std::pair{E_SceneBuildIndex::Start, "Start"}, std::pair{E_SceneBuildIndex::Menu, "Menu"},
              std::pair{E_SceneBuildIndex::Game, "Game"}}) {
            Engine::SceneManager::RegisterScene(
                static_cast<int>(index), name,
                [name = std::string(name)](Engine::Scene&) { Engine::GameObject::Create(name + "Content"); });
        }
        tokens = {SceneController::onBeforeSceneLoaded.Subscribe(log.Recorder("before")),
                  SceneController::onAflerSceneLoaded.Subscribe(log.Recorder("afler")),
                  SceneController::onPreloaderHided.Subscribe(log.Recorder("switch done"))};
        sceneTokens = {Engine::SceneManager::sceneLoaded.Subscribe(
                           [this](Engine::Scene* scene) { log.Add("loaded " + scene->Name()); }),
                       Engine::SceneManager::sceneUnloaded.Subscribe(
                           [this](Engine::Scene* scene) { log.Add("unloaded " + scene->Name()); })};
        windowToken = WindowManager::onWindowLoaded.Subscribe([this](BaseWindow* window) {
            log.Add("window loaded");
            log.Watch(window, "preloader");
        });
    }

    void TearDown() override {
        SceneController::onBeforeSceneLoaded.Unsubscribe(tokens[0]);
        SceneController::onAflerSceneLoaded.Unsubscribe(tokens[1]);
        SceneController::onPreloaderHided.Unsubscribe(tokens[2]);
        Engine::SceneManager::sceneLoaded.Unsubscribe(sceneTokens[0]);
        Engine::SceneManager::sceneUnloaded.Unsubscribe(sceneTokens[1]);
        WindowManager::onWindowLoaded.Unsubscribe(windowToken);
        MainScene::TearDown();
    }

    static SceneController* Controller() { return SceneController::Existing(); }

    // The loaded scenes' names, Main first.
    static std::vector<std::string> LoadedScenes() {
        std::vector<std::string> names;
        for (int i = 0; i < Engine::SceneManager::SceneCount(); ++i) {
            names.push_back(Engine::SceneManager::GetSceneAt(i)->Name());
        }
        return names;
    }

    // Runs frames until the log holds that entry.
    void RunUntilLogged(const std::string& what, int maxFrames = 300) {
        ASSERT_TRUE(runner.RunUntil([&] { return log.Count(what) > 0; }, maxFrames)) << what;
    }

    EventLog log;
    std::vector<Engine::EventToken> tokens;
    std::vector<Engine::EventToken> sceneTokens;
    Engine::EventToken windowToken;
};

TEST_F(SceneControllerTest, TheBootsSwitchRaisesBothEventsInOneFrameWithoutAPreloader) {
    // The boot object asked for Start when it started; Start loaded at that frame's end.
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"loaded Main", "before", "afler", "loaded Start"}));
    EXPECT_EQ(log.FrameOf("before"), log.FrameOf("loaded Main") + 1);
    EXPECT_EQ(log.FrameOf("afler"), log.FrameOf("before"));
    EXPECT_EQ(log.FrameOf("loaded Start"), log.FrameOf("before"));
    EXPECT_EQ(Controller()->PrevSceneBuildIndex(), E_SceneBuildIndex::Main);
    EXPECT_EQ(Controller()->CurrSceneBuildIndex(), E_SceneBuildIndex::Start);
    EXPECT_FALSE(Controller()->IsLoad());
    EXPECT_EQ(Controller()->GetGameObject()->GetScene()->Name(), "Main");
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->Name(), "Start");
    runner.RunFrames(60);
    EXPECT_EQ(log.Count("switch done"), 0);
    EXPECT_EQ(Manager()->TurnCount(), 0);
}

TEST_F(SceneControllerTest, AnAsynchronousSwitchTakesOneFramePerStepBehindANewPreloader) {
    Controller()->LoadScene(E_SceneBuildIndex::Menu, true, false);
    EXPECT_TRUE(Controller()->IsLoad());
    RunUntilLogged("switch done");
    EXPECT_EQ(log.Names(),
              (std::vector<std::string>{"loaded Main", "before", "afler", "loaded Start", "window loaded",
                                        "preloader showed", "preloader after showed", "before",
                                        "unloaded Start", "loaded Menu", "afler", "preloader before hided",
                                        "preloader hided", "switch done"}));
    const std::vector<EventLog::Entry>& e = log.Entries();
    const std::int64_t shown = e[6].frame;
    EXPECT_GT(shown, e[5].frame);
    // Each step in the frame its wait ends: the unload completes one frame after it was asked
    // for, the routine sees it a frame later, pauses, asks for the load, sees it, pauses again.
    EXPECT_EQ(e[7].frame, shown);
    EXPECT_EQ(e[8].frame, shown + 1);
    EXPECT_EQ(e[9].frame, e[8].frame + 1 + kSettleFrames + 1);
    EXPECT_EQ(e[10].frame, e[9].frame + 1 + kSettleFrames);
    EXPECT_EQ(e[11].frame, e[10].frame);
    EXPECT_GT(e[12].frame, e[11].frame);
    EXPECT_EQ(e[13].frame, e[12].frame);

    EXPECT_FALSE(Controller()->IsLoad());
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"Main", "Menu"}));
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->Name(), "Menu");
    EXPECT_EQ(Controller()->PrevSceneBuildIndex(), E_SceneBuildIndex::Start);
    EXPECT_EQ(Controller()->CurrSceneBuildIndex(), E_SceneBuildIndex::Menu);
    EXPECT_EQ(Controller()->LoadedSceneCount(), 2);
    EXPECT_EQ(Controller()->GetSceneBuildIndex(1), E_SceneBuildIndex::Menu);
    EXPECT_EQ(Controller()->GetSceneBuildIndex(2), E_SceneBuildIndex::None);
    EXPECT_EQ(Manager()->TurnCount(), 0);
}

TEST_F(SceneControllerTest, AnOpenPreloaderIsReusedAndItsShowIsNotAwaited) {
    ScenePreloaderWindow* open = Manager()->LoadWindow<ScenePreloaderWindow>();
    open->Show(false);
    const std::size_t before = log.Entries().size();
    Controller()->LoadScene(E_SceneBuildIndex::Game, true, false);
    // Raised within the call: the preloader is at rest already.
    ASSERT_EQ(log.Entries().size(), before + 1);
    EXPECT_EQ(log.Entries().back().what, "before");
    RunUntilLogged("switch done");
    EXPECT_EQ(log.Count("window loaded"), 1);
    EXPECT_EQ(log.Count("preloader before hided"), 1);
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"Main", "Game"}));
    EXPECT_TRUE(Engine::GameObject::FindObjectsOfType<ScenePreloaderWindow>(true).empty());
}

TEST_F(SceneControllerTest, AManualSwitchHoldsThePreloaderUntilFinish) {
    Controller()->LoadScene(E_SceneBuildIndex::Menu, true, true);
    RunUntilLogged("afler");
    runner.RunFrames(60);
    EXPECT_EQ(log.Count("preloader before hided"), 0);
    EXPECT_TRUE(Manager()->GetInTurn<ScenePreloaderWindow>()->IsStopped());
    EXPECT_TRUE(Controller()->IsLoad());

    Controller()->Finish();
    const std::int64_t finishedAfter = Engine::Time::FrameCount();
    RunUntilLogged("switch done");
    EXPECT_EQ(log.FrameOf("preloader before hided"), finishedAfter + 1);
    EXPECT_FALSE(Controller()->IsLoad());
}

TEST_F(SceneControllerTest, FinishBeforeTheLoadHidesThePreloaderRightAfterTheLoad) {
    Controller()->LoadScene(E_SceneBuildIndex::Menu, true, true);
    RunUntilLogged("unloaded Start");
    Controller()->Finish();
    RunUntilLogged("switch done");
    // The last "afler" is this switch's; the first came from the boot.
    EXPECT_EQ(log.Count("afler"), 2);
    EXPECT_EQ(log.FrameOf("preloader before hided"), log.LastFrameOf("afler"));
}

TEST_F(SceneControllerTest, ANewSwitchStopsTheRunningOneAndUnloadsOnlyWhatWasLoadedOrAskedFor) {
    struct Case {
        const char* name;
        // Frames after the stopped switch's unload at which the new switch is asked for.
        int framesAfterUnload;
        std::vector<std::string> loadsAfterTheInterruption;
    };
    // Before the stopped switch asked for Menu, Menu never comes; once it asked, Menu arrives
    // and the new switch unloads it again.
    const std::vector<Case> cases = {
        {"before the load was asked for", 2, {"loaded Game"}},
        {"while the load was pending", 1 + kSettleFrames, {"loaded Menu", "unloaded Menu", "loaded Game"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(LoadedScenes(), (std::vector<std::string>{"Main", "Start"}));
        log = EventLog();
        LogCapture warnings;
        Controller()->LoadScene(E_SceneBuildIndex::Menu, true, false);
        RunUntilLogged("unloaded Start");
        runner.RunFrames(c.framesAfterUnload);
        ASSERT_EQ(log.Count("loaded Menu"), 0);
        const std::size_t interruptedAt = log.Entries().size();
        Controller()->LoadScene(E_SceneBuildIndex::Game, true, false);
        RunUntilLogged("switch done");

        std::vector<std::string> loads;
        for (std::size_t i = interruptedAt; i < log.Entries().size(); ++i) {
            const std::string& what = log.Entries()[i].what;
            if (what.starts_with("loaded") || what.starts_with("unloaded")) {
                loads.push_back(what);
            }
        }
        EXPECT_EQ(loads, c.loadsAfterTheInterruption);
        EXPECT_EQ(log.Count("window loaded"), 1);
        EXPECT_EQ(log.Count("before"), 2);
        EXPECT_EQ(log.Count("afler"), 1);
        EXPECT_EQ(log.Count("switch done"), 1);
        EXPECT_FALSE(warnings.Contains("not loaded"));
        EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"Main", "Game"}));
        EXPECT_EQ(Controller()->PrevSceneBuildIndex(), E_SceneBuildIndex::Menu);
        EXPECT_EQ(Controller()->CurrSceneBuildIndex(), E_SceneBuildIndex::Game);
        EXPECT_EQ(Manager()->TurnCount(), 0);
        // Back to Start for the next case.
        log = EventLog();
        Controller()->LoadScene(E_SceneBuildIndex::Start, true, false);
        RunUntilLogged("switch done");
    }
}

TEST_F(SceneControllerTest, AnInterruptingSwitchLeavesOnlyMainAndItsTarget) {
    struct Case {
        const char* name;
        // From Start loaded and at rest: ends at the moment the interrupting switch is asked for.
        std::function<void()> leadIn;
        E_SceneBuildIndex target;
        std::vector<std::string> loaded;
    };
    const std::vector<Case> cases = {
        {"while the stopped switch's preloader shows",
         [&] {
             Controller()->LoadScene(E_SceneBuildIndex::Menu, true, false);
             runner.Step();
         },
         E_SceneBuildIndex::Game,
         {"Main", "Game"}},
        {"while the stopped switch's unload is on its way",
         [&] {
             Controller()->LoadScene(E_SceneBuildIndex::Menu, true, false);
             RunUntilLogged("before");
             ASSERT_EQ(log.Count("unloaded Start"), 0);
         },
         E_SceneBuildIndex::Game,
         {"Main", "Game"}},
        // The target is loaded already: it is built afresh, so its own start-up (the menu's call
        // of Finish) runs again, and it is never there twice.
        {"back to the scene that is loaded",
         [&] {
             Controller()->LoadScene(E_SceneBuildIndex::Menu, true, false);
             RunUntilLogged("switch done");
             log = EventLog();
             Controller()->LoadScene(E_SceneBuildIndex::Game, true, false);
             runner.Step();
         },
         E_SceneBuildIndex::Menu,
         {"Main", "Menu"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(LoadedScenes(), (std::vector<std::string>{"Main", "Start"}));
        log = EventLog();
        LogCapture warnings;
        c.leadIn();
        Controller()->LoadScene(c.target, true, false);
        RunUntilLogged("switch done");
        runner.RunFrames(5);

        EXPECT_EQ(LoadedScenes(), c.loaded);
        EXPECT_EQ(Engine::SceneManager::GetActiveScene()->Name(), c.loaded.back());
        EXPECT_FALSE(warnings.Contains("not loaded"));
        EXPECT_EQ(log.Count("switch done"), 1);
        EXPECT_FALSE(Controller()->IsLoad());
        EXPECT_EQ(Manager()->TurnCount(), 0);
        // Back to Start for the next case.
        log = EventLog();
        Controller()->LoadScene(E_SceneBuildIndex::Start, true, false);
        RunUntilLogged("switch done");
    }
}

}  // namespace
}  // namespace CoreTest
