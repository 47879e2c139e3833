#pragma once
// One named asset as a bundle file holds it: its kind and its bytes.
//
// - Text: the text as UTF-8 bytes (texts of a language, for example).
// - Sprite: a PNG file as it is, read as a picture by its header.
// - Data: a JSON document (ship data, animation data, any configuration record), mapped to a
//   record type when asked for.
// - Template: a JSON object {"template": "<built-in template path>"}: which of the recipes built
//   into the application makes this view. Bundles hold data only, never anything that runs.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ornavel::Core {

enum class AssetKind : std::uint8_t { Text = 1, Sprite = 2, Data = 3, Template = 4 };

struct BundleAsset {
    std::string name;
    AssetKind kind = AssetKind::Text;
    std::vector<std::uint8_t> data;

    bool operator==(const BundleAsset&) const = default;
};

}  // namespace Ornavel::Core
