/*
 * Fills the account record from the values passed in and applies experience changes to it. The
 * constructor stores level and experience independently, while ChangeExp derives the level from
 * the new total, so the first local change replaces a level that did not match the table.
 */
#include "data/player/UserInfo.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "data/player/UserLevel.h"

namespace Ornavel {

UserInfo::UserInfo(int id, std::string country, std::string nickname, std::string alias, std::string email,
                   bool isCheat, std::shared_ptr<Ornavel::TutorialSettings> tutorialSettings,
                   std::string socialUserId, Network::E_SocialType socialType, int level, int exp,
                   int testGroup, int rateAppStatus, int rateAppMatches, std::string channel)
    : Id(id),
      Country(std::move(country)),
      Nickname(std::move(nickname)),
      Alias(std::move(alias)),
      Email(std::move(email)),
      IsCheat(isCheat),
      TutorialSettings(std::move(tutorialSettings)),
      SocialUserId(std::move(socialUserId)),
      SocialType(socialType),
      Level(level),
      Exp(exp),
      TestGroup(testGroup),
      RateAppStatus(rateAppStatus),
      RateAppMatches(rateAppMatches),
      Channel(std::move(channel)) {}

void UserInfo::ChangeExp(int value) {
    // Summed in 64 bits: an int sum could overflow, which is undefined, not merely wrong.
    const std::int64_t sum = static_cast<std::int64_t>(Exp) + value;
    // With Exp 2147483600 and value 100, the sum 2147483700 is stored as 2147483647.
    Exp = static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    // Must follow the assignment above, since the level is looked up from the new, clamped total.
    Level = UserLevel::GetUserLevel(Exp).level;
}

}  // namespace Ornavel
