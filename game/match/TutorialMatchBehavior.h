#pragma once
#include <array>

#include "game/match/TrainingMatchBehavior.h"

namespace Ornavel::Game::MatchBehavior {

// The tutorial match: the training model, except that the first round, which the tutorial
// guides step by step, is played on a scripted board without buffs or boosts and ends with a
// fixed result whatever the player scored.
class TutorialMatchBehavior : public TrainingMatchBehavior {
public:
    // The kinds the first round's board draws, in draw order, before the seeded stream.
    static const std::array<E_ChipType, 96> kFirstRoundChipScript;

    using TrainingMatchBehavior::TrainingMatchBehavior;

    RoundSettings GetRoundSettings(const Round& round) override;
    MatchRoundResult GetMatchRoundResult(const Round& round) override;
    // The player loses 5 hit points and the bot 40; the bot's Octopus and Parrot are set, so
    // they become the player's debuffs of round 2.
    MatchRoundResult GetMatchFirstRoundResult(const Round& round);
};

}  // namespace Ornavel::Game::MatchBehavior
