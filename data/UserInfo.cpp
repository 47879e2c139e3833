/*
 * Fills the account record from its constructor arguments, moving the strings and the settings
 * pointer into the fields and checking none of them.
 */
#include "data/UserInfo.h"

#include <utility>

namespace Ornavel {

// The last five numbers, from level to rateAppMatches, are all plain ints in a row, so swapping
// two of them at a call compiles without complaint.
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

}  // namespace Ornavel
