#pragma once
#include <vector>

#include "network/response/Body.h"
#include "network/response/ReceivedItem.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

// Everything the player owns of these kinds; the `curr_...` ids are owned item ids, not type ids.
struct UserGalleryData {
    std::vector<Ship> ships{};
    std::vector<Skin> skins{};
    std::vector<Frame> frames{};
    std::vector<Emotion> emotions{};
    std::vector<Shell> shells{};
    std::vector<Location> locations{};
    int curr_ship_id = 0;
    int curr_frame_id = 0;
    int curr_emotion_id = 0;
    int curr_shell_id = 0;
    int curr_location_id = 0;

    bool operator==(const UserGalleryData&) const = default;
};
ORNAVEL_JSON_RECORD(UserGalleryData, ships, skins, frames, emotions, shells, locations, curr_ship_id,
                    curr_frame_id, curr_emotion_id, curr_shell_id, curr_location_id)

// The reply of `user/gallery`.
struct UserGalleryBody : Body {
    UserGalleryData data{};

    bool operator==(const UserGalleryBody&) const = default;
};
ORNAVEL_JSON_RECORD(UserGalleryBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
