/*
 * Stores a friend's platform id, name and avatar address as given, without checking them, and
 * formats the three as one line of text.
 */
#include "data/player/SocialFriend.h"

#include <utility>

#include "base/Format.h"

namespace Ornavel {

SocialFriend::SocialFriend(std::int64_t socialUserId, std::string name, std::string avatarUrl)
    : SocialUserId(socialUserId), Name(std::move(name)), AvatarUrl(std::move(avatarUrl)) {}

std::string SocialFriend::ToString() const {
    return Base::Format("[SocialFriend] SocialUserId: {0}, Name: {1}, AvatarUrl: {2}", SocialUserId, Name,
                        AvatarUrl);
}

}  // namespace Ornavel
