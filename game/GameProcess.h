#pragma once
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "game/ChipMatchInfo.h"
#include "game/E_ChipType.h"
#include "game/Round.h"

namespace Ornavel::Game {

// The board of the round being played, a component of the game scene. The round controller
// drives it; the match HUD and the tutorial follow it through the static events below, which
// listeners join when they become active and leave when they stop.
class GameProcess : public Engine::Behaviour {
public:
    // With the restarted round, once its board stands.
    static inline Engine::Event<Round&> onRoundBeforeStarted;
    // Play begins.
    static inline Engine::Event<> onRoundStarted;
    // On the frame the round's time ran out, before the board settles.
    static inline Engine::Event<> onRoundBeforeEnded;
    // The board settled after the time ran out and the possible moves were pulsed once.
    static inline Engine::Event<> onRoundEnded;
    // Seconds left, every timer step while the round is played (0 on the last).
    static inline Engine::Event<float> onRoundTimeChanged;
    // (attack, defence) of the bonus granted when no move is left.
    static inline Engine::Event<int, int> onNoMoreSteps;
    // The round's attack, after each scored line and after the no-more-moves bonus.
    static inline Engine::Event<int> onAttackChanged;
    // The round's defence, right after each onAttackChanged.
    static inline Engine::Event<int> onDefenseChanged;
    // ParrotBuff or OctopusBuff, when a boost lifted that debuff.
    static inline Engine::Event<E_ChipType> onDebuffDisabled;
    // Once per scored line, after the round was updated.
    static inline Engine::Event<const ChipMatchInfo&> onChipMatchCollected;
    // Chips came to rest and none is moving, being deleted or swapping.
    static inline Engine::Event<> onAllChipsStopped;

    // The round of this board; null until the board is initialised for a match.
    Round* GetRound() const { return round_.get(); }
    // The round is being played.
    bool IsPlay() const { return isPlay_; }
    // The tutorial's pause: only the timer step (round time, hint timers, idle counter) stands
    // still; touches, swaps and cascades go on.
    bool IsTimePause() const { return isTimePause_; }
    void SetIsTimePause(bool value) { isTimePause_ = value; }
    // The number of line waves since the last move settled.
    int Combo() const { return combo_; }
    // On the last chip step no chip was moving, being deleted or swapping.
    bool IsAllChipsStopped() const { return isAllChipsStopped_; }

private:
    std::unique_ptr<Round> round_;
    bool isPlay_ = false;
    bool isTimePause_ = false;
    int combo_ = 0;
    bool isAllChipsStopped_ = false;
};

}  // namespace Ornavel::Game
