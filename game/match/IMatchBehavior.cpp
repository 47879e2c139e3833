/*
 * Turns the stored round results into the offer for the next round: the buffs that may appear and
 * the debuffs carried over from the opponent.
 */
#include "game/match/IMatchBehavior.h"

#include <vector>

namespace Ornavel::Game::MatchBehavior {

RoundSettings BuffRoundSettings(int n, int roundMax, const RoundResults& results) {
    std::vector<E_ChipType> possibleBuffs{E_ChipType::ScatterBuff, E_ChipType::SpyglassBuff};
    const MatchRoundResult* last = results.Get(n);
    const MatchRoundResult* first = results.Get(1);
    // Measured against the hit points round 1 began with: a start at 100 and 80 left now adds
    // Heart.
    if (n > 0 && last && first && last->PlayerRoundResult.HpLeft < first->PlayerRoundResult.Hp) {
        possibleBuffs.push_back(E_ChipType::HeartBuff);
    }
    // After round 2 of 3 the coming round is the last, so neither kind is offered.
    if (roundMax != n + 1) {
        possibleBuffs.push_back(E_ChipType::OctopusBuff);
        possibleBuffs.push_back(E_ChipType::ParrotBuff);
    }
    auto debuffs = std::make_shared<std::vector<E_ChipType>>();
    if (last) {
        if (last->OpponentRoundResult.IsOctopusBuff) {
            debuffs->push_back(E_ChipType::OctopusBuff);
        }
        if (last->OpponentRoundResult.IsParrotBuff) {
            debuffs->push_back(E_ChipType::ParrotBuff);
        }
    }
    return RoundSettings(std::move(possibleBuffs), std::move(debuffs), true, {});
}

}  // namespace Ornavel::Game::MatchBehavior
