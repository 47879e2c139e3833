#pragma once
#include <memory>
#include <string>
#include <utility>

#include "data/player/E_SocialType.h"
#include "data/player/TutorialSettings.h"

namespace Ornavel {

// The player's own account record as the server sends it (`user/info`), held by the data store
// and read directly by most areas. Between start-ups only the operations below change it. The
// e-mail address is the bound platform account's; it must never reach a log, so the record has
// no text form.
class UserInfo {
public:
    UserInfo(int id, std::string country, std::string nickname, std::string alias, std::string email,
             bool isCheat, std::shared_ptr<Ornavel::TutorialSettings> tutorialSettings,
             std::string socialUserId, Network::E_SocialType socialType, int level, int exp, int testGroup,
             int rateAppStatus, int rateAppMatches, std::string channel);

    void SetNickname(std::string value) { Nickname = std::move(value); }
    void SetEmail(std::string value) { Email = std::move(value); }
    void SetSocialUserId(std::string value) { SocialUserId = std::move(value); }
    void SetRateAppStatus(int value) { RateAppStatus = value; }
    void SetRateAppMatches(int value) { RateAppMatches = value; }

    // Adds `value` (which may be negative) to the total and recomputes the level from the
    // experience table. Only `DataManager::ChangeExp` calls it, so that the change is announced.
    // A sum beyond the range of int stays at the nearest end instead of wrapping round.
    void ChangeExp(int value);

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
    // 1 to 220. Stored as the server sent it at start-up; recomputed only on local changes.
    int Level;
    int Exp;
    int TestGroup;
    int RateAppStatus;
    int RateAppMatches;
    std::string Channel;
};

}  // namespace Ornavel
