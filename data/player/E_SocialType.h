#pragma once
#include <cstdint>

namespace Ornavel::Network {

// The kind of platform account bound to a server account, sent as `social_type`; `None` when
// the account is bound to none.
enum class E_SocialType : std::int32_t {
    None = 0,
    FB = 1,
    VK = 2,
    AppleGameCenter = 3,
    // The game-services account of this platform, the only kind this client signs in with.
    PlatformGameServices = 4,
};

}  // namespace Ornavel::Network
