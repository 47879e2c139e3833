// The progress operations through the router, signed as the client signs them: what a new player
// finds, rewards claimed once, and the refusals of each topic.
#include <gtest/gtest.h>

#include "server/core/Accounts.h"
#include "server/core/Refusal.h"
#include "server/progress/Progress.h"
#include "server/progress/ProgressWorld.h"
#include "tests/server/ProgressFixture.h"

namespace {

using namespace ServerTests;
using namespace Ornavel::Server;
using Progress::MatchOutcome;
using Progress::ProgressWorld;

// Each test gets its own server and one player made before its body runs. The tests mix two ways
// in: routed requests for what a client may ask, and direct module calls for what a match or a
// purchase would bring about. The server must be declared before the player, whose initializer
// uses it.
class ProgressRoutes : public ::testing::Test {
protected:
    ProgressServer server;
    ProgressServer::Player player = server.NewPlayer();

    const ProgressWorld& World() const { return server.GetWorld().Get<ProgressWorld>(); }

    // Takes the outcome by value, so writing the user id leaves the caller's object unchanged and
    // one outcome can be ended many times. The return value is the list of items the module
    // reports for the match.
    nlohmann::json EndMatch(const ProgressServer::Player& who, MatchOutcome outcome) {
        outcome.userId = who.id;
        return server.WithCall(who.id, [&](Call& call) { return Progress::OnMatchEnded(call, outcome); });
    }
    // A won match of one round, worth 25 rank points. Tests change the copy they receive to make a
    // loss, a battle event match or a round with large figures.
    static MatchOutcome Win(int matchType = 1) {
        MatchOutcome outcome;
        outcome.matchType = matchType;
        outcome.won = true;
        outcome.roundsPlayed = 1;
        outcome.rankPointsDelta = 25;
        Progress::RoundFigures round;
        round.roundNumber = 1;
        round.attack = 40;
        round.defense = 10;
        round.chips = {12, 12, 12, 12, 12, 12, 12, 0};
        outcome.rounds.push_back(round);
        return outcome;
    }
};

TEST_F(ProgressRoutes, ANewPlayerFindsSeasonPassQuestsAndEvent) {
    auto season = server.Get(player, "season/current");
    ASSERT_EQ(season.code, 200) << season.message;
    EXPECT_EQ(season.data["season"]["id"], 1);
    EXPECT_EQ(season.data["season"]["rank_points"], 0);
    EXPECT_EQ(season.data["season"]["world_rating"], 1);

    auto info = server.Get(player, "season/info", {{"season_id", "1"}});
    ASSERT_EQ(info.code, 200) << info.message;
    // Sizes are compared with the loaded world and not with literals, so added ranks do not break
    // the test.
    EXPECT_EQ(info.data["season_info"]["ranks"].size(), World().seasons.ranks.size());
    // Exactly one day before the clock's anchor of 28 December 10:00, so the first season is
    // already running when the player arrives.
    EXPECT_EQ(info.data["season_info"]["date_start"], "2026-12-27T10:00:00Z");
    EXPECT_EQ(server.Get(player, "season/info", {{"season_id", "2"}}).code, 404);  // not begun
    // The largest 32-bit id, and the smallest one on the next line, must be answered with an
    // ordinary refusal. The two topics refuse differently: 404 for the rank season, 658 for the
    // pass.
    EXPECT_EQ(server.Get(player, "season/info", {{"season_id", "2147483647"}}).code, 404);
    EXPECT_EQ(server.Get(player, "battle_season/info", {{"battle_season_id", "-2147483648"}}).code, 658);

    // No season has ended yet, so there is no rank to reward; a reward already taken gives the
    // same 623.
    EXPECT_EQ(server.Get(player, "season/reward").code, 623);

    auto pass = server.Get(player, "user/battle_season/current");
    ASSERT_EQ(pass.code, 200) << pass.message;
    EXPECT_EQ(pass.data["battle_season"]["id"], 1);
    EXPECT_EQ(pass.data["battle_season"]["premium_available"], false);
    auto passInfo = server.Get(player, "battle_season/info", {{"battle_season_id", "1"}});
    ASSERT_EQ(passInfo.code, 200);
    EXPECT_EQ(passInfo.data["battle_season_info"]["rewards"].size(), World().battleSeasons.rewards.size());
    // Closing a pass and its last offer both concern an ended pass. The first one is still
    // running, so both requests are refused with 658.
    EXPECT_EQ(server.Post(player, "user/battle_season/finish").code, 658);
    EXPECT_EQ(server.Get(player, "user/battle_season/last_chance").code, 658);

    // Finishing is refused with 679 for a player who has joined no event.
    EXPECT_EQ(server.Post(player, "user/battle_event/finish").code, 679);
    auto event = server.Get(player, "user/battle_event/current");
    ASSERT_EQ(event.code, 200) << event.message;
    EXPECT_EQ(event.data["battle_event"]["is_member"], false);
    // The type id is taken from the reply, so the next request follows the event that is running
    // whatever its type.
    const int typeId = event.data["battle_event"]["type_id"];
    auto type = server.Get(player, "battle_event/type", {{"battle_event_type_id", std::to_string(typeId)}});
    ASSERT_EQ(type.code, 200);
    EXPECT_FALSE(type.data["battle_event_type"]["bot_settings"].empty());
    EXPECT_EQ(server.Get(player, "battle_event/type", {{"battle_event_type_id", "99"}}).code, 404);

    auto quests = server.Get(player, "user/daily_quests");
    ASSERT_EQ(quests.code, 200);
    ASSERT_EQ(quests.data["daily_quests"].size(), World().dailyQuests.groups.size());
    for (const auto& quest : quests.data["daily_quests"]) {
        // Without the pass, a free quest is unlocked and may be changed, while a premium one is
        // locked and may not. Both flags follow from is_premium alone.
        EXPECT_EQ(quest["is_locked"], quest["is_premium"]);
        EXPECT_EQ(quest["change_available"], !quest["is_premium"].get<bool>());
    }
    // The same quests on a second look the same day.
    EXPECT_EQ(server.Get(player, "user/daily_quests").data, quests.data);

    auto achievements = server.Get(player, "user/achievements");
    ASSERT_EQ(achievements.code, 200);
    EXPECT_EQ(achievements.data["achievements"].size(), World().achievements.types.size());
    EXPECT_EQ(server.Get(player, "achievements/type_list").data["achievement_types"].size(),
              World().achievements.types.size());

    auto holiday = server.Get(player, "user/holiday_event/current");
    ASSERT_EQ(holiday.code, 200);
    EXPECT_EQ(holiday.data["holiday_event"]["is_reward_received"], false);

    auto wins = server.Get(player, "user/daily_wons/current");
    ASSERT_EQ(wins.code, 200);
    EXPECT_EQ(wins.data["daily_won"]["wons"], 0);
    EXPECT_EQ(server.Get(player, "daily_wons/type_list").data["daily_won_types"].size(), World().dailyWins.steps.size());
}

TEST_F(ProgressRoutes, HolidayGiftAndDailyWinsAreTakenOnce) {
    auto holiday = server.Get(player, "user/holiday_event/current");
    // The id comes from the reply, so the claim below is for the event that is running now.
    const std::string id = std::to_string(holiday.data["holiday_event"]["id"].get<int>());
    auto gift = server.Get(player, "user/holiday_event/reward", {{"holiday_event_id", id}});
    ASSERT_EQ(gift.code, 200) << gift.message;
    EXPECT_FALSE(gift.data["received_items"].empty());
    // A second claim gets 660, already taken, while an event id that is not the running one gets
    // 640. Keeping the two apart shows that the first claim was recorded.
    EXPECT_EQ(server.Get(player, "user/holiday_event/reward", {{"holiday_event_id", id}}).code, 660);
    EXPECT_EQ(server.Get(player, "user/holiday_event/reward", {{"holiday_event_id", "77"}}).code, 640);
    EXPECT_EQ(server.Get(player, "user/holiday_event/current").data["holiday_event"]["is_reward_received"], true);

    // With 0 wins the first step is out of reach, which gives 653. One win is enough for it, so
    // the same request succeeds after the match below.
    EXPECT_EQ(server.Get(player, "user/daily_wons/reward").code, 653);
    EndMatch(player, Win());
    EXPECT_EQ(server.Get(player, "user/daily_wons/current").data["daily_won"]["wons"], 1);
    auto first = server.Get(player, "user/daily_wons/reward");
    ASSERT_EQ(first.code, 200) << first.message;
    // The item count must match the first step of the table, so the claim pays that step and no
    // later one.
    EXPECT_EQ(first.data["received_items"][0]["count"], World().dailyWins.steps[0].received_items[0].count);
    EXPECT_EQ(server.Get(player, "user/daily_wons/reward").code, 653);  // the next step needs more wins

    // The wins of a day stay with that day.
    server.GetClock().Advance(24h);
    // Reading after the day has changed gives 0 although one win was stored: the count belongs to
    // a date and is not a running total.
    EXPECT_EQ(server.Get(player, "user/daily_wons/current").data["daily_won"]["wons"], 0);
}

TEST_F(ProgressRoutes, DailyQuestsChangeOnceAndRewardWhenDone) {
    auto quests = server.Get(player, "user/daily_quests").data["daily_quests"];
    // A copy of the quest as it was before the change; the new quest is compared with it for the
    // same group and a different id.
    const auto first = quests[0];
    const std::string id = std::to_string(first["id"].get<int>());

    // The quest belongs to the player but is not complete, which gives 645. An id the player does
    // not have gives 404 instead.
    EXPECT_EQ(server.Get(player, "user/daily_quests/reward", {{"daily_quest_id", id}}).code, 645);
    auto changed = server.Post(player, "user/daily_quests/change", {{"daily_quest_id", id}});
    ASSERT_EQ(changed.code, 200) << changed.message;
    const auto fresh = changed.data["daily_quest"];
    EXPECT_EQ(fresh["group_id"], first["group_id"]);
    EXPECT_NE(fresh["id"], first["id"]);
    EXPECT_EQ(fresh["change_available"], false);
    const std::string freshId = std::to_string(fresh["id"].get<int>());
    // The replacement cannot be changed again, so a quest place has one change. The old id no
    // longer names a quest of this player, hence 404 on the next line.
    EXPECT_EQ(server.Post(player, "user/daily_quests/change", {{"daily_quest_id", freshId}}).code, 620);
    EXPECT_EQ(server.Post(player, "user/daily_quests/change", {{"daily_quest_id", id}}).code, 404);  // replaced
    // A premium quest is locked without the pass: neither changed nor rewarded.
    const auto premium = quests[quests.size() - 1];
    // The test relies on the last quest in the list being premium and stops here if the groups are
    // ever arranged otherwise.
    ASSERT_TRUE(premium["is_premium"].get<bool>());
    const std::string premiumId = std::to_string(premium["id"].get<int>());
    EXPECT_EQ(server.Post(player, "user/daily_quests/change", {{"daily_quest_id", premiumId}}).code, 620);

    // Play until every quest of the first group is complete, whatever kind it is.
    for (int i = 0; i < 12; ++i) {
        // Each match carries figures large enough to move many kinds of task at once. Over 12
        // matches attack adds up to 12 x 500 = 6000 and combo5x to 12 x 5 = 60. A new kind of
        // quest in the first group may need its own figure here.
        auto outcome = Win();
        outcome.rounds[0].attack = 500;
        outcome.rounds[0].defense = 500;
        outcome.rounds[0].damageDealt = 500;
        outcome.rounds[0].combo5x = 5;
        outcome.rounds[0].combo7x = 5;
        outcome.rounds[0].collectFourInRow = 20;
        outcome.rounds[0].collectFiveInRow = 20;
        outcome.rounds[0].boostHint = 3;
        outcome.rounds[0].buffHeart = outcome.rounds[0].buffParrot = outcome.rounds[0].buffOctopus = true;
        outcome.rounds[0].buffScatter = outcome.rounds[0].buffSpyglass = true;
        EndMatch(player, outcome);
    }
    const auto after = server.Get(player, "user/daily_quests").data["daily_quests"][0];
    // Equality is asked for, not at least: the progress shown must stop at the target even when
    // the matches go far past it.
    ASSERT_EQ(after["current_value"], after["task_value"]);
    auto reward = server.Get(player, "user/daily_quests/reward", {{"daily_quest_id", freshId}});
    ASSERT_EQ(reward.code, 200) << reward.message;
    // The holiday event running doubles quest rewards.
    const int base = fresh["received_items"][0]["count"];
    // The quest list shows the count before the multiplier, which is applied when the reward is
    // paid: a base of 10 with a multiplier of 2 pays 20. The cast drops fractions, so this line
    // expects a whole multiplier.
    EXPECT_EQ(reward.data["received_items"][0]["count"],
              base * static_cast<int>(World().holidayEvents.events[0].daily_quest_multiplier));
    EXPECT_EQ(server.Get(player, "user/daily_quests/reward", {{"daily_quest_id", freshId}}).code, 660);
    // A locked premium quest is refused with the same 645 as an unfinished one, although the
    // matches above were played.
    EXPECT_EQ(server.Get(player, "user/daily_quests/reward", {{"daily_quest_id", premiumId}}).code, 645);
    EXPECT_EQ(server.Get(player, "user/daily_quests/reward", {{"daily_quest_id", "999999"}}).code, 404);

    // Another player's quest is not this player's.
    auto other = server.NewPlayer();
    // The quest exists, but for this player it is treated like an unknown id.
    EXPECT_EQ(server.Get(other, "user/daily_quests/reward", {{"daily_quest_id", freshId}}).code, 404);
    // A new day brings new quests.
    server.GetClock().Advance(24h);
    auto tomorrow = server.Get(player, "user/daily_quests").data["daily_quests"];
    // The new id shows that quests are drawn again for the date, and the reward flag starts from
    // false.
    EXPECT_NE(tomorrow[0]["id"], fresh["id"]);
    EXPECT_EQ(tomorrow[0]["is_reward_received"], false);
}

TEST_F(ProgressRoutes, PassStepsNeedPointsAndPremiumAndAreTakenOnce) {
    const auto& steps = World().battleSeasons.rewards;
    const auto freeStep = steps[0];
    const auto premiumStep = steps[1];
    // The steps are expected to alternate, free at even positions and premium at odd ones; the
    // positions used in this test and the next depend on it.
    ASSERT_FALSE(freeStep.is_premium);
    ASSERT_TRUE(premiumStep.is_premium);
    // Returns just the code, since the tests below are about the order of refusals. The season
    // defaults to the running one.
    const auto claim = [&](int id, const std::string& season = "1") {
        return server.Get(player, "user/battle_season/reward", {{"battle_season_id", season}, {"reward_id", std::to_string(id)}}).code;
    };
    EXPECT_EQ(claim(freeStep.id), 659);
    // Gives exactly the target, so the claim that follows shows that a step counts as reached at
    // equality.
    server.WithCall(player.id, [&](Call& call) { Progress::AddBattlePoints(call, player.id, freeStep.target_points); });
    // The refusal is 661, for the missing pass, and not the 659 that missing points gave above.
    EXPECT_EQ(claim(premiumStep.id), 661);
    EXPECT_EQ(claim(freeStep.id, "2"), 658);
    EXPECT_EQ(claim(9999), 404);
    EXPECT_EQ(claim(freeStep.id), 200);
    EXPECT_EQ(claim(freeStep.id), 660);
    server.WithCall(player.id, [&](Call& call) { Progress::ActivateBattlePass(call, player.id); });
    // No points were added since the refusal, so activating the pass is what opens the step. It
    // also means that this step's target is no higher than the free one's.
    EXPECT_EQ(claim(premiumStep.id), 200);
    auto pass = server.Get(player, "user/battle_season/current").data["battle_season"];
    EXPECT_EQ(pass["premium_available"], true);
    // The ids are listed in the order they were claimed, free step first.
    EXPECT_EQ(pass["received_reward_ids"], nlohmann::json::array({freeStep.id, premiumStep.id}));
    // Premium quests unlock with the pass.
    // The reply is kept: a loop over a member of a temporary would read it after its end.
    const auto quests = server.Get(player, "user/daily_quests");
    for (const auto& quest : quests.data["daily_quests"]) {
        EXPECT_EQ(quest["is_locked"], false);
    }

    // Bought levels move to the next targets.
    server.WithCall(player.id, [&](Call& call) { Progress::AddBattleSeasonLevels(call, player.id, 2); });
    // The player stood at the target of steps[0], the first level. With a free and a premium step
    // to each level, two levels more lead to steps[4], and the points become exactly that target.
    EXPECT_EQ(server.Get(player, "user/battle_season/current").data["battle_season"]["points"], steps[4].target_points);
}

TEST_F(ProgressRoutes, AnEndedPassIsClosedOnceAndOffersItsPremiumStepsOnce) {
    const auto& steps = World().battleSeasons.rewards;
    // Ten points past the fourth step: steps 0 and 2 are reached as free ones, 1 and 3 as premium
    // ones. The counts further down follow from these four.
    server.WithCall(player.id, [&](Call& call) { Progress::AddBattlePoints(call, player.id, steps[3].target_points + 10); });
    ASSERT_EQ(server.Get(player, "user/battle_season/reward", {{"battle_season_id", "1"}, {"reward_id", std::to_string(steps[0].id)}}).code, 200);

    server.GetClock().Advance(std::chrono::hours(720));  // the pass has ended, the next one runs
    auto next = server.Get(player, "user/battle_season/current");
    ASSERT_EQ(next.code, 200);
    EXPECT_EQ(next.data["battle_season"]["id"], 2);
    // Step 2 was reached and not taken, yet it can no longer be claimed by itself once the pass
    // has ended. Closing the pass pays it instead.
    EXPECT_EQ(server.Get(player, "user/battle_season/reward", {{"battle_season_id", "1"}, {"reward_id", std::to_string(steps[2].id)}}).code, 658);

    // Read before closing, so that the later comparison proves the items were credited and not
    // just listed in the reply.
    const auto gold = Accounts::Balance(server.GetStore(), player.id, 1);
    auto finish = server.Post(player, "user/battle_season/finish");
    ASSERT_EQ(finish.code, 200) << finish.message;
    const auto summary = finish.data["battle_season_finish"];
    EXPECT_EQ(summary["id"], 1);
    // Two free steps were reached, 0 and 2. Step 0 was claimed in time, so received_rewards_count
    // is 1 and the single received item comes from step 2.
    EXPECT_EQ(summary["rewards_count"], 2);           // the two free steps reached
    EXPECT_EQ(summary["received_rewards_count"], 1);  // one taken before the end
    ASSERT_EQ(summary["received_items"].size(), 1u);
    // The ten points beyond the fourth step do not count as over points.
    EXPECT_EQ(summary["over_points"], 0);
    EXPECT_GT(Accounts::Balance(server.GetStore(), player.id, 1), gold);
    // Once closed, the ended pass leaves nothing more to finish, so the request is refused as it
    // was before any pass had ended.
    EXPECT_EQ(server.Post(player, "user/battle_season/finish").code, 658);

    // The offer is asked for after the finish. It holds the premium steps the player had reached
    // without the pass, here 1 and 3.
    auto offer = server.Get(player, "user/battle_season/last_chance");
    ASSERT_EQ(offer.code, 200) << offer.message;
    const auto chance = offer.data["battle_season_last_chance"];
    EXPECT_EQ(chance["battle_season_id"], 1);
    EXPECT_EQ(chance["rewards"].size(), 2u);  // the two premium steps reached
    EXPECT_EQ(chance["product_id"], World().battleSeasons.last_chance.product_id);
    // Called on the module directly, so no product changes hands in the test. One item comes back
    // for each of the two steps, and the offer then answers 660 as taken.
    const auto granted =
        server.WithCall(player.id, [&](Call& call) { return Progress::GrantBattleSeasonLastChance(call, player.id); });
    EXPECT_EQ(granted.size(), 2u);
    EXPECT_EQ(server.Get(player, "user/battle_season/last_chance").code, 660);

    // Past the offer's hours it is gone for a player who did not take it.
    auto late = server.NewPlayer();
    // The clock is already 720 hours on, so these points go to the second pass, which is the one
    // that ends next.
    server.WithCall(late.id, [&](Call& call) { Progress::AddBattlePoints(call, late.id, 500); });
    server.GetClock().Advance(std::chrono::hours(820));
    // The pass is closed first so that the refusal below is about the offer's time, 645, and not
    // about a pass still waiting to be finished.
    server.Post(late, "user/battle_season/finish");
    EXPECT_EQ(server.Get(late, "user/battle_season/last_chance").code, 645);
}

TEST_F(ProgressRoutes, AnEndedRankSeasonRewardsItsRankOnce) {
    EndMatch(player, Win());
    auto standing = server.Get(player, "season/current").data["season"];
    EXPECT_EQ(standing["rank_points"], 25);
    EXPECT_EQ(standing["win_streak"], 1);
    // The match is also counted on the account itself, not just in the season's standing.
    EXPECT_EQ(Accounts::Get(server.GetStore(), player.id, "curr_season_matches"), 1);
    auto lost = Win();
    lost.won = false;
    lost.lost = true;
    // More than the player has: 25 - 40 would be -15, which the standing must hold at 0.
    lost.rankPointsDelta = -40;
    EndMatch(player, lost);
    standing = server.Get(player, "season/current").data["season"];
    EXPECT_EQ(standing["rank_points"], 0);  // never below 0
    EXPECT_EQ(standing["win_streak"], 0);

    // 700 hours are a little over 29 days, enough to end the first season and have the second one
    // running.
    server.GetClock().Advance(std::chrono::hours(700));
    auto reward = server.Get(player, "season/reward");
    ASSERT_EQ(reward.code, 200) << reward.message;
    // The season in the reply is the new one, while the items belong to the rank reached in the
    // old one. With 0 points that is the lowest rank, ranks[0].
    EXPECT_EQ(reward.data["season"]["id"], 2);
    EXPECT_EQ(reward.data["received_items"].size(), World().seasons.ranks[0].received_items.size());
    // The reward is gone after one claim, and the answer is the same 623 as when no season has
    // ended.
    EXPECT_EQ(server.Get(player, "season/reward").code, 623);
}

TEST_F(ProgressRoutes, WorldRatingOrdersByRankPoints) {
    auto second = server.NewPlayer();
    auto third = server.NewPlayer();
    // Three wins of 25 give the second player 75 points and one win gives the third 25. The first
    // player plays nothing and has 0, so the expected order differs from the order in which the
    // players were made.
    for (int i = 0; i < 3; ++i) EndMatch(second, Win());
    EndMatch(third, Win());
    // The first player has no match, so this look at the season is their one contact with it
    // before the ranking is read. All three are expected there.
    server.Get(player, "season/current");
    auto places = server.Get(player, "ranking/world_user_places");
    ASSERT_EQ(places.code, 200) << places.message;
    const auto& top = places.data["places"];
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0]["rank_points"], 75);
    EXPECT_EQ(top[0]["place"], 1);
    EXPECT_EQ(top[2]["place"], 3);
    const auto& beside = places.data["beside_places"];
    // The list around the player holds all three here, with the player at the end because nobody
    // has fewer points.
    ASSERT_EQ(beside.size(), 3u);
    EXPECT_EQ(beside[2]["rank_points"], 0);  // the player, last
    // The place in the season's standing must agree with the ranking: the second player leads.
    EXPECT_EQ(server.Get(second, "season/current").data["season"]["world_rating"], 1);
}

TEST_F(ProgressRoutes, BattleEventRegistrationAttacksStepsAndFinish) {
    auto event = server.Get(player, "user/battle_event/current").data["battle_event"];
    const int eventId = event["id"];
    const std::string id = std::to_string(eventId);
    // The settings want a few ended matches before registration.
    EXPECT_EQ(server.Post(player, "user/battle_event/registration", {{"battle_event_id", id}}).code, 684);
    // Set directly on the account in place of playing matches; the same registration that was
    // refused with 684 now succeeds.
    Accounts::Set(server.GetStore(), player.id, "total_won", 5);
    auto joined = server.Post(player, "user/battle_event/registration", {{"battle_event_id", id}});
    ASSERT_EQ(joined.code, 200) << joined.message;
    EXPECT_EQ(joined.data["team"], 1);
    // Three refusals are kept apart in this test: 684 for requirements not met, 682 for a player
    // already registered and 679 for an event id that is not there.
    EXPECT_EQ(server.Post(player, "user/battle_event/registration", {{"battle_event_id", id}}).code, 682);
    EXPECT_EQ(server.Post(player, "user/battle_event/registration", {{"battle_event_id", "99"}}).code, 679);
    auto rival = server.NewPlayer();
    Accounts::Set(server.GetStore(), rival.id, "total_won", 5);
    // The next player to register goes to the other team, which gives the standings and the finish
    // below two sides to compare.
    EXPECT_EQ(server.Post(rival, "user/battle_event/registration", {{"battle_event_id", id}}).data["team"], 2);

    // Looked up by the event's id, not the type's. The limits, prices and steps below are read
    // from it, so the test follows the loaded settings.
    const auto* type = World().EventType(eventId);
    const int botId = type->bot_settings[0].id;
    auto attack = [&](const ProgressServer::Player& who) {
        return server.WithCall(who.id, [&](Call& call) {
            try {
                // The refusal is caught inside the body, so it becomes a plain code and does not
                // pass through WithCall.
                Progress::UseBattleEventAttack(call, who.id, eventId, botId);
                return 200;
            } catch (const Refused& refused) {
                return refused.code;
            }
        });
    };
    // Uses up the day's free attacks to the last one, so the next is refused with 684.
    for (int i = 0; i < type->attack_free_per_day; ++i) EXPECT_EQ(attack(player), 200);
    EXPECT_EQ(attack(player), 684);
    for (int i = 0; i < type->attack_ads_per_day; ++i) {
        // An advertisement adds an attack without using it. With 3 free attacks and 2
        // advertisements, say, the free count goes 3 - 3 + 2 = 2 and the advertisement count 2 - 2
        // = 0.
        EXPECT_EQ(server.Post(player, "user/battle_event/attack_ads", {{"battle_event_id", id}}).code, 200);
    }
    EXPECT_EQ(server.Post(player, "user/battle_event/attack_ads", {{"battle_event_id", id}}).code, 685);
    auto state = server.Get(player, "user/battle_event/current").data["battle_event"];
    EXPECT_EQ(state["available_attack_free"], type->attack_ads_per_day);
    EXPECT_EQ(state["available_attack_ads"], 0);
    // The player cannot pay yet, which gives 301. Exactly one price is credited next, so a balance
    // of 0 after the purchase shows that the full price was taken once.
    EXPECT_EQ(server.Post(player, "user/battle_event/attack_buy", {{"battle_event_id", id}}).code, 301);
    Accounts::Credit(server.GetStore(), player.id, type->attack_price[0].id, type->attack_price[0].count);
    EXPECT_EQ(server.Post(player, "user/battle_event/attack_buy", {{"battle_event_id", id}}).code, 200);
    EXPECT_EQ(Accounts::Balance(server.GetStore(), player.id, type->attack_price[0].id), 0);
    EXPECT_EQ(server.Post(rival, "user/battle_event/attack_buy", {{"battle_event_id", "99"}}).code, 679);

    // Steps: refused before the points, taken once after.
    const auto step = type->rewards[0];
    // The reward ids travel as a JSON array in text, so a single id 7 is sent as [7].
    const std::string steps = "[" + std::to_string(step.id) + "]";
    EXPECT_EQ(server.Get(player, "user/battle_event/reward", {{"battle_event_id", id}, {"reward_ids", steps}}).code, 645);
    // Win uses match type 1 by default; here type 2 is combined with the event and bot ids so that
    // the match counts for the event.
    auto outcome = Win(2);
    outcome.battleEventId = eventId;
    outcome.botId = botId;
    int points = 0;
    // Adds up what each match reports until the first step is reached. With a target of 100 and 40
    // points a match it would stop after three at 120, so points may exceed the target. The same
    // total is compared with the server's standings and finish.
    while (points < step.target_points) {
        const auto items = EndMatch(player, outcome);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0]["type"], 15);
        points += items[0]["count"].get<int>();
    }
    auto taken = server.Get(player, "user/battle_event/reward", {{"battle_event_id", id}, {"reward_ids", steps}});
    ASSERT_EQ(taken.code, 200) << taken.message;
    EXPECT_EQ(server.Get(player, "user/battle_event/reward", {{"battle_event_id", id}, {"reward_ids", steps}}).code, 660);
    // An empty list is refused like an unknown id, and does not count as a claim of nothing.
    EXPECT_EQ(server.Get(player, "user/battle_event/reward", {{"battle_event_id", id}, {"reward_ids", "[]"}}).code, 404);
    EXPECT_EQ(server.Get(player, "user/battle_event/reward", {{"battle_event_id", id}, {"reward_ids", "[0]"}}).code, 404);

    // Live standings, without a signature.
    auto info = server.Send(player, "GET", "battle_event/info", {{"battle_event_id", id}}, false);
    ASSERT_EQ(info.code, 200) << info.message;
    // The first player is the only scorer of team 1, so the team's total must equal the sum
    // collected in the loop.
    EXPECT_EQ(info.data["battle_event_info"]["team_points"][0]["points"], points);
    EXPECT_EQ(info.data["battle_event_info"]["user_place"], 1);
    // Asked by the rival, who has registered but has no points: both members are listed, with the
    // scorer first.
    auto rating = server.Get(rival, "battle_event/world_user_places", {{"battle_event_id", id}});
    ASSERT_EQ(rating.code, 200);
    ASSERT_EQ(rating.data["places"].size(), 2u);
    EXPECT_EQ(rating.data["places"][0]["points"], points);
    EXPECT_EQ(rating.data["beside_places"].size(), 2u);

    // After the end the event is closed once, with the steps still reached and the team's win.
    EXPECT_EQ(server.Post(player, "user/battle_event/finish").code, 679);
    // The same finish request is refused with 679 while the event runs. After these 200 hours it
    // succeeds, and attacks get 680 because the event is over.
    server.GetClock().Advance(std::chrono::hours(200));
    EXPECT_EQ(server.Post(player, "user/battle_event/attack_ads", {{"battle_event_id", id}}).code, 680);
    auto finish = server.Post(player, "user/battle_event/finish");
    ASSERT_EQ(finish.code, 200) << finish.message;
    const auto summary = finish.data["battle_event_finish"];
    EXPECT_EQ(summary["id"], eventId);
    EXPECT_EQ(summary["team"], 1);
    EXPECT_EQ(summary["points"], points);
    // Winning is not enough for the team's reward: the list is empty when the type has none or
    // when the player's points are below the first target.
    EXPECT_EQ(summary["team_win_rewards"].empty(), type->team_win_rewards.empty() || points < type->team_win_rewards[0].target_points);
    EXPECT_EQ(server.Post(player, "user/battle_event/finish").code, 679);
    auto rivalFinish = server.Post(rival, "user/battle_event/finish");
    ASSERT_EQ(rivalFinish.code, 200);
    // The rival's team has lost, so its list is empty whatever the targets are.
    EXPECT_TRUE(rivalFinish.data["battle_event_finish"]["team_win_rewards"].empty());
}

TEST_F(ProgressRoutes, AchievementsRewardReachedLevelsInOrderOnce) {
    auto list = server.Get(player, "user/achievements").data["achievements"];
    // Holds the player's own achievement id for type 1, which is what a claim needs. The starting
    // 0 means not found and is asserted against below.
    int wins = 0;
    for (const auto& a : list) {
        if (a["type_id"] == 1) wins = a["id"];
    }
    ASSERT_NE(wins, 0);
    const std::string id = std::to_string(wins);
    // The achievement is there from the start but its first level is not reached, so the claim
    // gets 645 and not 404.
    EXPECT_EQ(server.Get(player, "user/achievements/reward", {{"achievement_id", id}}).code, 645);
    EndMatch(player, Win());
    auto first = server.Get(player, "user/achievements/reward", {{"achievement_id", id}});
    ASSERT_EQ(first.code, 200) << first.message;
    // One win reaches the first task of this achievement, so the reward must be that of level 0.
    const auto& tier = World().Achievement(1)->tasks[0].received_items;
    ASSERT_EQ(first.data["received_items"].size(), tier.size());
    EXPECT_EQ(first.data["received_items"][0]["count"], tier[0].count);
    // The answer is 645 and not 660, because a further claim asks for the next level, which one
    // win does not reach.
    EXPECT_EQ(server.Get(player, "user/achievements/reward", {{"achievement_id", id}}).code, 645);
    EXPECT_EQ(server.Get(player, "user/achievements/reward", {{"achievement_id", "424242"}}).code, 404);
    const auto achievements = server.Get(player, "user/achievements");
    for (const auto& a : achievements.data["achievements"]) {
        if (a["type_id"] == 1) {
            EXPECT_EQ(a["current_value"], 1);
            // Progress and claims are counted separately: claiming a level raises this count and
            // leaves the win total at 1.
            EXPECT_EQ(a["received_reward_count"], 1);
        }
        // Another achievement type moves with the same single match.
        if (a["type_id"] == 11) {
            EXPECT_EQ(a["current_value"], 1);
        }
    }
}

TEST_F(ProgressRoutes, DailyLoginOneDayAtATimeAndOnceMoreForAnAdvertisement) {
    auto calendar = server.Get(player, "user/daily_login/current").data["daily_login_types"][0];
    // Turns a position in the calendar into the reward id the server expects, so the test does not
    // depend on the ids in the tables.
    const auto day = [&](int index) { return std::to_string(calendar["rewards"][index]["id"].get<int>()); };
    // The flag is sent as the text True or False. With True, the claim asks for a day's reward a
    // second time in return for an advertisement.
    const auto claim = [&](const std::string& reward, const char* ads) {
        return server.Get(player, "user/daily_login/reward", {{"reward_id", reward}, {"is_ads", ads}}).code;
    };
    EXPECT_EQ(claim(day(1), "False"), 648);  // not the next day of the calendar
    EXPECT_EQ(claim(day(0), "True"), 648);   // not taken yet
    EXPECT_EQ(claim(day(0), "False"), 200);
    EXPECT_EQ(claim(day(1), "False"), 660);  // one a day
    EXPECT_EQ(claim(day(0), "True"), 200);
    EXPECT_EQ(claim(day(0), "True"), 660);
    // An id outside the calendar is refused just like a day out of turn.
    EXPECT_EQ(claim("9999", "False"), 648);
    server.GetClock().Advance(24h);
    // The same request got 660 a day earlier; the new date is what lets the calendar go on to its
    // second day.
    EXPECT_EQ(claim(day(1), "False"), 200);
}

}  // namespace
