#pragma once
// The one place that turns the server's reply records into the data store's records. Every
// function is pure: it builds new records from a reply record (and, for some, a catalogue the
// caller passes in), never changes the store and keeps nothing. Callers hand the result to one
// store operation.
//
// Conventions: a model field takes the reply field of the same name in snake_case; numbers kept
// as an enumeration are taken as the value of the same number without a range check; lists keep
// the server's order; a required date text is parsed as en-US and converted to UTC, a text with
// a zone by its zone and one without as device local time. A required date that does not read
// leaves the unset date, with a warning, rather than failing the whole reply.
#include <memory>
#include <vector>

#include "data/settings/SettingsInfo.h"
#include "data/stuff/Chest.h"
#include "data/stuff/ChestType.h"
#include "data/store/Gift.h"
#include "data/player/PlayerInfo.h"
#include "data/player/SocialFriend.h"
#include "data/stuff/ReceivedItem.h"
#include "data/seasons/Season.h"
#include "data/stuff/Stuff.h"
#include "data/stuff/StuffType.h"
#include "data/stuff/UsedStuff.h"
#include "data/player/UserInfo.h"
#include "data/seasons/UserPlace.h"
#include "data/match/MatchInfo.h"
#include "data/match/MatchRoundResult.h"
#include "data/match/PlayerRoundResult.h"
#include "data/events/BattleEvent.h"
#include "data/seasons/BattleSeason.h"
#include "data/events/HolidayEvent.h"
#include "data/store/PiggyBank.h"
#include "data/store/Product.h"
#include "data/topics/PiggyBankTopic.h"
#include "data/topics/StoreTopic.h"
#include "data/topics/CosmeticsTopic.h"
#include "data/topics/ShipsTopic.h"
#include "data/quests/Achievement.h"
#include "data/quests/DailyQuest.h"
#include "data/quests/DailyWin.h"
#include "data/topics/AchievementsTopic.h"
#include "data/topics/DailyQuestsTopic.h"
#include "data/topics/DailyWinsTopic.h"
#include "network/response/Achievement.h"
#include "network/response/catalogues/AchievementTypesBody.h"
#include "network/response/catalogues/DailyLoginType.h"
#include "network/response/DailyQuest.h"
#include "network/response/DailyWin.h"
#include "network/response/catalogues/DailyWinTypesBody.h"
#include "network/response/catalogues/EmotionTypesBody.h"
#include "network/response/catalogues/FrameTypesBody.h"
#include "network/response/catalogues/LocationTypesBody.h"
#include "network/response/catalogues/ShellTypesBody.h"
#include "network/response/catalogues/ShipTypesBody.h"
#include "network/response/catalogues/SkinTypesBody.h"
#include "network/response/BattleEvent.h"
#include "network/response/catalogues/BattleEventType.h"
#include "network/response/BattleSeason.h"
#include "network/response/Chest.h"
#include "network/response/catalogues/ChestTypesBody.h"
#include "network/response/Gift.h"
#include "network/response/MatchRoundResult.h"
#include "network/response/HolidayEvent.h"
#include "network/response/PiggyBank.h"
#include "network/response/catalogues/PiggyBankTypesBody.h"
#include "network/response/Product.h"
#include "network/response/PlayerInfo.h"
#include "network/response/ReceivedItem.h"
#include "network/response/Season.h"
#include "network/response/SocialFriend.h"
#include "network/response/SettingsInfoBody.h"
#include "network/response/catalogues/StuffTypesBody.h"
#include "network/response/StuffsBody.h"
#include "network/response/UserInfo.h"
#include "network/response/UserPlace.h"
#include "data/player/BaseStatisticsData.h"
#include "data/player/TutorialSettings.h"

namespace Ornavel {

class DataExtensions {
public:
    DataExtensions() = delete;

    // Rewards, stuff, chests and gifts.
    //
    // Rewards: one item per element, in order. The kind alone decides the record: skins,
    // cosmetics and ships are their own records, every other number a plain item.
    static std::vector<std::shared_ptr<ReceivedItem>> ToReceivedItems(
        const std::vector<Network::Response::ReceivedItem>& values);
    static std::shared_ptr<ReceivedItem> ToReceivedItem(const Network::Response::ReceivedItem& value);
    // The instance rewards keep their instance id; their count is always 1, whatever was sent.
    static std::shared_ptr<SkinReceivedItem> ToSkinReceivedItem(const Network::Response::ReceivedItem& value);
    static std::shared_ptr<FrameReceivedItem> ToFrameReceivedItem(const Network::Response::ReceivedItem& value);
    static std::shared_ptr<EmotionReceivedItem> ToEmotionReceivedItem(
        const Network::Response::ReceivedItem& value);
    static std::shared_ptr<ShellReceivedItem> ToShellReceivedItem(const Network::Response::ReceivedItem& value);
    static std::shared_ptr<LocationReceivedItem> ToLocationReceivedItem(
        const Network::Response::ReceivedItem& value);
    // The ship is null when the record's ship has id 0, the skin when its skin has id 0; a skin
    // is built with its type from the store's skin catalogue, which must hold it.
    static std::shared_ptr<ShipReceivedItem> ToShipReceivedItem(const Network::Response::ReceivedItem& value);

    static std::shared_ptr<Stuff> ToStuff(const Network::Response::Stuff& value);
    static std::vector<std::shared_ptr<Stuff>> ToArrayStuffs(const std::vector<Network::Response::Stuff>& values);
    static StuffMap ToStuffs(const std::vector<Network::Response::Stuff>& values);
    static std::shared_ptr<UsedStuff> ToUsedStuff(const Network::Response::UsedStuff& value);
    // Keyed by kind; the first entry of a kind wins.
    static UsedStuffMap ToUsedStuffs(const std::vector<Network::Response::UsedStuff>& values);
    // The group decides the record: drafts, folios, potions and the three choice groups are their
    // own records, every other group a plain one.
    static std::shared_ptr<StuffType> ToStuffType(const Network::Response::StuffType& value);
    static StuffTypeMap ToStuffTypes(const std::vector<Network::Response::StuffType>& values);

    static std::shared_ptr<ChestType> ToChestType(const Network::Response::ChestType& value);
    static ChestTypeMap ToChestTypes(const std::vector<Network::Response::ChestType>& values);
    // One chest per catalogue type in catalogue order, count 0 unless the server's list gives
    // one; a later record of a type overwrites an earlier one, and a type the catalogue lacks is
    // dropped with a warning.
    static ChestMap CreateChests(const std::vector<Network::Response::Chest>& responseChests,
                                 const ChestTypeMap& chestTypes);

    static std::shared_ptr<Gift> ToGift(const Network::Response::Gift& value);
    static std::vector<std::shared_ptr<Gift>> ToGifts(const std::vector<Network::Response::Gift>& values);

    // Platform friends, in the server's order.
    static std::shared_ptr<SocialFriend> ToSocialFriend(const Network::Response::SocialFriend& value);
    static std::vector<std::shared_ptr<SocialFriend>> ToSocialFriends(
        const std::vector<Network::Response::SocialFriend>& values);

    // Ships, skins and cosmetics.
    //
    // The ship catalogue, keyed by id in the server's order. `stuffGroupOf` reads the stuff
    // catalogue, which sorts each extra line into drafts or folios, so that catalogue is mapped
    // first.
    static ShipsTopic::ShipTypeMap ToShipTypes(const std::vector<Network::Response::ShipType>& values,
                                               const ShipType::StuffGroupOf& stuffGroupOf);
    static std::shared_ptr<ShipType> ToShipType(const Network::Response::ShipType& value,
                                                const ShipType::StuffGroupOf& stuffGroupOf);
    static ShipsTopic::SkinTypeMap ToSkinTypes(const std::vector<Network::Response::SkinType>& values);
    static std::shared_ptr<SkinType> ToSkinType(const Network::Response::SkinType& value);
    // The ship record as the gallery sends it: its own skin fields, no skin properties.
    static std::shared_ptr<ShipInfo> ToShipInfo(const Network::Response::Ship& value);
    // A player card's ship: the skin fields come from the skin record sent beside it.
    static std::shared_ptr<ShipInfo> ToShipInfo(const Network::Response::Ship& ship,
                                                const Network::Response::Skin& skin);
    // `skinType` is the catalogue entry of the record's `type_id`, chosen by the caller.
    static std::shared_ptr<Skin> ToSkin(const Network::Response::Skin& value, std::shared_ptr<SkinType> skinType);
    static std::vector<E_SkinPropertyType> ToSkinProperties(const std::vector<int>& values);
    // The catalogue entries of one ship class, in catalogue order.
    static ShipsTopic::SkinTypeMap GetSkinTypesByShipTypeId(const ShipsTopic::SkinTypeMap& skinTypes,
                                                            int shipTypeId);
    // One ship per catalogue class in catalogue order, built or not, each holding the owned skins
    // of its class and, when owned, the first ship record of its class wearing its skin. An owned
    // skin whose type is missing from the catalogue or belongs to no catalogue class is dropped.
    static ShipsTopic::ShipMap CreateShips(const std::vector<Network::Response::Ship>& responseShips,
                                           const std::vector<Network::Response::Skin>& responseSkins,
                                           const ShipsTopic::ShipTypeMap& shipTypes,
                                           const ShipsTopic::SkinTypeMap& skinTypes);

    // Owned cosmetics are keyed by type id and the first item of a type wins; an item whose type
    // the catalogue passed in lacks is dropped with a warning.
    static CosmeticsTopic::EmotionTypeMap ToEmotionTypes(const std::vector<Network::Response::EmotionType>& values);
    static std::shared_ptr<EmotionType> ToEmotionType(const Network::Response::EmotionType& value);
    static CosmeticsTopic::EmotionMap ToEmotions(const std::vector<Network::Response::Emotion>& values,
                                                 const CosmeticsTopic::EmotionTypeMap& emotionTypes);
    static std::shared_ptr<Emotion> ToEmotion(const Network::Response::Emotion& value,
                                              std::shared_ptr<EmotionType> emotionType);
    static CosmeticsTopic::FrameTypeMap ToFrameTypes(const std::vector<Network::Response::FrameType>& values);
    static std::shared_ptr<FrameType> ToFrameType(const Network::Response::FrameType& value);
    static CosmeticsTopic::FrameMap ToFrames(const std::vector<Network::Response::Frame>& values,
                                             const CosmeticsTopic::FrameTypeMap& frameTypes);
    static std::shared_ptr<Frame> ToFrame(const Network::Response::Frame& value, std::shared_ptr<FrameType> frameType);
    static CosmeticsTopic::ShellTypeMap ToShellTypes(const std::vector<Network::Response::ShellType>& values);
    static std::shared_ptr<ShellType> ToShellType(const Network::Response::ShellType& value);
    static CosmeticsTopic::ShellMap ToShells(const std::vector<Network::Response::Shell>& values,
                                             const CosmeticsTopic::ShellTypeMap& shellTypes);
    static std::shared_ptr<Shell> ToShell(const Network::Response::Shell& value, std::shared_ptr<ShellType> shellType);
    static CosmeticsTopic::LocationTypeMap ToLocationTypes(
        const std::vector<Network::Response::LocationType>& values);
    static std::shared_ptr<LocationType> ToLocationType(const Network::Response::LocationType& value);
    static CosmeticsTopic::LocationMap ToLocations(const std::vector<Network::Response::Location>& values,
                                                   const CosmeticsTopic::LocationTypeMap& locationTypes);
    static std::shared_ptr<Location> ToLocation(const Network::Response::Location& value,
                                                std::shared_ptr<LocationType> locationType);

    // Granted skins and cosmetics become owned items of the catalogue type the caller chose.
    static std::shared_ptr<Skin> ToSkin(const SkinReceivedItem& value, std::shared_ptr<SkinType> skinType);
    static std::shared_ptr<Frame> ToFrame(const FrameReceivedItem& value, std::shared_ptr<FrameType> frameType);
    static std::shared_ptr<Emotion> ToEmotion(const EmotionReceivedItem& value,
                                              std::shared_ptr<EmotionType> emotionType);
    static std::shared_ptr<Shell> ToShell(const ShellReceivedItem& value, std::shared_ptr<ShellType> shellType);
    static std::shared_ptr<Location> ToLocation(const LocationReceivedItem& value,
                                                std::shared_ptr<LocationType> locationType);

    // Store products, piggy bank and holiday event.
    //
    // The dates of products and piggy banks are optional: an empty text is the unset date.
    // Keyed by id; the first record of a repeated id wins.
    static StoreTopic::ProductMap ToProducts(const std::vector<Network::Response::Product>& values);
    static std::shared_ptr<Product> ToProduct(const Network::Response::Product& value);
    static ProductExtraData ToProductMetaData(const Network::Response::ProductExtraData& value);
    static PiggyBankTopic::PiggyBankTypeMap ToPiggyBankTypes(
        const std::vector<Network::Response::PiggyBankType>& values);
    static std::shared_ptr<PiggyBankType> ToPiggyBankType(const Network::Response::PiggyBankType& value);
    // The type is the catalogue's entry of the record's `type_id`; null, with a warning, when the
    // catalogue lacks it, since every rule of a held bank reads its type.
    static std::shared_ptr<PiggyBank> ToPiggyBank(const Network::Response::PiggyBank& value,
                                                  const PiggyBankTopic::PiggyBankTypeMap& piggyBankTypes);
    static std::shared_ptr<HolidayEvent> ToHolidayEvent(const Network::Response::HolidayEvent& value);
    static HolidayEvent::SwapProductMap ToHolidayEventProducts(
        const std::vector<Network::Response::HolidayEventProduct>& values);
    static SwapProductData ToHolidayEventProduct(const Network::Response::HolidayEventProduct& value);

    // Daily quests, daily wins, the daily login and achievements. The quests are keyed by group,
    // the first quest of a group winning; the achievements by type, each built on the catalogue
    // entry of its type, and one whose type the catalogue lacks is dropped with a warning.
    static DailyQuestsTopic::DailyQuestMap ToDailyQuests(
        const std::vector<Network::Response::DailyQuest>& values);
    static std::shared_ptr<DailyQuest> ToDailyQuest(const Network::Response::DailyQuest& value);
    static DailyWinsTopic::DailyWinTypeList ToDailyWinTypes(
        const std::vector<Network::Response::DailyWinType>& values);
    static std::shared_ptr<DailyWinType> ToDailyWinType(const Network::Response::DailyWinType& value);
    // The track's steps are the catalogue passed in.
    static std::shared_ptr<DailyWin> ToDailyWin(const Network::Response::DailyWin& value,
                                                const DailyWinsTopic::DailyWinTypeList& dailyWinTypes);
    static std::vector<std::shared_ptr<DailyLoginType>> ToDailyLoginTypes(
        const std::vector<Network::Response::DailyLoginType>& values);
    static std::shared_ptr<DailyLoginType> ToDailyLoginType(const Network::Response::DailyLoginType& value);
    static std::vector<std::shared_ptr<DailyLoginReward>> ToDailyLoginRewards(
        const std::vector<Network::Response::DailyLoginReward>& values);
    static std::shared_ptr<DailyLoginReward> ToDailyLoginReward(
        const Network::Response::DailyLoginReward& value);
    // The calendar is the one passed in; the record's type id is not read.
    static std::shared_ptr<DailyLogin> ToDailyLogin(const Network::Response::DailyLogin& value,
                                                    std::shared_ptr<DailyLoginType> dailyLoginType);
    static AchievementsTopic::AchievementTypeMap ToAchievementTypes(
        const std::vector<Network::Response::AchievementType>& values);
    static std::shared_ptr<AchievementType> ToAchievementType(
        const Network::Response::AchievementType& value);
    static std::vector<std::shared_ptr<AchievementTask>> ToAchievementTasks(
        const std::vector<Network::Response::AchievementTask>& values);
    static std::shared_ptr<AchievementTask> ToAchievementTask(
        const Network::Response::AchievementTask& value);
    static AchievementsTopic::AchievementMap ToAchievements(
        const std::vector<Network::Response::Achievement>& values,
        const AchievementsTopic::AchievementTypeMap& achievementTypes);
    static std::shared_ptr<Achievement> ToAchievement(const Network::Response::Achievement& value,
                                                      std::shared_ptr<AchievementType> achievementType);

    // The tutorial state, both ways: the reverse form is what `user/tutorial_settings` sends.
    static std::shared_ptr<Ornavel::TutorialSettings> ToTutorialSettings(
        const Network::Response::TutorialSettings& value);
    static Network::Response::TutorialSettings ToTutorialSettings(const Ornavel::TutorialSettings& value);

    // The player's own record; its statistics fields are read by ToBaseStatisticsData.
    static std::shared_ptr<Ornavel::UserInfo> ToUserInfo(const Network::Response::UserInfo& value);
    // The full statistics of the player's own record, with the account's creation date.
    static std::shared_ptr<BaseStatisticsData> ToBaseStatisticsData(const Network::Response::UserInfo& value);
    // The short statistics of a player card: the five counts, everything else 0 and no date.
    static std::shared_ptr<BaseStatisticsData> ToBaseStatisticsData(
        const Network::Response::Statistics& value);

    // Rank seasons. The ranks are keyed by number (the server's id) in the server's order.
    static std::shared_ptr<Ornavel::Season> ToSeason(const Network::Response::Season& value);
    static std::shared_ptr<Ornavel::SeasonInfo> ToSeasonInfo(const Network::Response::SeasonInfo& value);
    static SeasonInfo::RankMap ToRanks(const std::vector<Network::Response::Rank>& values);
    static std::shared_ptr<Rank> ToRank(const Network::Response::Rank& value);
    static std::shared_ptr<Ornavel::SeasonReward> ToSeasonReward(
        const Network::Response::SeasonRewardData& value);

    // Battle pass. The rewards of a definition are keyed by id in the server's order; the
    // definition lays out its own levels.
    static std::shared_ptr<Ornavel::BattleSeason> ToBattleSeason(const Network::Response::BattleSeason& value);
    static std::shared_ptr<Ornavel::BattleSeasonInfo> ToBattleSeasonInfo(
        const Network::Response::BattleSeasonInfo& value);
    static BattleSeasonInfo::RewardMap ToBattleSeasonRewards(
        const std::vector<Network::Response::BattleSeasonReward>& values);
    static std::vector<std::shared_ptr<BattleSeasonReward>> ToArrayBattleSeasonRewards(
        const std::vector<Network::Response::BattleSeasonReward>& values);
    static std::shared_ptr<BattleSeasonReward> ToBattleSeasonReward(
        const Network::Response::BattleSeasonReward& value);
    static std::shared_ptr<Ornavel::BattleSeasonFinish> ToBattleSeasonFinish(
        const Network::Response::BattleSeasonFinish& value);
    static std::shared_ptr<Ornavel::BattleSeasonLastChance> ToBattleSeasonLastChance(
        const Network::Response::BattleSeasonLastChance& value);

    // Team battle events. Steps and bots are keyed by id in the server's order; the server's own
    // steps are never extra.
    static std::shared_ptr<Ornavel::BattleEvent> ToBattleEvent(const Network::Response::BattleEvent& value);
    static std::shared_ptr<Ornavel::BattleEventType> ToBattleEventType(
        const Network::Response::BattleEventType& value);
    static BattleEventType::RewardMap ToBattleEventRewards(
        const std::vector<Network::Response::BattleEventReward>& values);
    static std::shared_ptr<BattleEventReward> ToBattleEventReward(const Network::Response::BattleEventReward& value);
    static std::vector<std::shared_ptr<BattleEventTeamReward>> ToArrayBattleEventRewards(
        const std::vector<Network::Response::BattleEventTeamReward>& values);
    static std::shared_ptr<BattleEventTeamReward> ToBattleEventTeamReward(
        const Network::Response::BattleEventTeamReward& value);
    static BattleEventType::BotSettingMap ToBattleEventBotSettings(
        const std::vector<Network::Response::BattleEventBotSetting>& values);
    static std::shared_ptr<BattleEventBotSetting> ToBattleEventBotSetting(
        const Network::Response::BattleEventBotSetting& value);
    static std::shared_ptr<Ornavel::BattleEventInfo> ToBattleEventInfo(
        const Network::Response::BattleEventInfo& value);
    // Team id to points.
    static BattleEventInfo::TeamPointMap ToTeamPoints(const std::vector<Network::Response::TeamPoints>& values);
    static std::shared_ptr<Ornavel::BattleEventFinish> ToBattleEventFinish(
        const Network::Response::BattleEventFinish& value);
    static std::vector<std::shared_ptr<BattleEventUserPlace>> ToArrayBattleEventUserPlaces(
        const std::vector<Network::Response::BattleEventUserPlace>& values);
    static std::shared_ptr<BattleEventUserPlace> ToBattleEventUserPlace(
        const Network::Response::BattleEventUserPlace& value);

    // Matches and player cards. The match id comes from the earlier `match/new` reply; an empty
    // extra-reward list means none are at stake and maps to absent.
    static std::shared_ptr<MatchInfo> ToMatchInfo(const Network::Response::MatchOpponentData& value,
                                                  int matchId);
    // The bot settings of a card are not read.
    static std::shared_ptr<Ornavel::PlayerInfo> ToPlayerInfo(const Network::Response::PlayerInfo& value);
    static Ornavel::MatchRoundResult ToMatchRoundResult(const Network::Response::MatchRoundResult& value);
    // The dodge figure is not read.
    static Ornavel::PlayerRoundResult ToPlayerRoundResult(const Network::Response::MatchUserResult& value);
    static std::vector<std::shared_ptr<UserPlace>> ToUserPlaces(
        const std::vector<Network::Response::UserPlace>& values);
    static std::shared_ptr<UserPlace> ToUserPlace(const Network::Response::UserPlace& value);

    // The server settings with their five nested records. The iOS version is not read.
    static std::shared_ptr<Ornavel::SettingsInfo> ToSettingsInfo(
        const Network::Response::SettingsInfoData& value);
    static Ornavel::RateAppSettings ToRateAppSettings(const Network::Response::RateAppSettings& value);
    static Ornavel::BattleEventSettings ToBattleEventSettings(
        const Network::Response::BattleEventSettings& value);
    static Ornavel::AuthorizationSettings ToAuthorizationSettings(
        const Network::Response::AuthorizationSettings& value);
    static Ornavel::SaleSettings ToSaleSettings(const Network::Response::SaleSettings& value);
    // Absent channel lists read as empty lists, so neither list of the result is absent.
    static Ornavel::AdsSettings ToAdsSettings(const Network::Response::AdsSettings& value);
};

}  // namespace Ornavel
