/*
 * Computes digests and a keyed digest through OpenSSL and returns them as hexadecimal text. The
 * text and byte overloads share one helper per digest call, so equal bytes give equal results
 * whichever overload is used. A failure in the library is logged and gives an empty string, which
 * no successful digest can be.
 */
#include "platform/Digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "base/Log.h"

namespace Platform {
namespace {

std::string Hex(const unsigned char* bytes, unsigned int length) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high half of the byte goes first: 0xaf becomes "a" and then "f".
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 0x0f]);
    }
    return text;
}

std::string HexDigest(const EVP_MD* algorithm, const void* data, std::size_t size) {
    // Sized for the largest digest OpenSSL has; length then reports the bytes really used, 16 for
    // MD5 and so 32 digits, 32 for SHA-256 and so 64.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data, size, digest, &length, algorithm, nullptr) != 1) {
        Base::Log::Error("Digest", "EVP_Digest failed");
        return {};
    }
    return Hex(digest, length);
}

}  // namespace

std::string Digest::Md5Hex(std::string_view text) {
    return HexDigest(EVP_md5(), text.data(), text.size());
}

std::string Digest::Md5Hex(std::span<const std::uint8_t> bytes) {
    return HexDigest(EVP_md5(), bytes.data(), bytes.size());
}

std::string Digest::Sha256Hex(std::string_view text) {
    return HexDigest(EVP_sha256(), text.data(), text.size());
}

std::string Digest::Sha256Hex(std::span<const std::uint8_t> bytes) {
    return HexDigest(EVP_sha256(), bytes.data(), bytes.size());
}

std::string Digest::HmacSha256Hex(std::string_view key, std::string_view text) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // HMAC returns null on failure, unlike EVP_Digest, which reports success as 1.
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(text.data()), text.size(), mac, &length) == nullptr) {
        Base::Log::Error("Digest", "HMAC failed");
        return {};
    }
    return Hex(mac, length);
}

}  // namespace Platform
