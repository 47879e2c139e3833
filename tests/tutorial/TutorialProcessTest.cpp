// The step machine in the tutorial layer of Main: steps without a script, the order of a
// successor's start and its predecessor's announcement, the end of the tutorial, the wait
// routines, the hint kinds, pressing by path, and the blocker between the content scenes and the
// hint views.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TutorialSceneFixture.h"
#include "TutorialTestSupport.h"
#include "core/AudioManager.h"
#include "core/behaviours/InputHandler.h"
#include "engine/loop/RoutineHandle.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/canvas/Image.h"
#include "game/board/ChipMatchInfo.h"
#include "game/match/GameInterface.h"
#include "game/board/GameProcess.h"
#include "game/rules/Round.h"
#include "support/LogCapture.h"
#include "ui/dialogs/MessageWindow.h"
#include "ui/pages/Page.h"

namespace TutorialTest {
namespace {

using Ornavel::Core::AudioManager;
using Ornavel::Core::InputHandler;
using Ornavel::Core::SceneController;
using Ornavel::Game::GameInterface;
using Ornavel::Game::GameProcess;
using Ornavel::Tutorial::Steps::Step;
using Ornavel::Tutorial::Steps::WithNextButtonStep;

// Two page classes that add nothing to Page. The page focus wait picks its page by type, so the
// tests need one type to wait for and a second one that must not end the wait.
class ShipPage : public Ornavel::UI::Page {};
class StorePage : public Ornavel::UI::Page {};

// Adds to the scene fixture a record of the steps announced and a way to put hint views of the
// test's own into the layer. A test gives the process a script per step, begins with ShowStep and
// then moves time by hand through runner, so what happens inside a call and what needs a frame can
// be told apart.
class StepMachine : public TutorialScene {
protected:
    void SetUp() override {
        TutorialScene::SetUp();
        Engine::Resources::RegisterAudioClip("Music/Game", 60.0f);
        // The event is static and the handler holds this, so the subscription goes through Listen,
        // which has TearDown remove it before the fixture is gone.
        Listen(TutorialProcess::onTutorialStepCompleted,
               [this](E_StepType stepType) { completed_.push_back(stepType); });
    }

    // Builds a hint view under the layer's own container, so it is drawn and hit in the same place
    // as the real hints, and makes it the process's view of that step in place of the one it had.
    WithNextButtonStep* AddView(E_StepType stepType, bool withAnimator = true) {
        auto* view = MakeStep<WithNextButtonStep>(Ornavel::Tutorial::ToString(stepType), withAnimator,
                                                  StepsContainer());
        process_->SetStep(stepType, view);
        return view;
    }
    // Plays one show or hide clip to its end at 60 frames a second. The cast drops a fraction of a
    // frame, and the two extra frames cover that and let a routine waiting on the clip go on: a
    // clip of half a second would give 30 + 2 = 32 frames.
    void RunClip() { runner.RunFrames(static_cast<int>(kClipSeconds * 60.0f) + 2); }

    // Steps in the order they were announced. Its listener is on before a test adds its own.
    std::vector<E_StepType> completed_;
};

// With no script to run, a step is logged and announced and then simply ends. It does not stop the
// tutorial, so what a stop would restore stays as it was.
TEST_F(StepMachine, AStepWithoutAScriptLogsAnnouncesItselfAndEndsWithTheKeysStillGated) {
    TestSupport::LogCapture log;
    process_->SetBlockoutActive(true);
    process_->ShowStep(E_StepType::StartOrSkipTutorial);
    // A value with no enumerator of its own: the log is expected to show it as its number.
    process_->ShowStep(static_cast<E_StepType>(4242));
    runner.RunFrames(2);

    EXPECT_TRUE(log.Contains("Nead add step in tutorial process: StartOrSkipTutorial"));
    EXPECT_TRUE(log.Contains("Nead add step in tutorial process: 4242"));
    EXPECT_EQ(completed_,
              (std::vector<E_StepType>{E_StepType::StartOrSkipTutorial, static_cast<E_StepType>(4242)}));
    // ShowStep turned the keys off and nothing here stops the tutorial, so they stay off, and the
    // blocker stays as the test set it.
    EXPECT_FALSE(InputHandler::Enabled());
    EXPECT_TRUE(process_->IsBlockoutActive());
}

// CompleteStep runs the successor's script up to its first wait and then raises the event, so a
// listener already finds the new hint on screen. CompleteLastStep stops the tutorial first and
// announces afterwards.
TEST_F(StepMachine, ASuccessorHasActedBeforeItsPredecessorIsAnnouncedAndTheLastStepStopsTheTutorial) {
    WithNextButtonStep* task = AddView(E_StepType::TaskGame);
    WithNextButtonStep* combo = AddView(E_StepType::Combo);
    process_->SetStepScript(E_StepType::TaskGame, [](TutorialProcess& p) -> Engine::Routine {
        co_await p.ShowNextHint(E_StepType::TaskGame);
        p.CompleteStep(E_StepType::TaskGame, E_StepType::Combo);
    });
    process_->SetStepScript(E_StepType::Combo, [](TutorialProcess& p) -> Engine::Routine {
        p.SetBlockoutActive(true);
        // Without a view the script ends here, before the wait, and so never reaches
        // CompleteLastStep.
        if (p.ShowHint(E_StepType::Combo) == nullptr) {
            co_return;
        }
        // The first point where this script gives up control. The blocker and the hint come before
        // it, which is why the announcement of TaskGame already sees both.
        co_await p.WaitGameBattleStarted();
        p.CompleteLastStep(E_StepType::Combo);
    });
    std::vector<std::string> seen;
    // Takes a picture of the state at the very moment of each announcement; checks made after the
    // frame could not show which came first. "TaskGame combo shown blocked" means Combo is up, the
    // blocker is on and the keys are still off.
    Listen(TutorialProcess::onTutorialStepCompleted, [&](E_StepType stepType) {
        seen.push_back(Ornavel::Tutorial::ToString(stepType) + (combo->IsActive() ? " combo shown" : "") +
                       (process_->IsBlockoutActive() ? " blocked" : "") +
                       (InputHandler::Enabled() ? " keys" : ""));
    });
    AudioManager* audio = AudioManager::Instance();
    audio->PlayMusic("Music/Game", true, 0.0f);
    // Muted while playing, so that the checks at the end have both a track to be stopped and a
    // mute to be lifted.
    audio->SetMute(AudioManager::E_AudioChanel::Music, true);

    process_->ShowStep(E_StepType::TaskGame);
    // No frame has run yet: ShowStep carries the script to its first wait within the call, so the
    // keys are off and the view is active on return.
    EXPECT_FALSE(InputHandler::Enabled());
    EXPECT_TRUE(task->IsActive());
    RunClip();
    task->NextButton()->Click();
    // The routine goes on only once the hide clip has ended.
    runner.RunFrames(5);
    // Five frames fall short of the hide clip, so the predecessor is still visible and its script
    // has not reached CompleteStep.
    EXPECT_TRUE(task->IsActive());
    EXPECT_FALSE(combo->IsActive());
    RunClip();
    EXPECT_FALSE(task->IsActive());
    EXPECT_EQ(seen, std::vector<std::string>{"TaskGame combo shown blocked"});

    RunClip();
    // The raise just marks the wait as met; the script goes on in the step that follows, which is
    // where the tutorial ends.
    GameInterface::onBattleStarted.Raise();
    runner.Step();
    // Stopped before the announcement: the hint went without its clip, the blocker is off and
    // the keys are back.
    EXPECT_EQ(seen, (std::vector<std::string>{"TaskGame combo shown blocked", "Combo keys"}));
    EXPECT_FALSE(combo->IsActive());
    EXPECT_FALSE(audio->IsPlayMusic());
    EXPECT_FALSE(audio->GetMute(AudioManager::E_AudioChanel::Music));
}

// The three views stand for the three states a stop can meet: fully shown, in the middle of its
// show clip, and never shown.
TEST_F(StepMachine, StopTutorialHidesEveryShownViewAtOnceAndStopsEveryRoutine) {
    WithNextButtonStep* shown = AddView(E_StepType::BoostCath);
    WithNextButtonStep* showing = AddView(E_StepType::BoostClean);
    WithNextButtonStep* hidden = AddView(E_StepType::BoostHint);
    shown->Show(false);
    showing->Show(true);
    int nexts = 0;
    // Subscribed before the stop, to find out below whether the handler outlives the hide.
    shown->onNextButtonClicked.Subscribe([&] { ++nexts; });
    process_->SetBlockoutActive(true);
    InputHandler::SetEnabled(false);
    // Counted before the wait subscribes, so that equality after the stop proves the listener was
    // removed along with the routine.
    const std::size_t listenersBefore = GameInterface::onEndPanelShowed.ListenerCount();
    const Engine::RoutineHandle wait = process_->StartRoutine(process_->WaitEndPanelShowed());
    // The wait has to be pending here, or the stop would have no routine to end.
    ASSERT_FALSE(wait.IsDone());

    process_->StopTutorial();
    EXPECT_FALSE(shown->IsActive());
    EXPECT_FALSE(showing->IsActive());
    EXPECT_FALSE(hidden->IsActive());
    EXPECT_FALSE(process_->IsBlockoutActive());
    EXPECT_TRUE(InputHandler::Enabled());
    EXPECT_TRUE(wait.IsDone());
    // The event is static and outlives a stopped routine, so a listener left on it would be called
    // for a wait that is gone.
    EXPECT_EQ(GameInterface::onEndPanelShowed.ListenerCount(), listenersBefore);
    // Shown and clicked again after the stop: the count stays 0 because the hide made by
    // StopTutorial took the handler away.
    shown->Show(false);
    shown->NextButton()->Click();
    EXPECT_EQ(nexts, 0) << "a hide drops the Next handlers";
}

// Puts every wait in the table through the same course: a raise too early, some idle frames, a
// raise in time, one step. Starting late must not end a wait at once, and ending must leave the
// event as it was found.
TEST_F(StepMachine, EachWaitEndsOnTheFirstRaiseAfterItBeganAndLeavesNoListener) {
    // The content is given before the switch because the builder runs when the scene loads.
    SetContent(E_SceneBuildIndex::Menu, [] {
        Engine::Canvas* canvas = Engine::UiBuilder::CreateCanvas("Canvas");
        Engine::UiBuilder::CreateButton(canvas->GetGameObject(), "BackButton", "Back");
    });
    SwitchTo(E_SceneBuildIndex::Menu);
    Engine::Button* back = Engine::GameObject::Find("Canvas/BackButton")->GetComponent<Engine::Button>();
    auto* page = Engine::GameObject::Create("ShipPage")->AddComponent<ShipPage>();
    // Payloads for the two events that carry one. The lambdas below refer to them, so they must
    // live as long as the table.
    Ornavel::Game::Round round(60.0f, 3);
    const Ornavel::Game::ChipMatchInfo line{};

    // The wait is kept as a function and not as a started routine, since the loop has to raise the
    // event once before the wait exists. A new wait of the process needs just one more row.
    struct Case {
        const char* name;
        std::function<Engine::Routine()> wait;
        std::function<void()> raise;
        std::function<std::size_t()> listeners;
    };
    TutorialProcess* p = process_;
    const std::vector<Case> cases{
        {"click", [&] { return p->WaitClickButton(back); }, [&] { back->Click(); },
         [&] { return back->onClick.ListenerCount(); }},
        {"before scene loaded", [&] { return p->WaitBeforeSceneLoaded(); },
         [] { SceneController::onBeforeSceneLoaded.Raise(); },
         [] { return SceneController::onBeforeSceneLoaded.ListenerCount(); }},
        {"preloader hided", [&] { return p->WaitScenePreloaderHided(); },
         [] { SceneController::onPreloaderHided.Raise(); },
         [] { return SceneController::onPreloaderHided.ListenerCount(); }},
        {"round banner before show", [&] { return p->WaitRoundNumberPanelBeforeShow(); },
         [] { GameInterface::onRoundNumberPanelBeforeShow.Raise(); },
         [] { return GameInterface::onRoundNumberPanelBeforeShow.ListenerCount(); }},
        {"round banner shown", [&] { return p->WaitRoundNumberPanelShow(); },
         [] { GameInterface::onRoundNumberPanelShow.Raise(); },
         [] { return GameInterface::onRoundNumberPanelShow.ListenerCount(); }},
        {"round before started", [&] { return p->WaitGameRoundBeforeStarted(); },
         [&] { GameProcess::onRoundBeforeStarted.Raise(round); },
         [] { return GameProcess::onRoundBeforeStarted.ListenerCount(); }},
        {"round started", [&] { return p->WaitGameRoundStarted(); },
         [] { GameProcess::onRoundStarted.Raise(); },
         [] { return GameProcess::onRoundStarted.ListenerCount(); }},
        {"round ended", [&] { return p->WaitGameRoundEnded(); }, [] { GameProcess::onRoundEnded.Raise(); },
         [] { return GameProcess::onRoundEnded.ListenerCount(); }},
        {"line collected", [&] { return p->WaitGameChipMatchCollected(); },
         [&] { GameProcess::onChipMatchCollected.Raise(line); },
         [] { return GameProcess::onChipMatchCollected.ListenerCount(); }},
        {"all chips stopped", [&] { return p->WaitGameAllChipsStopped(); },
         [] { GameProcess::onAllChipsStopped.Raise(); },
         [] { return GameProcess::onAllChipsStopped.ListenerCount(); }},
        {"battle started", [&] { return p->WaitGameBattleStarted(); },
         [] { GameInterface::onBattleStarted.Raise(); },
         [] { return GameInterface::onBattleStarted.ListenerCount(); }},
        {"battle ended", [&] { return p->WaitGameBattleEnded(); },
         [] { GameInterface::onBattleEnded.Raise(); },
         [] { return GameInterface::onBattleEnded.ListenerCount(); }},
        {"end panel showed", [&] { return p->WaitEndPanelShowed(); },
         [] { GameInterface::onEndPanelShowed.Raise(); },
         [] { return GameInterface::onEndPanelShowed.ListenerCount(); }},
        {"page focused", [&] { return p->WaitPageFocused<ShipPage>(); }, [&] { page->OnFocus(); },
         [] { return Ornavel::UI::Page::onPageFocused.ListenerCount(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count is compared with its own start and not with zero, so listeners the scene
        // itself has on the event do no harm.
        const std::size_t before = c.listeners();
        c.raise();
        const Engine::RoutineHandle wait = process_->StartRoutine(c.wait());
        // Idle frames give a wait that wrongly took the early raise the time to finish and be
        // caught.
        runner.RunFrames(3);
        EXPECT_FALSE(wait.IsDone()) << "a raise before the wait began is not seen";
        c.raise();
        EXPECT_FALSE(wait.IsDone()) << "the handler only sets the flag";
        runner.Step();
        EXPECT_TRUE(wait.IsDone());
        EXPECT_EQ(c.listeners(), before);
    }
}

// All pages share one static focus event, so the wait has to look at the type of the page and stay
// pending when a StorePage gets the focus.
TEST_F(StepMachine, APageFocusWaitIgnoresOtherPages) {
    auto* ship = Engine::GameObject::Create("ShipPage")->AddComponent<ShipPage>();
    auto* store = Engine::GameObject::Create("StorePage")->AddComponent<StorePage>();
    const Engine::RoutineHandle wait = process_->StartRoutine(process_->WaitPageFocused<ShipPage>());
    store->OnFocus();
    runner.RunFrames(2);
    EXPECT_FALSE(wait.IsDone());
    ship->OnFocus();
    runner.Step();
    EXPECT_TRUE(wait.IsDone());
}

// Unlike ShowNextHint, ShowActionHint returns on the press itself and leaves the view up, so the
// script must call HideHint when it has done its work.
TEST_F(StepMachine, AnActionHintEndsOnNextAndStaysShownForTheScript) {
    WithNextButtonStep* view = AddView(E_StepType::UseBoostCath);
    std::vector<std::string> seen;
    // The captures live in the lambda and not in the routine's frame, so the stored script must
    // stay in place while its routine runs.
    process_->SetStepScript(E_StepType::UseBoostCath, [&](TutorialProcess& p) -> Engine::Routine {
        co_await p.ShowActionHint(E_StepType::UseBoostCath);
        seen.push_back(view->IsActive() ? "pressed, shown" : "pressed, hidden");
        p.HideHint(E_StepType::UseBoostCath);
        p.CompleteLastStep(E_StepType::UseBoostCath);
    });
    process_->ShowStep(E_StepType::UseBoostCath);
    RunClip();
    EXPECT_TRUE(seen.empty());
    view->NextButton()->Click();
    // One step is enough, as there is no hide clip to wait for.
    runner.Step();
    EXPECT_EQ(seen, std::vector<std::string>{"pressed, shown"});
    EXPECT_EQ(completed_, std::vector<E_StepType>{E_StepType::UseBoostCath});
}

// ShowNextHint without a view logs an error with the step's name and stops the tutorial. The
// script is dropped at that wait, so neither the step nor its successor gets any further.
TEST_F(StepMachine, AMissingViewEndsTheTutorialWithAnErrorNamingTheStep) {
    // The layout's own view of the step taken away.
    process_->SetStep(E_StepType::BoostShuffle, nullptr);
    std::vector<std::string> seen;
    process_->SetStepScript(E_StepType::BoostShuffle, [&](TutorialProcess& p) -> Engine::Routine {
        // Switched on first, so that its being off at the end can be put down to the stop.
        p.SetBlockoutActive(true);
        co_await p.ShowNextHint(E_StepType::BoostShuffle);
        seen.push_back("went on");
        p.CompleteStep(E_StepType::BoostShuffle, E_StepType::BoostHint);
    });
    TestSupport::LogCapture log;
    process_->ShowStep(E_StepType::BoostShuffle);
    runner.RunFrames(3);
    EXPECT_TRUE(log.Contains("BoostShuffle"));
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(completed_.empty());
    EXPECT_FALSE(process_->IsBlockoutActive());
    EXPECT_TRUE(InputHandler::Enabled());
}

// PressButton finds the button by its path and runs its listeners without asking whether it is
// interactable or active. A script can thus press what the player is kept from pressing; a path
// that leads nowhere gives false and stops the tutorial.
TEST_F(StepMachine, PressingByPathRunsTheListenersOfAButtonThePlayerCouldNotPress) {
    SetContent(E_SceneBuildIndex::Game, [] {
        Engine::Canvas* canvas = Engine::UiBuilder::CreateCanvas("Canvas");
        Engine::GameObject* bottom =
            Engine::UiBuilder::CreateRect(canvas->GetGameObject(), "Panel", {1080, 1920})->GetGameObject();
        // The variable moves down a level here, from Panel to BottomPanel, so the buttons end up
        // under Canvas/Panel/BottomPanel, the path used below.
        bottom = Engine::UiBuilder::CreateRect(bottom, "BottomPanel", {1080, 300})->GetGameObject();
        Engine::UiBuilder::CreateButton(bottom, "BoostButton_0", "Catch")->SetInteractable(false);
        Engine::UiBuilder::CreateButton(bottom, "BoostButton_1", "Clean")->GetGameObject()->SetActive(false);
    });
    SwitchTo(E_SceneBuildIndex::Game);
    std::vector<std::string> pressed;
    for (const char* name : {"BoostButton_0", "BoostButton_1"}) {
        // The second argument lets the search reach inactive objects; BoostButton_1 is one.
        Engine::GameObject::Find(std::string("Canvas/Panel/BottomPanel/") + name, true)
            ->GetComponent<Engine::Button>()
            ->onClick.Subscribe([&pressed, name] { pressed.emplace_back(name); });
    }

    EXPECT_TRUE(process_->PressButton("Canvas/Panel/BottomPanel/BoostButton_0"));
    EXPECT_TRUE(process_->PressButton("Canvas/Panel/BottomPanel/BoostButton_1"));
    EXPECT_EQ(pressed, (std::vector<std::string>{"BoostButton_0", "BoostButton_1"}));

    TestSupport::LogCapture log;
    // Both set opposite to what a stop leaves behind, so the checks after the failed press show
    // that it happened.
    process_->SetBlockoutActive(true);
    InputHandler::SetEnabled(false);
    EXPECT_FALSE(process_->PressButton("Canvas/Panel/BottomPanel/BoostButton_2"));
    EXPECT_TRUE(log.Contains("Canvas/Panel/BottomPanel/BoostButton_2"));
    EXPECT_FALSE(process_->IsBlockoutActive());
    EXPECT_TRUE(InputHandler::Enabled());
}

// The order from bottom to top is content scene, blocker, hints, windows. Each tap lands on the
// highest of these at its point, and the counters tell which button got it.
TEST_F(StepMachine, TheBlockerTakesTouchesOverTheSceneButNotOverTheHints) {
    SetContent(E_SceneBuildIndex::Start, [] {
        Engine::Canvas* canvas = Engine::UiBuilder::CreateCanvas("Canvas");
        Engine::UiBuilder::CreateButton(canvas->GetGameObject(), "PlayButton", "Play", {600, 200});
    });
    SwitchTo(E_SceneBuildIndex::Start);
    Engine::EventSystem* events = Engine::UiBuilder::CreateEventSystem();
    Engine::Button* play = Engine::GameObject::Find("Canvas/PlayButton")->GetComponent<Engine::Button>();
    int plays = 0;
    play->onClick.Subscribe([&] { ++plays; });
    WithNextButtonStep* hint = AddView(E_StepType::TaskGame, false);
    int nexts = 0;
    hint->onNextButtonClicked.Subscribe([&] { ++nexts; });
    runner.Step();
    // Goes through the event system at a screen point, since Click on the button would reach it
    // whatever lies above.
    auto tap = [&](const Engine::Component* target) {
        const Engine::Vector2 point = Engine::UiBuilder::ScreenPointOf(target);
        events->PointerDown(point);
        events->PointerUp(point);
    };

    // The tap before the blocker is on proves that the button can be hit at all; without it, a
    // count that stays at 1 below would say nothing.
    tap(play);
    EXPECT_EQ(plays, 1);
    process_->SetBlockoutActive(true);
    tap(play);
    EXPECT_EQ(plays, 1);
    hint->Show(false);
    runner.Step();
    tap(hint->NextButton());
    EXPECT_EQ(nexts, 1);
    hint->Hide(false);

    // A window lies above the whole layer, blocker included.
    auto* window = Manager()->LoadWindow<Ornavel::UI::Window::MessageWindow>();
    ASSERT_NE(window, nullptr);
    int oks = 0;
    window->onOkButtonClicked.Subscribe([&] { ++oks; });
    window->Show("Title", "Text", false);
    runner.Step();
    // The blocker is still on here, so this press counts only because the window lies over it.
    tap(window->OkButton());
    EXPECT_EQ(oks, 1);
    window->Hide(false);
    runner.Step();

    // With hint and window hidden, the blocker was the last thing over the button, and the count
    // goes from 1 to 2.
    process_->SetBlockoutActive(false);
    tap(play);
    EXPECT_EQ(plays, 2);
}

}  // namespace
}  // namespace TutorialTest
