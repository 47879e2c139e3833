/*
 * Builds 128-bit hashes from text, content or a version number and writes them back as text. A
 * content hash is made by cutting the SHA-256 text short and sending it through Parse, which reads
 * the digits that ToString writes.
 */
#include "core/bundles/Hash128.h"

#include <algorithm>

#include "platform/Digest.h"

namespace Ornavel::Core {
namespace {

// Upper-case letters give -1 too, so Parse refuses them.
int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    return -1;
}

}  // namespace

std::optional<Hash128> Hash128::Parse(std::string_view text) {
    Hash128 hash;
    if (text.size() != hash.bytes_.size() * 2) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < hash.bytes_.size(); ++i) {
        const int high = HexValue(text[2 * i]);
        const int low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // The first digit of a pair is the high half: "1f" gives 1 * 16 + 15 = 31.
        hash.bytes_[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return hash;
}

Hash128 Hash128::Of(std::span<const std::uint8_t> bytes) {
    const std::string sha256 = Platform::Digest::Sha256Hex(bytes);
    return Parse(std::string_view(sha256).substr(0, 32)).value_or(Hash128{});
}

Hash128 Hash128::FromVersion(std::uint32_t version) {
    Hash128 hash;
    for (int i = 0; i < 4; ++i) {
        // Lowest byte last, so the text reads as a plain hexadecimal number: version 258 ends in
        // "00000102". Version 0 leaves a hash that IsValid refuses.
        hash.bytes_[15 - i] = static_cast<std::uint8_t>(version >> (8 * i));
    }
    return hash;
}

bool Hash128::IsValid() const {
    return std::any_of(bytes_.begin(), bytes_.end(), [](std::uint8_t b) { return b != 0; });
}

std::string Hash128::ToString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes_.size() * 2);
    for (const std::uint8_t b : bytes_) {
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 0x0f]);
    }
    return text;
}

}  // namespace Ornavel::Core
