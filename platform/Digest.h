#pragma once
// Message digests as lower-case hexadecimal, two digits per byte in digest order. Texts are
// digested as their UTF-8 bytes exactly as held (no normalisation, no terminator).
//
// MD5 is here because the game server's request signature and the picture cache's file names
// are defined with it; it must not be used where collision resistance matters.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Platform {

class Digest {
public:
    static std::string Md5Hex(std::string_view text);
    static std::string Md5Hex(std::span<const std::uint8_t> bytes);
    static std::string Sha256Hex(std::string_view text);
    static std::string Sha256Hex(std::span<const std::uint8_t> bytes);
    // HMAC-SHA-256 of the text under the key.
    static std::string HmacSha256Hex(std::string_view key, std::string_view text);
};

}  // namespace Platform
