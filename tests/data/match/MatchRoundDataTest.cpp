/*
 * Checks how a round's record gathers single game events into counters and then flattens them into
 * the list of named numbers sent to the server. Combos, rows, boosts and chips are added one by
 * one, and the getters answer with a maximum, a total or a count from a threshold up.
 * GetRoundFields draws on the same counters, so the later tests fill a record first and compare
 * the finished list by position.
 */
#include "data/match/MatchRoundData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Ornavel::MatchRoundData;
using Ornavel::Game::E_BoostType;
using Ornavel::Game::E_ChipType;

TEST(MatchRoundData, CombosAndLinesCountAtOrAboveAThreshold) {
    MatchRoundData data;
    EXPECT_EQ(data.GetComboMax(), 0);
    EXPECT_EQ(data.GetComboCountOrMore(5), 0);
    // Of these seven values 5, 5 and 8 reach the threshold of 5, which gives 3; the maximum is
    // kept apart from the counts.
    for (int value : {3, 3, 3, 3, 5, 5, 8})
        data.AddCombo(value);
    EXPECT_EQ(data.GetComboCountOrMore(5), 3);
    EXPECT_EQ(data.GetComboCountOrMore(9), 0);
    EXPECT_EQ(data.GetComboMax(), 8);
    for (int length : {3, 4, 4, 6})
        data.AddChipsInRow(length);
    EXPECT_EQ(data.GetChipsInRowCountOrMore(4), 3);
    EXPECT_EQ(data.GetChipsInRowCountOrMore(5), 1);
}

TEST(MatchRoundData, CountsByKind) {
    MatchRoundData data;
    // A new record already names Wheel as its lucky kind, so a round without one has to set None
    // itself.
    EXPECT_EQ(data.LuckyChipType(), E_ChipType::Wheel);
    data.UseBoost(E_BoostType::Hint);
    data.UseBoost(E_BoostType::Hint);
    data.UseBoost(E_BoostType::Catch);
    data.CollecteChip(E_ChipType::Cannon, 4);
    data.CollecteChip(E_ChipType::Cannon, 3);
    data.CollecteChip(E_ChipType::HeartBuff, 1);
    data.CollecteChip(E_ChipType::ScatterBuff, 2);
    EXPECT_EQ(data.GetUsedBoostCount(), 3);
    EXPECT_EQ(data.GetUsedBoostCount(E_BoostType::Hint), 2);
    EXPECT_EQ(data.GetUsedBoostCount(E_BoostType::Shuffle), 0);
    EXPECT_EQ(data.GetCollectedChipCount(E_ChipType::Cannon), 7);
    EXPECT_EQ(data.GetCollectedChipCount(E_ChipType::Wheel), 0);
    // Adds 1 heart and 2 scatter chips; the 7 cannons are no buffs and stay out.
    EXPECT_EQ(data.GetCollectedBuffChipsCount(), 3);
    // Asking for the Wheel count above returned 0 without adding an entry to the map.
    EXPECT_FALSE(data.CollectedChips().Contains(E_ChipType::Wheel));
}

// The names and their order are those of the match/round form, in which the server reads them
// and over which the request is signed.
TEST(MatchRoundData, RoundFormSendsTwentyEightFieldsInOrder) {
    MatchRoundData data;
    data.SetLuckyChipType(E_ChipType::Barrel);
    data.SetNumber(2);
    data.SetAttack(61);
    data.SetDefense(33);
    // The five octopus chips added next go out as buff_octopus 1, and so does the single spyglass
    // chip, so a buff field is not simply the number of chips collected.
    data.SetNoMoreSteps(1);
    for (int i = 0; i < 5; ++i)
        data.CollecteChip(E_ChipType::OctopusBuff, 1);
    data.CollecteChip(E_ChipType::SpyglassBuff, 1);
    data.UseBoost(E_BoostType::Shuffle);
    data.UseBoost(E_BoostType::Clean);
    data.UseBoost(E_BoostType::Clean);
    for (int combo : {2, 5, 7, 9})
        data.AddCombo(combo);
    for (int length : {3, 4, 5, 5})
        data.AddChipsInRow(length);
    // Each kind gets its own amount, so two swapped chip fields would show up. Barrel has value 4
    // and therefore gets 14.
    const int kinds[] = {10, 11, 12, 13, 14, 15, 16, 17};
    for (int k = 0; k < 8; ++k)
        data.CollecteChip(static_cast<E_ChipType>(k), kinds[k]);

    const std::vector<std::pair<std::string, int>> expected = {
        {"match_id", 17},    {"lucky_chip_type", 4}, {"no_more_steps", 1},       {"round_number", 2},
        {"attack", 61},      {"defense", 33},        {"buff_heart", 0},          {"buff_octopus", 1},
        {"buff_parrot", 0},  {"buff_scatter", 0},    {"buff_spyglass", 1},       {"boost_catch", 0},
        {"boost_clean", 2},  {"boost_shuffle", 1},   {"boost_hint", 0},          {"combo_max", 9},
        {"combo_5x", 3},     {"combo_7x", 2},        {"collect_four_in_row", 3}, {"collect_five_in_row", 2},
        {"chip_wheel", 10},  {"chip_bomb", 11},      {"chip_blades", 12},        {"chip_cannon", 13},
        {"chip_barrel", 14}, {"chip_revolver", 15},  {"chip_shield", 16},        {"chip_parrot", 17},
    };
    // Names are copied into strings so that the comparison goes by their text.
    std::vector<std::pair<std::string, int>> fields;
    for (const auto& field : data.GetRoundFields(17))
        fields.emplace_back(std::string(field.name), field.value);
    EXPECT_EQ(fields, expected);
}

TEST(MatchRoundData, QuietRoundSendsZerosAndItsLuckyKind) {
    MatchRoundData data;
    data.SetLuckyChipType(E_ChipType::None);
    data.SetNumber(1);
    const auto fields = data.GetRoundFields(5);
    EXPECT_EQ(fields[0].value, 5);
    EXPECT_EQ(fields[1].value, -1);
    EXPECT_EQ(fields[3].value, 1);
    // Position 4 is attack, the first field after the round number; from there on an untouched
    // round must send zeros and leave no field out.
    for (std::size_t i = 4; i < fields.size(); ++i)
        EXPECT_EQ(fields[i].value, 0) << fields[i].name;
}

}  // namespace
