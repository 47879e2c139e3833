/*
 * Paces the match HUD's moments with coroutine waits and keeps the state of the four boost
 * buttons. Around the round banner and the battle, a routine raises a static event, lets one frame
 * pass and then holds for as long as the manual pause flag is set, so listeners can stop the
 * sequence at each event. The boost calls share one four-entry table, reached through a slot
 * lookup that turns other kinds away.
 */
#include "game/GameInterface.h"

#include "engine/Waits.h"

namespace Ornavel::Game {

namespace {

constexpr float kPlayPanelDelay = 1.5f;
constexpr float kPlayPanelShowDelay = 0.2f;
constexpr float kRoundNumberStand = 1.0f;

}  // namespace

void GameInterface::Init(std::shared_ptr<Match> match) {
    match_ = std::move(match);
}

int GameInterface::BoostSlot(E_BoostType boostType) {
    const int slot = static_cast<int>(boostType) - 1;
    // Kind values 1 to 4 map to slots 0 to 3. Values 0 and 5 give -1, which callers must test
    // before indexing.
    return slot >= 0 && slot < 4 ? slot : -1;
}

void GameInterface::SetBoost(E_BoostType boostType, int count, bool isActive) {
    const int slot = BoostSlot(boostType);
    if (slot < 0) {
        return;
    }
    boosts_[static_cast<std::size_t>(slot)] = BoostState{count, isActive};
}

int GameInterface::BoostCount(E_BoostType boostType) const {
    const int slot = BoostSlot(boostType);
    return slot < 0 ? 0 : boosts_[static_cast<std::size_t>(slot)].count;
}

bool GameInterface::IsBoostActive(E_BoostType boostType) const {
    const int slot = BoostSlot(boostType);
    return slot >= 0 && boosts_[static_cast<std::size_t>(slot)].isActive;
}

Engine::Routine GameInterface::HoldWhileManualPause() {
    while (isManualPause_) {
        co_await Engine::NextFrame();
    }
}

Engine::Routine GameInterface::ShowPlayPanel() {
    co_await Engine::WaitSeconds(kPlayPanelDelay);
    co_await Engine::WaitSeconds(kPlayPanelShowDelay);
}

Engine::Routine GameInterface::ShowRoundNumberPanel(const Round&) {
    onRoundNumberPanelBeforeShow.Raise();
    // This frame gives whatever the event set going time to turn the pause on before the hold
    // reads the flag.
    co_await Engine::NextFrame();
    co_await HoldWhileManualPause();
    co_await Engine::WaitSeconds(kRoundNumberStand);
    onRoundNumberPanelShow.Raise();
    co_await Engine::NextFrame();
    co_await HoldWhileManualPause();
}

Engine::Routine GameInterface::ShowBattlePanel(const Round&, bool, bool, float, float) {
    co_return;
}

Engine::Routine GameInterface::ShowBattle(std::shared_ptr<Match>) {
    onBattleStarted.Raise();
    co_await Engine::NextFrame();
    co_await HoldWhileManualPause();
    onBattleEnded.Raise();
    co_await Engine::NextFrame();
    co_await HoldWhileManualPause();
}

Engine::Routine GameInterface::ShowEndPanel(std::shared_ptr<Match>) {
    // Cleared before the event, so a click left from an earlier panel cannot end this one, while a
    // click made during the event still counts.
    isMenuButtonClicked_ = false;
    onEndPanelShowed.Raise();
    while (!isMenuButtonClicked_) {
        co_await Engine::NextFrame();
    }
}

}  // namespace Ornavel::Game
