#pragma once
#include <cstdint>
#include <string>

namespace Ornavel {

// A friend of the player on the platform's game services. Nothing in the client fetches friends
// yet; the server's record maps to it (DataExtensions::ToSocialFriend).
class SocialFriend {
public:
    SocialFriend(std::int64_t socialUserId, std::string name, std::string avatarUrl);

    std::int64_t SocialUserId;
    std::string Name;
    std::string AvatarUrl;

    // "[SocialFriend] SocialUserId: {0}, Name: {1}, AvatarUrl: {2}".
    std::string ToString() const;
};

}  // namespace Ornavel
