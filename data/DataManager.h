#pragma once
// The client's copy of the player's state, created on first use and kept for the process. It
// holds what the server last said, applies confirmed changes and announces each change through
// a static event. Main thread only.
//
// So far it holds what boot needs: the content-bundle version and the invite code in the
// preference store, and the user-info change event.
#include <memory>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "data/UserInfo.h"
#include "engine/Event.h"
#include "services/BaseStatisticsData.h"

namespace Ornavel {

class DataManager : public Core::Singleton<DataManager> {
public:
    // Raised by SetUserInfo after both records were stored; the user info may be null.
    static inline Engine::Event<std::shared_ptr<UserInfo>, std::shared_ptr<BaseStatisticsData>>
        onUserInfoChanged;

    // The invite code of a received invite link, waiting to be sent ("invite_code").
    std::string InviteCode() const;
    void SetInviteCode(std::string_view value);

    // The content-bundle version the device last finished loading ("bundle_version").
    int BundleVersion() const;
};

}  // namespace Ornavel
