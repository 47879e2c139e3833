#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/stuff/ReceivedItem.h"

namespace Ornavel {

// The server's switches and pacing of the platform login, the account offer and the nickname
// prompt; a part of the server settings.
class AuthorizationSettings {
public:
    AuthorizationSettings() = default;
    AuthorizationSettings(bool enable, bool silentEnable, int condFirstShowAuthwindowMatches,
                          int condRepeatShowAuthwindowMatches,
                          std::vector<std::shared_ptr<ReceivedItem>> giftReceivedItems,
                          bool inputNicknameAtStartEnable, int condFirstShowNicknamewindowMatches);

    // "[AuthorizationSettings] Enable: ..., " with every field by name in order.
    std::string ToString() const;

    bool Enable = false;
    bool SilentEnable = false;
    int CondFirstShowAuthwindowMatches = 0;
    // 0: only when the count equals the first threshold; -1: at every check.
    int CondRepeatShowAuthwindowMatches = 0;
    std::vector<std::shared_ptr<ReceivedItem>> GiftReceivedItems;
    bool InputNicknameAtStartEnable = false;
    int CondFirstShowNicknamewindowMatches = 0;
};

}  // namespace Ornavel
