#include "data/Season.h"

#include "base/Format.h"

namespace Ornavel {

std::string Season::ToString() const {
    return Base::Format("[UserSeason] Id: {0}, RankPoints: {1}, WorldRating: {2}, WinStreak: {3}", Id,
                        RankPoints, WorldRating, WinStreak);
}

}  // namespace Ornavel
