#pragma once
// The bundle file format (docs/bundles.md): a header with a magic, the format version, the
// bundle's own name and the asset count, then the assets one after another (kind, name, data).
// Integers are little-endian.
//
// `Decode` trusts nothing: every length is checked against the bytes that remain, trailing
// bytes are refused, asset names must follow the asset name rule and be unique, and every asset
// must be well-formed for its kind (a sprite's PNG header, a data or template asset's JSON), so
// a bundle that decodes never hands out a broken asset.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/bundles/BundleAsset.h"

namespace Ornavel::Core {

class AssetBundleFile {
public:
    static constexpr std::array<std::uint8_t, 4> kMagic = {'O', 'N', 'B', 'F'};
    static constexpr std::uint16_t kVersion = 1;
    static constexpr std::size_t kMaxNameLength = 255;

    struct Contents {
        std::string bundleName;
        std::vector<BundleAsset> assets;
    };

    struct Decoded {
        std::optional<Contents> contents;
        // Why the bytes were refused; empty on success.
        std::string error;
    };

    // The caller gives a name and assets that `CheckAsset` accepts (the builder checks first).
    static std::vector<std::uint8_t> Encode(std::string_view bundleName,
                                            const std::vector<BundleAsset>& assets);
    static Decoded Decode(std::span<const std::uint8_t> bytes);

    // 1 to 255 characters of A-Z a-z 0-9 _ . -
    static bool IsValidAssetName(std::string_view name);
    // nullopt when the asset is well-formed for its kind, else the reason.
    static std::optional<std::string> CheckAsset(const BundleAsset& asset);
};

}  // namespace Ornavel::Core
