/*
 * Plays a bot's rounds without keeping any state between them. BotRound builds a fresh
 * SeededRandom from the match seed and the round number, then draws attack, defence and the three
 * buffs in a fixed order, so equal arguments give equal totals. The JSON pair stores a bot's
 * strength and reads it back.
 */
#include "server/match/Bot.h"

namespace Ornavel::Server::Match {

nlohmann::json ToJson(const BotStrength& s) {
    return {{"attack_min", s.attackMin}, {"attack_max", s.attackMax}, {"defense_min", s.defenseMin},
            {"defense_max", s.defenseMax}, {"buff_chance", s.buffChance}};
}

BotStrength BotStrengthFromJson(const nlohmann::json& j) {
    // A key missing from the JSON keeps the struct's default.
    BotStrength s;
    s.attackMin = j.value("attack_min", s.attackMin);
    s.attackMax = j.value("attack_max", s.attackMax);
    s.defenseMin = j.value("defense_min", s.defenseMin);
    s.defenseMax = j.value("defense_max", s.defenseMax);
    s.buffChance = j.value("buff_chance", s.buffChance);
    return s;
}

std::uint64_t SeededRandom::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int SeededRandom::Range(int low, int high) {
    if (high <= low) return low;
    // Widened to 64 bits before subtracting, so far-apart bounds cannot overflow an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low);
    return static_cast<int>(low + static_cast<std::int64_t>(Next() % span));
}

// The top 24 bits fit a float exactly, so the result never rounds up to 1.0.
float SeededRandom::Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }

Totals BotRound(const BotStrength& strength, std::uint64_t matchSeed, int number, int hpBefore, int maxHp,
                bool buffsOffered, bool lastRound) {
    // Adding 1 keeps round 0 from multiplying the constant away and using the bare match seed.
    SeededRandom random(matchSeed ^ (0xD1B54A32D192ED03ull * static_cast<std::uint64_t>(number + 1)));
    Totals t;
    t.attack = random.Range(strength.attackMin, strength.attackMax);
    t.defense = random.Range(strength.defenseMin, strength.defenseMax);
    // The draws are always made, so a round's totals do not depend on which buffs it offers.
    const bool heart = random.Unit() < strength.buffChance;
    const bool parrot = random.Unit() < strength.buffChance;
    const bool octopus = random.Unit() < strength.buffChance;
    if (buffsOffered) {
        // A bot at full hit points takes no Heart, even when the draw succeeds.
        t.heart = heart && hpBefore < maxHp;
        // The last round offers no Octopus or Parrot: they would weigh on a round never played.
        t.parrot = parrot && !lastRound;
        t.octopus = octopus && !lastRound;
    }
    return t;
}

}  // namespace Ornavel::Server::Match
