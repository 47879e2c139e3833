/*
 * Stores material properties under integer ids, which PropertyToID gets by hashing the name. An
 * absent float reads as 0, an absent colour as nullopt.
 */
#include "engine/ui/Material.h"

#include <cstdint>

namespace Engine {

int Material::PropertyToID(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // The cast stops bytes above 127 from sign-extending, so ids agree whether char is signed
        // or not.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

float Material::GetFloat(int id) const {
    const auto found = floats_.find(id);
    return found != floats_.end() ? found->second : 0.0f;
}

std::optional<Color> Material::GetColor(std::string_view name) const {
    const auto found = colors_.find(PropertyToID(name));
    if (found == colors_.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace Engine
