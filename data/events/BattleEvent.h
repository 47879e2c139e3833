#pragma once
// The team battle event: the player's state in the running event, the event's definition, the
// live standings, the summary of an ended event and the rating rows.
#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "data/stuff/ReceivedItem.h"
#include "data/stuff/Stuff.h"

namespace Ornavel {

// The player's state in the running event. The attack counts come from the server; no operation
// tests a limit.
class BattleEvent {
public:
    BattleEvent(int id, int typeId, bool isMember, int teamId, int points, int recommendedBotId,
                int availableAttackFree, int availableAttackAds, std::vector<int> receivedRewardIds,
                Base::DateTime startDate, Base::DateTime endDate)
        : Id(id),
          TypeId(typeId),
          IsMember(isMember),
          TeamId(teamId),
          Points(points),
          RecommendedBotId(recommendedBotId),
          AvailableAttackFree(availableAttackFree),
          AvailableAttackAds(availableAttackAds),
          ReceivedRewardIds(std::move(receivedRewardIds)),
          StartDate(startDate),
          EndDate(endDate) {}

    // Sent with every event operation.
    int Id;
    int TypeId;
    bool IsMember;
    int TeamId;
    int Points;
    int RecommendedBotId;
    // Attacks ready to use.
    int AvailableAttackFree;
    // Attacks that a watched advertisement can unlock.
    int AvailableAttackAds;
    std::vector<int> ReceivedRewardIds;
    // UTC.
    Base::DateTime StartDate;
    Base::DateTime EndDate;

    void Register(int teamId) {
        IsMember = true;
        TeamId = teamId;
    }
    void AddPoints(int value) { Points += value; }
    void ReceiveRewardId(int id) { ReceivedRewardIds.push_back(id); }
    bool IsRewardReceived(int id) const;
    void WatchedAdsAttack() {
        ++AvailableAttackFree;
        --AvailableAttackAds;
    }
    void BuyAttack() { ++AvailableAttackFree; }
    void MakeAttack() { --AvailableAttackFree; }
    // The server clock is past the end.
    bool CheckEnded() const;
};

// One personal reward step; an extra step is one the client laid out past the server's last.
class BattleEventReward {
public:
    BattleEventReward(int id, int targetPoints, std::vector<std::shared_ptr<ReceivedItem>> receivedItems,
                      bool isExtra)
        : Id(id), TargetPoints(targetPoints), ReceivedItems(std::move(receivedItems)), IsExtra(isExtra) {}

    int Id;
    int TargetPoints;
    std::vector<std::shared_ptr<ReceivedItem>> ReceivedItems;
    bool IsExtra;

    // "[BattleEventReward] Id: {0}, TargetPoints: {1}, ReceivedItems: {2}, IsExtra: {3}".
    std::string ToString() const;
};

class BattleEventTeamReward {
public:
    BattleEventTeamReward(int targetPoints, std::vector<std::shared_ptr<ReceivedItem>> receivedItems)
        : TargetPoints(targetPoints), ReceivedItems(std::move(receivedItems)) {}

    int TargetPoints;
    std::vector<std::shared_ptr<ReceivedItem>> ReceivedItems;
};

// One boss ship of the event.
class BattleEventBotSetting {
public:
    BattleEventBotSetting(int id, int level, int hp, std::string country, std::string nickname,
                          int shipTypeId, int skinTypeId, int rewardPoints)
        : Id(id),
          Level(level),
          Hp(hp),
          Country(std::move(country)),
          Nickname(std::move(nickname)),
          ShipTypeId(shipTypeId),
          SkinTypeId(skinTypeId),
          RewardPoints(rewardPoints) {}

    int Id;
    int Level;
    int Hp;
    // Flag code.
    std::string Country;
    std::string Nickname;
    int ShipTypeId;
    int SkinTypeId;
    // Event points for beating it.
    int RewardPoints;
};

// The definition of an event.
class BattleEventType {
public:
    using RewardMap = Base::OrderedMap<int, std::shared_ptr<BattleEventReward>>;
    using BotSettingMap = Base::OrderedMap<int, std::shared_ptr<BattleEventBotSetting>>;

    BattleEventType(int id, int category, int theme, int attackFreePerDay, int attackAdsPerDay,
                    std::vector<std::shared_ptr<Stuff>> attackPrice, RewardMap rewards,
                    std::vector<std::shared_ptr<ReceivedItem>> extraRewards, int extraPointStep,
                    std::vector<std::shared_ptr<BattleEventTeamReward>> teamWinRewards,
                    BotSettingMap botSettings)
        : Id(id),
          Category(category),
          Theme(theme),
          AttackFreePerDay(attackFreePerDay),
          AttackAdsPerDay(attackAdsPerDay),
          AttackPrice(std::move(attackPrice)),
          Rewards(std::move(rewards)),
          ExtraRewards(std::move(extraRewards)),
          ExtraPointStep(extraPointStep),
          TeamWinRewards(std::move(teamWinRewards)),
          BotSettings(std::move(botSettings)) {}

    int Id;
    int Category;
    int Theme;
    int AttackFreePerDay;
    int AttackAdsPerDay;
    // The price of one bought attack.
    std::vector<std::shared_ptr<Stuff>> AttackPrice;
    // Keyed by step id in the server's order; the last entry is the highest step.
    RewardMap Rewards;
    // The items of every extra step.
    std::vector<std::shared_ptr<ReceivedItem>> ExtraRewards;
    // Points between two extra steps.
    int ExtraPointStep;
    std::vector<std::shared_ptr<BattleEventTeamReward>> TeamWinRewards;
    // Keyed by bot id.
    BotSettingMap BotSettings;

    // The headline reward; null without team rewards.
    std::shared_ptr<BattleEventTeamReward> LastTeamWinReward() const {
        return TeamWinRewards.empty() ? nullptr : TeamWinRewards.back();
    }
};

// The live standings as last polled.
class BattleEventInfo {
public:
    using TeamPointMap = Base::OrderedMap<int, int>;

    BattleEventInfo(TeamPointMap teamPoints, int userPlace)
        : TeamPoints(std::move(teamPoints)), UserPlace(userPlace) {}

    // Team id to team points.
    TeamPointMap TeamPoints;
    // The player's place.
    int UserPlace;
};

// The summary of an ended event, shown once.
class BattleEventFinish {
public:
    BattleEventFinish(int id, int typeId, int category, int theme, int points, int playerTeamId,
                      BattleEventInfo::TeamPointMap teamPoints,
                      std::vector<std::shared_ptr<ReceivedItem>> teamWinRewards,
                      std::vector<std::shared_ptr<ReceivedItem>> receivedItems)
        : Id(id),
          TypeId(typeId),
          Category(category),
          Theme(theme),
          Points(points),
          PlayerTeamId(playerTeamId),
          TeamPoints(std::move(teamPoints)),
          TeamWinRewards(std::move(teamWinRewards)),
          ReceivedItems(std::move(receivedItems)) {}

    int Id;
    int TypeId;
    int Category;
    int Theme;
    // The player's points.
    int Points;
    int PlayerTeamId;
    BattleEventInfo::TeamPointMap TeamPoints;
    // Empty when the player's team won nothing.
    std::vector<std::shared_ptr<ReceivedItem>> TeamWinRewards;
    // Personal rewards granted at the close.
    std::vector<std::shared_ptr<ReceivedItem>> ReceivedItems;
};

// One row of the event's rating.
class BattleEventUserPlace {
public:
    BattleEventUserPlace(int place, std::string alias, std::string nickname, int level, int points,
                         int teamId, bool isOnline, bool premiumAvailable)
        : Place(place),
          Alias(std::move(alias)),
          Nickname(std::move(nickname)),
          Level(level),
          Points(points),
          TeamId(teamId),
          IsOnline(isOnline),
          PremiumAvailable(premiumAvailable) {}

    int Place;
    std::string Alias;
    std::string Nickname;
    int Level;
    int Points;
    int TeamId;
    bool IsOnline;
    bool PremiumAvailable;
};

}  // namespace Ornavel
