/*
 * Models a list of social network friends, nested as SocialFriendsBody, SocialFriendsData and then
 * one SocialFriend per entry. The list keeps its received order, and comparison depends on that
 * order.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "network/response/Body.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

struct SocialFriend {
    // Held in 64 bits here, while UserInfo keeps its social_user_id as text, so matching the two
    // needs a conversion.
    int64_t social_user_id = 0;
    std::string name{};
    std::string avatar_url{};

    bool operator==(const SocialFriend&) const = default;
};
ORNAVEL_JSON_RECORD(SocialFriend, social_user_id, name, avatar_url)

struct SocialFriendsData {
    std::vector<SocialFriend> friends{};

    bool operator==(const SocialFriendsData&) const = default;
};
ORNAVEL_JSON_RECORD(SocialFriendsData, friends)

// No operation of the protocol returns it.
struct SocialFriendsBody : Body {
    SocialFriendsData data{};

    bool operator==(const SocialFriendsBody&) const = default;
};
ORNAVEL_JSON_RECORD(SocialFriendsBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
