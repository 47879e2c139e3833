#pragma once
#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "data/stuff/ReceivedItem.h"

namespace Ornavel {

// One step of the daily-wins track: the number of today's wins that opens it and its reward.
struct DailyWinType {
    DailyWinType(int id, int targetWins, std::vector<std::shared_ptr<ReceivedItem>> receivedItems)
        : Id(id), TargetWins(targetWins), ReceivedItems(std::move(receivedItems)) {}

    int Id;
    // Grows from step to step.
    int TargetWins;
    std::vector<std::shared_ptr<ReceivedItem>> ReceivedItems;

    std::string ToString() const;
};

// Today's progress on the track. The steps are the store's catalogue entries, shared.
class DailyWin {
public:
    using DailyWinTypes = std::vector<std::shared_ptr<DailyWinType>>;

    DailyWin(int wins, int receivedRewardCount, DailyWinTypes types)
        : Wins(wins), ReceivedRewardCount(receivedRewardCount), Types(std::move(types)) {}

    // Matches won today.
    int Wins;
    // Steps already claimed today.
    int ReceivedRewardCount;
    DailyWinTypes Types;

    // The step being worked on, or the last step once every step is claimed; null without steps.
    std::shared_ptr<DailyWinType> CurrentType() const;
    bool IsAllRewardCollected() const;
    bool CanCollectReward() const;

    void AddWin() { ++Wins; }
    void CollectReward() { ++ReceivedRewardCount; }

    std::string ToString() const;
};

// The daily-login calendar. Its records are kept as the server defines them; no flow of the
// client fills or reads them.
struct DailyLoginReward {
    DailyLoginReward(int id, std::vector<std::shared_ptr<ReceivedItem>> receivedItems)
        : Id(id), ReceivedItems(std::move(receivedItems)) {}

    int Id;
    std::vector<std::shared_ptr<ReceivedItem>> ReceivedItems;

    std::string ToString() const;
};

struct DailyLoginType {
    DailyLoginType(int id, std::vector<std::shared_ptr<DailyLoginReward>> rewards)
        : Id(id), Rewards(std::move(rewards)) {}

    int Id;
    std::vector<std::shared_ptr<DailyLoginReward>> Rewards;

    std::string ToString() const;
};

struct DailyLogin {
    DailyLogin(std::shared_ptr<DailyLoginType> type, std::vector<int> receivedRewardIds,
               std::vector<int> adsRewardIds, Base::DateTime startDateTime)
        : Type(std::move(type)),
          ReceivedRewardIds(std::move(receivedRewardIds)),
          AdsRewardIds(std::move(adsRewardIds)),
          StartDateTime(startDateTime) {}

    std::shared_ptr<DailyLoginType> Type;
    std::vector<int> ReceivedRewardIds;
    // Rewards taken through an advertisement.
    std::vector<int> AdsRewardIds;
    Base::DateTime StartDateTime;

    // The calendar has no claim flow, so a claim changes nothing.
    void CollectReward() {}

    std::string ToString() const;
};

}  // namespace Ornavel
