#pragma once
// The tutorial's step machine. It runs the tutorial as a chain of steps, each a routine on this
// behaviour, and drives the match and the menu only from outside: it waits on their events,
// shows hint views over them, sets the match's pause flags, switches board cells off and on,
// covers the screen with a touch blocker, closes the key gate and presses their buttons by scene
// path. It lives in the tutorial layer of the permanent scene Main, so it stays alive while the
// content scenes are switched.
//
// A scene switch ends a running chain (unless its step waits for that switch): the match's
// pauses and cells, the blocker, the key gate and the hints are put back, and the controller
// starts the tutorial again from its status in the next scene.
//
// A step is run by `ShowStep`, which closes the key gate and starts the step's routine at once:
// the routine runs up to its first wait before ShowStep returns. The routine is the script
// registered for the step type (the match script and the menu script register theirs); a step
// type without a script logs a warning, announces itself and ends. A step with a successor ends
// with `CompleteStep`, which starts the successor before it announces the finished step, so
// listeners of `onTutorialStepCompleted` see the successor's first actions already done; a
// script's last step ends with `CompleteLastStep`. Only one step runs at a time, since each
// starts its successor only as it ends; the running routine is the machine's only state.
//
// Every wait routine ends on the first raise of its event after the wait began: its handler only
// sets a flag, which the routine checks once per frame, so no script work runs inside another
// subsystem's event, and an event raised before the wait began is never seen.
//
// A missing hint view, scene path or match object is logged as an error naming it and ends the
// tutorial with `StopTutorial`, so the player is never left behind the blocker with the keys
// gated; the helper then answers null (or false) and the step ends without announcing itself.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "game/board/Pos2.h"
#include "tutorial/E_StepType.h"
#include "data/player/E_TutorialStatus.h"
#include "tutorial/steps/Step.h"
#include "tutorial/steps/WithNextButtonStep.h"
#include "ui/pages/Page.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Ornavel::Game {
class GameInterface;
class GameProcess;
}  // namespace Ornavel::Game

namespace Ornavel::Tutorial {

class TutorialProcess : public Engine::Behaviour {
public:
    static inline Engine::Event<E_StepType> onTutorialStepCompleted;
    static inline Engine::Event<E_TutorialStatus> onTutorialStatusChanged;

    // The routine of one step. It is called with the machine and must end the step with
    // CompleteStep or CompleteLastStep.
    using StepScript = std::function<Engine::Routine(TutorialProcess& process)>;

    // Closes the key gate and starts the step's routine.
    void ShowStep(E_StepType stepType);
    // Entry points for a control; nothing calls them.
    void ShowBattleTutorial();
    void ShowUpgradeShipTutorial();
    // Ends the tutorial: stops the music and unmutes its channel, hides every shown hint view
    // without animation, opens the key gate, switches the blocker off, forgets the kept match
    // objects and stops every step routine (the calling step ends at its next wait, so a last
    // step still announces itself after calling it).
    void StopTutorial();
    // A step routine of the chain is still running.
    bool IsStepRunning() const;

    // Starts `next`, then raises onTutorialStepCompleted with `stepType`.
    void CompleteStep(E_StepType stepType, E_StepType next);
    // StopTutorial, then raises onTutorialStepCompleted with `stepType`.
    void CompleteLastStep(E_StepType stepType);

    // The match's board and HUD and the board's cell objects (tag "Cell"), looked up in the
    // loaded scenes on first use and kept until StopTutorial forgets them (or they are
    // destroyed). Null, or no cells, with the error and StopTutorial when the match has none.
    Game::GameProcess* GetGameProcess();
    Game::GameInterface* GetGameInterface();
    const std::vector<Engine::Ref<Engine::GameObject>>& GetCells();
    // Switches every cell object off except those whose cell lies at one of `exceptPoses`; with
    // no positions every cell goes off. A switched-off cell takes no touches.
    void DisableAllGameCell(const std::vector<Game::Pos2>& exceptPoses = {});
    void EnableAllGameCell();

    // The touch blocker: while on it takes every touch on the tutorial layer's canvas, which lies
    // above the content scenes and under the hint views and the windows.
    void SetBlockoutActive(bool active);
    bool IsBlockoutActive() const;

    // The button of the object at that full scene path, in any loaded scene, active or not;
    // null (with the error and StopTutorial) when there is none.
    Engine::Button* FindButton(std::string_view path);
    // Runs the click listeners of the button at that path as a tap would, whether or not the
    // button is active or interactable now; false when there is no such button.
    bool PressButton(std::string_view path);

    // The hint view of the step as a T; null (with the error and StopTutorial) when the layout
    // has none of that kind.
    template <class T = Steps::Step>
    T* GetStep(E_StepType stepType);

    // A hint closed by its Next button: a handler that hides it with animation is added to its
    // Next event, it is shown with animation (through the show of T that takes `args`, the plain
    // show without them), and the routine ends once it is no longer active, that is once the
    // player pressed Next and the hide animation ended.
    template <class T = Steps::WithNextButtonStep, class... Args>
    Engine::Routine ShowNextHint(E_StepType stepType, Args... args);
    // A hint whose Next button triggers the script's action: shown as above, but Next only ends
    // the routine, which leaves the view shown for the script to hide or keep.
    template <class T = Steps::WithNextButtonStep, class... Args>
    Engine::Routine ShowActionHint(E_StepType stepType, Args... args);
    // A hint without a button: shown with animation now, hidden with animation by HideHint when
    // the awaited event has come.
    Steps::Step* ShowHint(E_StepType stepType);
    void HideHint(E_StepType stepType);

    // Wait routines; each ends on the first raise of its event after it started.
    // A click of that button; a button destroyed meanwhile is an error that ends the tutorial.
    Engine::Routine WaitClickButton(Engine::Button* button);
    Engine::Routine WaitBeforeSceneLoaded();
    Engine::Routine WaitScenePreloaderHided();
    Engine::Routine WaitRoundNumberPanelBeforeShow();
    Engine::Routine WaitRoundNumberPanelShow();
    Engine::Routine WaitGameRoundBeforeStarted();
    Engine::Routine WaitGameRoundStarted();
    Engine::Routine WaitGameRoundEnded();
    Engine::Routine WaitGameChipMatchCollected();
    Engine::Routine WaitGameAllChipsStopped();
    Engine::Routine WaitGameBattleStarted();
    Engine::Routine WaitGameBattleEnded();
    Engine::Routine WaitEndPanelShowed();
    // A focus event of a page of type T; focus events of other pages are ignored.
    template <class T>
    Engine::Routine WaitPageFocused();

    // Layout wiring and the scripts.
    Engine::Button* BlockoutButton() const { return blockoutButton_.Get(); }
    void SetBlockoutButton(Engine::Button* button);
    void SetStep(E_StepType stepType, Steps::Step* step);
    const std::map<E_StepType, Engine::Ref<Steps::Step>>& GetSteps() const { return steps_; }
    void SetStepScript(E_StepType stepType, StepScript script);
    bool HasStepScript(E_StepType stepType) const { return scripts_.contains(stepType); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // A scene switch begins. Unless the running step waits for that very switch (the match
    // script's last step), the chain ends here: what it set on the match (both pauses, the cells)
    // is put back and StopTutorial runs, so nothing of it stays over the loading screen or goes
    // on in the next scene. The controller starts the tutorial again from its status once the
    // next scene has loaded.
    void SceneController_OnBeforeSceneLoaded();
    // Puts back the pauses and cells of the match objects still kept or found, without errors.
    void RestoreMatch();

    // Unsubscribes a flag handler from a static event when the waiting routine's frame goes,
    // whether the wait ended or the routine was stopped.
    template <class... Args>
    class ScopedListener {
    public:
        ScopedListener(Engine::Event<Args...>& event, Engine::EventToken token)
            : event_(event), token_(token) {}
        ScopedListener(const ScopedListener&) = delete;
        ScopedListener& operator=(const ScopedListener&) = delete;
        ~ScopedListener() { event_.Unsubscribe(token_); }

    private:
        Engine::Event<Args...>& event_;
        Engine::EventToken token_;
    };

    // Waits for the next raise of a static event (one that outlives every routine).
    template <class... Args>
    static Engine::Routine WaitEvent(Engine::Event<Args...>& event);

    Engine::Routine StepRoutine(E_StepType stepType);
    // Logs the missing part of the layout or the scene and ends the tutorial.
    void Fail(const std::string& what);

    Engine::Ref<Engine::Button> blockoutButton_;
    Engine::Ref<Game::GameProcess> gameProcess_;
    Engine::Ref<Game::GameInterface> gameInterface_;
    std::vector<Engine::Ref<Engine::GameObject>> cellGOs_;
    std::map<E_StepType, Engine::Ref<Steps::Step>> steps_;
    std::map<E_StepType, StepScript> scripts_;
    // The routine of the step started last; each step starts its successor before it ends.
    Engine::RoutineHandle stepRoutine_;
    unsigned stepSerial_ = 0;
    // Waits for the next scene switch now running.
    int sceneLoadWaits_ = 0;
};

template <class T>
T* TutorialProcess::GetStep(E_StepType stepType) {
    const auto found = steps_.find(stepType);
    T* step = found != steps_.end() ? dynamic_cast<T*>(found->second.Get()) : nullptr;
    if (step == nullptr) {
        Fail("Tutorial step view not found: " + ToString(stepType));
    }
    return step;
}

template <class T, class... Args>
Engine::Routine TutorialProcess::ShowNextHint(E_StepType stepType, Args... args) {
    T* step = GetStep<T>(stepType);
    if (step == nullptr) {
        co_return;
    }
    const Engine::Ref<T> view(step);
    step->onNextButtonClicked.Subscribe([view] {
        if (T* shown = view.Get()) {
            shown->Hide(true);
        }
    });
    step->Show(args..., true);
    while (view && view->IsActive()) {
        co_await Engine::NextFrame();
    }
    if (!view) {
        Fail("Tutorial step view destroyed: " + ToString(stepType));
    }
}

template <class T, class... Args>
Engine::Routine TutorialProcess::ShowActionHint(E_StepType stepType, Args... args) {
    T* step = GetStep<T>(stepType);
    if (step == nullptr) {
        co_return;
    }
    const Engine::Ref<T> view(step);
    // Shared with the handler, which the view keeps until it hides and which may outlive this
    // routine when the routine is stopped.
    const auto pressed = std::make_shared<bool>(false);
    step->onNextButtonClicked.Subscribe([pressed] { *pressed = true; });
    step->Show(args..., true);
    while (!*pressed && view) {
        co_await Engine::NextFrame();
    }
    if (!view) {
        Fail("Tutorial step view destroyed: " + ToString(stepType));
    }
}

// The flags are shared with their handlers: a routine stopped inside a raise of the event (a
// scene switch ends the chain) must not leave that raise writing into its freed frame.
template <class... Args>
Engine::Routine TutorialProcess::WaitEvent(Engine::Event<Args...>& event) {
    const auto raised = std::make_shared<bool>(false);
    const ScopedListener<Args...> listener(event, event.Subscribe([raised](Args...) { *raised = true; }));
    while (!*raised) {
        co_await Engine::NextFrame();
    }
}

template <class T>
Engine::Routine TutorialProcess::WaitPageFocused() {
    const auto focused = std::make_shared<bool>(false);
    const ScopedListener<UI::Page*> listener(UI::Page::onPageFocused,
                                             UI::Page::onPageFocused.Subscribe([focused](UI::Page* page) {
                                                 if (dynamic_cast<T*>(page) != nullptr) {
                                                     *focused = true;
                                                 }
                                             }));
    while (!*focused) {
        co_await Engine::NextFrame();
    }
}

}  // namespace Ornavel::Tutorial
