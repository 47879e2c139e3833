/*
 * Checks the match behaviours that decide rounds locally, without a server: the training model,
 * and the tutorial model, which fixes round one and then follows training. A test builds a model
 * with Make, seeds past results with Store, shapes the shared round_ with Played and passes it on.
 * GetRoundSettings prepares the round after the given one from the result stored under the given
 * number, while GetMatchRoundResult decides the given round from the result before it. Ship types
 * sit in the DataManager singleton, so they are filled before a test and emptied after it. In the
 * routine test, sending must come before receiving.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/player/PlayerInfo.h"
#include "data/ships/ShipInfo.h"
#include "data/ships/ShipType.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "data/match/Match.h"
#include "game/rules/MatchSettings.h"
#include "game/rules/Round.h"
#include "game/ScriptedRandom.h"
#include "game/match/TutorialMatchBehavior.h"
#include "support/LogCapture.h"

namespace MatchTest {
namespace {

using Ornavel::BotInfo;
using Ornavel::E_MatchStatus;
using Ornavel::E_MatchType;
using Ornavel::E_PlayerStatus;
using Ornavel::Match;
using Ornavel::MatchRoundResult;
using Ornavel::MatchSettings;
using Ornavel::PlayerInfo;
using Ornavel::PlayerRoundResult;
using Ornavel::Game::E_ChipType;
using Ornavel::Game::Round;
using Ornavel::Game::RoundSettings;
using Ornavel::Game::MatchBehavior::TrainingMatchBehavior;
using Ornavel::Game::MatchBehavior::TutorialMatchBehavior;

constexpr int kPlayerShip = 3;
// The two ids must differ, because both ships share one type map and a test may scale the player's
// ship while the bot's stays at 1.0.
constexpr int kBotShip = 4;

// The type id ties a card to an entry that SetShipModifiers registers, which is how a test's
// modifiers reach the round totals.
std::shared_ptr<PlayerInfo> Card(bool isBot, int shipTypeId, int shipLevel) {
    return std::make_shared<PlayerInfo>(
        isBot, "", "NL", isBot ? "Bot" : "Anne", 1, 100, false,
        std::make_shared<Ornavel::ShipInfo>(0, shipTypeId, shipLevel, 0, 0,
                                            std::vector<Ornavel::E_SkinPropertyType>()),
        nullptr, nullptr, 1, 1, 1, 1);
}

// The bot of the data model: attack 17 to 18, defence 10 to 11, no buffs.
BotInfo DataModelBot() {
    // The last argument, 0.0f, is what keeps buffs away; the draw test passes 0.5f there. Tests
    // that leave random_ unscripted expect the lower ends of both ranges, attack 17 and defence
    // 10.
    return BotInfo(1, kBotShip, 0, 1, 17, 18, 10, 11, 0.0f);
}

// A result standing for an earlier round.
MatchRoundResult Earlier(int playerHpLeft, int botHpLeft, bool parrot = false, bool octopus = false) {
    // The constructor takes Octopus before Parrot, the reverse of this helper's own parameters, so
    // the two flags cross over here. Swapping them would still compile.
    PlayerRoundResult player(E_PlayerStatus::Live, 0, 0, 0, 0, 0, 0, false, octopus, parrot, 100,
                             playerHpLeft, 0, 0);
    // The bot's buffs are always off here. A test that needs one sets the flag on the returned
    // result.
    PlayerRoundResult bot(E_PlayerStatus::Live, 0, 0, 0, 0, 0, 0, false, false, false, 100, botHpLeft, 0, 0);
    return MatchRoundResult(player, bot, E_MatchStatus::Started, {});
}

// The model with its earlier results written in directly.
template <class Behavior>
class Model : public Behavior {
public:
    using Behavior::Behavior;
    // The base class depends on the template parameter, so the member is found only through
    // this->. The number is the round the result belongs to, and an entry must sit under the
    // number the model will look up.
    void Store(int number, const MatchRoundResult& result) { this->matchRoundResults_.Set(number, result); }
};

class LocalMatch : public ::testing::Test {
protected:
    // Modifiers of 1.0 leave board totals unscaled, so expected attack and defence equal the
    // numbers passed to Played.
    void SetUp() override { SetShipModifiers(1.0f, 1.0f); }
    // The singleton outlives the fixture, so without this the two ship types would leak into
    // whichever test runs next in the process.
    void TearDown() override { Ornavel::DataManager::Instance()->SetShipTypes({}); }

    // Only the player's ship takes the arguments. This replaces the whole map, so a test can call
    // it again after SetUp to change the modifiers.
    static void SetShipModifiers(float attack, float defense) {
        Ornavel::ShipsTopic::ShipTypeMap types;
        auto player = std::make_shared<Ornavel::ShipType>();
        player->Id = kPlayerShip;
        player->AttackModifier = attack;
        player->DefenseModifier = defense;
        auto bot = std::make_shared<Ornavel::ShipType>();
        bot->Id = kBotShip;
        bot->AttackModifier = 1.0f;
        bot->DefenseModifier = 1.0f;
        types.Set(kPlayerShip, player);
        types.Set(kBotShip, bot);
        Ornavel::DataManager::Instance()->SetShipTypes(types);
    }

    // The default template argument lets training tests write Make() while the tutorial test names
    // its own behaviour.
    template <class Behavior = TrainingMatchBehavior>
    std::unique_ptr<Model<Behavior>> Make(E_MatchType type = E_MatchType::Training, int roundMax = 3) {
        // Each call replaces match_ and settings_, so a test that calls Make repeatedly gets a
        // model with no stored results, while random_ and round_ carry on from before.
        match_ = std::make_shared<Match>(type, 0, Card(false, kPlayerShip, 1), Card(true, kBotShip, 1), 1,
                                         DataModelBot(), std::nullopt);
        settings_ = std::make_shared<MatchSettings>(roundMax, 60.0f, true, std::vector<E_ChipType>{});
        // The model draws from the fixture's random_, so values scripted after construction still
        // take effect and its recorded calls can be read back afterwards.
        return std::make_unique<Model<Behavior>>(match_, settings_, random_);
    }

    // The round `number` just played with these board totals and buffs.
    Round& Played(int number, int attack, int defense, std::vector<E_ChipType> buffs = {}) {
        // The restart comes first so that the totals and buffs below land on the round with the
        // new number.
        round_.Restart(number, E_ChipType::None, nullptr);
        round_.MatchRoundData()->SetAttack(attack);
        round_.MatchRoundData()->SetDefense(defense);
        for (E_ChipType buff : buffs) {
            round_.CollectBuff(buff);
        }
        // There is just one Round behind every call, so a reference kept from an earlier call
        // shows the new number and totals after the next one.
        return round_;
    }

    ScriptedRandom random_;
    std::shared_ptr<Match> match_;
    std::shared_ptr<MatchSettings> settings_;
    Round round_{60.0f, 3};
};

// Cases are filled by position, so the order of these fields is part of the table's meaning;
// moving one would silently shift values of the same type.
struct ModelCase {
    std::string name;
    int number;
    int attack;
    int defense;
    // Empty for a first round, where both sides start at 100 hit points. Otherwise it is stored
    // under number - 1.
    std::optional<MatchRoundResult> earlier;
    std::vector<E_ChipType> buffs;
    // Expected: player (status, attack, defence, hp, hpLeft, hpAdd), bot (status, attack, defence,
    // hpLeft) and the match status.
    E_PlayerStatus player;
    // hp is what the player brings into the round, before healing. With 70 brought in, 20 healed
    // and no damage, hpLeft is 90.
    int a, d, hp, hpLeft, hpAdd;
    E_PlayerStatus bot;
    int a2, d2, hpLeft2;
    E_MatchStatus status;
};

// A side loses the other's attack minus its own defence, and nothing when the defence is at least
// as large. In the first case the bot loses 60 - 10 = 50, while the player's 30 covers the bot's
// 17.
TEST_F(LocalMatch, TrainingRoundModelDecidesEachCase) {
    // When both sink, hit points before the round plus defence decide. The bot has 5 + 10 = 15, so
    // a player defence of 0, 10 or 12 gives 5, 15 or 17 and thus loss, draw or win. If both are
    // afloat after round 3, hit points left are compared: an attack of 20 leaves the bot 80 - 10 =
    // 70 against the player's 73.
    const std::vector<ModelCase> cases = {
        {"first round 60/30 against the data model's bot",
         1,
         60,
         30,
         std::nullopt,
         {},
         E_PlayerStatus::Live,
         60,
         30,
         100,
         100,
         0,
         E_PlayerStatus::Live,
         17,
         10,
         50,
         E_MatchStatus::Started},
        {"the same again sinks the bot",
         2,
         60,
         30,
         Earlier(100, 50),
         {},
         E_PlayerStatus::Win,
         60,
         30,
         100,
         100,
         0,
         E_PlayerStatus::Loss,
         17,
         10,
         0,
         E_MatchStatus::Ended},
        {"both sunk, the bot's healed hit points plus defence are larger",
         2,
         60,
         0,
         Earlier(5, 5),
         {},
         E_PlayerStatus::Loss,
         60,
         0,
         5,
         0,
         0,
         E_PlayerStatus::Win,
         17,
         10,
         0,
         E_MatchStatus::Ended},
        {"both sunk, hit points plus defence equal",
         2,
         60,
         10,
         Earlier(5, 5),
         {},
         E_PlayerStatus::Draw,
         60,
         10,
         5,
         0,
         0,
         E_PlayerStatus::Draw,
         17,
         10,
         0,
         E_MatchStatus::Ended},
        {"both sunk, the player's hit points plus defence are larger",
         2,
         60,
         12,
         Earlier(5, 5),
         {},
         E_PlayerStatus::Win,
         60,
         12,
         5,
         0,
         0,
         E_PlayerStatus::Loss,
         17,
         10,
         0,
         E_MatchStatus::Ended},
        {"last round afloat with equal hit points left",
         3,
         17,
         10,
         Earlier(80, 80),
         {},
         E_PlayerStatus::Draw,
         17,
         10,
         80,
         73,
         0,
         E_PlayerStatus::Draw,
         17,
         10,
         73,
         E_MatchStatus::Ended},
        {"last round afloat, more hit points left wins",
         3,
         20,
         10,
         Earlier(80, 80),
         {},
         E_PlayerStatus::Win,
         20,
         10,
         80,
         73,
         0,
         E_PlayerStatus::Loss,
         17,
         10,
         70,
         E_MatchStatus::Ended},
        {"Parrot then Octopus of the round before weaken the bot twice",
         2,
         10,
         0,
         Earlier(100, 100, true, true),
         {},
         E_PlayerStatus::Live,
         10,
         0,
         100,
         85,
         0,
         E_PlayerStatus::Live,
         15,
         8,
         98,
         E_MatchStatus::Started},
        {"Parrot alone weakens once",
         2,
         10,
         0,
         Earlier(100, 100, true, false),
         {},
         E_PlayerStatus::Live,
         10,
         0,
         100,
         84,
         0,
         E_PlayerStatus::Live,
         16,
         9,
         99,
         E_MatchStatus::Started},
        {"Heart at 70 of 100 heals 20",
         2,
         0,
         17,
         Earlier(70, 100),
         {E_ChipType::HeartBuff},
         E_PlayerStatus::Live,
         0,
         17,
         70,
         90,
         20,
         E_PlayerStatus::Live,
         17,
         10,
         100,
         E_MatchStatus::Started},
        {"Heart at 90 of 100 heals up to the cap",
         2,
         0,
         17,
         Earlier(90, 100),
         {E_ChipType::HeartBuff},
         E_PlayerStatus::Live,
         0,
         17,
         90,
         100,
         10,
         E_PlayerStatus::Live,
         17,
         10,
         100,
         E_MatchStatus::Started},
    };
    // The player's Parrot and Octopus act one round later. Each lowers the bot's attack and
    // defence in turn, 17 to 16 to 15 and 10 to 9 to 8. With both, the player keeps 100 - 15 = 85
    // and the bot 100 - (10 - 8) = 98.
    for (const ModelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each case keeps results stored by one case out of the next.
        auto model = Make();
        if (c.earlier) {
            model->Store(c.number - 1, *c.earlier);
        }
        // Healing stops at 100: Heart adds 20 at 70 hit points but only 10 at 90. Both Heart cases
        // set defence to 17, which cancels the bot's attack and leaves healing as the only change.
        const MatchRoundResult result =
            model->GetMatchRoundResult(Played(c.number, c.attack, c.defense, c.buffs));
        const PlayerRoundResult& p = result.PlayerRoundResult;
        const PlayerRoundResult& b = result.OpponentRoundResult;
        EXPECT_EQ(p.PlayerStatus, c.player);
        EXPECT_EQ(p.Attack, c.a);
        EXPECT_EQ(p.Defense, c.d);
        EXPECT_EQ(p.Hp, c.hp);
        EXPECT_EQ(p.HpLeft, c.hpLeft);
        EXPECT_EQ(p.HpAdd, c.hpAdd);
        // This shortcut holds because Heart is the only buff in the table. A case with another
        // buff would need its own expected flag.
        EXPECT_EQ(p.IsHeartBuff, !c.buffs.empty());
        EXPECT_EQ(b.PlayerStatus, c.bot);
        EXPECT_EQ(b.Attack, c.a2);
        EXPECT_EQ(b.Defense, c.d2);
        EXPECT_EQ(b.HpLeft, c.hpLeft2);
        EXPECT_EQ(result.MatchStatus, c.status);
        EXPECT_TRUE(result.ReceivedItems.empty());
        EXPECT_EQ(p.RewardMultiplier, 0.0f);
        EXPECT_EQ(b.RewardMultiplier, 0.0f);
    }
}

TEST_F(LocalMatch, ShipModifiersScaleTheTotalsAsSinglePrecisionProductsFloored) {
    // 0.7f is just below 0.7: times 10 it is 6.99999988 in double precision but rounds to 7.0 in
    // single precision, so only the single-precision product gives 7.
    SetShipModifiers(0.7f, 1.1f);
    auto model = Make();
    const MatchRoundResult result = model->GetMatchRoundResult(Played(1, 10, 25));
    EXPECT_EQ(result.PlayerRoundResult.Attack, 7);
    // 25 times 1.1 is about 27.5, so 27 shows that the product is cut down; rounding to the
    // nearest would give 28.
    EXPECT_EQ(result.PlayerRoundResult.Defense, 27);
}

TEST_F(LocalMatch, BotDrawsItsTotalsAndBuffsFromTheDeviceSource) {
    auto model = Make();
    match_->BotInfo = BotInfo(1, kBotShip, 0, 1, 10, 20, 5, 9, 0.5f);
    // The model is built anew after the bot is replaced, so it surely starts from the wider ranges
    // and the 0.5 buff value.
    model = std::make_unique<Model<TrainingMatchBehavior>>(match_, settings_, random_);
    // The bot enters with 60 hit points, below full, which is what makes the Heart draw happen.
    model->Store(1, Earlier(100, 60));
    random_.ranges = {14, 7};
    // With a chance of 0.5, a draw of exactly 0.5 still grants Heart, 0.9 denies Parrot and 0.1
    // grants Octopus.
    random_.values = {0.5f, 0.9f, 0.1f};
    const MatchRoundResult result = model->GetMatchRoundResult(Played(2, 0, 0));
    // Attack is drawn before defence. Swapping the draws would hand 14 to the defence and break
    // the scripted order.
    EXPECT_EQ(random_.rangeCalls, (std::vector<std::pair<int, int>>{{10, 20}, {5, 9}}));
    EXPECT_EQ(random_.valueCalls, 3);
    const PlayerRoundResult& bot = result.OpponentRoundResult;
    EXPECT_EQ(bot.Attack, 14);
    EXPECT_EQ(bot.Defense, 7);
    // Heart (drawn only below full hit points), then Parrot, then Octopus.
    EXPECT_TRUE(bot.IsHeartBuff);
    EXPECT_FALSE(bot.IsParrotBuff);
    EXPECT_TRUE(bot.IsOctopusBuff);
    EXPECT_EQ(bot.HpAdd, 20);
    // 60 plus 20 healed. The player's attack is 0, so no damage hides the healing.
    EXPECT_EQ(bot.HpLeft, 80);

    // At full hit points no heart is drawn: only the Parrot and Octopus draws are made.
    random_.valueCalls = 0;
    auto fresh = std::make_unique<Model<TrainingMatchBehavior>>(match_, settings_, random_);
    fresh->GetMatchRoundResult(Played(1, 0, 0));
    EXPECT_EQ(random_.valueCalls, 2);
}

TEST_F(LocalMatch, TrainingSettingsFollowTheModelsOwnResults) {
    auto model = Make();
    // Round number 0 stands for the time before the first round, so these are the settings of
    // round one. No hit points are lost yet and Heart is missing.
    const RoundSettings first = model->GetRoundSettings(Played(0, 0, 0));
    EXPECT_EQ(first.PossibleBuffs,
              (std::vector<E_ChipType>{E_ChipType::ScatterBuff, E_ChipType::SpyglassBuff,
                                       E_ChipType::OctopusBuff, E_ChipType::ParrotBuff}));
    EXPECT_TRUE(first.ActiveDebuffs->empty());
    EXPECT_TRUE(first.IsBoostEnabled);
    EXPECT_TRUE(first.BufferChipTypes.empty());

    // The player is at 80 of 100, which brings Heart into the list, between Spyglass and Octopus.
    MatchRoundResult lost = Earlier(80, 100);
    lost.OpponentRoundResult.IsParrotBuff = true;
    model->Store(1, lost);
    const RoundSettings second = model->GetRoundSettings(Played(1, 0, 0));
    EXPECT_EQ(
        second.PossibleBuffs,
        (std::vector<E_ChipType>{E_ChipType::ScatterBuff, E_ChipType::SpyglassBuff, E_ChipType::HeartBuff,
                                 E_ChipType::OctopusBuff, E_ChipType::ParrotBuff}));
    // The bot's buff of round 1 becomes the player's debuff in round 2.
    EXPECT_EQ(*second.ActiveDebuffs, (std::vector<E_ChipType>{E_ChipType::ParrotBuff}));

    // The next round is the third of three. Octopus and Parrot work on the following round, so
    // they are no longer offered in the last one.
    model->Store(2, Earlier(80, 100));
    const RoundSettings last = model->GetRoundSettings(Played(2, 0, 0));
    EXPECT_EQ(last.PossibleBuffs, (std::vector<E_ChipType>{E_ChipType::ScatterBuff, E_ChipType::SpyglassBuff,
                                                           E_ChipType::HeartBuff}));
    // Only the latest result counts: the bot's Parrot of round 1 does not linger into round 3.
    EXPECT_TRUE(last.ActiveDebuffs->empty());
}

TEST_F(LocalMatch, TutorialFirstRoundIsScriptedAndItsResultFixed) {
    auto model = Make<TutorialMatchBehavior>(E_MatchType::Tutorial);
    const RoundSettings first = model->GetRoundSettings(Played(0, 0, 0));
    EXPECT_TRUE(first.PossibleBuffs.empty());
    EXPECT_TRUE(first.ActiveDebuffs->empty());
    EXPECT_FALSE(first.IsBoostEnabled);
    // This stops the test on a wrong size, because the lambda below indexes the list without a
    // bounds check.
    ASSERT_EQ(first.BufferChipTypes.size(), 96u);
    const auto kinds = [&](std::size_t from) {
        std::vector<int> row;
        for (std::size_t i = from; i < from + 8; ++i) {
            row.push_back(static_cast<int>(first.BufferChipTypes[i]));
        }
        return row;
    };
    // The samples are the first run of eight, the seventh from 48, and the last, from 88 to 95, so
    // a shift anywhere before them is likely to show.
    EXPECT_EQ(kinds(0), (std::vector<int>{5, 6, 6, 4, 0, 1, 5, 5}));
    EXPECT_EQ(kinds(48), (std::vector<int>{3, 3, 6, 4, 0, 2, 0, 4}));
    EXPECT_EQ(kinds(88), (std::vector<int>{0, 1, 1, 3, 2, 2, 1, 1}));

    // Whatever the player scored: he loses 5, the bot 40, and the bot has Octopus and Parrot.
    const MatchRoundResult result = model->GetMatchRoundResult(Played(1, 12, 30, {E_ChipType::HeartBuff}));
    const PlayerRoundResult& p = result.PlayerRoundResult;
    const PlayerRoundResult& b = result.OpponentRoundResult;
    EXPECT_EQ(p.PlayerStatus, E_PlayerStatus::Live);
    EXPECT_EQ(p.Attack, 12);
    EXPECT_EQ(p.Defense, 30);
    // The collected Heart is ignored in the scripted round, although it was passed in.
    EXPECT_FALSE(p.IsHeartBuff);
    EXPECT_EQ(p.Hp, 100);
    EXPECT_EQ(p.HpLeft, 95);
    EXPECT_EQ(b.Attack, 35);
    // The bot's totals fit the fixed losses: 35 - 30 takes 5 from the player and 12 - (-28) takes
    // 40 from the bot. A negative defence is therefore expected here.
    EXPECT_EQ(b.Defense, -28);
    EXPECT_FALSE(b.IsHeartBuff);
    EXPECT_TRUE(b.IsOctopusBuff);
    EXPECT_TRUE(b.IsParrotBuff);
    EXPECT_EQ(b.HpLeft, 60);
    EXPECT_EQ(result.MatchStatus, E_MatchStatus::Started);
    // Nothing is drawn for the bot in the scripted round.
    EXPECT_EQ(random_.rangeCalls.size(), 0u);

    // GetMatchRoundResult only computes here, so the test stores the result itself before asking
    // for the next settings.
    model->Store(1, result);
    const RoundSettings second = model->GetRoundSettings(Played(1, 12, 30));
    EXPECT_EQ(
        second.PossibleBuffs,
        (std::vector<E_ChipType>{E_ChipType::ScatterBuff, E_ChipType::SpyglassBuff, E_ChipType::HeartBuff,
                                 E_ChipType::OctopusBuff, E_ChipType::ParrotBuff}));
    EXPECT_EQ(*second.ActiveDebuffs,
              (std::vector<E_ChipType>{E_ChipType::OctopusBuff, E_ChipType::ParrotBuff}));
    EXPECT_TRUE(second.IsBoostEnabled);
    EXPECT_TRUE(second.BufferChipTypes.empty());

    // Later rounds follow the training model.
    const MatchRoundResult later = model->GetMatchRoundResult(Played(2, 60, 30));
    // The bot's 17 cannot pass a defence of 30, so the player stays at 95. The bot goes from 60 to
    // 60 - (60 - 10) = 10, which shows that the scripted result is carried on.
    EXPECT_EQ(later.PlayerRoundResult.HpLeft, 95);
    EXPECT_EQ(later.OpponentRoundResult.HpLeft, 10);
}

// Runs a routine of a behaviour on a host component, frame by frame.
class Host : public Engine::Behaviour {};

TEST_F(LocalMatch, HandOverStoresTheResultThatTheResultRoutineReturns) {
    Engine::HeadlessRunner runner;
    auto* host = Engine::GameObject::Create("Host")->AddComponent<Host>();
    auto model = Make();
    Round& round = Played(1, 60, 30);
    std::shared_ptr<Ornavel::MatchRoundData> handed;
    // Shared by the failure callbacks of all three routines, so it must stay 0 until the last.
    int ends = 0;
    host->StartRoutine(model->SendingEndMatchRound(
        0, round, [&](auto data) { handed = data; }, [&] { ++ends; }));
    // 30 frames end within the one second wait, and 70 in total reach past it.
    runner.RunFrames(30);
    EXPECT_EQ(handed, nullptr) << "the hand-over waits a second";
    runner.RunFrames(40);
    ASSERT_EQ(handed, round.MatchRoundData());
    // The result is already stored at hand-over, before anyone asks for it. The receiving routine
    // then looks it up by the round's number.
    ASSERT_TRUE(model->MatchRoundResults().Contains(1));

    std::optional<MatchRoundResult> received;
    host->StartRoutine(model->ReceivingGetMatchRound(
        0, round, [&](const MatchRoundResult& r) { received = r; }, [&] { ++ends; }));
    runner.RunFrames(70);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->OpponentRoundResult.HpLeft, 50);
    EXPECT_EQ(ends, 0);

    // A round that was never handed over has no result: a warning, then the failure callback.
    TestSupport::LogCapture log;
    // Cleared so that the check below cannot pass or fail on the result of round 1.
    received.reset();
    // This renumbers the same Round that round refers to, so the routine below asks for number 2,
    // which has no stored result.
    Played(2, 0, 0);
    host->StartRoutine(model->ReceivingGetMatchRound(
        0, round, [&](const MatchRoundResult& r) { received = r; }, [&] { ++ends; }));
    runner.RunFrames(70);
    EXPECT_FALSE(received);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(log.Contains("Not sent round results number: 2"));
}

}  // namespace
}  // namespace MatchTest
