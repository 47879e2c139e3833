/*
 * Ignores the round it is given and answers each with the same fixed settings.
 */
#include "game/match/EventCategory1MatchBehavior.h"

namespace Ornavel::Game::MatchBehavior {

RoundSettings EventCategory1MatchBehavior::GetRoundSettings(const Round&) {
    return RoundSettings({E_ChipType::ScatterBuff, E_ChipType::SpyglassBuff}, nullptr, true, {});
}

}  // namespace Ornavel::Game::MatchBehavior
