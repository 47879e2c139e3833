#pragma once
#include <memory>
#include <string>

#include "network/E_SocialType.h"
#include "tutorial/TutorialSettings.h"

namespace Ornavel {

// The player's own account record as the server sends it (`user/info`). The e-mail address is
// the bound platform account's; it must never reach a log, so the record has no text form.
class UserInfo {
public:
    UserInfo(int id, std::string country, std::string nickname, std::string alias, std::string email,
             bool isCheat, std::shared_ptr<Ornavel::TutorialSettings> tutorialSettings,
             std::string socialUserId, Network::E_SocialType socialType, int level, int exp, int testGroup,
             int rateAppStatus, int rateAppMatches, std::string channel);

    int Id;
    std::string Country;
    // A name that contains "player_" counts as not chosen yet.
    std::string Nickname;
    std::string Alias;
    std::string Email;
    bool IsCheat;
    std::shared_ptr<Ornavel::TutorialSettings> TutorialSettings;
    std::string SocialUserId;
    Network::E_SocialType SocialType;
    int Level;
    int Exp;
    int TestGroup;
    int RateAppStatus;
    int RateAppMatches;
    std::string Channel;
};

}  // namespace Ornavel
