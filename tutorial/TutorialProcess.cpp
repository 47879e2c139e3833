/*
 * Runs the tutorial as a chain of scripted steps. ShowStep starts StepRoutine, which finds and
 * awaits the step's script, and the script calls back into this class to show hints, switch cells,
 * press buttons and wait for events. Failures and the regular end both go through StopTutorial,
 * which clears the hints, the blocker and the key gate but leaves the match's pauses and cells
 * alone; on a scene switch RestoreMatch puts those back first. Views and scripts have to be
 * registered before the steps that use them are shown.
 */
#include "tutorial/TutorialProcess.h"

#include <algorithm>
#include <utility>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/behaviours/InputHandler.h"
#include "ui/scenes/SceneController.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "game/board/Cell.h"
#include "game/match/GameInterface.h"
#include "game/board/GameProcess.h"

namespace Ornavel::Tutorial {

namespace {

constexpr const char* kLogPrefix = "TutorialProcess";

}  // namespace

void TutorialProcess::SetBlockoutButton(Engine::Button* button) {
    blockoutButton_ = button;
}

void TutorialProcess::SetStep(E_StepType stepType, Steps::Step* step) {
    steps_[stepType] = step;
}

void TutorialProcess::SetStepScript(E_StepType stepType, StepScript script) {
    scripts_[stepType] = std::move(script);
}

void TutorialProcess::OnEnable() {
    Core::SceneController::onBeforeSceneLoaded.Subscribe(this,
                                                         &TutorialProcess::SceneController_OnBeforeSceneLoaded);
}

void TutorialProcess::OnDisable() {
    Core::SceneController::onBeforeSceneLoaded.Unsubscribe(
        this, &TutorialProcess::SceneController_OnBeforeSceneLoaded);
}

// The gate is closed before the routine starts because a step that fails before its first wait
// reopens it through StopTutorial; closing it afterwards would leave the keys off with no step
// running.
void TutorialProcess::ShowStep(E_StepType stepType) {
    Core::InputHandler::SetEnabled(false);
    // A step that completes before its first wait has started its successor meanwhile, whose
    // routine is then the running one.
    const unsigned serial = ++stepSerial_;
    Engine::RoutineHandle handle = StartRoutine(StepRoutine(stepType));
    // Example: step A gets serial 1 and completes at once, so the nested ShowStep for B raises the
    // serial to 2 and stores B's handle. Back in A's call 1 no longer equals 2, and A's finished
    // handle is not stored over B's.
    if (serial == stepSerial_) {
        stepRoutine_ = std::move(handle);
    }
}

bool TutorialProcess::IsStepRunning() const {
    return !stepRoutine_.IsDone();
}

void TutorialProcess::SceneController_OnBeforeSceneLoaded() {
    if (!IsStepRunning() || sceneLoadWaits_ > 0) {
        return;
    }
    Base::Log::Info(kLogPrefix, "Scene switch: the running tutorial step ends");
    // Has to come before StopTutorial, which forgets the kept board, HUD and cells that are used
    // here.
    RestoreMatch();
    StopTutorial();
}

// Searches directly instead of calling GetGameProcess, GetGameInterface or GetCells, because those
// treat a missing object as a failure, while a menu step is normally interrupted with no match
// loaded. Each part is put back on its own, so a missing HUD does not keep the cells switched off.
void TutorialProcess::RestoreMatch() {
    Game::GameInterface* hud = gameInterface_ ? gameInterface_.Get()
                                              : Engine::GameObject::FindObjectOfType<Game::GameInterface>();
    if (hud != nullptr) {
        hud->SetIsManualPause(false);
    }
    Game::GameProcess* board =
        gameProcess_ ? gameProcess_.Get() : Engine::GameObject::FindObjectOfType<Game::GameProcess>();
    if (board != nullptr) {
        board->SetIsTimePause(false);
    }
    // The first cell stands for the whole list: if it is gone, the list belongs to a destroyed
    // board and the cells are searched for again, inactive ones included.
    if (cellGOs_.empty() || !cellGOs_.front()) {
        for (Engine::GameObject* cell : Engine::GameObject::FindGameObjectsWithTag(Game::Cell::TAG, true)) {
            cell->SetActive(true);
        }
        return;
    }
    for (const Engine::Ref<Engine::GameObject>& object : cellGOs_) {
        if (Engine::GameObject* cellGO = object.Get()) {
            cellGO->SetActive(true);
        }
    }
}

void TutorialProcess::ShowBattleTutorial() {
    ShowStep(E_StepType::BeforeTaskGame);
}

void TutorialProcess::ShowUpgradeShipTutorial() {
    ShowStep(E_StepType::BeforeShipUpgradeMainPage);
}

Engine::Routine TutorialProcess::StepRoutine(E_StepType stepType) {
    const auto found = scripts_.find(stepType);
    if (found == scripts_.end()) {
        Base::Log::Warning(kLogPrefix, "Nead add step in tutorial process: " + ToString(stepType));
        onTutorialStepCompleted.Raise(stepType);
        co_return;
    }
    // The script is copied into this frame: a lambda coroutine refers to its closure, which must
    // outlive the run even if the table entry is replaced meanwhile.
    const StepScript script = found->second;
    Engine::Routine run = script(*this);
    // Awaiting the script inside this routine keeps the step's handle unfinished until the script
    // itself ends, which IsStepRunning relies on.
    co_await std::move(run);
}

void TutorialProcess::CompleteStep(E_StepType stepType, E_StepType next) {
    ShowStep(next);
    onTutorialStepCompleted.Raise(stepType);
}

// Listeners of the announcement already find the key gate open, the blocker off and the hints
// hidden.
void TutorialProcess::CompleteLastStep(E_StepType stepType) {
    StopTutorial();
    onTutorialStepCompleted.Raise(stepType);
}

void TutorialProcess::StopTutorial() {
    Core::AudioManager* audio = Core::AudioManager::Instance();
    // Stopped before the channel is unmuted, so a track that was playing muted does not become
    // audible.
    audio->StopMusic();
    audio->SetMute(Core::AudioManager::E_AudioChanel::Music, false);
    for (const auto& [stepType, step] : steps_) {
        if (Steps::Step* view = step.Get(); view != nullptr && view->IsActive()) {
            view->Hide(false);
        }
    }
    Core::InputHandler::SetEnabled(true);
    SetBlockoutActive(false);
    gameProcess_.Reset();
    gameInterface_.Reset();
    cellGOs_.clear();
    // Comes last because the caller is often one of these routines; the state is fully put back by
    // the time they are stopped.
    StopAllRoutines();
}

// A kept reference whose object was destroyed tests as empty, so the next call searches again.
// After a failed search the result is null and the tutorial has already been stopped, so the
// caller must check it and return.
Game::GameProcess* TutorialProcess::GetGameProcess() {
    if (!gameProcess_) {
        gameProcess_ = Engine::GameObject::FindObjectOfType<Game::GameProcess>();
        if (!gameProcess_) {
            Fail("Tutorial match object not found: GameProcess");
        }
    }
    return gameProcess_.Get();
}

Game::GameInterface* TutorialProcess::GetGameInterface() {
    if (!gameInterface_) {
        gameInterface_ = Engine::GameObject::FindObjectOfType<Game::GameInterface>();
        if (!gameInterface_) {
            Fail("Tutorial match object not found: GameInterface");
        }
    }
    return gameInterface_.Get();
}

// The result refers to the member itself, which StopTutorial clears. Do not hold it across a wait
// or a call that may fail; after a failed search it is simply empty.
const std::vector<Engine::Ref<Engine::GameObject>>& TutorialProcess::GetCells() {
    // The kept list is taken again once its board is gone, as after a new match's scene load.
    if (cellGOs_.empty() || !cellGOs_.front()) {
        cellGOs_.clear();
        // Cells switched off stay in the list, so they can be switched on again.
        for (Engine::GameObject* cell : Engine::GameObject::FindGameObjectsWithTag(Game::Cell::TAG, true)) {
            cellGOs_.emplace_back(cell);
        }
        if (cellGOs_.empty()) {
            Fail("Tutorial match object not found: Cell");
        }
    }
    return cellGOs_;
}

void TutorialProcess::DisableAllGameCell(const std::vector<Game::Pos2>& exceptPoses) {
    for (const Engine::Ref<Engine::GameObject>& object : GetCells()) {
        if (Engine::GameObject* cellGO = object.Get()) {
            const Game::Cell* cell = cellGO->GetComponent<Game::Cell>();
            // Sets the state both ways, so calls can follow each other without EnableAllGameCell
            // between them: excepting position A and then position B switches A's cell off and B's
            // on. A tagged object without a Cell component goes off.
            cellGO->SetActive(cell != nullptr && std::find(exceptPoses.begin(), exceptPoses.end(),
                                                           cell->Pos()) != exceptPoses.end());
        }
    }
}

void TutorialProcess::EnableAllGameCell() {
    for (const Engine::Ref<Engine::GameObject>& object : GetCells()) {
        if (Engine::GameObject* cellGO = object.Get()) {
            cellGO->SetActive(true);
        }
    }
}

void TutorialProcess::SetBlockoutActive(bool active) {
    if (Engine::Button* button = blockoutButton_.Get()) {
        button->GetGameObject()->SetActive(active);
    }
}

bool TutorialProcess::IsBlockoutActive() const {
    const Engine::Button* button = blockoutButton_.Get();
    return button != nullptr && button->GetGameObject()->IsActiveSelf();
}

// Stopping does not unwind the caller, which runs on until its next wait. Code that gets null or
// false back must therefore return without touching the match or showing further hints.
void TutorialProcess::Fail(const std::string& what) {
    Base::Log::Error(kLogPrefix, what);
    StopTutorial();
}

Engine::Button* TutorialProcess::FindButton(std::string_view path) {
    const Engine::GameObject* object = Engine::GameObject::Find(path, true);
    Engine::Button* button = object != nullptr ? object->GetComponent<Engine::Button>() : nullptr;
    // One test covers both a path that leads nowhere and an object there without a Button
    // component.
    if (button == nullptr) {
        Fail("Tutorial button not found: " + std::string(path));
    }
    return button;
}

bool TutorialProcess::PressButton(std::string_view path) {
    Engine::Button* button = FindButton(path);
    if (button == nullptr) {
        return false;
    }
    // The listeners are raised directly: the button's own click honours only an active,
    // interactable button, and the script presses it whatever the player could do.
    button->onClick.Raise();
    return true;
}

Steps::Step* TutorialProcess::ShowHint(E_StepType stepType) {
    Steps::Step* step = GetStep(stepType);
    if (step != nullptr) {
        step->Show(true);
    }
    return step;
}

void TutorialProcess::HideHint(E_StepType stepType) {
    if (Steps::Step* step = GetStep(stepType)) {
        step->Hide(true);
    }
}

Engine::Routine TutorialProcess::WaitClickButton(Engine::Button* button) {
    // Held as a Ref because the button's page may be destroyed during the wait, which a raw
    // pointer would not reveal.
    const Engine::Ref<Engine::Button> target(button);
    if (!target) {
        Fail("Tutorial button to wait for is missing");
        co_return;
    }
    // Shared with the handler, which the button keeps and which must not reach into this frame
    // once the routine is gone.
    const auto clicked = std::make_shared<bool>(false);
    const Engine::EventToken token = button->onClick.Subscribe([clicked] { *clicked = true; });
    while (!*clicked && target) {
        co_await Engine::NextFrame();
    }
    if (Engine::Button* alive = target.Get()) {
        alive->onClick.Unsubscribe(token);
    } else {
        Fail("Tutorial button destroyed while waited for");
    }
}

Engine::Routine TutorialProcess::WaitBeforeSceneLoaded() {
    // Counted while it waits: the switch it waits for ends its step, not the whole chain.
    struct Waiting {
        int& count;
        explicit Waiting(int& c) : count(c) { ++count; }
        // Also runs when the routine is stopped and its frame destroyed, so the count cannot stay
        // raised and shield later chains from a scene switch.
        ~Waiting() { --count; }
    } waiting(sceneLoadWaits_);
    Engine::Routine wait = WaitEvent(Core::SceneController::onBeforeSceneLoaded);
    // The switch raises one event for both this wait's flag handler and the machine's own handler.
    // The flag is only read on a later frame, so the count is still 1 when the machine's handler
    // tests it, whichever runs first; it drops back to 0 once the wait returns.
    co_await std::move(wait);
}

// This and the waits below have no state to keep, unlike WaitBeforeSceneLoaded with its count, so
// they are plain functions that hand on WaitEvent's routine.
Engine::Routine TutorialProcess::WaitScenePreloaderHided() {
    return WaitEvent(Core::SceneController::onPreloaderHided);
}

// The event belongs to the class, not to a HUD object, so this wait needs no GetGameInterface and
// can begin before the match scene has loaded.
Engine::Routine TutorialProcess::WaitRoundNumberPanelBeforeShow() {
    return WaitEvent(Game::GameInterface::onRoundNumberPanelBeforeShow);
}

Engine::Routine TutorialProcess::WaitRoundNumberPanelShow() {
    return WaitEvent(Game::GameInterface::onRoundNumberPanelShow);
}

Engine::Routine TutorialProcess::WaitGameRoundBeforeStarted() {
    return WaitEvent(Game::GameProcess::onRoundBeforeStarted);
}

Engine::Routine TutorialProcess::WaitGameRoundStarted() {
    return WaitEvent(Game::GameProcess::onRoundStarted);
}

Engine::Routine TutorialProcess::WaitGameRoundEnded() {
    return WaitEvent(Game::GameProcess::onRoundEnded);
}

// Raises are not counted: two collected matches before the next frame's check set the same flag
// and end one wait. A script that needs a further raise has to wait again.
Engine::Routine TutorialProcess::WaitGameChipMatchCollected() {
    return WaitEvent(Game::GameProcess::onChipMatchCollected);
}

Engine::Routine TutorialProcess::WaitGameAllChipsStopped() {
    return WaitEvent(Game::GameProcess::onAllChipsStopped);
}

Engine::Routine TutorialProcess::WaitGameBattleStarted() {
    return WaitEvent(Game::GameInterface::onBattleStarted);
}

Engine::Routine TutorialProcess::WaitGameBattleEnded() {
    return WaitEvent(Game::GameInterface::onBattleEnded);
}

// Arguments carried by an event are dropped by WaitEvent's handler, so the script learns only that
// it was raised.
Engine::Routine TutorialProcess::WaitEndPanelShowed() {
    return WaitEvent(Game::GameInterface::onEndPanelShowed);
}

}  // namespace Ornavel::Tutorial
