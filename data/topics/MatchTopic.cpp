/*
 * Builds the match to be played, holds it until it ends and keeps its rewards until they are
 * collected. Matches made from given player cards and local ones against a bot are put together
 * differently, but all go through StoreMatch, which holds and announces them. EndMatch sets the
 * rewards aside before it lets go of the match, so CollectMatchRewards works without one.
 * DataManager supplies the user record, ship and equipment for the player's card and applies the
 * collected items.
 */
#include "data/topics/MatchTopic.h"

#include <utility>

#include "base/Log.h"
#include "core/localization/Localization.h"
#include "data/DataManager.h"
#include "data/cosmetics/Emotion.h"
#include "data/cosmetics/EmotionType.h"
#include "data/cosmetics/Frame.h"
#include "data/cosmetics/FrameType.h"
#include "data/cosmetics/Location.h"
#include "data/cosmetics/LocationType.h"
#include "data/player/PlayerInfo.h"
#include "data/stuff/ReceivedItem.h"
#include "data/cosmetics/Shell.h"
#include "data/cosmetics/ShellType.h"
#include "data/ships/Ship.h"
#include "data/ships/ShipInfo.h"
#include "data/ships/Skin.h"
#include "data/player/UserInfo.h"
#include "data/match/BotInfo.h"
#include "data/match/Match.h"
#include "data/player/PlayerStatistics.h"

namespace Ornavel {
namespace {

constexpr const char* kLogPrefix = "MatchTopic";

// Both cards of a local match start with these, whatever the player has.
constexpr int kLocalLevel = 1;
constexpr int kLocalMaxHp = 100;
constexpr int kLocalCosmeticTypeId = 1;

// The local bot: level, ship level, attack and defence ranges (upper bounds excluded), buff chance.
constexpr int kBotLevel = 1;
constexpr int kBotShipLevel = 1;
// With the upper bounds excluded, 17 to 18 leaves only 17 for attack, and 10 to 11 only 10 for
// defence. Widening a range means raising its upper bound to one above the highest value wanted.
constexpr int kBotAttackMin = 17;
constexpr int kBotAttackMax = 18;
constexpr int kBotDefenseMin = 10;
constexpr int kBotDefenseMax = 11;
constexpr float kBotBuffChance = 0.0f;

constexpr const char* kBotCountry = "_skull";
// A localisation key, not the name itself; the text is looked up when the match is made.
constexpr const char* kBotNicknameKey = "training_opponent_name";

// The premium mark of the player's card: the premium battle pass is owned.
bool PlayerPremiumAvailable() {
    return DataManager::Instance()->PremiumAvailable();
}

}  // namespace

void MatchTopic::StoreMatch(std::shared_ptr<Ornavel::Match> match) {
    // Held before the event is raised, so a listener that reads the match from the store finds the
    // one being announced.
    match_ = match;
    onMatchCreated.Raise(std::move(match));
}

void MatchTopic::CreateMatch(int matchId, std::shared_ptr<PlayerInfo> playerInfo,
                             std::shared_ptr<PlayerInfo> opponentInfo, int locationTypeid,
                             std::optional<ReceivedItems> extraRewards, float timeSearchOpponent) {
    // Set before the match is stored, because storing it raises onMatchCreated and a listener may
    // read the search time.
    timeSearchOpponent_ = timeSearchOpponent;
    StoreMatch(std::make_shared<Ornavel::Match>(E_MatchType::PVP, matchId, std::move(playerInfo),
                                                std::move(opponentInfo), locationTypeid, std::nullopt,
                                                std::move(extraRewards)));
}

// Takes no search time and leaves the stored one as it is.
void MatchTopic::CreateBattleEventMatch(int matchId, std::shared_ptr<PlayerInfo> playerInfo,
                                        std::shared_ptr<PlayerInfo> opponentInfo, int locationTypeid,
                                        std::optional<ReceivedItems> extraRewards) {
    StoreMatch(std::make_shared<Ornavel::Match>(E_MatchType::BattleEvent_Category1, matchId,
                                                std::move(playerInfo), std::move(opponentInfo),
                                                locationTypeid, std::nullopt, std::move(extraRewards)));
}

void MatchTopic::CreateTutorialMatch() {
    CreateLocalMatch(E_MatchType::Tutorial);
}

void MatchTopic::CreateTrainingMatch() {
    CreateLocalMatch(E_MatchType::Training);
}

void MatchTopic::CreateLocalMatch(E_MatchType matchType) {
    DataManager& store = *DataManager::Instance();
    // All three are needed further down: the ship for both cards, the user record for the player's
    // card and the location for the match. Checking them first means a failed call leaves any held
    // match untouched and raises nothing.
    if (store.Ships().Empty() || !store.UserInfo() || !store.CurrLocation()) {
        Base::Log::Error(kLogPrefix, "A local match needs a ship, the user record and a current location");
        return;
    }
    // The first ship in the catalogue's order, owned or not: only its class and default skin are
    // used.
    const std::shared_ptr<Ship>& ship = store.Ships().First()->second;
    const Ornavel::UserInfo& user = *store.UserInfo();

    // Only the identity comes from the user record. Level, hit points, ship level and cosmetics
    // are fixed, so apart from the premium mark the card does not reflect the player's progress.
    // The ship and skin carry instance id 0, and the two nulls stand where GetPlayerInfo passes
    // the season and the statistics.
    auto playerInfo = std::make_shared<PlayerInfo>(
        false, user.Alias, user.Country, user.Nickname, kLocalLevel, kLocalMaxHp, PlayerPremiumAvailable(),
        std::make_shared<ShipInfo>(0, ship->TypeId(), 1, 0, ship->DefaultSkinTypeId(),
                                   std::vector<E_SkinPropertyType>()),
        nullptr, nullptr, kLocalCosmeticTypeId, kLocalCosmeticTypeId, kLocalCosmeticTypeId,
        kLocalCosmeticTypeId);

    // The bot gets the same ship type and default skin as the player. Its record is used twice:
    // for the opponent's card below and for the match itself, which also receives the attack and
    // defence ranges.
    const BotInfo bot(kBotLevel, ship->TypeId(), ship->DefaultSkinTypeId(), kBotShipLevel, kBotAttackMin,
                      kBotAttackMax, kBotDefenseMin, kBotDefenseMax, kBotBuffChance);
    auto opponentInfo = std::make_shared<PlayerInfo>(
        true, std::string(), kBotCountry, Core::Localization::Instance()->Get(kBotNicknameKey), bot.Level,
        kLocalMaxHp, false,
        std::make_shared<ShipInfo>(0, bot.ShipTypeId, bot.ShipLevel, 0, bot.SkinTypeId,
                                   std::vector<E_SkinPropertyType>()),
        nullptr, nullptr, kLocalCosmeticTypeId, kLocalCosmeticTypeId, kLocalCosmeticTypeId,
        kLocalCosmeticTypeId);

    // Local matches use id 0 and carry no extra rewards. The backdrop is the player's current
    // location, passed as a type id.
    StoreMatch(std::make_shared<Ornavel::Match>(matchType, 0, std::move(playerInfo), std::move(opponentInfo),
                                                store.CurrLocation()->Type()->Id, bot, std::nullopt));
}

void MatchTopic::EndMatch(bool withNotice) {
    if (!match_) {
        Base::Log::Error(kLogPrefix, "EndMatch without a match");
        return;
    }
    // This copy keeps the match alive to the end of the method, even if a listener of onMatchEnded
    // causes the held one to be replaced.
    const std::shared_ptr<Ornavel::Match> match = match_;
    matchRewards_ = match->Rewards;

    DataManager& store = *DataManager::Instance();
    const MatchRoundResult* last = match->LastMatchRoundResult();
    // The piggy bank item depends on the last round alone: a player who won earlier rounds but
    // lost the last gets none. The result is null-checked before its status is read.
    if (match->IsPiggyBankEnabled() && store.IsPiggyBankAvailable() && last != nullptr &&
        last->PlayerRoundResult.PlayerStatus == E_PlayerStatus::Win) {
        matchRewards_->push_back(
            std::make_shared<ReceivedItem>(E_ReceivedItemType::PiggyBank, store.PiggyBankTypeId(), 1));
    }

    // The rewards are already set aside here, so a listener may collect them at once, and it still
    // finds the match held. Without notice the match is let go just the same.
    if (withNotice) {
        onMatchEnded.Raise(match);
    }
    match_.reset();
    timeSearchOpponent_ = 0.0f;
}

void MatchTopic::CancelMatch(float timeSearchOpponent) {
    // Stored before the event so that listeners can read how long the search took. A held match is
    // not touched.
    timeSearchOpponent_ = timeSearchOpponent;
    onMatchCanceled.Raise();
}

void MatchTopic::CollectMatchRewards() {
    if (!matchRewards_) {
        return;
    }
    // Taken before applying, so a listener of the reward events that collects again finds
    // nothing left to apply.
    const ReceivedItems rewards = std::move(*matchRewards_);
    // Moving the list out leaves an emptied list that still counts as present; the reset is what
    // makes the check above stop a second call.
    matchRewards_.reset();
    DataManager::Instance()->ApplyReceivedItems(rewards);
}

std::shared_ptr<PlayerInfo> MatchTopic::GetPlayerInfo() const {
    const DataManager& store = *DataManager::Instance();
    const std::shared_ptr<Ship>& ship = store.CurrShip();
    // Everything read below is checked here in one go, the ship before its skin. If one is not
    // held the result is null, so callers must test it.
    if (!store.UserInfo() || !ship || !ship->CurrSkin() || !store.CurrFrame() || !store.CurrEmotion() ||
        !store.CurrShell() || !store.CurrLocation()) {
        Base::Log::Error(kLogPrefix, "GetPlayerInfo before the player's ship and equipment are held");
        return nullptr;
    }
    const Ornavel::UserInfo& user = *store.UserInfo();
    const Skin& skin = *ship->CurrSkin();
    // Unlike the local card, this one carries real values: hit points follow from the ship and the
    // user's level, and the statistics are created at the moment of the call. Equipment goes in as
    // type ids, in the order frame, emotion, shell, location.
    return std::make_shared<PlayerInfo>(
        false, user.Alias, user.Country, user.Nickname, user.Level, ship->GetHpWithUserLevel(user.Level),
        PlayerPremiumAvailable(),
        std::make_shared<ShipInfo>(ship->Id(), ship->TypeId(), ship->Level(), skin.Id(), skin.TypeId(),
                                   skin.PropertyTypes()),
        store.Season(), PlayerStatistics::Instance().CreateNowBaseStatisticsData(),
        store.CurrFrame()->Type()->Id, store.CurrEmotion()->Type()->Id, store.CurrShell()->Type()->Id,
        store.CurrLocation()->Type()->Id);
}

}  // namespace Ornavel
