#pragma once
#include <string>
#include <utility>

namespace Ornavel {

// One row of the world rating.
class UserPlace {
public:
    UserPlace(int place, std::string alias, std::string nickname, int level, int rankPoints, bool isOnline,
              bool premiumAvailable)
        : Place(place),
          Alias(std::move(alias)),
          Nickname(std::move(nickname)),
          Level(level),
          RankPoints(rankPoints),
          IsOnline(isOnline),
          PremiumAvailable(premiumAvailable) {}

    // From 1.
    int Place;
    std::string Alias;
    std::string Nickname;
    int Level;
    // Of the current rank season.
    int RankPoints;
    bool IsOnline;
    bool PremiumAvailable;

    std::string ToString() const;
};

}  // namespace Ornavel
