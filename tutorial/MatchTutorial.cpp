#include "tutorial/MatchTutorial.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "data/DataManager.h"
#include "engine/loop/Waits.h"
#include "game/match/GameInterface.h"
#include "game/board/GameProcess.h"
#include "data/match/Match.h"
#include "game/rules/Round.h"
#include "tutorial/TutorialProcess.h"
#include "tutorial/steps/AttackAndDefenseStep.h"
#include "tutorial/steps/EndMatchStep.h"
#include "tutorial/steps/LuckyChipStep.h"
#include "tutorial/steps/MatchStepViews.h"

namespace Ornavel::Tutorial {

namespace {

using S = E_StepType;

// Each step looks the match objects up again after its waits: the kept references are Refs, so a
// board gone meanwhile is found missing (the error ends the tutorial) instead of being used.
// A hint whose view was missing or destroyed has ended the tutorial with its error, so the step
// checks the view is there before it goes on; it looks without a second error.
template <class T = Steps::WithNextButtonStep>
T* ExistingView(TutorialProcess& p, S stepType) {
    const auto found = p.GetSteps().find(stepType);
    return found != p.GetSteps().end() ? dynamic_cast<T*>(found->second.Get()) : nullptr;
}

// Unsubscribes a flag handler from a static event when the waiting routine's frame goes, also
// when the routine is stopped.
class ScopedAllChipsStopped {
public:
    explicit ScopedAllChipsStopped(bool& flag)
        : token_(Game::GameProcess::onAllChipsStopped.Subscribe([&flag] { flag = true; })) {}
    ScopedAllChipsStopped(const ScopedAllChipsStopped&) = delete;
    ScopedAllChipsStopped& operator=(const ScopedAllChipsStopped&) = delete;
    ~ScopedAllChipsStopped() { Game::GameProcess::onAllChipsStopped.Unsubscribe(token_); }

private:
    Engine::EventToken token_;
};

Engine::Routine BeforeTaskGame(TutorialProcess& p) {
    TutorialProcess::onTutorialStatusChanged.Raise(E_TutorialStatus::InProcess);
    p.SetBlockoutActive(true);
    co_await p.WaitRoundNumberPanelBeforeShow();
    p.CompleteStep(S::BeforeTaskGame, S::TaskGame);
}

Engine::Routine TaskGame(TutorialProcess& p) {
    Game::GameInterface* hud = p.GetGameInterface();
    if (hud == nullptr) {
        co_return;
    }
    hud->SetIsManualPause(true);
    co_await p.ShowNextHint(S::TaskGame);
    if (ExistingView(p, S::TaskGame) == nullptr) {
        co_return;
    }
    p.CompleteStep(S::TaskGame, S::AttackAndDefenseChips);
}

Engine::Routine AttackAndDefenseChips(TutorialProcess& p) {
    co_await p.ShowNextHint(S::AttackAndDefenseChips);
    Game::GameInterface* hud = p.GetGameInterface();
    if (ExistingView(p, S::AttackAndDefenseChips) == nullptr || hud == nullptr) {
        co_return;
    }
    hud->SetIsManualPause(false);
    p.CompleteStep(S::AttackAndDefenseChips, S::LuckyChip);
}

Engine::Routine LuckyChip(TutorialProcess& p) {
    co_await p.WaitRoundNumberPanelShow();
    Game::GameInterface* hud = p.GetGameInterface();
    Game::GameProcess* game = p.GetGameProcess();
    if (hud == nullptr || game == nullptr || game->GetRound() == nullptr) {
        co_return;
    }
    hud->SetIsManualPause(true);
    const Game::Round& round = *game->GetRound();
    co_await p.ShowNextHint<Steps::LuckyChipStep>(S::LuckyChip, round.Number(), round.IsFinal(),
                                                  round.LuckyChipType());
    if (ExistingView<Steps::LuckyChipStep>(p, S::LuckyChip) == nullptr) {
        co_return;
    }
    if (Game::GameInterface* held = p.GetGameInterface()) {
        held->SetIsManualPause(false);
        p.CompleteStep(S::LuckyChip, S::Collect3BladeChips);
    }
}

// Shows the hint of a prescribed swap with only its two cells on, and ends on the first scored
// line, even while its cascade still falls.
Engine::Routine PlayPrescribedLine(TutorialProcess& p, S stepType, const Game::Pos2 (&swap)[2]) {
    p.DisableAllGameCell(std::vector<Game::Pos2>{swap[0], swap[1]});
    if (p.ShowHint(stepType) == nullptr) {
        co_return;
    }
    co_await p.WaitGameChipMatchCollected();
    if (ExistingView<Steps::Step>(p, stepType) != nullptr) {
        p.HideHint(stepType);
    }
}

// Every cell off, then the wait for the last line's cascade to settle.
Engine::Routine SettleWithCellsOff(TutorialProcess& p) {
    p.DisableAllGameCell();
    co_await p.WaitGameAllChipsStopped();
}

Engine::Routine Collect3BladeChips(TutorialProcess& p) {
    co_await p.WaitGameRoundStarted();
    Game::GameProcess* game = p.GetGameProcess();
    if (game == nullptr) {
        co_return;
    }
    p.SetBlockoutActive(false);
    game->SetIsTimePause(true);
    co_await PlayPrescribedLine(p, S::Collect3BladeChips, kBladeSwap);
    if (ExistingView<Steps::Step>(p, S::Collect3BladeChips) != nullptr) {
        p.CompleteStep(S::Collect3BladeChips, S::Collect4CannonChips);
    }
}

Engine::Routine Collect4CannonChips(TutorialProcess& p) {
    co_await SettleWithCellsOff(p);
    co_await PlayPrescribedLine(p, S::Collect4CannonChips, kCannonSwap);
    if (ExistingView<Steps::Step>(p, S::Collect4CannonChips) != nullptr) {
        p.CompleteStep(S::Collect4CannonChips, S::Collect3ShielChips);
    }
}

Engine::Routine Collect3ShielChips(TutorialProcess& p) {
    co_await SettleWithCellsOff(p);
    co_await PlayPrescribedLine(p, S::Collect3ShielChips, kShieldSwap);
    if (ExistingView<Steps::Step>(p, S::Collect3ShielChips) != nullptr) {
        p.CompleteStep(S::Collect3ShielChips, S::Combo);
    }
}

Engine::Routine Combo(TutorialProcess& p) {
    co_await SettleWithCellsOff(p);
    co_await p.ShowNextHint(S::Combo);
    Game::GameProcess* game = p.GetGameProcess();
    if (ExistingView(p, S::Combo) == nullptr || game == nullptr) {
        co_return;
    }
    game->SetIsTimePause(false);
    p.EnableAllGameCell();
    p.CompleteStep(S::Combo, S::EndRound);
}

Engine::Routine EndRound(TutorialProcess& p) {
    co_await p.WaitGameBattleStarted();
    if (Game::GameInterface* hud = p.GetGameInterface()) {
        hud->SetIsManualPause(true);
        p.CompleteStep(S::EndRound, S::ScoreAttackAndDefense);
    }
}

Engine::Routine ScoreAttackAndDefense(TutorialProcess& p) {
    Game::GameProcess* game = p.GetGameProcess();
    if (game == nullptr || game->GetRound() == nullptr) {
        co_return;
    }
    const Game::Round& round = *game->GetRound();
    co_await p.ShowNextHint<Steps::AttackAndDefenseStep>(S::ScoreAttackAndDefense, round.Attack(),
                                                         round.Defense());
    if (ExistingView<Steps::AttackAndDefenseStep>(p, S::ScoreAttackAndDefense) == nullptr) {
        co_return;
    }
    p.CompleteStep(S::ScoreAttackAndDefense, S::EnemyDefenseAndHp);
}

// Served by a plain view with a Next button: the hit-point view's plain show would stay hidden
// and let the step pass at once.
Engine::Routine EnemyDefenseAndHp(TutorialProcess& p) {
    co_await p.ShowNextHint(S::EnemyDefenseAndHp);
    if (ExistingView(p, S::EnemyDefenseAndHp) == nullptr) {
        co_return;
    }
    if (Game::GameInterface* hud = p.GetGameInterface()) {
        hud->SetIsManualPause(false);
        p.CompleteStep(S::EnemyDefenseAndHp, S::BeforeParrotAndOctopus);
    }
}

Engine::Routine BeforeParrotAndOctopus(TutorialProcess& p) {
    p.SetBlockoutActive(true);
    co_await p.WaitGameRoundStarted();
    p.CompleteStep(S::BeforeParrotAndOctopus, S::ParrotAndOctopus);
}

Engine::Routine ParrotAndOctopus(TutorialProcess& p) {
    Game::GameProcess* game = p.GetGameProcess();
    if (game == nullptr) {
        co_return;
    }
    game->SetIsTimePause(true);
    p.DisableAllGameCell();
    co_await p.ShowNextHint(S::ParrotAndOctopus);
    if (ExistingView(p, S::ParrotAndOctopus) == nullptr) {
        co_return;
    }
    p.CompleteStep(S::ParrotAndOctopus, S::BoostCath);
}

Engine::Routine NextHintStep(TutorialProcess& p, S stepType, S next) {
    co_await p.ShowNextHint(stepType);
    if (ExistingView(p, stepType) != nullptr) {
        p.CompleteStep(stepType, next);
    }
}

Engine::Routine BoostCath(TutorialProcess& p) {
    return NextHintStep(p, S::BoostCath, S::UseBoostCath);
}

// The action hint's Next closes it and presses the boost's HUD button; `pressed` tells whether
// the press was made. Whether it changed anything is not asked: a press the match ignored leaves
// nothing to wait for.
Engine::Routine UseBoost(TutorialProcess& p, S stepType, std::string_view buttonPath, bool& pressed) {
    p.SetBlockoutActive(true);
    co_await p.ShowActionHint(stepType);
    if (ExistingView(p, stepType) == nullptr) {
        co_return;
    }
    p.HideHint(stepType);
    pressed = p.PressButton(buttonPath);
}

Engine::Routine UseBoostCath(TutorialProcess& p) {
    // Listening before the press: a removal of Parrot chips may settle in the frame after it.
    bool stopped = false;
    const ScopedAllChipsStopped listener(stopped);
    bool pressed = false;
    co_await UseBoost(p, S::UseBoostCath, kCatchBoostButtonPath, pressed);
    if (!pressed) {
        co_return;
    }
    // The removal raises onAllChipsStopped only when it found Parrot chips to delete.
    Game::GameProcess* game = p.GetGameProcess();
    while (!stopped && game != nullptr && (game->IsDebuffParrotDisabling() || !game->IsAllChipsStopped())) {
        co_await Engine::NextFrame();
        game = p.GetGameProcess();
    }
    if (game == nullptr) {
        co_return;
    }
    p.SetBlockoutActive(false);
    p.CompleteStep(S::UseBoostCath, S::BoostClean);
}

Engine::Routine BoostClean(TutorialProcess& p) {
    return NextHintStep(p, S::BoostClean, S::UseBoostClean);
}

Engine::Routine UseBoostClean(TutorialProcess& p) {
    bool pressed = false;
    co_await UseBoost(p, S::UseBoostClean, kCleanBoostButtonPath, pressed);
    if (!pressed) {
        co_return;
    }
    co_await Engine::WaitSeconds(kCleanBoostSeconds);
    p.CompleteStep(S::UseBoostClean, S::BoostShuffle);
}

Engine::Routine BoostShuffle(TutorialProcess& p) {
    return NextHintStep(p, S::BoostShuffle, S::BoostHint);
}

Engine::Routine BoostHint(TutorialProcess& p) {
    co_await p.ShowNextHint(S::BoostHint);
    Game::GameProcess* game = p.GetGameProcess();
    if (ExistingView(p, S::BoostHint) == nullptr || game == nullptr) {
        co_return;
    }
    game->SetIsTimePause(false);
    p.EnableAllGameCell();
    p.SetBlockoutActive(false);
    p.CompleteStep(S::BoostHint, S::StartRoundTwo);
}

Engine::Routine StartRoundTwo(TutorialProcess& p) {
    co_await p.WaitGameBattleEnded();
    const std::shared_ptr<Match>& match = DataManager::Instance()->Match();
    p.CompleteStep(S::StartRoundTwo, match && match->IsEnd() ? S::BeforeEndMatch : S::StartRoundThree);
}

Engine::Routine StartRoundThree(TutorialProcess& p) {
    co_await p.WaitGameBattleEnded();
    p.CompleteStep(S::StartRoundThree, S::BeforeEndMatch);
}

Engine::Routine BeforeEndMatch(TutorialProcess& p) {
    p.SetBlockoutActive(true);
    co_await p.WaitEndPanelShowed();
    p.CompleteStep(S::BeforeEndMatch, S::EndMatch);
}

// The hint stays on screen through the switch to the menu; StopTutorial hides it.
Engine::Routine EndMatch(TutorialProcess& p) {
    p.SetBlockoutActive(true);
    co_await p.ShowActionHint<Steps::EndMatchStep>(S::EndMatch);
    if (ExistingView<Steps::EndMatchStep>(p, S::EndMatch) == nullptr ||
        !p.PressButton(kEndPanelMenuButtonPath)) {
        co_return;
    }
    p.CompleteStep(S::EndMatch, S::AfterEndMatch);
}

Engine::Routine AfterEndMatch(TutorialProcess& p) {
    co_await p.WaitBeforeSceneLoaded();
    p.CompleteLastStep(S::AfterEndMatch);
}

}  // namespace

void AddMatchTutorial(TutorialProcess& process, Engine::GameObject* stepsContainer) {
    Steps::BuildMatchStepViews(process, stepsContainer);
    using Script = Engine::Routine (*)(TutorialProcess&);
    const std::pair<S, Script> scripts[] = {
        {S::BeforeTaskGame, &BeforeTaskGame},
        {S::TaskGame, &TaskGame},
        {S::AttackAndDefenseChips, &AttackAndDefenseChips},
        {S::LuckyChip, &LuckyChip},
        {S::Collect3BladeChips, &Collect3BladeChips},
        {S::Collect4CannonChips, &Collect4CannonChips},
        {S::Collect3ShielChips, &Collect3ShielChips},
        {S::Combo, &Combo},
        {S::EndRound, &EndRound},
        {S::ScoreAttackAndDefense, &ScoreAttackAndDefense},
        {S::EnemyDefenseAndHp, &EnemyDefenseAndHp},
        {S::BeforeParrotAndOctopus, &BeforeParrotAndOctopus},
        {S::ParrotAndOctopus, &ParrotAndOctopus},
        {S::BoostCath, &BoostCath},
        {S::UseBoostCath, &UseBoostCath},
        {S::BoostClean, &BoostClean},
        {S::UseBoostClean, &UseBoostClean},
        {S::BoostShuffle, &BoostShuffle},
        {S::BoostHint, &BoostHint},
        {S::StartRoundTwo, &StartRoundTwo},
        {S::StartRoundThree, &StartRoundThree},
        {S::BeforeEndMatch, &BeforeEndMatch},
        {S::EndMatch, &EndMatch},
        {S::AfterEndMatch, &AfterEndMatch},
    };
    for (const auto& [stepType, script] : scripts) {
        process.SetStepScript(stepType, script);
    }
}

}  // namespace Ornavel::Tutorial
