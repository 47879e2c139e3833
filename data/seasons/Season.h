#pragma once
#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "data/stuff/ReceivedItem.h"

namespace Ornavel {

// The player's standing in the current rank season; also the season part of every player card.
class Season {
public:
    Season(int id, int rankPoints, int worldRating, int winStreak)
        : Id(id), RankPoints(rankPoints), WorldRating(worldRating), WinStreak(winStreak) {}

    int Id;
    int RankPoints;
    // Place in the world rating.
    int WorldRating;
    // The current run of won matches.
    int WinStreak;

    // "[UserSeason] Id: {0}, RankPoints: {1}, WorldRating: {2}, WinStreak: {3}".
    std::string ToString() const;
};

// One rank of a season: its points range and what it is worth.
class Rank {
public:
    Rank(int number, int minRankPoins, int maxRankPoins, int rewardRankPoints, int rewardExp,
         std::vector<std::shared_ptr<ReceivedItem>> receivedItems)
        : Number(number),
          MinRankPoins(minRankPoins),
          MaxRankPoins(maxRankPoins),
          RewardRankPoints(rewardRankPoints),
          RewardExp(rewardExp),
          ReceivedItems(std::move(receivedItems)) {}

    // From 1 upward; the key of the rank's texts and pictures.
    int Number;
    int MinRankPoins;
    int MaxRankPoins;
    int RewardRankPoints;
    int RewardExp;
    std::vector<std::shared_ptr<ReceivedItem>> ReceivedItems;

    // "[Rank] Number: {0}, MinRankPoins: {1}, MaxRankPoins: {2}, RewardRankPoints: {3}, ...".
    std::string ToString() const;
};

// The definition of the current season: its ranks, keyed by number in the server's order.
class SeasonInfo {
public:
    using RankMap = Base::OrderedMap<int, std::shared_ptr<Rank>>;

    SeasonInfo(int id, RankMap ranks, Base::DateTime startDate, Base::DateTime endDate)
        : Id(id), Ranks(std::move(ranks)), StartDate(startDate), EndDate(endDate) {}

    int Id;
    RankMap Ranks;
    Base::DateTime StartDate;
    Base::DateTime EndDate;

    // The server clock is past the end.
    bool CheckEnded() const;
    // "[SeasonInfo] Id: {0}, Ranks: {1}, StartDate: {2}, EndDate: {3}" with the ranks written out.
    std::string ToString() const;
};

// The rewards of an ended season, handed over once, with the standing the server sent beside them.
class SeasonReward {
public:
    SeasonReward(std::shared_ptr<Ornavel::Season> season,
                 std::vector<std::shared_ptr<ReceivedItem>> receivedItems)
        : Season(std::move(season)), ReceivedItems(std::move(receivedItems)) {}

    std::shared_ptr<Ornavel::Season> Season;
    std::vector<std::shared_ptr<ReceivedItem>> ReceivedItems;

    std::string ToString() const;
};

}  // namespace Ornavel
