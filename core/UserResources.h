#pragma once
// The country flags of player cards and profiles: the built-in sprite "FlagIcons/" + the
// country code, else the fallback "FlagIcons/_unknown". The code comes from other players'
// records on the server, so only two or three ASCII letters are looked up; anything else (an
// empty code, digits, separators, a path) gets the fallback without touching the loader.
#include <memory>
#include <string_view>

#include "engine/assets/Sprite.h"

namespace Ornavel::Core {

class UserResources {
public:
    static constexpr const char* kFlagFolder = "FlagIcons/";
    static constexpr const char* kUnknownFlagPath = "FlagIcons/_unknown";

    // Two or three ASCII letters, in either case.
    static bool IsCountryCode(std::string_view country);
    static std::shared_ptr<const Engine::Sprite> GetFlagSprite(std::string_view country);
};

}  // namespace Ornavel::Core
