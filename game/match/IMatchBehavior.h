#pragma once
#include <functional>
#include <memory>

#include "base/OrderedMap.h"
#include "engine/loop/Routine.h"
#include "data/match/MatchRoundData.h"
#include "data/match/MatchRoundResult.h"
#include "game/rules/RoundSettings.h"

namespace Ornavel::Game {
class Round;
}

namespace Ornavel::Game::MatchBehavior {

// The part of the match rules that differs between kinds of match: what a round offers and
// imposes, and how its totals become a result (from the game server or worked out on the
// device). The match controller holds one and never looks behind it.
//
// The routines keep a reference to the round: it is the board's one Round, which outlives them.
// Each calls at most one of its two callbacks; a null callback is skipped.
class IMatchBehavior {
public:
    using DataAction = std::function<void(std::shared_ptr<MatchRoundData>)>;
    using ResultAction = std::function<void(const MatchRoundResult&)>;
    using EndAction = std::function<void()>;

    virtual ~IMatchBehavior() = default;

    virtual bool NeedRecheckingMatchStatus() = 0;
    // Called before the board restarts the round, so `round` still describes the round just
    // played (number 0 before the first).
    virtual RoundSettings GetRoundSettings(const Round& round) = 0;
    // Hands the ended round's totals over; success gets the round's own totals object.
    virtual Engine::Routine SendingEndMatchRound(int matchId, const Round& round, DataAction success,
                                                 EndAction endMatch) = 0;
    // Obtains the result of round number round.Number().
    virtual Engine::Routine ReceivingGetMatchRound(int matchId, const Round& round, ResultAction success,
                                                   EndAction endMatch) = 0;
};

using RoundResults = Base::OrderedMap<int, MatchRoundResult>;

// The buffs and debuffs of the coming round after round `n` of a match of `roundMax` rounds:
// Scatter and Spyglass always; Heart once the player has lost hit points since round 1; Octopus
// and Parrot unless the coming round is the last; as debuffs, the Octopus and Parrot the
// opponent collected in round n. Boosts on, no chip script.
RoundSettings BuffRoundSettings(int n, int roundMax, const RoundResults& results);

}  // namespace Ornavel::Game::MatchBehavior
