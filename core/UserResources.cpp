/*
 * Builds a resource path from a country code and loads the sprite, with a second load of the
 * fallback when the first gives nothing.
 */
#include "core/UserResources.h"

#include <string>

#include "engine/assets/Resources.h"

namespace Ornavel::Core {

bool UserResources::IsCountryCode(std::string_view country) {
    if (country.size() < 2 || country.size() > 3) {
        return false;
    }
    for (const char c : country) {
        // Explicit ASCII ranges, so the answer does not depend on the locale and bytes outside
        // ASCII are refused.
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter) {
            return false;
        }
    }
    return true;
}

std::shared_ptr<const Engine::Sprite> UserResources::GetFlagSprite(std::string_view country) {
    if (IsCountryCode(country)) {
        if (auto flag =
                Engine::Resources::Load<Engine::Sprite>(std::string(kFlagFolder) + std::string(country))) {
            return flag;
        }
    }
    // Reached for a refused code and also for a well-formed one whose sprite did not load.
    return Engine::Resources::Load<Engine::Sprite>(kUnknownFlagPath);
}

}  // namespace Ornavel::Core
