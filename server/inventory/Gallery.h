#pragma once
// What the player owns of ships, skins and cosmetics, with the current choices: the `data` of
// `user/gallery` (Response.UserGalleryData).
#include <nlohmann/json.hpp>

#include "server/core/Router.h"

namespace Ornavel::Server {

nlohmann::json GalleryOf(Call& call);

}  // namespace Ornavel::Server
