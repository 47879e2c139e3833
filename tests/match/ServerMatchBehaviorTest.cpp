/*
 * Checks the match behaviours whose rounds a server decides, using a fake server with scripted
 * replies. The settings rules are tested by direct calls on results put in with Store. The
 * ServerRound tests start routines on a host component: one posts a round to match/round, the
 * other asks match/round/result until a verdict arrives and is stored under the round's number.
 * Callbacks collect in handed_, results_ and ends_. Replies must be scripted before a routine
 * starts, and since routines run on over frames, tests wait with RunUntil and then let things
 * settle before checking that nothing more happened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/text/Text.h"
#include "game/match/EventCategory1MatchBehavior.h"
#include "data/match/Match.h"
#include "game/rules/MatchSettings.h"
#include "game/rules/Round.h"
#include "ui/dialogs/ErrorWindow.h"
#include "windows/ServerWindowFixture.h"

namespace MatchTest {
namespace {

using Ornavel::E_MatchStatus;
using Ornavel::E_MatchType;
using Ornavel::E_PlayerStatus;
using Ornavel::Match;
using Ornavel::MatchRoundData;
using Ornavel::MatchRoundResult;
using Ornavel::MatchSettings;
using Ornavel::PlayerRoundResult;
using Ornavel::Game::E_ChipType;
using Ornavel::Game::Round;
using Ornavel::Game::RoundSettings;
using Ornavel::Game::MatchBehavior::EventCategory1MatchBehavior;
using Ornavel::Game::MatchBehavior::PvpMatchBehavior;
using Ornavel::UI::Window::ErrorWindow;
using TestSupport::FakeReply;

constexpr int kMatchId = 4711;

// The order counts: the posted names are compared with this list as a sequence, so a moved field
// fails just like a missing one.
const std::vector<std::string> kRoundForm = {
    "match_id",      "lucky_chip_type", "no_more_steps", "round_number",        "attack",
    "defense",       "buff_heart",      "buff_octopus",  "buff_parrot",         "buff_scatter",
    "buff_spyglass", "boost_catch",     "boost_clean",   "boost_shuffle",       "boost_hint",
    "combo_max",     "combo_5x",        "combo_7x",      "collect_four_in_row", "collect_five_in_row",
    "chip_wheel",    "chip_bomb",       "chip_blades",   "chip_cannon",         "chip_barrel",
    "chip_revolver", "chip_shield",     "chip_parrot"};

// The server's verdict text for a round: the player's and the opponent's hit points left.
std::string Verdict(int hpLeft, int opponentHpLeft, int status = 2, bool opponentParrot = false) {
    // Both sides share every value except hit points left and the Parrot flag, so a test can tell
    // the player's half from the opponent's by those alone.
    const auto side = [](int hpLeft, bool parrot) {
        return R"({"status":0,"attack":30,"ship_attack":3,"cards_attack":0,"defense":12,"ship_defense":1,)"
               R"("cards_defense":0,"dodge_attack":0,"buff_heart":false,"buff_octopus":false,"buff_parrot":)" +
               std::string(parrot ? "true" : "false") + R"(,"hp":100,"hp_left":)" + std::to_string(hpLeft) +
               R"(,"hp_add":0,"reward_multiplier":0})";
    };
    // The player's side never has a Parrot, so a Parrot read from the wrong half would be noticed.
    return R"({"user":)" + side(hpLeft, false) + R"(,"opponent":)" + side(opponentHpLeft, opponentParrot) +
           R"(,"match_status":)" + std::to_string(status) + R"(,"received_items":[]})";
}

class Host : public Engine::Behaviour {};

template <class Behavior>
class Model : public Behavior {
public:
    using Behavior::Behavior;
    // Puts a result in without any request, which lets the settings test set up a past round
    // directly.
    void Store(int number, const MatchRoundResult& result) { this->matchRoundResults_.Set(number, result); }
};

// The first two numbers are the player's hit points before and after the round. The opponent stays
// at 90 of 100, so his hit points cannot explain a change in the offered buffs.
MatchRoundResult Result(int hp, int hpLeft, bool opponentOctopus = false, bool opponentParrot = false,
                        bool ownParrot = false) {
    return MatchRoundResult(
        PlayerRoundResult(E_PlayerStatus::Live, 0, 0, 0, 0, 0, 0, false, false, ownParrot, hp, hpLeft, 0, 0),
        PlayerRoundResult(E_PlayerStatus::Live, 0, 0, 0, 0, 0, 0, false, opponentOctopus, opponentParrot, 100,
                          90, 0, 0),
        E_MatchStatus::Started, {});
}

std::shared_ptr<Match> ServerMatch(E_MatchType type) {
    // There are no player cards and no bot data, since the numbers of a round come from the
    // server's reply.
    return std::make_shared<Match>(type, kMatchId, nullptr, nullptr, 1, std::nullopt, std::nullopt);
}

std::shared_ptr<MatchSettings> Settings(int roundMax) {
    return std::make_shared<MatchSettings>(roundMax, 60.0f, true, std::vector<E_ChipType>{});
}

// The parentheses of the call shield the commas of the list. A bare brace list inside EXPECT_EQ
// would be split into several macro arguments.
std::vector<E_ChipType> Kinds(std::initializer_list<E_ChipType> kinds) {
    return kinds;
}

TEST(ServerMatchSettings, BuffsFollowHitPointsRoundsLeftAndTheOpponentsBuffs) {
    using K = E_ChipType;
    Round round(60.0f, 3);
    Model<PvpMatchBehavior> pvp(ServerMatch(E_MatchType::PVP), Settings(3));
    // Restarting with n asks for the settings of round n + 1, so 0 means the first round.
    round.Restart(0, K::None, nullptr);
    RoundSettings first = pvp.GetRoundSettings(round);
    EXPECT_EQ(first.PossibleBuffs, Kinds({K::ScatterBuff, K::SpyglassBuff, K::OctopusBuff, K::ParrotBuff}));
    EXPECT_TRUE(first.ActiveDebuffs->empty());
    EXPECT_TRUE(first.IsBoostEnabled);
    EXPECT_TRUE(first.BufferChipTypes.empty());

    // The opponent collected the Parrot; the player's own Parrot never becomes his debuff.
    pvp.Store(1, Result(100, 80, false, true, true));
    round.Restart(1, K::None, nullptr);
    RoundSettings second = pvp.GetRoundSettings(round);
    EXPECT_EQ(second.PossibleBuffs,
              Kinds({K::ScatterBuff, K::SpyglassBuff, K::HeartBuff, K::OctopusBuff, K::ParrotBuff}));
    EXPECT_EQ(*second.ActiveDebuffs, Kinds({K::ParrotBuff}));

    // The player enters with 80 and keeps 80. Nothing is lost in this round, yet Heart is still
    // offered below, so it depends on being below full and not on the damage of the latest round.
    pvp.Store(2, Result(80, 80, true, true));
    round.Restart(2, K::None, nullptr);
    RoundSettings last = pvp.GetRoundSettings(round);
    // Round 3 of 3 follows, so Octopus and Parrot drop out of the offer, while the opponent's
    // buffs from round 2 still apply as debuffs.
    EXPECT_EQ(last.PossibleBuffs, Kinds({K::ScatterBuff, K::SpyglassBuff, K::HeartBuff}));
    EXPECT_EQ(*last.ActiveDebuffs, Kinds({K::OctopusBuff, K::ParrotBuff}));

    // No hit points lost: no Heart.
    Model<PvpMatchBehavior> unhurt(ServerMatch(E_MatchType::PVP), Settings(3));
    unhurt.Store(1, Result(100, 100));
    round.Restart(1, K::None, nullptr);
    EXPECT_EQ(unhurt.GetRoundSettings(round).PossibleBuffs,
              Kinds({K::ScatterBuff, K::SpyglassBuff, K::OctopusBuff, K::ParrotBuff}));

    Model<PvpMatchBehavior> single(ServerMatch(E_MatchType::PVP), Settings(1));
    round.Restart(0, K::None, nullptr);
    // With a single round the first is also the last, so the two buffs that work on a later round
    // are missing from the start.
    EXPECT_EQ(single.GetRoundSettings(round).PossibleBuffs, Kinds({K::ScatterBuff, K::SpyglassBuff}));

    Model<EventCategory1MatchBehavior> event(ServerMatch(E_MatchType::BattleEvent_Category1), Settings(3));
    // A hurt player and an opponent with both buffs would change the PvP settings. The event must
    // ignore all of it, before the first round and after it.
    event.Store(1, Result(100, 50, true, true));
    for (int n : {0, 1}) {
        round.Restart(n, K::None, nullptr);
        const RoundSettings settings = event.GetRoundSettings(round);
        EXPECT_EQ(settings.PossibleBuffs, Kinds({K::ScatterBuff, K::SpyglassBuff}));
        EXPECT_TRUE(settings.ActiveDebuffs->empty());
        EXPECT_TRUE(settings.IsBoostEnabled);
    }
    EXPECT_TRUE(pvp.NeedRecheckingMatchStatus());
}

class ServerRound : public WindowsTest::ServerWindowFixture {
protected:
    void SetUp() override {
        ServerWindowFixture::SetUp();
        host_ = Engine::GameObject::Create("Host")->AddComponent<Host>();
        // Round 2 has values that differ from one another, so a mixed-up form field shows. The
        // number is also the key under which the verdict must be stored.
        round_.Restart(2, E_ChipType::Cannon, nullptr);
        round_.MatchRoundData()->SetAttack(44);
        round_.MatchRoundData()->SetDefense(21);
        round_.CollectBuff(E_ChipType::ParrotBuff);
        round_.UseBoost(Ornavel::Game::E_BoostType::Hint);
    }

    // Starts the routine and returns before it is done. The hand-over is appended to a list, so a
    // callback that fires twice is caught by the size.
    void Send() {
        host_->StartRoutine(behavior_.SendingEndMatchRound(
            kMatchId, round_, [this](std::shared_ptr<MatchRoundData> data) { handed_.push_back(data); },
            [this] { ++ends_; }));
    }
    // Shares ends_ with Send, so a test that used both could not tell which of them ended the
    // match.
    void Receive() {
        host_->StartRoutine(behavior_.ReceivingGetMatchRound(
            kMatchId, round_, [this](const MatchRoundResult& result) { results_.push_back(result); },
            [this] { ++ends_; }));
    }
    // Null when no error window is open, which tests use to show that a refusal was handled
    // quietly.
    ErrorWindow* Error() const { return Manager()->GetInTurn<ErrorWindow>(); }
    // The player closes the error window once its button takes a press.
    void CloseError() {
        const Engine::Ref<ErrorWindow> error(Error());
        // A failed assertion leaves only this helper, not the calling test, which then goes on to
        // its own waits.
        ASSERT_TRUE(error);
        // The button may be locked by a countdown at first, so the click has to wait until it
        // takes a press.
        ASSERT_TRUE(RunUntil([&] { return error->OkButton()->Interactable(); }));
        Settle();
        error->OkButton()->Click();
    }

    Host* host_ = nullptr;
    Round round_{60.0f, 3};
    // Constructed anew for each test, so its stored results start empty.
    PvpMatchBehavior behavior_{ServerMatch(E_MatchType::PVP), Settings(3)};
    std::vector<std::shared_ptr<MatchRoundData>> handed_;
    std::vector<MatchRoundResult> results_;
    int ends_ = 0;
};

TEST_F(ServerRound, HandOverPostsTheRoundFormAndHandsTheRoundsOwnTotals) {
    server_.SetReply("match/round", FakeReply::Ok());
    Send();
    ASSERT_TRUE(RunUntil([&] { return !handed_.empty(); }));
    // Gives a second hand-over or request time to appear before the counts are checked.
    Settle();
    ASSERT_EQ(handed_.size(), 1u);
    EXPECT_EQ(handed_[0], round_.MatchRoundData());
    EXPECT_EQ(ends_, 0);
    const auto posts = server_.RequestsTo("match/round");
    ASSERT_EQ(posts.size(), 1u);
    std::vector<std::string> names;
    // The form may hold other fields besides those listed, and they are skipped. Missing, repeated
    // or reordered names still fail the comparison.
    for (const auto& [name, value] : posts[0].form) {
        if (std::find(kRoundForm.begin(), kRoundForm.end(), name) != kRoundForm.end()) {
            names.push_back(name);
        }
    }
    EXPECT_EQ(names, kRoundForm);
    EXPECT_EQ(posts[0].FormValue("match_id"), std::to_string(kMatchId));
    EXPECT_EQ(posts[0].FormValue("round_number"), "2");
    EXPECT_EQ(posts[0].FormValue("attack"), "44");
    EXPECT_EQ(posts[0].FormValue("defense"), "21");
    // The lucky chip travels as the number of its kind: Cannon is sent as 3.
    EXPECT_EQ(posts[0].FormValue("lucky_chip_type"), "3");
    EXPECT_EQ(posts[0].FormValue("buff_parrot"), "1");
    EXPECT_EQ(posts[0].FormValue("boost_hint"), "1");
}

TEST_F(ServerRound, HandOverWaitsASecondAfterNoRegisteredDbAndSendsAgain) {
    // Queued replies are used up first, one per request, and the standing reply answers whatever
    // follows. The first post is refused and the second accepted.
    server_.QueueReply("match/round", FakeReply::Refusal(670, "no db"));
    server_.SetReply("match/round", FakeReply::Ok());
    Send();
    ASSERT_TRUE(RunUntil([&] { return server_.RequestsTo("match/round").size() == 1; }));
    // Read once the first request is seen, so the gap to the hand-over must include the full
    // second of waiting.
    const double refusedAt = Engine::Time::GameTime();
    ASSERT_TRUE(RunUntil([&] { return !handed_.empty(); }));
    EXPECT_GE(Engine::Time::GameTime() - refusedAt, 1.0);
    Settle();
    EXPECT_EQ(server_.RequestsTo("match/round").size(), 2u);
    EXPECT_EQ(handed_.size(), 1u);
    // This refusal is retried without troubling the player: no window opens and the match does not
    // end.
    EXPECT_EQ(Error(), nullptr);
    EXPECT_EQ(ends_, 0);
}

TEST_F(ServerRound, ALostConnectionOpensTheErrorWindowWithADelayedRepeatAndClosingItSendsAgain) {
    // Reset before any reply: the server kept its salt, as for a request that never arrived.
    FakeReply reset = FakeReply::Refusal(500, "unsent");
    // The connection breaks before the reply is delivered, so the client sees a lost connection
    // and not the 500.
    reset.resetConnection = true;
    server_.QueueReply("match/round", reset);
    server_.SetReply("match/round", FakeReply::Ok());
    Send();
    ASSERT_TRUE(RunUntil([&] { return Error() != nullptr; }));
    const Engine::Ref<ErrorWindow> error(Error());
    EXPECT_NE(error->GetTimer(), nullptr) << "the repeat button counts down first";
    // The countdown keeps the player from repeating at once, which is why CloseError has to wait
    // for the button.
    EXPECT_FALSE(error->OkButton()->Interactable());
    Settle();
    EXPECT_EQ(server_.RequestsTo("match/round").size(), 1u) << "nothing is resent while the window is open";
    CloseError();
    ASSERT_TRUE(RunUntil([&] { return !handed_.empty(); }));
    // One lost and one repeated request. A lost connection alone does not end the match.
    EXPECT_EQ(server_.RequestsTo("match/round").size(), 2u);
    EXPECT_EQ(ends_, 0);
}

TEST_F(ServerRound, AnyOtherRefusalOfTheHandOverEndsTheMatchAfterTheErrorWindow) {
    // A standing refusal and not a queued one, so a wrongly repeated post would also be refused
    // and would show in the request count.
    server_.SetReply("match/round", FakeReply::Refusal(404, "gone"));
    Send();
    ASSERT_TRUE(RunUntil([&] { return Error() != nullptr; }));
    const Engine::Ref<ErrorWindow> error(Error());
    // No countdown here, unlike after a lost connection, because closing this window does not send
    // again.
    EXPECT_EQ(error->GetTimer(), nullptr);
    EXPECT_EQ(error->TitleText()->GetText(), "Error 404");
    Settle();
    EXPECT_EQ(ends_, 0) << "the match ends only once the player closed the window";
    CloseError();
    ASSERT_TRUE(RunUntil([&] { return ends_ == 1; }));
    Settle();
    EXPECT_TRUE(handed_.empty());
    EXPECT_EQ(server_.RequestsTo("match/round").size(), 1u);
    // A round the server refused must not lead to a question about its result.
    EXPECT_TRUE(server_.RequestsTo("match/round/result").empty());
}

TEST_F(ServerRound, ResultIsPolledEveryTwoSecondsUntilTheOpponentsRoundIsIn) {
    // Three waiting answers and one verdict make the four requests counted below.
    for (int i = 0; i < 3; ++i) {
        server_.QueueReply("match/round/result", FakeReply::Refusal(615, "wait"));
    }
    server_.SetReply("match/round/result", FakeReply::Ok(Verdict(77, 55, 2, true)));
    Receive();
    std::vector<double> sentAt;
    // The condition doubles as a probe: each time it runs it notes the game time if a new request
    // has come in. Three gaps of two seconds take at least six, hence the generous limit.
    ASSERT_TRUE(RunUntil(
        [&] {
            const std::size_t count = server_.RequestsTo("match/round/result").size();
            if (count > sentAt.size()) {
                sentAt.push_back(Engine::Time::GameTime());
            }
            return !results_.empty();
        },
        std::chrono::milliseconds(20000)));
    Settle();
    const auto polls = server_.RequestsTo("match/round/result");
    ASSERT_EQ(polls.size(), 4u);
    // The match and round are sent as query values here, whereas the hand-over sends them in a
    // form.
    EXPECT_EQ(polls[0].QueryValue("match_id"), std::to_string(kMatchId));
    EXPECT_EQ(polls[0].QueryValue("round_number"), "2");
    // Starts at 1, since each gap is measured against the request before it.
    for (std::size_t i = 1; i < sentAt.size(); ++i) {
        EXPECT_GE(sentAt[i] - sentAt[i - 1], 2.0);
    }
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0].PlayerRoundResult.HpLeft, 77);
    EXPECT_EQ(results_[0].OpponentRoundResult.HpLeft, 55);
    EXPECT_TRUE(results_[0].OpponentRoundResult.IsParrotBuff);
    // The three waiting answers stored nothing. Only the verdict is kept, under round number 2.
    EXPECT_EQ(behavior_.MatchRoundResults().Count(), 1u);
    ASSERT_TRUE(behavior_.MatchRoundResults().Contains(2));
    EXPECT_EQ(ends_, 0);
    EXPECT_EQ(Error(), nullptr);
}

TEST_F(ServerRound, AnyOtherRefusalOfTheResultEndsTheMatchAfterTheErrorWindow) {
    server_.SetReply("match/round/result", FakeReply::Refusal(404, "gone"));
    Receive();
    ASSERT_TRUE(RunUntil([&] { return Error() != nullptr; }));
    CloseError();
    ASSERT_TRUE(RunUntil([&] { return ends_ == 1; }));
    Settle();
    EXPECT_TRUE(results_.empty());
    // A refused result leaves no entry, so later settings cannot build on a round that was never
    // decided.
    EXPECT_EQ(behavior_.MatchRoundResults().Count(), 0u);
    // Only the waiting answer is asked again; after this refusal the polling stops.
    EXPECT_EQ(server_.RequestsTo("match/round/result").size(), 1u);
}

}  // namespace
}  // namespace MatchTest
