/*
 * Keeps the properties in maps keyed by the hash of their name, so a name and its number reach the
 * same entry. Two names with equal hashes would share one.
 */
#include "engine/ui/canvas/Material.h"

#include <cstdint>

namespace Engine {

int Material::PropertyToID(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed and hash
        // differently.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // The id can be negative, so its sign means nothing.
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

void Material::SetTexture(std::string_view name, std::shared_ptr<const Texture2D> texture) {
    if (texture) {
        textures_[PropertyToID(name)] = std::move(texture);
    } else {
        textures_.erase(PropertyToID(name));
    }
}

std::shared_ptr<const Texture2D> Material::GetTexture(std::string_view name) const {
    const auto found = textures_.find(PropertyToID(name));
    return found != textures_.end() ? found->second : nullptr;
}

}  // namespace Engine
