/*
 * Turns OpenSSL's digests, HMAC and random bytes into lower-case hexadecimal texts and builds the
 * request signature from them. Raw results land in a local buffer and leave through Hex. A failing
 * OpenSSL call throws std::runtime_error, so no caller gets a partial text.
 */
#include "server/core/Crypto.h"

#include <stdexcept>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace Ornavel::Server::Crypto {
namespace {

std::string Hex(const unsigned char* bytes, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        // The high half of the byte comes first: 0x3A becomes "3a".
        out.push_back(kDigits[bytes[i] >> 4]);
        out.push_back(kDigits[bytes[i] & 0x0F]);
    }
    return out;
}

// A digest fetched from the provider once: the implicit fetch of EVP_md5() and the like looks the
// algorithm up again at every use, which cost more than the digest of a short text. A fetched
// digest is shared by every thread; it lives as long as the process.
const EVP_MD* Fetched(const char* name) {
    const EVP_MD* md = EVP_MD_fetch(nullptr, name, nullptr);
    if (md == nullptr)
        throw std::runtime_error(std::string("the digest ") + name + " is not available");
    return md;
}

std::string DigestHex(const EVP_MD* md, const char* name, std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &size, md, nullptr) != 1)
        throw std::runtime_error(std::string(name) + " failed");
    return Hex(digest, size);
}

}  // namespace

std::string Md5Hex(std::string_view text) {
    // Initialised on the first call, once even when threads race for it. If the fetch throws, the
    // static stays unset and the next call tries again.
    static const EVP_MD* const md5 = Fetched("MD5");
    return DigestHex(md5, "MD5", text);
}

std::string Sha256Hex(std::string_view text) {
    static const EVP_MD* const sha256 = Fetched("SHA256");
    return DigestHex(sha256, "SHA-256", text);
}

std::string HmacSha256Hex(std::string_view key, std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &size) == nullptr)
        throw std::runtime_error("HMAC failed");
    return Hex(digest, size);
}

std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1)
        throw std::runtime_error("the random generator failed");
    return Hex(buffer.data(), buffer.size());
}

bool SameText(std::string_view a, std::string_view b) {
    // The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both
    // texts. Texts of different length therefore return at once; only the position of a difference
    // is hidden.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string SignatureCode(std::string_view firstSalt, std::string_view secondSalt, std::string_view thirdSalt) {
    return SignatureCodeOfDigests(Md5Hex(firstSalt), secondSalt, Md5Hex(thirdSalt));
}

// The digests are joined as hexadecimal text, not as raw bytes: three of 32 digits make the 96
// characters hashed here. The caller's two must be lower-case as Md5Hex writes them, since other
// casing gives another code.
std::string SignatureCodeOfDigests(std::string_view firstDigest, std::string_view secondSalt,
                                   std::string_view thirdDigest) {
    std::string joined;
    joined.reserve(firstDigest.size() + 32 + thirdDigest.size());
    joined.append(firstDigest).append(Md5Hex(secondSalt)).append(thirdDigest);
    return Md5Hex(joined).substr(0, 12);
}

}  // namespace Ornavel::Server::Crypto
