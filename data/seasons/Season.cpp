/*
 * Writes season records out as text and decides whether a season has ended. The texts nest: a
 * SeasonInfo includes its ranks, and a SeasonReward includes its Season. Null ranks and seasons
 * become empty text instead of being dereferenced.
 */
#include "data/seasons/Season.h"

#include "base/Format.h"
#include "core/time/TimeManager.h"
#include "data/match/RecordText.h"

namespace Ornavel {

std::string Season::ToString() const {
    return Base::Format("[UserSeason] Id: {0}, RankPoints: {1}, WorldRating: {2}, WinStreak: {3}", Id,
                        RankPoints, WorldRating, WinStreak);
}

std::string Rank::ToString() const {
    return Base::Format("[Rank] Number: {0}, MinRankPoins: {1}, MaxRankPoins: {2}, ", Number, MinRankPoins,
                        MaxRankPoins) +
           Base::Format("RewardRankPoints: {0}, RewardExp: {1}, ReceivedItems: {2}", RewardRankPoints,
                        RewardExp, RecordText::Items(ReceivedItems));
}

// The comparison is strict, so the exact end moment still counts as running. An unset end returns
// false before the clock is asked.
bool SeasonInfo::CheckEnded() const {
    // An end the mapper could not read stays unset; it says nothing about the season being over.
    return !EndDate.IsUnset() && Core::TimeManager::Instance()->NetworkDateTime() > EndDate;
}

std::string SeasonInfo::ToString() const {
    // This prefix stays in the result: two ranks give "[Dictionary]1:[Rank] ...,2:[Rank] ...", and
    // an empty map gives the prefix alone.
    std::string ranks = "[Dictionary]";
    bool first = true;
    for (const auto& [number, rank] : Ranks) {
        if (!first)
            ranks += ",";
        first = false;
        ranks += std::to_string(number) + ":" + (rank ? rank->ToString() : std::string());
    }
    return Base::Format("[SeasonInfo] Id: {0}, Ranks: {1}, StartDate: {2}, EndDate: {3}", Id, ranks,
                        StartDate.ToString(), EndDate.ToString());
}

std::string SeasonReward::ToString() const {
    return Base::Format("[SeasonReward] Season: {0}, ReceivedItems: {1}",
                        Season ? Season->ToString() : std::string(), RecordText::Items(ReceivedItems));
}

}  // namespace Ornavel
