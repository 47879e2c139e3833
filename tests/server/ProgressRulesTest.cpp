// The progress rules on their own: schedules, pass levels and summaries, event steps and teams,
// what a match counts for quests and achievements, and the world check.
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "server/core/Modules.h"
#include "server/core/World.h"
#include "server/progress/ProgressWorld.h"
#include "server/progress/Rules.h"

namespace {

using namespace std::chrono_literals;
using namespace Ornavel::Server::Progress;
using Ornavel::Server::World;

// A fixed instant, 28 December 2026 at 10:00 with no time zone, so the hour offsets in the tests
// below mean the same on every run. The 696 hours used next are 29 days, which carries a period
// over the end of the year to 26 January.
const TimePoint kAnchor = TimePoint(std::chrono::sys_days(std::chrono::year(2026) / 12 / 28)) + 10h;

// Compares the whole step, so the value and the raise-or-add flag have to match as well as the
// kind.
bool Has(const std::vector<ProgressStep>& steps, ProgressStep step) {
    return std::find(steps.begin(), steps.end(), step) != steps.end();
}
// Looks at the kind alone. Absence is tested with this one, because a false from Has could also
// mean that the kind is there with another value.
bool HasKind(const std::vector<ProgressStep>& steps, int kind) {
    return std::any_of(steps.begin(), steps.end(), [kind](const ProgressStep& s) { return s.kind == kind; });
}

TEST(ProgressTimeline, RepeatingPeriodsFollowEachOtherWithTheNextId) {
    // The first period has id 1, starts 24 hours before the anchor and ends 696 hours after it, so
    // each period lasts 720 hours.
    const Timeline timeline(Schedule{1, -24, 696, true}, kAnchor);
    struct Case {
        std::chrono::hours at;
        int id;
    };
    // Both edges of a period are tried: the start belongs to it and the end does not. Hour 695 is
    // still period 1, hour 696 opens period 2, and 696 + 720 = 1416 opens period 3.
    for (const auto& c : {Case{-24h, 1}, Case{0h, 1}, Case{695h, 1}, Case{696h, 2}, Case{696h + 720h, 3}}) {
        const auto period = timeline.At(kAnchor + c.at);
        ASSERT_TRUE(period.has_value()) << c.at.count();
        EXPECT_EQ(period->id, c.id) << c.at.count();
        EXPECT_TRUE(period->Contains(kAnchor + c.at));
    }
    EXPECT_FALSE(timeline.At(kAnchor - 25h).has_value());
    EXPECT_FALSE(timeline.ById(2147483647).has_value());  // no period could have run so long
    // Period 1 is still running at the anchor, and nothing came before it.
    EXPECT_TRUE(timeline.Ended(kAnchor, 5).empty());
    // At hour 1416 period 2 has just ended and period 3 begins. The end instant counts as ended,
    // the newest period comes first, and a limit of 5 does not pad the list.
    const auto ended = timeline.Ended(kAnchor + 696h + 720h, 5);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[0].id, 2);
    EXPECT_EQ(ended[1].id, 1);
}

TEST(ProgressTimeline, OnePeriodOnlyWithoutRepeat) {
    const Timeline timeline(Schedule{5, 0, 10, false}, kAnchor);
    EXPECT_EQ(timeline.At(kAnchor + 1h)->id, 5);
    // The end is excluded here too, and with no repeat there is no period 6 to take over.
    EXPECT_FALSE(timeline.At(kAnchor + 10h).has_value());
    EXPECT_FALSE(timeline.ById(6).has_value());
    ASSERT_EQ(timeline.Ended(kAnchor + 11h, 3).size(), 1u);
}

// Two steps share the target 100, one free and one premium, so these four steps make only three
// levels: 100, 250 and 400.
std::vector<Response::BattleSeasonReward> FourSteps() {
    // 100 free, 100 premium, 250 free, 400 premium.
    return {{1, false, 100, {{1, 1, 10}}}, {2, true, 100, {{1, 71, 5}}}, {3, false, 250, {{1, 1, 20}}},
            {4, true, 400, {{1, 71, 9}}}};
}

TEST(ProgressPass, BoughtLevelsMoveToTheNextTargets) {
    struct Case {
        int points, count, expected;
    };
    // A bought level moves to the next target strictly above the points. From 150 two levels pass
    // 250 and land on 400; from 0 one level lands on 100 once, though two steps sit there; from
    // exactly 100 it goes on to 250. Past the last target the points stay at 400, however many
    // levels are bought.
    for (const auto& c : {Case{150, 1, 250}, Case{150, 2, 400}, Case{0, 1, 100}, Case{100, 1, 250}, Case{400, 1, 400},
                          Case{0, 9, 400}}) {
        EXPECT_EQ(PointsAfterLevels(FourSteps(), c.points, c.count), c.expected) << c.points << " + " << c.count;
    }
}

TEST(ProgressPass, SummaryCountsTheStepsThePassAllowed) {
    // 300 points reach steps 1, 2 and 3, but without the pass only the free steps 1 and 3 count.
    // Step 1 is in the claimed list, which leaves 3, and no points are over while the last target
    // of 400 is not reached.
    const auto free = SummarisePass(FourSteps(), 300, false, {1});
    EXPECT_EQ(free.rewardsCount, 2);
    EXPECT_EQ(free.unclaimed, std::vector<int>{3});
    EXPECT_EQ(free.overPoints, 0);

    // With the pass all four steps count, and points beyond the last target are left over: 435 -
    // 400 = 35.
    const auto premium = SummarisePass(FourSteps(), 435, true, {});
    EXPECT_EQ(premium.rewardsCount, 4);
    EXPECT_EQ(premium.unclaimed, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(premium.overPoints, 35);

    // The last chance holds the premium steps reached without the pass; nothing for a premium pass.
    const auto last = LastChanceSteps(FourSteps(), 300, false, {1});
    // At 300 points step 2 is the one premium step reached; step 4 needs 400.
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].id, 2);
    EXPECT_TRUE(LastChanceSteps(FourSteps(), 500, true, {}).empty());
}

TEST(ProgressEvents, ExtraStepsContinueAfterTheLastOwnStep) {
    Response::BattleEventType type;
    // Own steps end at id 3 with 300 points; later ids are worked out from there in strides of 50.
    type.rewards = {{1, 100, {{1, 1, 1}}}, {2, 200, {{1, 1, 2}}}, {3, 300, {{1, 1, 3}}}};
    type.extra_rewards = {{1, 71, 7}};
    type.extra_point_step = 50;
    struct Case {
        int id, target;
    };
    // Id 2 is an own step. Id 4 is the first extra one at 300 + 50 = 350, id 6 the third at 300 +
    // 150 = 450, and id 9 the sixth at 300 + 300 = 600.
    for (const auto& c : {Case{2, 200}, Case{4, 350}, Case{6, 450}, Case{9, 600}}) {
        const auto step = EventStep(type, c.id);
        ASSERT_TRUE(step.has_value()) << c.id;
        EXPECT_EQ(step->target_points, c.target) << c.id;
    }
    // Extra steps all draw on the one extra reward list, and ids start at 1, so 0 finds nothing.
    EXPECT_EQ(EventStep(type, 5)->received_items, type.extra_rewards);
    EXPECT_FALSE(EventStep(type, 0).has_value());
    EXPECT_FALSE(EventStep(type, 2000000000).has_value());  // a target past the int range
}

TEST(ProgressEvents, NewMembersJoinTheSmallerThenWeakerTeam) {
    struct Case {
        std::vector<int> members, points;
        int team;
    };
    // Teams are numbered from 1. Member counts are compared first, points only between equally
    // small teams, and a full tie goes to the lowest number. In the last case team 3 has one
    // member against three, so its 99 points do not matter.
    for (const auto& c : {Case{{0, 0}, {0, 0}, 1}, Case{{2, 3}, {0, 0}, 1}, Case{{3, 2}, {0, 0}, 2},
                          Case{{3, 3}, {10, 5}, 2}, Case{{3, 3, 1}, {0, 0, 99}, 3}}) {
        EXPECT_EQ(PickTeam(c.members, c.points), c.team);
    }
}

// Builds a won match whose figures grow by round: round 1 has attack and damage 20, round 2 has
// 40. A best value, a single round's value and a total can thus be told apart.
MatchOutcome PvpWin(int rounds) {
    MatchOutcome outcome;
    outcome.userId = 1;
    outcome.matchType = 1;
    outcome.won = true;
    outcome.roundsPlayed = rounds;
    for (int i = 1; i <= rounds; ++i) {
        RoundFigures round;
        round.roundNumber = i;
        round.attack = 20 * i;
        round.defense = 5;
        // Only the first and the last slot are filled, with different counts, so a step taken from
        // the wrong slot shows.
        round.chips = {5, 0, 0, 0, 0, 0, 0, 3};
        round.damageDealt = 20 * i;
        outcome.rounds.push_back(round);
    }
    return outcome;
}

TEST(ProgressMatch, QuestStepsOfAMatch) {
    // Over two rounds the damage step of 40 is round 2's own figure; the sum of both would be 60.
    // The wheel step is likewise 5 for a round, not 10 for the match.
    const auto won = QuestSteps(PvpWin(2));
    EXPECT_TRUE(Has(won, {16, 1, false}));
    EXPECT_TRUE(Has(won, {11, 1, false}));
    EXPECT_TRUE(Has(won, {22, 1, false}));
    EXPECT_FALSE(HasKind(won, 21));
    EXPECT_TRUE(Has(won, {4, 5, false}));   // wheel chips
    EXPECT_TRUE(Has(won, {26, 40, true}));  // best attack of a round
    EXPECT_TRUE(Has(won, {2, 40, false}));  // damage
    EXPECT_FALSE(HasKind(won, 19));         // parrot chips are not the parrot buff

    auto lost = PvpWin(4);
    // PvpWin sets the win, so it has to be taken back as well as the loss set. Kind 16 then stays,
    // while kind 11 goes with the win.
    lost.won = false;
    lost.lost = true;
    const auto steps = QuestSteps(lost);
    EXPECT_TRUE(Has(steps, {16, 1, false}));
    EXPECT_FALSE(HasKind(steps, 11));
    EXPECT_TRUE(HasKind(steps, 3));  // per-round kinds still count

    auto training = PvpWin(1);
    // Match type 0 yields no step at all, neither for quests nor for achievements, even though the
    // match was won.
    training.matchType = 0;
    EXPECT_TRUE(QuestSteps(training).empty());
    EXPECT_TRUE(AchievementSteps(training, 0).empty());
}

TEST(ProgressMatch, AchievementStepsOfAMatch) {
    // Kind 8 is a raise to 3, one more than the 2 passed in, while kind 1 adds one.
    const auto pvp = AchievementSteps(PvpWin(1), 2);
    EXPECT_TRUE(Has(pvp, {8, 3, true}));
    EXPECT_TRUE(Has(pvp, {1, 1, false}));
    EXPECT_FALSE(HasKind(pvp, 13));  // no boost used

    auto event = PvpWin(1);
    // A match of type 2 still adds to kind 1, but leaves kind 8 out although it was won with the
    // same 2 passed in.
    event.matchType = 2;
    const auto steps = AchievementSteps(event, 2);
    EXPECT_TRUE(Has(steps, {1, 1, false}));
    EXPECT_FALSE(HasKind(steps, 8));
}

TEST(ProgressMatch, QuestValuesAddOrRaiseAndStopAtTheTask) {
    struct Case {
        int current, task;
        ProgressStep step;
        int expected;
    };
    // An adding step sums and stops at the task: 8 + 5 gives 10, not 13. A raising step keeps the
    // larger value, so 3 leaves 5 alone, 7 replaces it and 70 stops at 10. In the last case the
    // plain sum of 4000000000 does not fit an int, so the limit must apply before the result is
    // narrowed.
    for (const auto& c : {Case{0, 10, {1, 4, false}, 4}, Case{8, 10, {1, 5, false}, 10}, Case{10, 10, {1, 1, false}, 10},
                          Case{5, 10, {1, 3, true}, 5}, Case{5, 10, {1, 7, true}, 7}, Case{5, 10, {1, 70, true}, 10},
                          Case{2000000000, 2100000000, {1, 2000000000, false}, 2100000000}}) {
        EXPECT_EQ(QuestValueAfter(c.current, c.task, c.step), c.expected) << c.current << " " << c.step.value;
    }
}

TEST(ProgressRewards, HolidayFactorIsMadeWholeFirst) {
    const std::vector<Response::ReceivedItem> items{{1, 1, 10}, {1, 71, 3}};
    struct Case {
        float factor;
        int first, second;
    };
    // The factor loses its fraction before it multiplies, and never falls below 1. With 2.5 a
    // count of 3 becomes 3 * 2 = 6, not 7; with 0.5 it stays 3.
    for (const auto& c : {Case{1.0F, 10, 3}, Case{1.5F, 10, 3}, Case{2.0F, 20, 6}, Case{2.5F, 20, 6}, Case{0.5F, 10, 3}}) {
        const auto out = MultiplyRewards(items, c.factor);
        EXPECT_EQ(out[0].count, c.first) << c.factor;
        EXPECT_EQ(out[1].count, c.second) << c.factor;
    }
}

TEST(ProgressRewards, AChangedQuestIsAnotherOneOfItsGroup) {
    // The last argument is the index to leave out. Many days are tried, because a pick that
    // ignored it could still differ from the first on a single day.
    for (int day = 0; day < 50; ++day) {
        const auto first = PickQuest(7, day, 2, 4, std::nullopt);
        EXPECT_LT(first, 4u);
        EXPECT_NE(PickQuest(7, day, 2, 4, first), first);
    }
    EXPECT_EQ(PickQuest(7, 3, 2, 1, 0u), 0u);  // a pool of one has no other
}

// The source tree's world, with one thing broken at a time.
class ProgressWorldCheck : public ::testing::Test {
protected:
    // Returns a copy that outlives the local world, so a test may break it freely and the next
    // call starts from the files again.
    ProgressWorld Loaded() {
        World world(Ornavel::Server::DefaultWorldFolder(), kAnchor);
        Ornavel::Server::LoadProgressWorld(world);
        return world.Get<ProgressWorld>();
    }
};

TEST_F(ProgressWorldCheck, TheShippedWorldIsConsistent) {
    // The cases below rest on this: a problem already in the shipped data could be reported in
    // place of the one they plant.
    EXPECT_EQ(Loaded().Check(), std::nullopt);
}

TEST_F(ProgressWorldCheck, NamesAGoodTheCatalogueDoesNotHave) {
    World world(Ornavel::Server::DefaultWorldFolder(), kAnchor);
    Ornavel::Server::LoadShopWorld(world);
    Ornavel::Server::LoadProgressWorld(world);
    const auto& shipped = world.Get<ProgressWorld>();
    // Given the world, the check also looks up the goods, ships and products that the progress
    // files refer to, so the shop data is loaded as well.
    EXPECT_EQ(shipped.Check(world), std::nullopt);
    struct Case {
        const char* what;
        std::function<void(ProgressWorld&)> breakIt;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"a quest reward of unknown stuff",
         [](ProgressWorld& w) { w.dailyQuests.groups[1].quests[0].received_items[0].type_id = 999; },
         "daily_quests.json groups[1] quests[0] received_items[0]: stuff 999 does not exist"},
        {"a pass step of an unknown chest",
         [](ProgressWorld& w) { w.battleSeasons.rewards[0].received_items = {{2, 999, 1}}; },
         "battle_seasons.json rewards[0] received_items[0]: chest 999 does not exist"},
        {"a bot on an unknown ship", [](ProgressWorld& w) { w.battleEvents.types[0].bot_settings[2].ship_type_id = 999; },
         "battle_events.json types[0] bot_settings[2]: ship 999 does not exist"},
        {"a bot in another ship's skin", [](ProgressWorld& w) { w.battleEvents.types[0].bot_settings[0].skin_type_id = 21; },
         "bot_settings[0]: skin 21 does not fit ship 1"},
        {"an unknown last-chance product", [](ProgressWorld& w) { w.battleSeasons.last_chance.product_id = 999; },
         "last_chance: product 999 does not exist"},
    };
    for (const auto& c : cases) {
        // Each case breaks its own copy, so faults do not add up, and the catalogue in the world
        // stays whole.
        auto broken = shipped;
        c.breakIt(broken);
        const auto problem = broken.Check(world);
        ASSERT_TRUE(problem.has_value()) << c.what;
        EXPECT_NE(problem->find(c.expected), std::string::npos) << c.what << ": " << *problem;
    }
}

TEST_F(ProgressWorldCheck, NamesTheFirstInconsistency) {
    struct Case {
        const char* what;
        std::function<void(ProgressWorld&)> breakIt;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"rank bands with a gap", [](ProgressWorld& w) { w.seasons.ranks[2].min_rank_points += 1; },
         "seasons.json ranks[2]: min_rank_points"},
        {"pass steps out of order", [](ProgressWorld& w) { w.battleSeasons.rewards[3].target_points = 1; },
         "battle_seasons.json rewards[3]: target_points 1 out of order"},
        {"two free steps at one target",
         [](ProgressWorld& w) { w.battleSeasons.rewards[1].is_premium = false; }, "a second free step"},
        {"event bot twice", [](ProgressWorld& w) {
             // The second bot takes the first one's id, and the later of the two is the one
             // reported.
             auto& bots = w.battleEvents.types[0].bot_settings;
             bots[1].id = bots[0].id;
         }, "battle_events.json types[0] bot_settings[1]: bot id"},
        {"event steps out of order", [](ProgressWorld& w) { w.battleEvents.types[1].rewards[2].target_points = 5; },
         "battle_events.json types[1] rewards[2]: target_points 5 out of order"},
        {"no price for an attack", [](ProgressWorld& w) { w.battleEvents.types[0].attack_price.clear(); },
         "attack_price missing"},
        {"daily wins out of order", [](ProgressWorld& w) { w.dailyWins.steps[2].target_wons = 2; },
         "daily_wins.json steps[2]: target_wons 2 out of order"},
        {"achievement tiers out of order", [](ProgressWorld& w) { w.achievements.types[0].tasks[1].task_value = 1; },
         "achievements.json types[0] tasks[1]: task_value 1 out of order"},
        {"a quest group with one quest", [](ProgressWorld& w) { w.dailyQuests.groups[0].quests.resize(1); },
         "daily_quests.json groups[0]: a group needs at least two quests"},
        {"an unknown reward kind", [](ProgressWorld& w) { w.dailyWins.steps[0].received_items[0].type = 42; },
         "unknown item type 42"},
        {"a schedule ending before it starts", [](ProgressWorld& w) { w.holidayEvents.schedule.ends_in_hours = -48; },
         "holiday_events.json schedule"},
    };
    for (const auto& c : cases) {
        // Loaded afresh for each case, so the planted fault is the only one the check can meet.
        auto world = Loaded();
        c.breakIt(world);
        const auto problem = world.Check();
        ASSERT_TRUE(problem.has_value()) << c.what;
        // A search and not an equality, since some expected texts are only a fragment of the
        // message.
        EXPECT_NE(problem->find(c.expected), std::string::npos) << c.what << ": " << *problem;
    }
}

}  // namespace
