#pragma once
// Connects the offerwall SDK with the game's key and the player's id and shows the offerwall's
// content on request.
//
// So far it keeps what `Init` was given; the SDK stand-in, the connection with its retries and
// the content steps join later, so it never reports a connection yet.
#include <string>
#include <string_view>

#include "core/scenes/SingletonComponent.h"

namespace Ornavel::Services {

class OfferwallManager : public Core::SingletonComponent<OfferwallManager> {
public:
    static constexpr bool IS_DEBUG = false;

    void Init(std::string_view key, std::string_view placementId, std::string_view userId);
    bool IsConnected() const { return false; }

    const std::string& PlacementId() const { return placementId_; }
    const std::string& UserId() const { return userId_; }

private:
    // The SDK key goes to the SDK only; it is never logged.
    std::string sdkKey_;
    std::string placementId_;
    std::string userId_;
};

}  // namespace Ornavel::Services
