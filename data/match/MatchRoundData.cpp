/*
 * Counts what the player does during a round and condenses it into the form sent to the server.
 * The four adding methods fill maps keyed by boost, chip kind, combo value or line length, and the
 * getters derive totals, maxima and threshold counts from them on demand. GetRoundFields reads
 * everything at once, so it belongs after the round's last count and after the setters for number,
 * attack and defense.
 */
#include "data/match/MatchRoundData.h"

#include <algorithm>

#include "data/match/Config.h"

namespace Ornavel {

using Game::E_BoostType;
using Game::E_ChipType;

void MatchRoundData::UseBoost(E_BoostType type) {
    // Relies on the map starting a new key at 0, so the first use gives 1.
    ++usedBoosts_[type];
}

void MatchRoundData::CollecteChip(E_ChipType type, int count) {
    // The key's mere presence marks a buff as collected in GetRoundFields, whatever count is
    // stored under it.
    collectedChips_[type] += count;
}

void MatchRoundData::AddCombo(int value) {
    ++combos_[value];
}

void MatchRoundData::AddChipsInRow(int value) {
    ++chipsInRow_[value];
}

int MatchRoundData::GetUsedBoostCount() const {
    int total = 0;
    for (const auto& [type, count] : usedBoosts_)
        total += count;
    return total;
}

int MatchRoundData::GetUsedBoostCount(E_BoostType type) const {
    const int* count = usedBoosts_.Get(type);
    // Looks the key up without inserting it, so asking about an unused boost leaves the map
    // unchanged.
    return count ? *count : 0;
}

int MatchRoundData::GetCollectedChipCount(E_ChipType type) const {
    const int* count = collectedChips_.Get(type);
    return count ? *count : 0;
}

int MatchRoundData::GetComboMax() const {
    if (combos_.Empty())
        return 0;
    // The guard above is needed because an empty map has no first entry to read. All keys are
    // scanned since they are not kept sorted: 2, 5, 3 gives 5.
    int max = combos_.First()->first;
    for (const auto& [value, count] : combos_)
        max = std::max(max, value);
    return max;
}

// Sums occurrences, not distinct values: with combo 3 twice, 5 once and 7 once, a threshold of 5
// gives 2.
int MatchRoundData::GetComboCountOrMore(int combo) const {
    int total = 0;
    for (const auto& [value, count] : combos_)
        if (value >= combo)
            total += count;
    return total;
}

// Longer lines count too: two lines of 4 and one of 5 give 3 for a threshold of 4 and 1 for 5.
int MatchRoundData::GetChipsInRowCountOrMore(int chipsInRow) const {
    int total = 0;
    for (const auto& [length, count] : chipsInRow_)
        if (length >= chipsInRow)
            total += count;
    return total;
}

int MatchRoundData::GetCollectedBuffChipsCount() const {
    int total = 0;
    // Adds up chips, so three Heart buff chips count as 3 here but as 1 in the round form.
    for (E_ChipType buff : Game::Config::BUFF_CHIP_TYPES)
        total += GetCollectedChipCount(buff);
    return total;
}

std::array<MatchRoundData::RoundField, MatchRoundData::kRoundFieldCount> MatchRoundData::GetRoundFields(
    int matchId) const {
    // A buff is sent as collected or not, however many of its chips were collected.
    const auto collected = [this](E_ChipType buff) { return collectedChips_.Contains(buff) ? 1 : 0; };
    // Keep the order, because the form is signed in it. An entry beyond kRoundFieldCount does not
    // compile, but a missing one leaves a blank field at the end. Boot and Tincan chips are not
    // sent.
    return {{
        {"match_id", matchId},
        {"lucky_chip_type", static_cast<int>(luckyChipType_)},
        {"no_more_steps", noMoreSteps_},
        {"round_number", number_},
        {"attack", attack_},
        {"defense", defense_},
        {"buff_heart", collected(E_ChipType::HeartBuff)},
        {"buff_octopus", collected(E_ChipType::OctopusBuff)},
        {"buff_parrot", collected(E_ChipType::ParrotBuff)},
        {"buff_scatter", collected(E_ChipType::ScatterBuff)},
        {"buff_spyglass", collected(E_ChipType::SpyglassBuff)},
        {"boost_catch", GetUsedBoostCount(E_BoostType::Catch)},
        {"boost_clean", GetUsedBoostCount(E_BoostType::Clean)},
        {"boost_shuffle", GetUsedBoostCount(E_BoostType::Shuffle)},
        {"boost_hint", GetUsedBoostCount(E_BoostType::Hint)},
        {"combo_max", GetComboMax()},
        {"combo_5x", GetComboCountOrMore(5)},
        {"combo_7x", GetComboCountOrMore(7)},
        {"collect_four_in_row", GetChipsInRowCountOrMore(4)},
        {"collect_five_in_row", GetChipsInRowCountOrMore(5)},
        {"chip_wheel", GetCollectedChipCount(E_ChipType::Wheel)},
        {"chip_bomb", GetCollectedChipCount(E_ChipType::Bomb)},
        {"chip_blades", GetCollectedChipCount(E_ChipType::Blades)},
        {"chip_cannon", GetCollectedChipCount(E_ChipType::Cannon)},
        {"chip_barrel", GetCollectedChipCount(E_ChipType::Barrel)},
        {"chip_revolver", GetCollectedChipCount(E_ChipType::Revolver)},
        {"chip_shield", GetCollectedChipCount(E_ChipType::Shield)},
        {"chip_parrot", GetCollectedChipCount(E_ChipType::Parrot)},
    }};
}

}  // namespace Ornavel
