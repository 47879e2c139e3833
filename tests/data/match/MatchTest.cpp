/*
 * Drives a match object through its rounds and checks the state it ends up in. Round data makes a
 * round current, a result for that round sets the match status, and an ending status books rewards
 * that can be doubled once. Small factory helpers build items, player cards and round results, so
 * each test spells out just the values it depends on. Calls normally run as SetMatchRoundData,
 * SetMatchRoundResult, DoubleReward; some tests leave out or mismatch a step to see what survives.
 * The log sink is shared static state, so a test that replaces it puts an empty one back.
 */
#include "data/match/Match.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"

namespace {

using Ornavel::BotInfo;
using Ornavel::E_MatchStatus;
using Ornavel::E_MatchType;
using Ornavel::E_PlayerStatus;
using Ornavel::E_ReceivedItemType;
using Ornavel::Match;
using Ornavel::MatchRoundData;
using Ornavel::MatchRoundResult;
using Ornavel::PlayerInfo;
using Ornavel::PlayerRoundResult;
using Ornavel::ReceivedItem;

using Items = Match::ReceivedItems;

std::shared_ptr<ReceivedItem> Item(E_ReceivedItemType type, int typeId, int count) {
    return std::make_shared<ReceivedItem>(type, typeId, count);
}

// Prints type and count but not the type id, so a comparison through this text says nothing about
// ids. Each entry ends in "; ", the last one too, which is why the expected strings have a
// trailing space.
std::string Text(const Items& items) {
    std::string text;
    for (const auto& item : items)
        text += ToString(item->Type()) + " " + std::to_string(item->Count()) + "; ";
    return text;
}

std::shared_ptr<PlayerInfo> Card(const char* nickname) {
    return std::make_shared<PlayerInfo>(false, "alias", "DE", nickname, 3, 120, false, nullptr, nullptr,
                                        nullptr, 1, 1, 1, 1);
}

// With the default multiplier of 0 a doubled reward would come out as 0, so tests that call
// DoubleReward pass their own value.
PlayerRoundResult Side(E_PlayerStatus status, float rewardMultiplier = 0.0f) {
    return PlayerRoundResult(status, 30, 5, 4, 20, 3, 2, false, false, false, 100, 80, 0, rewardMultiplier);
}

// The given status and multiplier go to the first side. The second side is fixed at Live with
// multiplier 0, so the outcome under test has to come from the first.
MatchRoundResult Result(E_MatchStatus status, E_PlayerStatus player, Items items = {},
                        float multiplier = 0.0f) {
    return MatchRoundResult(Side(player, multiplier), Side(E_PlayerStatus::Live), status, std::move(items));
}

// The extra items are the offer that DoubleReward may append to the rewards; nullopt means there
// is no such offer.
Match PvpMatch(std::optional<Items> extra) {
    return Match(E_MatchType::PVP, 17, Card("me"), Card("them"), 2, std::nullopt, std::move(extra));
}

// Before any round is set the number is 0 and both stores are empty, so the two Last... lookups
// must give null instead of failing.
TEST(Match, NewMatchHasNoRoundsYet) {
    Match match = PvpMatch(std::nullopt);
    EXPECT_EQ(match.MatchStatus, E_MatchStatus::Started);
    EXPECT_EQ(match.RoundNumber, 0);
    EXPECT_TRUE(match.MatchRoundDatas.Empty());
    EXPECT_TRUE(match.MatchRoundResults.Empty());
    EXPECT_TRUE(match.Rewards.empty());
    EXPECT_FALSE(match.IsDoubleReward);
    EXPECT_EQ(match.LastMatchRoundData(), nullptr);
    EXPECT_EQ(match.LastMatchRoundResult(), nullptr);
    EXPECT_FALSE(match.IsEnd());
}

TEST(Match, RoundDataMakesItsRoundCurrent) {
    Match match = PvpMatch(std::nullopt);
    auto data = std::make_shared<MatchRoundData>();
    data->SetNumber(2);
    data->SetAttack(44);
    match.SetMatchRoundData(2, data);
    EXPECT_EQ(match.RoundNumber, 2);
    ASSERT_NE(match.LastMatchRoundData(), nullptr);
    EXPECT_EQ(match.LastMatchRoundData()->Attack(), 44);
    // Data and results are stored apart: round 2 is current, but its result stays null until one
    // is set.
    EXPECT_EQ(match.LastMatchRoundResult(), nullptr);

    match.SetMatchRoundResult(2, Result(E_MatchStatus::Started, E_PlayerStatus::Live));
    ASSERT_NE(match.LastMatchRoundResult(), nullptr);

    // Storing the same round again replaces it in place.
    auto again = std::make_shared<MatchRoundData>();
    // No SetNumber here, yet the object replaces round 2 below: the number passed to
    // SetMatchRoundData decides the slot.
    again->SetAttack(50);
    match.SetMatchRoundData(2, again);
    EXPECT_EQ(match.MatchRoundDatas.Count(), 1u);
    EXPECT_EQ(match.LastMatchRoundData(), again);

    // No data is no round: nothing changes.
    Base::Log::SetSink([](Base::LogLevel, std::string_view) {});
    match.SetMatchRoundData(3, nullptr);
    Base::Log::SetSink({});
    EXPECT_EQ(match.RoundNumber, 2);
    EXPECT_EQ(match.LastMatchRoundData(), again);
}

// Any status but Started ends the match and books the rewards. The extra offer survives while the
// match is running or when the player has won, and is dropped on a loss or a draw, whether or not
// the end came early.
TEST(Match, RoundResultStatusDecidesRewardsAndExtraRewards) {
    struct Case {
        E_MatchStatus status;
        E_PlayerStatus player;
        bool isEnd, isEarlyEnd, rewardsBooked, extraKept;
    };
    const Case cases[] = {
        {E_MatchStatus::Started, E_PlayerStatus::Live, false, false, false, true},
        {E_MatchStatus::Ended, E_PlayerStatus::Loss, true, false, true, false},
        {E_MatchStatus::Ended, E_PlayerStatus::Draw, true, false, true, false},
        {E_MatchStatus::Ended, E_PlayerStatus::Win, true, false, true, true},
        {E_MatchStatus::Cheater, E_PlayerStatus::Loss, true, true, true, false},
        {E_MatchStatus::Disconnection, E_PlayerStatus::Win, true, true, true, true},
    };
    for (const Case& c : cases) {
        // A fresh match for each case, because status and booked rewards stay in the object. The
        // offer holds one item and the result two, so a count of 2 can't come from the offer.
        Match match = PvpMatch(Items{Item(E_ReceivedItemType::Chest, 3, 1)});
        match.SetMatchRoundData(1, std::make_shared<MatchRoundData>());
        match.SetMatchRoundResult(
            1, Result(c.status, c.player,
                      {Item(E_ReceivedItemType::Exp, 0, 15), Item(E_ReceivedItemType::Stuff, 1, 40)}));
        const std::string name = ToString(c.status) + "/" + ToString(c.player);
        EXPECT_EQ(match.MatchStatus, c.status) << name;
        EXPECT_EQ(match.IsEnd(), c.isEnd) << name;
        EXPECT_EQ(match.IsEarlyEnd(), c.isEarlyEnd) << name;
        EXPECT_EQ(match.Rewards.size(), c.rewardsBooked ? 2u : 0u) << name;
        EXPECT_EQ(match.ExtraRewards.has_value(), c.extraKept) << name;
    }
}

TEST(Match, ResultForAnotherRoundIsRefused) {
    std::vector<std::string> errors;
    // Keeps error lines alone, so lines of other levels can't upset the count of one below.
    Base::Log::SetSink([&](Base::LogLevel level, std::string_view line) {
        if (level == Base::LogLevel::Error)
            errors.emplace_back(line);
    });
    Match match = PvpMatch(std::nullopt);
    match.SetMatchRoundData(1, std::make_shared<MatchRoundData>());
    // Round 1 is current and the result is for round 2. Had it been accepted, it would have ended
    // the match and booked an item, so the checks below show that no part of it was applied.
    match.SetMatchRoundResult(
        2, Result(E_MatchStatus::Ended, E_PlayerStatus::Win, {Item(E_ReceivedItemType::Exp, 0, 5)}));
    // The sink holds a reference to the local vector, so it is replaced before the ASSERT, which
    // can leave the test early.
    Base::Log::SetSink({});

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("MatchRoundResult roundNumber does not match MatchRoundData"),
              std::string::npos);
    EXPECT_TRUE(match.MatchRoundResults.Empty());
    EXPECT_EQ(match.MatchStatus, E_MatchStatus::Started);
    EXPECT_TRUE(match.Rewards.empty());
}

// Only the experience is multiplied: 15 x 2.0 gives 30, while Stuff stays at 40 and the offered
// chest is appended unchanged. A second call that was not ignored would show Exp 60.
TEST(Match, DoubleRewardMultipliesExperienceOnceAndAppendsExtraRewards) {
    Match match = PvpMatch(Items{Item(E_ReceivedItemType::Chest, 3, 1)});
    match.SetMatchRoundData(3, std::make_shared<MatchRoundData>());
    match.SetMatchRoundResult(
        3, Result(E_MatchStatus::Ended, E_PlayerStatus::Win,
                  {Item(E_ReceivedItemType::Exp, 0, 15), Item(E_ReceivedItemType::Stuff, 1, 40)}, 2.0f));
    // Copies the shared pointer before doubling, so the check further down sees whether the same
    // item was changed or a new one put in its place.
    const auto exp = match.Rewards[0];
    match.DoubleReward();
    EXPECT_TRUE(match.IsDoubleReward);
    EXPECT_EQ(Text(match.Rewards), "Exp 30; Stuff 40; Chest 1; ");
    EXPECT_EQ(exp->Count(), 30);  // the item itself changed, as the views that show it see
    match.DoubleReward();
    EXPECT_EQ(Text(match.Rewards), "Exp 30; Stuff 40; Chest 1; ");
}

TEST(Match, DoubleRewardRoundsTheSinglePrecisionProductHalfAwayFromZero) {
    struct Case {
        float multiplier;
        int count, expected;
    };
    // The 4.5 row tells the rounding modes apart: half to even would give 4, half away from zero
    // gives 5. The 7.5 row gives 8 either way.
    const Case cases[] = {
        {1.5f, 5, 8},  // 7.5
        {1.5f, 3, 5},  // 4.5
        {1.5f, 2, 3},
        {0.0f, 9, 0},
        // 1.3f x 5 is 6.4999998 in double precision but 6.5 in single precision: rounds to 7.
        {1.3f, 5, 7},
    };
    for (const Case& c : cases) {
        Match match = PvpMatch(std::nullopt);
        match.SetMatchRoundData(1, std::make_shared<MatchRoundData>());
        match.SetMatchRoundResult(1, Result(E_MatchStatus::Ended, E_PlayerStatus::Win,
                                            {Item(E_ReceivedItemType::Exp, 0, c.count)}, c.multiplier));
        match.DoubleReward();
        EXPECT_EQ(match.Rewards[0]->Count(), c.expected) << c.multiplier << " x " << c.count;
    }
}

TEST(Match, DoubleRewardWithoutARoundResultKeepsTheRewardsAndUsesTheOfferUp) {
    Base::Log::SetSink([](Base::LogLevel, std::string_view) {});
    Match match = PvpMatch(Items{Item(E_ReceivedItemType::Chest, 3, 1)});
    // Put in directly, without a round result, so there is no multiplier to apply. The call still
    // sets IsDoubleReward, but the count stays 12 and the chest is not added.
    match.Rewards.push_back(Item(E_ReceivedItemType::Exp, 0, 12));
    match.DoubleReward();
    EXPECT_TRUE(match.IsDoubleReward);
    EXPECT_EQ(Text(match.Rewards), "Exp 12; ");

    // The result arriving afterwards does not reopen the offer.
    match.SetMatchRoundData(1, std::make_shared<MatchRoundData>());
    // The result brings multiplier 2 and no items, so if the offer could be used again the text
    // would read Exp 24.
    match.SetMatchRoundResult(1, Result(E_MatchStatus::Ended, E_PlayerStatus::Win, {}, 2.0f));
    match.DoubleReward();
    Base::Log::SetSink({});
    EXPECT_EQ(Text(match.Rewards), "Exp 12; ");
}

// One flag, serverMatch, covers five questions that must agree for each type: true for PVP and the
// battle event, false for the rest. Opponent info is on for PVP alone, and a friendly match counts
// for nothing here.
TEST(Match, MatchTypeDecidesWhatTheMatchCountsFor) {
    struct Case {
        E_MatchType type;
        bool serverMatch, battleEvent, training, opponentInfo;
    };
    const Case cases[] = {
        {E_MatchType::Tutorial, false, false, true, false},
        {E_MatchType::Training, false, false, true, false},
        {E_MatchType::PVP, true, false, false, true},
        {E_MatchType::BattleEvent_Category1, true, true, false, false},
        {E_MatchType::Friendly, false, false, false, false},
    };
    for (const Case& c : cases) {
        // The same bot info is passed for each type, PVP included, so the answers can differ only
        // through the type.
        const Match match(c.type, 0, Card("me"), Card("bot"), 1, BotInfo(1, 1, 1, 1, 17, 18, 10, 11, 0.0f),
                          std::nullopt);
        const std::string name = ToString(c.type);
        EXPECT_EQ(match.IsBoostSpent(), c.serverMatch) << name;
        EXPECT_EQ(match.IsDailyQuestEnabled(), c.serverMatch) << name;
        EXPECT_EQ(match.IsAchievementEnabled(), c.serverMatch) << name;
        EXPECT_EQ(match.IsDailyWinEnabled(), c.serverMatch) << name;
        EXPECT_EQ(match.IsPiggyBankEnabled(), c.serverMatch) << name;
        EXPECT_EQ(match.IsBattleEvent(), c.battleEvent) << name;
        EXPECT_EQ(match.IsTraining(), c.training) << name;
        EXPECT_EQ(match.IsOpponentInfoEnabled(), c.opponentInfo) << name;
    }
}

// Numbers and bools convert into each other silently, so a call with flags and hit points swapped
// would still compile. With that swap the False flag would read True and Hp would no longer be
// 100.
TEST(PlayerRoundResult, ConstructorTakesTheBuffFlagsBeforeTheHitPoints) {
    const PlayerRoundResult side(E_PlayerStatus::Win, 50, 7, 3, 40, 6, 4, true, false, true, 100, 70, 12,
                                 1.5f);
    EXPECT_EQ(side.PlayerStatus, E_PlayerStatus::Win);
    // The base value is the total less the ship and card parts: 50 - 7 - 3 = 40 for attack, 40 - 6
    // - 4 = 30 for defense.
    EXPECT_EQ(side.BaseAttack(), 40);
    EXPECT_EQ(side.BaseDefense(), 30);
    EXPECT_TRUE(side.IsHeartBuff);
    EXPECT_FALSE(side.IsOctopusBuff);
    EXPECT_TRUE(side.IsParrotBuff);
    EXPECT_EQ(side.Hp, 100);
    EXPECT_EQ(side.HpLeft, 70);
    EXPECT_EQ(side.HpAdd, 12);
    EXPECT_EQ(side.RewardMultiplier, 1.5f);
    EXPECT_EQ(
        side.ToString(),
        "[PlayerRoundResult] PlayerStatus: Win, Attack: 50, ShipAttack: 7, CardsAttack: 3, Defense: 40, "
        "ShipDefense: 6, CardsDefense: 4, IsHeartBuff: True, IsOctopusBuff: False, IsParrotBuff: True, "
        "Hp: 100, HpLeft: 70, HpAdd: 12, RewardMultiplier: 1.5");
}

}  // namespace
