#pragma once
// The encoded pictures of sprites that carry their own (a content bundle's sprite has no file
// under the resources folder): the loader attaches the PNG bytes to the sprite object it made,
// and a renderer asks for them by that object. An entry lives as long as its sprite; entries of
// sprites that are gone are dropped as new ones come. Any thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Sprite.h"

namespace Engine {

class SpritePictures {
public:
    using Bytes = std::vector<std::uint8_t>;

    static void Attach(const std::shared_ptr<const Sprite>& sprite, Bytes encoded);
    // The bytes attached to this very sprite object; null for a sprite without any.
    static std::shared_ptr<const Bytes> EncodedOf(const Sprite& sprite);
    // How many sprites alive carry pictures.
    static std::size_t Count();
};

}  // namespace Engine
