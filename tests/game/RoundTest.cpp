/*
 * Drives Round through its restarts and mutators and reads its totals back, partly through a Match
 * that was given them. Round and match hold the same totals object by pointer, so the tests
 * compare addresses as well as values. A restart gives the round a new totals object, which is why
 * the order of restart, scoring and hand-over decides whose numbers a call changes. The last test
 * needs no round and checks only the text form of RoundSettings.
 */
#include "game/rules/Round.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/match/Match.h"
#include "game/rules/RoundSettings.h"

namespace {

using Ornavel::E_MatchType;
using Ornavel::Match;
using Ornavel::Game::ChipMatchInfo;
using Ornavel::Game::E_BoostType;
using Ornavel::Game::E_ChipType;
using Ornavel::Game::Round;
using Ornavel::Game::RoundSettings;

using Kinds = std::vector<E_ChipType>;

// Before the first Restart the number is 0, so even with a limit of three rounds this one is not
// final, and the time left is already the full constructor value.
TEST(Round, NewRoundIsRoundZero) {
    const Round round(60.0f, 3);
    EXPECT_EQ(round.Number(), 0);
    EXPECT_FALSE(round.IsFinal());
    EXPECT_EQ(round.Attack(), 0);
    EXPECT_EQ(round.Defense(), 0);
    EXPECT_EQ(round.TimeLeft(), 60.0f);
    EXPECT_FALSE(round.IsDebuffContains(E_ChipType::OctopusBuff));
}

// The hand-over passes a pointer. Attack therefore reads 10 + 5 = 15 in the match and the step
// count reads 2, although the second call came after SetMatchRoundData.
TEST(Round, MatchSharesTheTotalsTheRoundHandsOver) {
    Round round(45.0f, 3);
    Match match(E_MatchType::Training, 0, nullptr, nullptr, 1, std::nullopt, std::nullopt);
    round.Restart(1, E_ChipType::Bomb, nullptr);
    round.NoMoreSteps(10, 20);
    match.SetMatchRoundData(round.Number(), round.MatchRoundData());
    EXPECT_EQ(match.LastMatchRoundData(), round.MatchRoundData()) << "one object, not a copy";

    // What the round adds until its next restart reaches the match's record of it.
    round.NoMoreSteps(5, 5);
    round.UseBoost(E_BoostType::Catch);
    EXPECT_EQ(match.LastMatchRoundData()->Attack(), 15);
    EXPECT_EQ(match.LastMatchRoundData()->NoMoreSteps(), 2);
    EXPECT_EQ(match.LastMatchRoundData()->GetUsedBoostCount(E_BoostType::Catch), 1);
}

// Only Restart separates the round from the totals a match holds; without a new object there, the
// next round would overwrite the finished round's record.
TEST(Round, RestartLeavesTheTotalsHandedToTheMatchAlone) {
    Round round(45.0f, 3);
    Match match(E_MatchType::Training, 0, nullptr, nullptr, 1, std::nullopt, std::nullopt);
    round.Restart(2, E_ChipType::Shield, nullptr);
    round.NoMoreSteps(50, 50);
    round.SetTimeLeft(3.5f);
    match.SetMatchRoundData(round.Number(), round.MatchRoundData());
    // Taken by value before the restart, so it still names the old totals after the round has
    // moved on to new ones.
    const auto handedOver = round.MatchRoundData();

    const RoundSettings settings({E_ChipType::HeartBuff},
                                 std::make_shared<Kinds>(Kinds{E_ChipType::OctopusBuff}), true, {});
    // Round 3 of 3 is the final one. The restart also puts the time back from 3.5 to the
    // constructor's 45 and clears the attack.
    round.Restart(3, E_ChipType::Wheel, settings.ActiveDebuffs);
    EXPECT_TRUE(round.IsFinal());
    EXPECT_TRUE(round.IsDebuffContains(E_ChipType::OctopusBuff));
    EXPECT_EQ(round.Attack(), 0);
    EXPECT_EQ(round.TimeLeft(), 45.0f);
    EXPECT_EQ(round.LuckyChipType(), E_ChipType::Wheel);
    EXPECT_NE(round.MatchRoundData(), handedOver);
    EXPECT_EQ(match.LastMatchRoundData(), handedOver);
    round.NoMoreSteps(7, 7);
    EXPECT_EQ(match.LastMatchRoundData()->Attack(), 50);
    EXPECT_EQ(match.LastMatchRoundData()->LuckyChipType(), E_ChipType::Shield);
}

// The settings object is const, but that protects only its pointer, not the list behind it, so the
// round can shorten the list for both of them.
TEST(Round, RemovingADebuffRemovesItFromTheSettingsList) {
    Round round(60.0f, 5);
    const RoundSettings settings(
        {}, std::make_shared<Kinds>(Kinds{E_ChipType::OctopusBuff, E_ChipType::ParrotBuff}), true, {});
    round.Restart(1, E_ChipType::None, settings.ActiveDebuffs);
    // A kind that is not in the list is ignored, and both entries stay.
    round.RemoveDebuff(E_ChipType::HeartBuff);
    EXPECT_EQ(settings.ActiveDebuffs->size(), 2u);
    round.RemoveDebuff(E_ChipType::ParrotBuff);
    EXPECT_FALSE(round.IsDebuffContains(E_ChipType::ParrotBuff));
    EXPECT_EQ(*settings.ActiveDebuffs, Kinds{E_ChipType::OctopusBuff});
}

// Both infos add to the totals and the chip counts, but only the one with withCombo set is
// recorded as a row. The nine scattered chips would otherwise raise the count of rows of five or
// more from 1 to 2.
TEST(Round, ScoredLinesAndScatterCollectionsFeedTheTotals) {
    Round round(60.0f, 5);
    round.Restart(1, E_ChipType::Bomb, nullptr);
    ChipMatchInfo line;
    line.chipType = E_ChipType::Cannon;
    line.chipCount = 5;
    line.attack = 15;
    line.withCombo = true;
    ChipMatchInfo scatter;
    scatter.chipType = E_ChipType::Shield;
    scatter.chipCount = 9;
    scatter.defense = 18;
    scatter.withCombo = false;
    round.ApplyChipMatchInfo(line);
    round.ApplyChipMatchInfo(scatter);
    round.SetCombo(4);
    round.CollectBuff(E_ChipType::HeartBuff);

    const auto& data = *round.MatchRoundData();
    EXPECT_EQ(round.Attack(), 15);
    EXPECT_EQ(round.Defense(), 18);
    EXPECT_EQ(data.GetCollectedChipCount(E_ChipType::Cannon), 5);
    EXPECT_EQ(data.GetCollectedChipCount(E_ChipType::Shield), 9);
    EXPECT_EQ(data.ChipsInRow().Count(), 1u);
    EXPECT_EQ(data.GetChipsInRowCountOrMore(5), 1);
    EXPECT_EQ(data.GetComboMax(), 4);
    EXPECT_TRUE(round.IsBuffCollected(E_ChipType::HeartBuff));
    EXPECT_FALSE(round.IsBuffCollected(E_ChipType::OctopusBuff));
}

TEST(Round, BoostsAndNoMoreSteps) {
    Round round(60.0f, 5);
    round.Restart(1, E_ChipType::None, nullptr);
    EXPECT_FALSE(round.IsBoostUsed(E_BoostType::Hint));
    round.UseBoost(E_BoostType::Hint);
    EXPECT_TRUE(round.IsBoostUsed(E_BoostType::Hint));
    // Repeated uses are counted, while IsBoostUsed only asks whether there was one.
    round.UseBoost(E_BoostType::Hint);
    EXPECT_EQ(round.MatchRoundData()->GetUsedBoostCount(E_BoostType::Hint), 2);

    round.NoMoreSteps(50, 50);
    round.NoMoreSteps(50, 50);
    EXPECT_EQ(round.MatchRoundData()->NoMoreSteps(), 2);
    EXPECT_EQ(round.Attack(), 100);
    EXPECT_EQ(round.Defense(), 100);
}

// The empty last list still prints its label, so the expected text ends in a space after the
// colon.
TEST(RoundSettings, TextJoinsKindsWithBars) {
    const RoundSettings settings({E_ChipType::ScatterBuff, E_ChipType::HeartBuff},
                                 std::make_shared<Kinds>(Kinds{E_ChipType::ParrotBuff}), false, {});
    EXPECT_EQ(
        settings.ToString(),
        "[RoundSettings] PossibleBuffs: ScatterBuff|HeartBuff, ActiveDebuffs: ParrotBuff, IsBoostEnabled: "
        "False, BufferChipTypes: ");
}

}  // namespace
