#pragma once
#include "game/match/PvpMatchBehavior.h"

namespace Ornavel::Game::MatchBehavior {

// A battle-event match: the server exchange of PvP, but every round offers only Scatter and
// Spyglass and imposes no debuff.
class EventCategory1MatchBehavior : public PvpMatchBehavior {
public:
    using PvpMatchBehavior::PvpMatchBehavior;

    RoundSettings GetRoundSettings(const Round& round) override;
};

}  // namespace Ornavel::Game::MatchBehavior
