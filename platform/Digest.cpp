#include "platform/Digest.h"

#include <openssl/evp.h>

#include "base/Log.h"

namespace Platform {
namespace {

std::string HexDigest(const EVP_MD* algorithm, const void* data, std::size_t size) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data, size, digest, &length, algorithm, nullptr) != 1) {
        Base::Log::Error("Digest", "EVP_Digest failed");
        return {};
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        text.push_back(kDigits[digest[i] >> 4]);
        text.push_back(kDigits[digest[i] & 0x0f]);
    }
    return text;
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

}  // namespace Platform
