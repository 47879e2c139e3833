#pragma once
// The content hash of a bundle: 128 bits, written as 32 lower-case hexadecimal digits. The hash
// of a bundle file is the first 16 bytes of the SHA-256 of its bytes, so a changed bundle gets a
// new hash and a damaged download does not match the manifest.
//
// The all-zero value is "no hash" (`IsValid()` false). The manifest, which has no content hash
// of its own, is cached under `FromVersion(BundleVersion)`: three zero words and the version.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Ornavel::Core {

class Hash128 {
public:
    Hash128() = default;

    // Exactly 32 lower-case hexadecimal digits; anything else is nullopt.
    static std::optional<Hash128> Parse(std::string_view text);
    static Hash128 Of(std::span<const std::uint8_t> bytes);
    static Hash128 FromVersion(std::uint32_t version);

    bool IsValid() const;
    std::string ToString() const;

    bool operator==(const Hash128&) const = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace Ornavel::Core
