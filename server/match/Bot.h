#pragma once
// A bot that takes a seat in a match: its strength is fixed when it sits down, and every round it
// plays is drawn from the match's seed and the round's number only, so a restarted server or a
// second judge of the same round gets the same totals.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "server/match/Judge.h"

namespace Ornavel::Server::Match {

struct BotStrength {
    int attackMin = 17;   // board attack drawn from [attackMin, attackMax)
    int attackMax = 18;
    int defenseMin = 10;  // board defence drawn from [defenseMin, defenseMax)
    int defenseMax = 11;
    float buffChance = 0.0f;

    bool operator==(const BotStrength&) const = default;
};

nlohmann::json ToJson(const BotStrength&);
BotStrength BotStrengthFromJson(const nlohmann::json&);

// A small deterministic generator (SplitMix64).
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    // A whole number from `low` up to but excluding `high` (`low` when the range is empty).
    int Range(int low, int high);
    // A uniform number in [0, 1).
    float Unit();

private:
    std::uint64_t state_;
};

// The bot's totals of round `number`. `hpBefore` and `maxHp` decide whether it may take a Heart;
// `buffsOffered` is false in matches whose rounds offer no Heart, Octopus or Parrot (battle events).
Totals BotRound(const BotStrength& strength, std::uint64_t matchSeed, int number, int hpBefore, int maxHp,
                bool buffsOffered, bool lastRound);

}  // namespace Ornavel::Server::Match
