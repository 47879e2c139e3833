/*
 * Checks the pure match rules without a server: how one round is judged, what a forfeit yields and
 * how the bot picks its totals. Two `Side` values, both sides' `Totals`, the round number and the
 * previous verdict go into `JudgeRound`; the verdict that comes back carries the hit points into
 * the next round. Expected values sit in a table, and each row is judged a second time with the
 * sides swapped. The bot tests call `BotRound` with fixed seeds, so their outcome is the same on
 * every run.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "server/match/Bot.h"
#include "server/match/Judge.h"
#include "server/shop/ShipRules.h"

namespace {

using namespace Ornavel::Server::Match;
using Ornavel::Network::Response::MatchRoundResult;

// Both helpers give neutral modifiers of 1.0, so board totals reach the verdict unscaled; they
// differ in the last flag alone, which decides whether the other side's buffs weaken this one.
Side Player(int maxHp = 100) { return Side{maxHp, 1.0f, 1.0f, 0.2f, false}; }
Side Bot(int maxHp = 100) { return Side{maxHp, 1.0f, 1.0f, 0.2f, true}; }

struct RoundCase {
    std::string name;
    Side a, b;
    Totals ta, tb;
    // A round whose number equals `roundMax` ends the match even with both sides afloat.
    int number, roundMax;
    // Empty for a first round, where hit points start from the side's maximum; otherwise they
    // start from `hp_left` in here.
    std::optional<MatchRoundResult> previous;
    // Side `a` is expected in the verdict's `user` seat and `b` in `opponent`. A status of 0 means
    // undecided, 1 won, 2 lost and 3 a draw.
    int aAttack, aDefense, aHpLeft, aHpAdd, aStatus;
    int bAttack, bDefense, bHpLeft, bHpAdd, bStatus;
    // 2 while the match goes on, 3 once it has ended.
    int matchStatus;
};

// Builds a still running verdict to continue from. Only the user's buffs can be set, so a row
// tests their effect on the opponent's next totals.
MatchRoundResult After(int aLeft, int bLeft, bool aParrot = false, bool aOctopus = false) {
    MatchRoundResult r;
    r.user.hp = 100;
    r.user.hp_left = aLeft;
    r.user.buff_parrot = aParrot;
    r.user.buff_octopus = aOctopus;
    r.opponent.hp = 100;
    r.opponent.hp_left = bLeft;
    r.match_status = 2;
    return r;
}

TEST(MatchJudge, RoundsAsTheTableSays) {
    // Damage is the attack minus the other side's defence, not below zero: in the first row 60 -
    // 10 takes the bot from 100 to 50, while 17 against 30 does nothing. When both sink, defence
    // breaks the tie, so 0 + 10 beats 0 + 5. The buffs turn the bot's 17 and 10 into 15 and 8, and
    // those reduced totals are what the verdict reports. A heart adds 20 of 100, but from 90 just
    // 10.
    const std::vector<RoundCase> cases = {
        {"first round, both afloat", Player(), Bot(), {60, 30}, {17, 10}, 1, 3, std::nullopt,
         60, 30, 100, 0, 0, 17, 10, 50, 0, 0, 2},
        {"second round sinks the bot", Player(), Bot(), {60, 30}, {17, 10}, 2, 3, After(100, 50),
         60, 30, 100, 0, 1, 17, 10, 0, 0, 2, 3},
        {"both sunk, healed hp plus defence decides", Player(), Player(), {200, 10}, {150, 5}, 2, 3,
         After(20, 20), 200, 10, 0, 0, 1, 150, 5, 0, 0, 2, 3},
        {"both sunk, equal sums draw", Player(), Player(), {200, 10}, {200, 10}, 2, 3, After(20, 20),
         200, 10, 0, 0, 3, 200, 10, 0, 0, 3, 3},
        {"last round afloat, equal hp draws", Player(), Player(), {10, 10}, {10, 10}, 3, 3, After(40, 40),
         10, 10, 40, 0, 3, 10, 10, 40, 0, 3, 3},
        {"last round afloat, more hp wins", Player(), Player(), {30, 0}, {10, 10}, 3, 3, After(40, 40),
         30, 0, 30, 0, 1, 10, 10, 20, 0, 2, 3},
        {"parrot and octopus of the player weaken the bot next round", Player(), Bot(), {0, 0}, {17, 10}, 2, 3,
         After(100, 100, true, true), 0, 0, 85, 0, 0, 15, 8, 100, 0, 0, 2},
        {"the player's buffs never weaken a player", Player(), Player(), {0, 0}, {17, 10}, 2, 3,
         After(100, 100, true, true), 0, 0, 83, 0, 0, 17, 10, 100, 0, 0, 2},
        {"heart heals a fifth", Player(), Player(), {0, 0, true}, {0, 0}, 2, 3, After(70, 100),
         0, 0, 90, 20, 0, 0, 0, 100, 0, 0, 2},
        {"heart is capped at the maximum", Player(), Player(), {0, 0, true}, {0, 0}, 2, 3, After(90, 100),
         0, 0, 100, 10, 0, 0, 0, 100, 0, 0, 2},
        {"a one-round match ends after its round", Player(), Bot(), {10, 10}, {5, 5}, 1, 1, std::nullopt,
         10, 10, 100, 0, 1, 5, 5, 95, 0, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MatchRoundResult r = JudgeRound(c.a, c.b, c.ta, c.tb, c.number, c.roundMax, c.previous);
        EXPECT_EQ(r.user.attack, c.aAttack);
        EXPECT_EQ(r.user.defense, c.aDefense);
        EXPECT_EQ(r.user.hp_left, c.aHpLeft);
        EXPECT_EQ(r.user.hp_add, c.aHpAdd);
        EXPECT_EQ(r.user.status, c.aStatus);
        EXPECT_EQ(r.opponent.attack, c.bAttack);
        EXPECT_EQ(r.opponent.defense, c.bDefense);
        EXPECT_EQ(r.opponent.hp_left, c.bHpLeft);
        EXPECT_EQ(r.opponent.hp_add, c.bHpAdd);
        EXPECT_EQ(r.opponent.status, c.bStatus);
        EXPECT_EQ(r.match_status, c.matchStatus);
        // The verdict seen from the other side is the same verdict.
        const MatchRoundResult m = JudgeRound(c.b, c.a, c.tb, c.ta, c.number, c.roundMax,
                                              c.previous ? std::optional(Mirror(*c.previous)) : std::nullopt);
        // The previous verdict has to be mirrored along with the sides, or each would start from
        // the other's hit points. Comparing whole verdicts also covers fields the table leaves
        // out.
        EXPECT_EQ(m, Mirror(r));
    }
}

TEST(MatchJudge, ShipModifiersScaleTheBoardAndReportTheirShare) {
    Side strong{1120, Ornavel::Server::Shop::ShipStat(1.0f, 10), Ornavel::Server::Shop::ShipStat(2.0f, 10), 0.2f, false};
    // The reported ship share is the scaled total minus the board total: 56 - 50 = 6 for attack
    // and 22 - 10 = 12 for defence. The opponent has no defence, so the scaled 56 is what leaves
    // it 44 of 100.
    const MatchRoundResult r = JudgeRound(strong, Player(), {50, 10}, {0, 0}, 1, 3, std::nullopt);
    EXPECT_EQ(r.user.attack, 56);
    EXPECT_EQ(r.user.ship_attack, 6);
    EXPECT_EQ(r.user.defense, 22);
    EXPECT_EQ(r.user.ship_defense, 12);
    EXPECT_EQ(r.user.hp, 1120);
    EXPECT_EQ(r.opponent.hp_left, 44);
}

TEST(MatchJudge, ForfeitGivesTheMatchToTheSideThatStayed) {
    // The flag says whether the user is the side that stayed. Status 4 sets a forfeit apart from a
    // match played to its end, which has 3.
    const MatchRoundResult r = Forfeit(After(60, 30), true, 60, 30);
    EXPECT_EQ(r.match_status, 4);
    EXPECT_EQ(r.user.status, 1);
    EXPECT_EQ(r.opponent.status, 2);
    EXPECT_EQ(r.user.hp_left, 60);
    EXPECT_EQ(Forfeit(After(60, 30), false, 60, 30).user.status, 2);
}

TEST(MatchBot, RoundsAreFixedByTheSeedAndStayInRange) {
    const BotStrength s{40, 60, 20, 30, 0.5f};
    for (int round = 1; round <= 3; ++round) {
        const Totals t = BotRound(s, 1234, round, 100, 100, true, round == 3);
        // Lower bounds are inclusive and upper bounds exclusive, so attack runs from 40 to 59. The
        // same seed and round must give the same total again.
        EXPECT_EQ(t.attack, BotRound(s, 1234, round, 100, 100, true, round == 3).attack);
        EXPECT_GE(t.attack, 40);
        EXPECT_LT(t.attack, 60);
        EXPECT_GE(t.defense, 20);
        EXPECT_LT(t.defense, 30);
        EXPECT_FALSE(t.heart) << "no heart at full hit points";
    }
    // Different matches play differently.
    int differing = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed)
        differing += BotRound(s, seed, 1, 100, 100, true, false).attack != BotRound(s, seed + 100, 1, 100, 100, true, false).attack;
    // With 20 possible attack values two seeds may well agree, so a majority of differing pairs is
    // enough.
    EXPECT_GT(differing, 10);
}

TEST(MatchBot, BuffsFollowTheRoundsOffer) {
    // Ranges one wide pin both totals to 10, and a chance of 1.0 leaves the offer and the hit
    // points as the things that decide the buffs.
    const BotStrength always{10, 11, 10, 11, 1.0f};
    const Totals hurt = BotRound(always, 7, 2, 50, 100, true, false);
    EXPECT_TRUE(hurt.heart);
    EXPECT_TRUE(hurt.parrot);
    EXPECT_TRUE(hurt.octopus);
    // Parrot and octopus act on the following round, so the last round has none, while a heart
    // still helps at once.
    const Totals last = BotRound(always, 7, 3, 50, 100, true, true);
    EXPECT_TRUE(last.heart);
    EXPECT_FALSE(last.parrot);
    EXPECT_FALSE(last.octopus);
    // With the offer flag off, even a certain chance yields no buff.
    const Totals event = BotRound(always, 7, 2, 50, 100, false, false);
    EXPECT_FALSE(event.heart || event.parrot || event.octopus);
    const Totals never = BotRound({10, 11, 10, 11, 0.0f}, 7, 2, 50, 100, true, false);
    EXPECT_FALSE(never.heart || never.parrot || never.octopus);
}

}  // namespace
