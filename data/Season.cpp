/*
 * Prints a season standing and decides whether a season is over.
 */
#include "data/Season.h"

#include "base/Format.h"
#include "core/time/TimeManager.h"

namespace Ornavel {

std::string Season::ToString() const {
    return Base::Format("[UserSeason] Id: {0}, RankPoints: {1}, WorldRating: {2}, WinStreak: {3}", Id,
                        RankPoints, WorldRating, WinStreak);
}

// The comparison is strict, so a season still counts as running at the exact moment of `EndDate`.
bool SeasonInfo::CheckEnded() const {
    return Core::TimeManager::Instance()->NetworkDateTime() > EndDate;
}

}  // namespace Ornavel
