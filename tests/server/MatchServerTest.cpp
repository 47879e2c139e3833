/*
 * Plays whole matches through the server's routes, in process and signed as a client would sign
 * them. A match runs from `match/new` through polls of `match/opponent` to pairs of `match/round`
 * and `match/round/result`, until the verdict's status is no longer 2. The fixture keeps one data
 * folder and one clock for the length of a test, so waits take no real time and a second `Start`
 * acts as a server restart. Refusals are told apart by the envelope's code, for example 614 while
 * no opponent is seated. The last test starts a full server and fetches a captcha picture over
 * HTTP.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <httplib.h>

#include "server/core/Clock.h"
#include "server/core/GameServer.h"
#include "server/core/Modules.h"
#include "server/core/Router.h"
#include "server/core/Store.h"
#include "server/core/World.h"
#include "server/match/Captcha.h"
#include "server/match/MatchWorld.h"
#include "server/match/Matches.h"
#include "server/MatchPlayer.h"
#include "support/TempFolder.h"

namespace ServerTest {
namespace {

using namespace std::chrono_literals;
using Ornavel::Server::Clock;
using Ornavel::Server::Router;
using Ornavel::Server::Store;
using Ornavel::Server::World;
using Ornavel::Server::Match::MatchWorld;

// Router and players must share this value, since it goes into every request signature.
constexpr const char* kFirstSalt = "match-test-first-salt";

// The 28 fields of a round with these totals.
Fields RoundForm(int matchId, int round, int attack, int defense, bool heart = false) {
    // Starts from every name in `RoundFields`, in that order. The order matters because the
    // signature is computed over names and values in the sequence of the form.
    Fields f;
    for (const auto& name : Ornavel::Server::Match::RoundFields()) f.emplace_back(name, "0");
    // Replaces the value of a name already in the form; a name that is not there is passed over
    // without a sign.
    auto set = [&](const std::string& name, int value) {
        for (auto& [n, v] : f)
            if (n == name) v = std::to_string(value);
    };
    set("match_id", matchId);
    set("round_number", round);
    set("attack", attack);
    set("defense", defense);
    set("buff_heart", heart ? 1 : 0);
    set("chip_cannon", attack / 3);
    return f;
}

// A server over a fresh data folder and the source tree's world, on a clock the test moves.
class MatchServer : public ::testing::Test {
protected:
    void SetUp() override { Start(); }

    // Builds the server anew over the same folder and clock. Players made earlier still point at
    // the old router and have to `Reconnect` before their next request.
    void Start(const std::function<void(MatchWorld&)>& adjust = {}) {
        // The router was built on the store and the world, so it goes first. The store goes before
        // its file is opened again further down.
        router_.reset();
        store_.reset();
        world_ = std::make_unique<World>(Ornavel::Server::DefaultWorldFolder(), clock_.Now());
        Ornavel::Server::LoadAccountWorld(*world_);
        Ornavel::Server::LoadShopWorld(*world_);
        Ornavel::Server::LoadMatchWorld(*world_);
        Ornavel::Server::LoadProgressWorld(*world_);
        // Settings are changed before the check, the store and the router, so the adjusted world
        // is checked like the original and the routes start out with it.
        if (adjust) {
            MatchWorld changed = world_->Get<MatchWorld>();
            adjust(changed);
            world_->Put(changed);
        }
        ASSERT_EQ(world_->Check(), std::nullopt);
        store_ = std::make_unique<Store>(folder_.Path() / "server.sqlite3");
        Router::Options options;
        options.firstSalt = kFirstSalt;
        options.log = false;
        router_ = std::make_unique<Router>(*store_, *world_, clock_, options);
        Ornavel::Server::RegisterAccountRoutes(*router_, *store_);
        Ornavel::Server::RegisterShopRoutes(*router_, *store_);
        Ornavel::Server::RegisterMatchRoutes(*router_, *store_);
        Ornavel::Server::RegisterProgressRoutes(*router_, *store_);
    }

    std::unique_ptr<MatchPlayer> NewPlayer() {
        auto player = std::make_unique<MatchPlayer>(*router_, kFirstSalt);
        player->Join();
        return player;
    }

    // `Expect` throws on a refusal, which ends the test on the spot; a gtest `ASSERT` cannot be
    // used in a function that returns a value.
    static int NewPvp(MatchPlayer& p) {
        auto reply = p.Get("match/new", {{"type", "1"}});
        MatchPlayer::Expect(reply, 200);
        return reply["data"]["match_id"].get<int>();
    }

    static Fields Round(int matchId, int round, int attack, int defense, bool heart = false) {
        return RoundForm(matchId, round, attack, defense, heart);
    }

    // Hands back the whole envelope, so a test can look at a refusal code as well as at the
    // verdict.
    static nlohmann::json Result(MatchPlayer& p, int matchId, int round) {
        return p.Get("match/round/result", {{"match_id", std::to_string(matchId)}, {"round_number", std::to_string(round)}});
    }

    static nlohmann::json Opponent(MatchPlayer& p, int matchId) {
        return p.Get("match/opponent", {{"match_id", std::to_string(matchId)}});
    }

    // Searches until the bot takes the seat.
    int MatchAgainstBot(MatchPlayer& p) {
        // Nobody else may have an open search at this point, or the two would be paired instead.
        // The clock is shared, so the three seconds pass for every player and match in the test.
        const int id = NewPvp(p);
        EXPECT_EQ(MatchPlayer::CodeOf(Opponent(p, id)), 614);
        clock_.Advance(3s);
        MatchPlayer::Expect(Opponent(p, id), 200);
        return id;
    }

    // Members are destroyed in reverse order: the router first, then the store and world it was
    // built on, and the folder with the database file last.
    TestSupport::TempFolder folder_;
    Clock clock_{std::chrono::system_clock::now()};
    std::unique_ptr<World> world_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Router> router_;
};

TEST_F(MatchServer, NobodyElseSearchingSeatsABotNearThePlayerAfterTheWait) {
    auto p = NewPlayer();
    const int id = NewPvp(*p);
    // The wait is three seconds, and reaching it is enough: polls at 0 and 2 seconds are refused
    // with 614, the one at exactly 3 finds the bot.
    EXPECT_EQ(MatchPlayer::CodeOf(Opponent(*p, id)), 614);
    clock_.Advance(2s);
    EXPECT_EQ(MatchPlayer::CodeOf(Opponent(*p, id)), 614);
    clock_.Advance(1s);
    const auto reply = Opponent(*p, id);
    MatchPlayer::Expect(reply, 200);
    const auto& me = reply["data"]["user"];
    const auto& bot = reply["data"]["opponent"];
    EXPECT_FALSE(me["is_bot"].get<bool>());
    EXPECT_GT(me["max_hp"].get<int>(), 0);
    EXPECT_GT(me["ship"]["type_id"].get<int>(), 0);
    EXPECT_TRUE(bot["is_bot"].get<bool>());
    EXPECT_FALSE(bot["nickname"].get<std::string>().empty());
    EXPECT_GT(bot["ship"]["type_id"].get<int>(), 0);
    // The bot's hit points appear twice in the reply, and both places must agree.
    EXPECT_EQ(bot["bot_settings"]["hp"], bot["max_hp"]);
    EXPECT_LE(std::abs(bot["level"].get<int>() - me["level"].get<int>()), 1);
    EXPECT_GT(reply["data"]["curr_location_type_id"].get<int>(), 0);
    // The same pairing on every later poll.
    EXPECT_EQ(Opponent(*p, id)["data"], reply["data"]);
}

TEST_F(MatchServer, WithoutAJoinWindowEveryPlayerMeetsABot) {
    // The adjusted server replaces the one from `SetUp`, so this has to come before any player is
    // made.
    Start([](MatchWorld& w) { w.searchJoinSeconds = 0; });
    auto a = NewPlayer();
    auto b = NewPlayer();
    const int idA = NewPvp(*a);
    const int idB = NewPvp(*b);
    // Different ids show that the second search opened its own match rather than taking the free
    // seat in the first.
    EXPECT_NE(idA, idB);
    clock_.Advance(3s);
    EXPECT_TRUE(Opponent(*a, idA)["data"]["opponent"]["is_bot"].get<bool>());
    EXPECT_TRUE(Opponent(*b, idB)["data"]["opponent"]["is_bot"].get<bool>());
}

TEST_F(MatchServer, TwoPlayersSearchingAtOnceMeetAndPlayOneMatch) {
    auto a = NewPlayer();
    auto b = NewPlayer();
    const int idA = NewPvp(*a);
    const int idB = NewPvp(*b);
    // Everything below relies on one shared match, so the test stops here if the second search did
    // not join the first.
    ASSERT_EQ(idA, idB);
    const auto seenByA = Opponent(*a, idA);
    const auto seenByB = Opponent(*b, idB);
    MatchPlayer::Expect(seenByA, 200);
    MatchPlayer::Expect(seenByB, 200);
    EXPECT_FALSE(seenByA["data"]["opponent"]["is_bot"].get<bool>());
    // Each player sees their own card as `user`, so the two replies hold the same pair of cards in
    // swapped seats.
    EXPECT_EQ(seenByA["data"]["opponent"], seenByB["data"]["user"]);
    EXPECT_EQ(seenByB["data"]["opponent"], seenByA["data"]["user"]);

    // Round 1: the verdict waits for both.
    EXPECT_EQ(MatchPlayer::CodeOf(Result(*a, idA, 1)), 617);
    MatchPlayer::Expect(a->Post("match/round", Round(idA, 1, 40, 20), true), 200);
    // The two codes tell who is being waited for: 615 when one's own round is in and the
    // opponent's is missing, 617 when one's own is still to be sent.
    EXPECT_EQ(MatchPlayer::CodeOf(Result(*a, idA, 1)), 615);
    EXPECT_EQ(MatchPlayer::CodeOf(Result(*b, idB, 1)), 617);
    MatchPlayer::Expect(b->Post("match/round", Round(idB, 1, 30, 10), true), 200);
    const auto r1a = Result(*a, idA, 1);
    const auto r1b = Result(*b, idB, 1);
    MatchPlayer::Expect(r1a, 200);
    MatchPlayer::Expect(r1b, 200);
    EXPECT_EQ(r1a["data"]["user"], r1b["data"]["opponent"]);
    EXPECT_EQ(r1a["data"]["opponent"], r1b["data"]["user"]);
    EXPECT_EQ(r1a["data"]["match_status"], 2);
    // A's attack of 40 is well above B's defence of 10, so B has to lose hit points in this round.
    EXPECT_LT(r1b["data"]["user"]["hp_left"].get<int>(), r1b["data"]["user"]["hp"].get<int>());

    // A round sent again counts once.
    MatchPlayer::Expect(a->Post("match/round", Round(idA, 1, 900, 900), true), 200);
    // The repeat with 900 is answered with 200, yet the verdict still rests on the first totals of
    // 40 and 20.
    EXPECT_EQ(Result(*a, idA, 1)["data"], r1a["data"]);
    // Rounds come in order: not ahead of one's own, nor of the opponent's.
    EXPECT_EQ(MatchPlayer::CodeOf(a->Post("match/round", Round(idA, 3, 1, 1), true)), 617);
    // Before this post A's own round 2 was missing, hence 617. Once it is in, round 3 has to wait
    // for B's round 2, hence 615.
    MatchPlayer::Expect(a->Post("match/round", Round(idA, 2, 40, 20), true), 200);
    EXPECT_EQ(MatchPlayer::CodeOf(a->Post("match/round", Round(idA, 3, 1, 1), true)), 615);

    // B may send round 3 right after round 2 because A's round 2 is already in. Nobody asks for
    // the verdict of round 2, so fetching it is no condition for going on.
    MatchPlayer::Expect(b->Post("match/round", Round(idB, 2, 30, 10), true), 200);
    MatchPlayer::Expect(b->Post("match/round", Round(idB, 3, 30, 10), true), 200);
    MatchPlayer::Expect(a->Post("match/round", Round(idA, 3, 40, 20), true), 200);
    const auto endA = Result(*a, idA, 3);
    const auto endB = Result(*b, idB, 3);
    EXPECT_EQ(endA["data"]["match_status"], 3);
    EXPECT_EQ(endA["data"]["user"]["status"], 1);
    EXPECT_EQ(endB["data"]["user"]["status"], 2);
    // The loser gets items too, not just the winner.
    EXPECT_FALSE(endA["data"]["received_items"].empty());
    EXPECT_FALSE(endB["data"]["received_items"].empty());
    EXPECT_GT(endA["data"]["user"]["reward_multiplier"].get<float>(), 0.0f);
    // Nothing more to play.
    EXPECT_EQ(MatchPlayer::CodeOf(a->Post("match/cancel", {{"match_id", std::to_string(idA)}})), 310);
}

TEST_F(MatchServer, ARoundSentAgainAfterItsReplyWasLostGetsThatReplyAndCountsOnce) {
    auto p = NewPlayer();
    const int id = MatchAgainstBot(*p);
    // The form is kept as text so that the very same bytes, signature included, can be sent again
    // later.
    const std::string form = p->Form(Round(id, 1, 40, 20), true);
    // The last argument makes the player ignore the salt in this reply, which leaves it where a
    // client stands after losing the answer.
    const auto first = p->Send("match/round", form, true);
    MatchPlayer::Expect(first, 200);
    const auto rounds = store_->QueryRows("SELECT * FROM match_rounds");
    // The client asks for a fresh salt after a lost reply and sends the round again as it was.
    p->Resalt();
    // Two repeats show that the stored reply does not wear out. The whole envelope is compared,
    // and `Send` takes any salt in it, so the requests that follow are signed with that one.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(p->Send("match/round", form), first);
    EXPECT_EQ(store_->QueryRows("SELECT * FROM match_rounds").size(), rounds.size());
    // The player goes on: the verdict, then the next round.
    const auto verdict = Result(*p, id, 1);
    MatchPlayer::Expect(verdict, 200);
    MatchPlayer::Expect(p->Post("match/round", Round(id, 2, 40, 20), true), 200);
    // A form that carries the first round's signature but is not that request stays refused.
    EXPECT_EQ(MatchPlayer::CodeOf(p->Send("match/round", form + "&attack=900")), 600);
    // The refused form tried to raise the attack to 900; the verdict must be the one seen before
    // it.
    EXPECT_EQ(Result(*p, id, 1)["data"], verdict["data"]);
}

TEST_F(MatchServer, AMatchAgainstTheBotEndsWithRewardsThatDoubleOnce) {
    auto p = NewPlayer();
    const int id = MatchAgainstBot(*p);
    // Read before the first round, so that the difference later on is what this match alone
    // brought.
    const int expBefore = p->Get("user/info", {})["data"]["info"]["exp"].get<int>();
    nlohmann::json last;
    for (int round = 1; round <= 3; ++round) {
        MatchPlayer::Expect(p->Post("match/round", Round(id, round, 500, 200), true), 200);
        last = Result(*p, id, round);
        MatchPlayer::Expect(last, 200);
        // A side can sink before round 3, and the match then takes no further rounds.
        if (last["data"]["match_status"] != 2) break;
    }
    EXPECT_EQ(last["data"]["match_status"], 3);
    EXPECT_EQ(last["data"]["user"]["status"], 1);
    int exp = 0;
    int rankPoints = 0;
    // The list may hold several items of one type, so they are added up: type 5 is experience and
    // type 6 rank points.
    for (const auto& item : last["data"]["received_items"]) {
        if (item["type"] == 5) exp += item["count"].get<int>();
        if (item["type"] == 6) rankPoints += item["count"].get<int>();
    }
    EXPECT_GT(exp, 0);
    EXPECT_GT(rankPoints, 0);
    const int expAfter = p->Get("user/info", {})["data"]["info"]["exp"].get<int>();
    // Experience is credited when the match ends, without a separate claim.
    EXPECT_EQ(expAfter - expBefore, exp);

    MatchPlayer::Expect(p->Post("match/double_reward", {{"match_id", std::to_string(id)}}), 200);
    const float multiplier = last["data"]["user"]["reward_multiplier"].get<float>();
    const int doubled = p->Get("user/info", {})["data"]["info"]["exp"].get<int>();
    // The multiplier applies to the whole reward, not to an extra on top. With a multiplier of 2
    // and 30 experience the total since the start is 60, of which 30 came with this request.
    EXPECT_EQ(doubled - expBefore, static_cast<int>(std::lround(multiplier * exp)));
    // A second claim for the same match is refused with 621.
    EXPECT_EQ(MatchPlayer::CodeOf(p->Post("match/double_reward", {{"match_id", std::to_string(id)}})), 621);
}

TEST_F(MatchServer, ARestartedServerCarriesOnItsMatches) {
    auto p = NewPlayer();
    const int id = MatchAgainstBot(*p);
    MatchPlayer::Expect(p->Post("match/round", Round(id, 1, 10, 10), true), 200);
    const auto first = Result(*p, id, 1);
    MatchPlayer::Expect(first, 200);
    // A restarted server knows the match and its verdicts.
    Start();
    // The old router is gone, so the player must be pointed at the new one first. It keeps its key
    // and salt without joining again, which means the server has to find both in the store.
    p->Reconnect(*router_);
    EXPECT_EQ(Result(*p, id, 1)["data"], first["data"]);
    MatchPlayer::Expect(p->Post("match/round", Round(id, 2, 10, 10), true), 200);
    MatchPlayer::Expect(Result(*p, id, 2), 200);
}

TEST_F(MatchServer, APlayerOnlyReachesTheirOwnMatch) {
    auto a = NewPlayer();
    auto b = NewPlayer();
    // B has joined but is not searching, so A is paired with a bot and B has no seat in the match.
    const int id = MatchAgainstBot(*a);
    const std::string sid = std::to_string(id);
    EXPECT_EQ(MatchPlayer::CodeOf(Opponent(*b, id)), 404);
    EXPECT_EQ(MatchPlayer::CodeOf(b->Post("match/round", Round(id, 1, 10, 10), true)), 404);
    EXPECT_EQ(MatchPlayer::CodeOf(Result(*b, id, 1)), 404);
    EXPECT_EQ(MatchPlayer::CodeOf(b->Post("match/cancel", {{"match_id", sid}})), 404);
    EXPECT_EQ(MatchPlayer::CodeOf(b->Post("match/double_reward", {{"match_id", sid}})), 404);
    // An id that does not exist gets the same 404 as somebody else's match, so the reply does not
    // reveal which ids are in use.
    EXPECT_EQ(MatchPlayer::CodeOf(Opponent(*a, id + 1000)), 404);
}

TEST_F(MatchServer, RefusalsOfTheMatchOperations) {
    auto p = NewPlayer();
    // A number that is no known type gives 404, while text that is no number gives 400.
    EXPECT_EQ(MatchPlayer::CodeOf(p->Get("match/new", {{"type", "0"}})), 404);
    EXPECT_EQ(MatchPlayer::CodeOf(p->Get("match/new", {{"type", "x"}})), 400);
    // A search is cancelled while nobody sat down; then it is over.
    const int searching = NewPvp(*p);
    MatchPlayer::Expect(p->Post("match/cancel", {{"match_id", std::to_string(searching)}}), 200);
    EXPECT_EQ(MatchPlayer::CodeOf(Opponent(*p, searching)), 404);
    // Ten seconds are well past the bot's three, so this shows that a cancelled search does not
    // get a bot after all.
    clock_.Advance(10s);
    EXPECT_EQ(MatchPlayer::CodeOf(Opponent(*p, searching)), 404);
    // Once paired it cannot be cancelled.
    const int paired = MatchAgainstBot(*p);
    EXPECT_EQ(MatchPlayer::CodeOf(p->Post("match/cancel", {{"match_id", std::to_string(paired)}})), 310);
    // A round outside the match, a negative total, a reward not yet earned.
    EXPECT_EQ(MatchPlayer::CodeOf(p->Post("match/round", Round(paired, 4, 1, 1), true)), 404);
    // The values cover both ends of the ranges, a number too large for 32 bits and plain text. As
    // all of them are refused, round 1 is still open for the valid form that follows.
    for (const auto& [field, value] : std::vector<std::pair<std::string, std::string>>{
             {"attack", "-5"}, {"defense", "2000000"}, {"combo_max", "-1"}, {"lucky_chip_type", "13"},
             {"lucky_chip_type", "-2"}, {"chip_bomb", "99999999999"}, {"attack", "ten"}}) {
        // A fresh form for each value keeps the field under test the single bad one.
        Fields bad = Round(paired, 1, 10, 10);
        for (auto& [name, v] : bad)
            if (name == field) v = value;
        EXPECT_EQ(MatchPlayer::CodeOf(p->Post("match/round", bad, true)), 400) << field << "=" << value;
    }
    Fields noLuck = Round(paired, 1, 10, 10);
    // The field is picked by its position, so this line depends on the order `RoundFields` gives.
    // Here -1 is a valid value, one above the refused -2.
    noLuck[1].second = "-1";
    MatchPlayer::Expect(p->Post("match/round", noLuck, true), 200);
    EXPECT_EQ(MatchPlayer::CodeOf(Result(*p, paired, 0)), 404);
    // The match is still running after one round, so there is no reward to double and the code is
    // 645 rather than the 621 of a second claim.
    EXPECT_EQ(MatchPlayer::CodeOf(p->Post("match/double_reward", {{"match_id", std::to_string(paired)}})), 645);
}

TEST_F(MatchServer, AnOpponentWhoStopsSendingLosesTheMatch) {
    auto a = NewPlayer();
    auto b = NewPlayer();
    const int id = NewPvp(*a);
    ASSERT_EQ(NewPvp(*b), id);
    MatchPlayer::Expect(a->Post("match/round", Round(id, 1, 10, 10), true), 200);
    EXPECT_EQ(MatchPlayer::CodeOf(Result(*a, id, 1)), 615);
    // The wait comes from the loaded world, so the test follows a changed setting. Reaching it
    // exactly is enough for the forfeit.
    clock_.Advance(std::chrono::seconds(world_->Get<MatchWorld>().roundWaitSeconds));
    const auto verdict = Result(*a, id, 1);
    MatchPlayer::Expect(verdict, 200);
    // Status 4 marks a match decided by forfeit. A wins it after one round, although B never sent
    // a total.
    EXPECT_EQ(verdict["data"]["match_status"], 4);
    EXPECT_EQ(verdict["data"]["user"]["status"], 1);
    // The one who left sees the loss, and a round sent late changes nothing.
    const auto late = Result(*b, id, 1);
    MatchPlayer::Expect(late, 200);
    EXPECT_EQ(late["data"]["match_status"], 4);
    EXPECT_EQ(late["data"]["user"]["status"], 2);
    MatchPlayer::Expect(b->Post("match/round", Round(id, 1, 900, 900), true), 200);
    // The late round is answered with 200 so that the client can go on, but the loss stands.
    EXPECT_EQ(Result(*b, id, 1)["data"], late["data"]);
}

TEST_F(MatchServer, FinishingAtStartUpGivesAStartedMatchAway) {
    auto a = NewPlayer();
    auto b = NewPlayer();
    // Nothing to finish: the client then shows nothing.
    EXPECT_EQ(MatchPlayer::CodeOf(b->Post("match/finish", {})), 627);
    const int id = NewPvp(*a);
    ASSERT_EQ(NewPvp(*b), id);
    // No id is given, so the server looks for the player's unfinished match itself.
    MatchPlayer::Expect(b->Post("match/finish", {}), 200);
    // A has not heard of the forfeit yet, and the round is still accepted; the verdict is what
    // tells A of the win.
    MatchPlayer::Expect(a->Post("match/round", Round(id, 1, 10, 10), true), 200);
    const auto verdict = Result(*a, id, 1);
    EXPECT_EQ(verdict["data"]["match_status"], 4);
    EXPECT_EQ(verdict["data"]["user"]["status"], 1);
    // Nothing unfinished left.
    EXPECT_EQ(MatchPlayer::CodeOf(b->Post("match/finish", {})), 627);
    // A search alone is not a match to tell about; asked by its id, a started one is.
    auto c = NewPlayer();
    const int searching = NewPvp(*c);
    // A search without an opponent counts as nothing to finish, and it stays open: the next player
    // to search is seated in it.
    EXPECT_EQ(MatchPlayer::CodeOf(c->Post("match/finish", {{"match_id", std::to_string(searching)}})), 627);
    auto d = NewPlayer();
    ASSERT_EQ(NewPvp(*d), searching);
    MatchPlayer::Expect(c->Post("match/finish", {{"match_id", std::to_string(searching)}}), 200);
    // D has sent no round at all, yet the verdict is there, since the forfeit decided the match
    // without one.
    const auto won = Result(*d, searching, 1);
    EXPECT_EQ(won["data"]["match_status"], 4);
    EXPECT_EQ(won["data"]["user"]["status"], 1);
}

TEST_F(MatchServer, TheCaptchaGuardsNewMatchesWhenTheSettingAsks) {
    // With a value of 1 a single new match uses up the allowance. Cancelling it does not give it
    // back, so the next request is refused with 676.
    Start([](MatchWorld& w) { w.captchaEveryMatches = 1; });
    auto p = NewPlayer();
    const int first = NewPvp(*p);
    MatchPlayer::Expect(p->Post("match/cancel", {{"match_id", std::to_string(first)}}), 200);
    EXPECT_EQ(MatchPlayer::CodeOf(p->Get("match/new", {{"type", "1"}})), 676);

    auto captcha = p->Post("user/captcha/create", {{"action", "1"}});
    MatchPlayer::Expect(captcha, 200);
    const int id = captcha["data"]["id"].get<int>();
    const std::string url = captcha["data"]["url"].get<std::string>();
    EXPECT_NE(url.find("captcha/" + std::to_string(id) + ".png"), std::string::npos);
    // The answer is taken straight from the store, as the test has no means of reading it off the
    // picture.
    const int answer = *Ornavel::Server::Match::CaptchaAnswer(*store_, id);
    // Thirty away is too far to pass. The remainder keeps the wrong answer within range: 340
    // becomes 10, not 370.
    EXPECT_EQ(MatchPlayer::CodeOf(p->Post("user/captcha/answer",
                                          {{"captcha_id", std::to_string(id)}, {"answer", std::to_string((answer + 30) % 360)}})),
              678);
    EXPECT_EQ(MatchPlayer::CodeOf(p->Post("user/captcha/answer", {{"captcha_id", "999"}, {"answer", "30"}})), 404);
    EXPECT_EQ(MatchPlayer::CodeOf(p->Post("user/captcha/create", {{"action", "2"}})), 404);

    // Too late.
    captcha = p->Post("user/captcha/create", {{"action", "1"}});
    const int late = captcha["data"]["id"].get<int>();
    // One second past the lifetime, which is read from the world so that the test follows the
    // setting.
    clock_.Advance(std::chrono::seconds(world_->Get<MatchWorld>().captchaLifetimeSeconds + 1));
    // The answer is the right one, so 677 can come from the lateness alone; a wrong answer gives
    // 678.
    EXPECT_EQ(MatchPlayer::CodeOf(p->Post("user/captcha/answer",
                                          {{"captcha_id", std::to_string(late)},
                                           {"answer", std::to_string(*Ornavel::Server::Match::CaptchaAnswer(*store_, late))}})),
              677);

    captcha = p->Post("user/captcha/create", {{"action", "1"}});
    const int good = captcha["data"]["id"].get<int>();
    MatchPlayer::Expect(p->Post("user/captcha/answer",
                                {{"captcha_id", std::to_string(good)},
                                 {"answer", std::to_string(*Ornavel::Server::Match::CaptchaAnswer(*store_, good))}}),
                        200);
    // Spent: the same captcha does not pass twice.
    EXPECT_EQ(MatchPlayer::CodeOf(p->Post("user/captcha/answer", {{"captcha_id", std::to_string(good)}, {"answer", "30"}})), 677);
    // `NewPvp` throws on any code but 200, so this call is the proof that the solved captcha
    // opened the way again.
    NewPvp(*p);
}

// Plays a match against the bot to its end with these totals every round; its last verdict.
nlohmann::json PlayOut(MatchPlayer& p, int id, int attack, int defense) {
    nlohmann::json last;
    for (int round = 1; round <= 3; ++round) {
        MatchPlayer::Expect(p.Post("match/round", RoundForm(id, round, attack, defense), true), 200);
        // Requests are written out here because the fixture's helpers are protected and out of
        // reach for a free function.
        last = p.Get("match/round/result", {{"match_id", std::to_string(id)}, {"round_number", std::to_string(round)}});
        MatchPlayer::Expect(last, 200);
        // Stops at the round that decides the match, since one more would be refused. If that
        // happens early, the verdict returned is from that round, not from round 3.
        if (last["data"]["match_status"] != 2) break;
    }
    return last;
}

TEST_F(MatchServer, EveryEndedMatchCountsInThePlayersRecord) {
    auto p = NewPlayer();
    // Taken before any match as the baseline; its code is checked further down, before the values
    // are compared.
    const auto bank = p->Get("user/piggy_bank/current", {});
    EXPECT_EQ(PlayOut(*p, MatchAgainstBot(*p), 500, 200)["data"]["user"]["status"], 1);
    // Zero totals neither hurt the bot nor block its attacks, which makes the loss certain enough
    // to rely on.
    EXPECT_EQ(PlayOut(*p, MatchAgainstBot(*p), 0, 0)["data"]["user"]["status"], 2);
    // The piggy bank filled by the win.
    MatchPlayer::Expect(bank, 200);
    const auto after = p->Get("user/piggy_bank/current", {});
    EXPECT_GT(after["data"]["piggy_bank"]["current_value"].get<int>(),
              bank["data"]["piggy_bank"]["current_value"].get<int>());
    const auto info = p->Get("user/info", {})["data"]["info"];
    EXPECT_EQ(info["total_won"], 1);
    EXPECT_EQ(info["total_lost"], 1);
    EXPECT_EQ(info["total_draw"], 0);
    // The second match had totals of 0, so 500 and 200 show that the record keeps the best values
    // and not the latest.
    EXPECT_EQ(info["attack_max"], 500);
    EXPECT_EQ(info["defense_max"], 200);
    // The cards of later matches carry it.
    const int id = NewPvp(*p);
    clock_.Advance(3s);
    const auto card = Opponent(*p, id)["data"]["user"]["statistics"];
    EXPECT_EQ(card["total_won"], 1);
    EXPECT_EQ(card["attack_max"], 500);
}

TEST_F(MatchServer, ABattleEventMatchIsPlayedAgainstTheEventsBotAndEarnsItsPoints) {
    auto p = NewPlayer();
    // The events open to players with a few matches behind them.
    for (int i = 0; i < 3; ++i) PlayOut(*p, MatchAgainstBot(*p), 500, 200);
    const auto current = p->Get("user/battle_event/current", {});
    MatchPlayer::Expect(current, 200);
    const std::string eventId = std::to_string(current["data"]["battle_event"]["id"].get<int>());
    // Joining the event comes first: the baseline of points and free attacks and the recommended
    // bot are read from the event after it.
    MatchPlayer::Expect(p->Post("user/battle_event/registration", {{"battle_event_id", eventId}}), 200);
    const auto member = p->Get("user/battle_event/current", {})["data"]["battle_event"];
    const int botId = member["recommended_bot_id"].get<int>();
    ASSERT_GT(botId, 0);
    const std::string params = R"({"bot_id":)" + std::to_string(botId) + "}";

    // A well-formed object naming an unknown bot gives 404; `[]` is valid JSON but not an object,
    // so it gives 400.
    EXPECT_EQ(MatchPlayer::CodeOf(p->Get("match/new", {{"type", "2"}, {"params", R"({"bot_id":9999})"}})), 404);
    EXPECT_EQ(MatchPlayer::CodeOf(p->Get("match/new", {{"type", "2"}, {"params", "[]"}})), 400);
    const auto created = p->Get("match/new", {{"type", "2"}, {"params", params}});
    MatchPlayer::Expect(created, 200);
    const int id = created["data"]["match_id"].get<int>();
    // The event's bot is there at once.
    const auto pairing = Opponent(*p, id);
    // The clock has not moved since the match was created, so unlike an ordinary search there is
    // no wait for the bot.
    MatchPlayer::Expect(pairing, 200);
    EXPECT_TRUE(pairing["data"]["opponent"]["is_bot"].get<bool>());
    EXPECT_GT(pairing["data"]["opponent"]["max_hp"].get<int>(), 0);
    EXPECT_TRUE(pairing["data"]["extra_rewards"].empty());

    const auto last = PlayOut(*p, id, 500, 300);
    EXPECT_EQ(last["data"]["user"]["status"], 1);
    // Items of type 15 are the event's points.
    int eventPoints = 0;
    for (const auto& item : last["data"]["received_items"])
        if (item["type"] == 15) eventPoints += item["count"].get<int>();
    EXPECT_GT(eventPoints, 0);
    const auto after = p->Get("user/battle_event/current", {})["data"]["battle_event"];
    EXPECT_EQ(after["points"].get<int>() - member["points"].get<int>(), eventPoints);
    // Exactly one free attack is gone, so the two refused requests above cost nothing.
    EXPECT_EQ(after["available_attack_free"].get<int>(), member["available_attack_free"].get<int>() - 1);
}

TEST(MatchCaptcha, ThePictureIsAPngServedAtTheAddressTheCaptchaGives) {
    const std::string png = Ornavel::Server::Match::CaptchaPng(90, 64);
    ASSERT_GT(png.size(), 40u);
    // A PNG file begins with a byte outside ASCII, followed by these three letters.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // A different answer must change the picture, or it could not be told from it.
    EXPECT_NE(png, Ornavel::Server::Match::CaptchaPng(120, 64));

    TestSupport::TempFolder folder;
    Clock clock;
    Ornavel::Server::GameServerOptions options;
    options.dataFolder = folder.Path();
    options.firstSalt = kFirstSalt;
    options.log = false;
    Ornavel::Server::GameServer server(options, clock);
    // The port in the picture's address is known once the server runs, so `ApiPort` is asked after
    // this.
    server.Start();
    // The player talks to the router in process, while the pictures below go through the real HTTP
    // port of the same server.
    MatchPlayer p(server.GetRouter(), kFirstSalt);
    p.Join();
    const auto captcha = p.Post("user/captcha/create", {{"action", "1"}});
    MatchPlayer::Expect(captcha, 200);
    const std::string url = captcha["data"]["url"].get<std::string>();
    const std::string origin = "http://127.0.0.1:" + std::to_string(server.ApiPort());
    // Searching backwards from position 0 tests for a prefix. The test has to stop if it is not
    // there, because the path is cut off by the origin's length below.
    ASSERT_EQ(url.rfind(origin, 0), 0u) << url;

    httplib::Client http("127.0.0.1", server.ApiPort());
    const auto picture = http.Get(url.substr(origin.size()));
    // The result is empty when the connection failed, and reading a status from it would then be
    // invalid.
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
    const int answer = *Ornavel::Server::Match::CaptchaAnswer(server.GetStore(), captcha["data"]["id"].get<int>());
    // Drawing is repeatable: the same answer at the default size gives the same bytes as the
    // served picture.
    EXPECT_EQ(picture->body, Ornavel::Server::Match::CaptchaPng(answer));
    // The paths are an unknown id, an id that is no number, a missing extension and a number too
    // large for 64 bits; each must end in a plain 404.
    for (const char* path : {"/captcha/999.png", "/captcha/x.png", "/captcha/1", "/captcha/99999999999999999999.png"}) {
        const auto missing = http.Get(path);
        ASSERT_TRUE(missing);
        EXPECT_EQ(missing->status, 404) << path;
    }
    // The address exists but answers to reading alone, so a post gets 405 instead of 404.
    const auto posted = http.Post(url.substr(origin.size()), "", "text/plain");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 405);
}

}  // namespace
}  // namespace ServerTest
