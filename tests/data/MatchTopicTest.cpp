/*
 * Checks a match from creation to payout in the shared store, the player card built from the
 * current equipment, and the mapping of server replies into match data. The fixture fills the
 * store with ships, a user and cosmetics, and the tests then create a match, add round results or
 * rewards, end it and collect what was moved to the waiting rewards. An event log writes down what
 * the store holds at the moment an event is raised, so the order of storing, raising and clearing
 * is checked as well. The mapping tests at the end need no store and run without the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DataManagerFixture.h"
#include "RewardTestSupport.h"
#include "core/localization/Localization.h"
#include "data/DataExtensions.h"
#include "data/cosmetics/Emotion.h"
#include "data/cosmetics/EmotionType.h"
#include "data/cosmetics/Frame.h"
#include "data/cosmetics/FrameType.h"
#include "data/cosmetics/Location.h"
#include "data/cosmetics/LocationType.h"
#include "data/player/PlayerInfo.h"
#include "data/seasons/Season.h"
#include "data/cosmetics/Shell.h"
#include "data/cosmetics/ShellType.h"
#include "data/ships/Ship.h"
#include "data/ships/ShipInfo.h"
#include "data/ships/ShipType.h"
#include "data/ships/Skin.h"
#include "data/ships/SkinType.h"
#include "data/player/UserInfo.h"
#include "data/match/Match.h"
#include "data/player/BaseStatisticsData.h"
#include "data/player/TutorialSettings.h"

namespace DataTest {
namespace {

using Ornavel::DataExtensions;
using Ornavel::E_MatchStatus;
using Ornavel::E_MatchType;
using Ornavel::E_PlayerStatus;
using Ornavel::E_ReceivedItemType;
using Ornavel::Match;
using Ornavel::MatchRoundResult;
using Ornavel::PlayerInfo;
using Ornavel::PlayerRoundResult;
using Ornavel::ReceivedItem;
namespace Response = Ornavel::Network::Response;

// These are type ids. They differ from the instance ids used below (ship 77, skin 500), so an
// expectation that mixes up the two kinds fails instead of passing by luck.
constexpr int kKutter = 3;
constexpr int kSloop = 4;
constexpr int kKutterSkin = 30;
constexpr int kSloopSkin = 40;
constexpr int kSloopGoldSkin = 41;

// The alias is passed a second time as the nickname. Ship, season and statistics stay null, so a
// test that uses this card must not read through those pointers.
std::shared_ptr<PlayerInfo> Card(const std::string& alias) {
    return std::make_shared<PlayerInfo>(false, alias, "DE", alias, 7, 900, false, nullptr, nullptr, nullptr,
                                        2, 3, 4, 5);
}

// Flattens a reward list into text that keeps the order, each item as type, type id and count:
// experience of 9 becomes "5:0x9 " with a trailing space. An absent list gives "none" and an empty
// one gives "", so the two states stay distinct in comparisons.
std::string Rewards(const std::optional<std::vector<std::shared_ptr<ReceivedItem>>>& items) {
    if (!items)
        return "none";
    std::string text;
    for (const auto& item : *items)
        text += std::to_string(static_cast<int>(item->Type())) + ":" + std::to_string(item->TypeId()) + "x" +
                std::to_string(item->Count()) + " ";
    return text;
}

// Builds the closing result of a round. The multiplier of 2 takes effect just when the match's
// reward is doubled, so cases without doubling still expect the plain amounts. The opponent's half
// is left at its defaults.
MatchRoundResult FinalRound(E_PlayerStatus status, std::vector<std::shared_ptr<ReceivedItem>> rewards) {
    PlayerRoundResult player;
    player.PlayerStatus = status;
    player.RewardMultiplier = 2.0f;
    return MatchRoundResult(player, PlayerRoundResult(), E_MatchStatus::Ended, std::move(rewards));
}

// A player at level 12 who sails the sloop (level 5, gold skin) with frame, emotion, shell and
// location types 21 to 24 equipped; the kutter is listed first and not built.
class MatchTopicTest : public RewardStoreFixture {
protected:
    // The base fixture goes first, and after that each collection is stored before a current item
    // is picked from it by id, since the pick refers to something the store already holds.
    void SetUp() override {
        RewardStoreFixture::SetUp();
        Ornavel::DataManager& store = Store();
        // The text is a key and its value separated by a tilde. The local match test expects this
        // value as the nickname of the bot opponent.
        Ornavel::Core::Localization::Instance()->SetLanguage("EN", "training_opponent_name ~ Skull Jack\n");
        using K = Ornavel::E_StuffTypeId;
        auto kutter = std::make_shared<Ornavel::ShipType>(
            kKutter, 1000, 1.1f, 0.15f, 0.07f, 40, 1, kKutterSkin, K::DraftKutter, Ornavel::StuffMap(),
            Ornavel::StuffMap(), [](K) { return std::nullopt; });
        auto sloop = std::make_shared<Ornavel::ShipType>(kSloop, 2000, 1.1f, 0.15f, 0.07f, 40, 1, kSloopSkin,
                                                         K::DraftKutter, Ornavel::StuffMap(),
                                                         Ornavel::StuffMap(), [](K) { return std::nullopt; });
        Ornavel::ShipsTopic::ShipTypeMap shipTypes;
        // The kutter has the lower id and comes first here and in the ship map. Local matches are
        // expected to use the first ship, so this order is what makes them differ from the
        // player's current sloop.
        shipTypes.Set(kKutter, kutter);
        shipTypes.Set(kSloop, sloop);
        store.SetShipTypes(shipTypes);
        auto goldSkin =
            std::make_shared<Ornavel::SkinType>(kSloopGoldSkin, Ornavel::E_SkinRarity::Epic, 2, kSloop,
                                                std::vector<std::shared_ptr<Ornavel::Stuff>>{});
        Ornavel::ShipsTopic::ShipMap ships;
        ships.Set(kKutter, std::make_shared<Ornavel::Ship>(kutter));
        auto sloopShip = std::make_shared<Ornavel::Ship>(sloop);
        // Instance 77 of the sloop type at level 5, wearing skin instance 500. Its property list
        // is empty on purpose for the card test: the property 2 expected there has to come by way
        // of the skin added next.
        sloopShip->SetShipInfo(std::make_shared<Ornavel::ShipInfo>(
            77, kSloop, 5, 500, kSloopGoldSkin, std::vector<Ornavel::E_SkinPropertyType>{}));
        sloopShip->AddSkin(std::make_shared<Ornavel::Skin>(
            500, goldSkin, std::vector<Ornavel::E_SkinPropertyType>{Ornavel::E_SkinPropertyType(2)}));
        // The skin is chosen by its instance id 500, not by its type id 41, and is added to the
        // ship beforehand.
        sloopShip->SetCurrSkin(500);
        ships.Set(kSloop, sloopShip);
        store.SetShips(ships);
        // The current ship is picked by the id in its ship info, 77, while the map above is keyed
        // by the type id 4.
        store.SetCurrShipWithId(77);

        store.SetUserInfo(
            std::make_shared<Ornavel::UserInfo>(
                1, "NL", "Anne", "anne77", "", false,
                std::make_shared<Ornavel::TutorialSettings>(Ornavel::E_TutorialStatus::Completed), "",
                Ornavel::Network::E_SocialType::None, 12, 0, 0, 0, 0, "organic"),
            nullptr);

        Ornavel::CosmeticsTopic::FrameMap frames;
        // The same two-number scheme holds for the four cosmetics: the map key is the type id (21)
        // and the current one is chosen by instance id (601). Cards carry the type ids.
        frames.Set(21, std::make_shared<Ornavel::Frame>(
                           601, std::make_shared<Ornavel::FrameType>(21, Ornavel::E_FrameRarity(1), 1)));
        store.SetFrames(frames);
        store.SetCurrFrameWithId(601);
        Ornavel::CosmeticsTopic::EmotionMap emotions;
        emotions.Set(22, std::make_shared<Ornavel::Emotion>(602, std::make_shared<Ornavel::EmotionType>(
                                                                     22, Ornavel::E_EmotionRarity(1), 1)));
        store.SetEmotions(emotions);
        store.SetCurrEmotionWithId(602);
        Ornavel::CosmeticsTopic::ShellMap shells;
        shells.Set(23, std::make_shared<Ornavel::Shell>(
                           603, std::make_shared<Ornavel::ShellType>(23, Ornavel::E_ShellRarity(1), 1)));
        store.SetShells(shells);
        store.SetCurrShellWithId(603);
        Ornavel::CosmeticsTopic::LocationMap locations;
        locations.Set(24, std::make_shared<Ornavel::Location>(604, std::make_shared<Ornavel::LocationType>(
                                                                       24, Ornavel::E_LocationRarity(1), 1)));
        store.SetLocations(locations);
        store.SetCurrLocationWithId(604);
    }
    // Locations and ships set by this class are emptied before the base fixture takes down its own
    // part.
    void TearDown() override {
        Store().SetLocations({});
        Store().SetShips({});
        RewardStoreFixture::TearDown();
    }

    // Each line captures the store's state while the event is being raised, not afterwards. "held"
    // means the store still points at the very match passed to the listener. In the ended line no
    // space precedes "held" because the reward text already ends with one, unless there are no
    // rewards.
    void ListenToMatchEvents(EventLog& log) {
        log.Listen(Ornavel::DataManager::onMatchCreated, [](std::shared_ptr<Match> match) {
            return "created " + Ornavel::ToString(match->MatchType) +
                   (Store().Match() == match ? " held" : "");
        });
        log.Listen(Ornavel::DataManager::onMatchEnded, [](std::shared_ptr<Match> match) {
            return "ended " + std::to_string(match->Id) + " rewards " + Rewards(Store().MatchRewards()) +
                   (Store().Match() == match ? "held" : "cleared");
        });
        log.Listen(Ornavel::DataManager::onMatchCanceled, [] { return std::string("canceled"); });
    }
};

// A match can be created while another is held; the new one simply takes its place. Both lines end
// in "held", which shows that the match is stored before the event is raised.
TEST_F(MatchTopicTest, ServerMatchesTakeTheirValuesAndOnlyPvpStoresTheSearchTime) {
    EventLog log;
    ListenToMatchEvents(log);
    const std::vector<std::shared_ptr<ReceivedItem>> extra{Item(E_ReceivedItemType::Exp, 0, 9)};
    Store().CreateMatch(801, Card("me"), Card("them"), 24, extra, 6.5f);
    const auto pvp = Store().Match();
    ASSERT_NE(pvp, nullptr);
    EXPECT_EQ(pvp->MatchType, E_MatchType::PVP);
    EXPECT_EQ(pvp->Id, 801);
    EXPECT_EQ(pvp->MatchStatus, E_MatchStatus::Started);
    EXPECT_EQ(pvp->LocationTypeId, 24);
    EXPECT_EQ(pvp->OpponentInfo->Alias, "them");
    EXPECT_FALSE(pvp->BotInfo.has_value());
    EXPECT_EQ(Rewards(pvp->ExtraRewards), "5:0x9 ");
    EXPECT_EQ(Store().TimeSearchOpponent(), 6.5f);

    Store().CreateBattleEventMatch(802, Card("me"), Card("crew"), 31, std::nullopt);
    EXPECT_EQ(Store().Match()->MatchType, E_MatchType::BattleEvent_Category1);
    EXPECT_EQ(Store().Match()->Id, 802);
    EXPECT_EQ(Store().Match()->LocationTypeId, 31);
    EXPECT_FALSE(Store().Match()->ExtraRewards.has_value());
    // An event match takes no search time, so the 6.5 stored by the PvP match before it stays.
    EXPECT_EQ(Store().TimeSearchOpponent(), 6.5f);
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"created PVP held", "created BattleEvent_Category1 held"}));
}

// The user's alias, country and nickname reach the card, but level 12, the sloop and the equipped
// cosmetics do not: the card shows level 1, the kutter with its default skin 30 and cosmetic type
// 1 throughout. The second pass starts while the tutorial match is still held.
TEST_F(MatchTopicTest, LocalMatchesUseTheFirstShipAndTheFixedCardsAndBotWhateverThePlayerHas) {
    for (const E_MatchType type : {E_MatchType::Tutorial, E_MatchType::Training}) {
        SCOPED_TRACE(Ornavel::ToString(type));
        // The log belongs to one pass, so its single expected line cannot be mixed with the event
        // of the previous pass.
        EventLog log;
        ListenToMatchEvents(log);
        if (type == E_MatchType::Tutorial)
            Store().CreateTutorialMatch();
        else
            Store().CreateTrainingMatch();
        const auto match = Store().Match();
        ASSERT_NE(match, nullptr);
        EXPECT_EQ(log.Lines(), std::vector<std::string>{"created " + Ornavel::ToString(type) + " held"});
        EXPECT_EQ(match->MatchType, type);
        EXPECT_EQ(match->Id, 0);
        // The match itself is played at the player's current location type 24, although the
        // location on the player's card below is the fixed 1.
        EXPECT_EQ(match->LocationTypeId, 24);
        EXPECT_FALSE(match->ExtraRewards.has_value());

        const PlayerInfo& me = *match->PlayerInfo;
        EXPECT_FALSE(me.IsBot);
        EXPECT_EQ(me.Alias, "anne77");
        EXPECT_EQ(me.Country, "NL");
        EXPECT_EQ(me.Nickname, "Anne");
        EXPECT_EQ(me.Level, 1);
        EXPECT_EQ(me.MaxHp, 100);
        EXPECT_FALSE(me.PremiumAvailable);
        // Both ids are 0 because this ship is made up for the match and is not an instance the
        // player owns; just the type ids 3 and 30 point at real data.
        EXPECT_EQ(me.ShipInfo->ToString(),
                  "Id: 0, TypeId: 3, Level: 1, SkinId: 0, SkinTypeId: 30, SkinPropertyTypes: [Array]");
        EXPECT_EQ(me.Season, nullptr);
        EXPECT_EQ(me.Statistics, nullptr);
        EXPECT_EQ(std::vector<int>({me.FrameTypeId, me.EmotionTypeId, me.ShellTypeId, me.LocationTypeId}),
                  std::vector<int>({1, 1, 1, 1}));

        ASSERT_TRUE(match->BotInfo.has_value());
        const Ornavel::BotInfo& bot = *match->BotInfo;
        // The bot's ship and skin types are the same first ship and default skin as on the two
        // cards, so the three descriptions must be changed together.
        EXPECT_EQ(std::vector<int>({bot.Level, bot.ShipTypeId, bot.SkinTypeId, bot.ShipLevel, bot.AttackMin,
                                    bot.AttackMax, bot.DefenseMin, bot.DefenseMax}),
                  std::vector<int>({1, 3, 30, 1, 17, 18, 10, 11}));
        EXPECT_EQ(bot.BuffChance, 0.0f);

        const PlayerInfo& them = *match->OpponentInfo;
        EXPECT_TRUE(them.IsBot);
        // The opponent has no alias. Its nickname comes from the localization text loaded in the
        // fixture, so it depends on the language that is set.
        EXPECT_EQ(them.Alias, "");
        EXPECT_EQ(them.Country, "_skull");
        EXPECT_EQ(them.Nickname, "Skull Jack");
        EXPECT_EQ(them.Level, 1);
        EXPECT_EQ(them.MaxHp, 100);
        EXPECT_FALSE(them.PremiumAvailable);
        EXPECT_EQ(them.ShipInfo->ToString(),
                  "Id: 0, TypeId: 3, Level: 1, SkinId: 0, SkinTypeId: 30, SkinPropertyTypes: [Array]");
        EXPECT_EQ(them.Season, nullptr);
        EXPECT_EQ(them.Statistics, nullptr);
        EXPECT_EQ(
            std::vector<int>({them.FrameTypeId, them.EmotionTypeId, them.ShellTypeId, them.LocationTypeId}),
            std::vector<int>({1, 1, 1, 1}));
    }
}

// The piggy bank is not held by the store yet, so no won match earns its step here; the item
// rule itself is exercised once the bank can be offered.
TEST_F(MatchTopicTest, EndMatchMovesTheBookedRewardsAndDropsTheExtraOnesUnlessWon) {
    // One row per combination of outcome and doubling, with the reward text expected after the
    // match has ended.
    struct Case {
        const char* name;
        E_PlayerStatus status;
        bool doubled;
        const char* rewards;
    };
    // The round books experience 10 and stuff 3, and the match offers an extra experience of 9.
    // Doubling multiplies the experience, 10 x 2.0 = 20, but leaves the stuff at 3. The extra 9 is
    // appended, undoubled, in the won and doubled row; a win without doubling does not get it, and
    // neither does a doubled loss.
    const Case cases[] = {
        {"won", E_PlayerStatus::Win, false, "5:0x10 1:1x3 "},
        {"won and doubled", E_PlayerStatus::Win, true, "5:0x20 1:1x3 5:0x9 "},
        {"lost and doubled", E_PlayerStatus::Loss, true, "5:0x20 1:1x3 "},
        {"drawn", E_PlayerStatus::Draw, false, "5:0x10 1:1x3 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventLog log;
        ListenToMatchEvents(log);
        Store().CreateMatch(900, Card("me"), Card("them"), 24,
                            std::vector<std::shared_ptr<ReceivedItem>>{Item(E_ReceivedItemType::Exp, 0, 9)},
                            4.0f);
        const auto match = Store().Match();
        // Round 1 gets its data first and its result second, both under the same round number.
        match->SetMatchRoundData(1, std::make_shared<Ornavel::MatchRoundData>());
        match->SetMatchRoundResult(1, FinalRound(c.status, {Item(E_ReceivedItemType::Exp, 0, 10),
                                                            Item(E_ReceivedItemType::Stuff, 1, 3)}));
        // Doubling comes after the result, which brings the multiplier and the amounts, and before
        // the match ends, which moves the rewards out of it.
        if (c.doubled)
            match->DoubleReward();
        // With true the ended event is raised. The line expected below shows that the rewards are
        // already readable and the match still held at that moment; match and search time are
        // cleared by the time the call returns.
        Store().EndMatch(true);
        EXPECT_EQ(Store().Match(), nullptr);
        EXPECT_EQ(Store().TimeSearchOpponent(), 0.0f);
        // Nothing is collected between the rows, so this also shows that the rewards of the
        // previous row are replaced.
        EXPECT_EQ(Rewards(Store().MatchRewards()), c.rewards);
        EXPECT_EQ(log.Lines(),
                  (std::vector<std::string>{"created PVP held",
                                            std::string("ended 900 rewards ") + c.rewards + "held"}));
    }
}

// The first match leaves a reward of 5 uncollected and the second ends with 8. The result is
// "1:1x8 ", not both items and not 13, so uncollected rewards are lost when another match ends.
TEST_F(MatchTopicTest, EndMatchWithoutNoticeRaisesNothingAndReplacesRewardsStillWaiting) {
    Store().CreateTrainingMatch();
    Store().Match()->Rewards.push_back(Item(E_ReceivedItemType::Stuff, 1, 5));
    Store().EndMatch(false);
    Store().CreateMatch(5, Card("me"), Card("them"), 24, std::nullopt, 3.0f);
    Store().Match()->Rewards.push_back(Item(E_ReceivedItemType::Stuff, 1, 8));
    // Listening starts after both matches were created, so an empty log speaks for the ending
    // alone.
    EventLog log;
    ListenToMatchEvents(log);
    Store().EndMatch(false);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Store().Match(), nullptr);
    EXPECT_EQ(Store().TimeSearchOpponent(), 0.0f);
    EXPECT_EQ(Rewards(Store().MatchRewards()), "1:1x8 ");
}

// Collecting with nothing waiting is allowed and leaves the gold count as it was.
TEST_F(MatchTopicTest, CollectMatchRewardsAppliesOnceAndCancelLeavesTheMatch) {
    const int gold = Count(Ornavel::E_StuffTypeId::Gold);
    Store().CollectMatchRewards();
    EXPECT_EQ(Count(Ornavel::E_StuffTypeId::Gold), gold);

    Store().CreateMatch(5, Card("me"), Card("them"), 24, std::nullopt, 3.0f);
    Store().Match()->Rewards.push_back(Item(E_ReceivedItemType::Stuff, 1, 8));
    Store().EndMatch(true);
    Store().CollectMatchRewards();
    // The second call finds nothing, because the first one emptied the waiting rewards; the gold
    // therefore rises by 8 and not by 16.
    Store().CollectMatchRewards();
    EXPECT_EQ(Count(Ornavel::E_StuffTypeId::Gold), gold + 8);
    EXPECT_FALSE(Store().MatchRewards().has_value());

    Store().CreateTrainingMatch();
    const auto held = Store().Match();
    EventLog log;
    ListenToMatchEvents(log);
    // Canceling stores its argument as the search time and raises its event, but the match that is
    // held stays in place, as the same object.
    Store().CancelMatch(7.5f);
    EXPECT_EQ(Store().TimeSearchOpponent(), 7.5f);
    EXPECT_EQ(Store().Match(), held);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"canceled"});
}

// Unlike the cards of local matches, this one follows the player's real state: level, current ship
// with its instance ids, and equipped cosmetic types.
TEST_F(MatchTopicTest, GetPlayerInfoDescribesTheCurrentShipEquipmentAndTheHeldStanding) {
    const auto season = std::make_shared<Ornavel::Season>(5, 420, 31, 2);
    Store().SetSeason(season);
    const auto card = Store().GetPlayerInfo();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->IsBot);
    EXPECT_EQ(card->Alias, "anne77");
    EXPECT_EQ(card->Country, "NL");
    EXPECT_EQ(card->Nickname, "Anne");
    EXPECT_EQ(card->Level, 12);
    // The health is what the ship gives at its level 5 plus 12, which is the level of this player.
    EXPECT_EQ(card->MaxHp, Store().CurrShip()->GetHp(5) + 12);
    EXPECT_FALSE(card->PremiumAvailable);
    EXPECT_EQ(card->ShipInfo->ToString(),
              "Id: 77, TypeId: 4, Level: 5, SkinId: 500, SkinTypeId: 41, SkinPropertyTypes: [Array]" +
                  Ornavel::ToString(Ornavel::E_SkinPropertyType(2)));
    // The card shares the season object held by the store, while the card itself is built anew by
    // each call, as the last check shows.
    EXPECT_EQ(card->Season, season);
    ASSERT_NE(card->Statistics, nullptr);
    EXPECT_EQ(
        std::vector<int>({card->FrameTypeId, card->EmotionTypeId, card->ShellTypeId, card->LocationTypeId}),
        std::vector<int>({21, 22, 23, 24}));
    EXPECT_NE(Store().GetPlayerInfo(), card);
}

// The mark lives in the preferences under a key built from the alias, not in the card. A new card
// with the same alias therefore sees it, and one with another alias does not.
TEST_F(MatchTopicTest, TheComplaintMarkIsKeptPerAliasAndOnlyAStoredOneReadsTrue) {
    const auto card = Card("kraken");
    EXPECT_FALSE(card->IsComplained());
    // A stored 2 does not count as a complaint; the value has to be exactly 1.
    Preferences().SetInt("player_kraken_complained", 2);
    EXPECT_FALSE(card->IsComplained());
    card->Complain();
    EXPECT_EQ(Preferences().GetInt("player_kraken_complained"), 1);
    EXPECT_TRUE(Card("kraken")->IsComplained());
    EXPECT_FALSE(Card("other")->IsComplained());
    card->SetIsComplained(false);
    EXPECT_EQ(Preferences().GetInt("player_kraken_complained"), 0);

    // An empty alias is not rejected and leads to a key with two underscores. Cards without an
    // alias, such as the bot opponents of local matches, thus share a single mark.
    Card("")->Complain();
    EXPECT_EQ(Preferences().GetInt("player__complained"), 1);
}

// The match id is not part of the reply and is passed in beside it. The skin's id, a separate part
// of the reply, ends up inside the ship info.
TEST(MatchMapping, OpponentRepliesBecomeMatchInfoWithAbsentExtrasWhenNoneAreSent) {
    Response::MatchOpponentData reply;
    reply.user.alias = "me";
    reply.user.season = {5, 300, 10, 1};
    reply.user.statistics = {4, 2, 1, 80, 60};
    reply.user.ship.id = 77;
    reply.user.skin.id = 500;
    reply.opponent.alias = "them";
    reply.opponent.is_bot = true;
    reply.curr_location_type_id = 24;
    auto info = DataExtensions::ToMatchInfo(reply, 901);
    EXPECT_EQ(info->Id, 901);
    EXPECT_EQ(info->LocationTypeId, 24);
    EXPECT_FALSE(info->ExtraRewards.has_value());
    EXPECT_EQ(info->PlayerInfo->Alias, "me");
    EXPECT_EQ(info->PlayerInfo->Season->RankPoints, 300);
    EXPECT_EQ(info->PlayerInfo->Statistics->TotalWon, 4);
    EXPECT_EQ(info->PlayerInfo->Statistics->DefenseMax, 60);
    EXPECT_EQ(info->PlayerInfo->ShipInfo->Id, 77);
    EXPECT_EQ(info->PlayerInfo->ShipInfo->SkinId, 500);
    EXPECT_TRUE(info->OpponentInfo->IsBot);

    // The three numbers are type, type id and count. Once the reply has a list the optional is
    // filled, where before it was absent rather than empty.
    reply.extra_rewards = {{5, 0, 12}};
    info = DataExtensions::ToMatchInfo(reply, 902);
    EXPECT_EQ(Rewards(info->ExtraRewards), "5:0x12 ");
}

// The reply carries plain numbers for the states: player status 1 becomes a win, 2 a loss, and
// match status 3 becomes ended. Flags the reply leaves unset, like the parrot one, read false.
TEST(MatchMapping, RoundResultsAndRatingRowsTakeTheirRenamedFields) {
    Response::MatchRoundResult reply;
    reply.user.status = 1;
    reply.user.attack = 30;
    reply.user.buff_octopus = true;
    reply.user.hp_left = 44;
    reply.user.reward_multiplier = 1.5f;
    reply.opponent.status = 2;
    reply.match_status = 3;
    reply.received_items = {{5, 0, 10}};
    const MatchRoundResult result = DataExtensions::ToMatchRoundResult(reply);
    EXPECT_EQ(result.PlayerRoundResult.PlayerStatus, E_PlayerStatus::Win);
    EXPECT_EQ(result.PlayerRoundResult.Attack, 30);
    EXPECT_TRUE(result.PlayerRoundResult.IsOctopusBuff);
    EXPECT_FALSE(result.PlayerRoundResult.IsParrotBuff);
    EXPECT_EQ(result.PlayerRoundResult.HpLeft, 44);
    EXPECT_EQ(result.PlayerRoundResult.RewardMultiplier, 1.5f);
    EXPECT_EQ(result.OpponentRoundResult.PlayerStatus, E_PlayerStatus::Loss);
    EXPECT_EQ(result.MatchStatus, E_MatchStatus::Ended);
    EXPECT_EQ(result.ReceivedItems.size(), 1u);

    // The two rows carry opposite values in their last two flags, so swapping online and premium
    // in the mapping would be noticed.
    const auto places = DataExtensions::ToUserPlaces(
        {{1, "a", "Ann", 9, 700, true, false}, {2, "b", "Bo", 8, 650, false, true}});
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0]->ToString(),
              "[UserPlace] Place: 1, Alias: a, Nickname: Ann, Level: 9, RankPoints: 700, IsOnline: True, "
              "PremiumAvailable: False");
    EXPECT_TRUE(places[1]->PremiumAvailable);
}

}  // namespace
}  // namespace DataTest
