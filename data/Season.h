#pragma once
#include <string>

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

}  // namespace Ornavel
