#pragma once
// The digests and random texts of the protocol, over OpenSSL.
#include <cstddef>
#include <string>
#include <string_view>

namespace Ornavel::Server::Crypto {

// 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view text);
// 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view text);
// 64 lower-case hexadecimal digits.
std::string HmacSha256Hex(std::string_view key, std::string_view text);
// `bytes` random bytes from the system's generator, as lower-case hexadecimal.
std::string RandomHex(std::size_t bytes);
// Compares two texts in a time that does not depend on where they differ.
bool SameText(std::string_view a, std::string_view b);

// The request signature: the first 12 digits of MD5(MD5(first) + MD5(second) + MD5(third)).
std::string SignatureCode(std::string_view firstSalt, std::string_view secondSalt, std::string_view thirdSalt);
// The same from MD5(first) and MD5(third) (hexadecimal), for checking one request against many
// second salts.
std::string SignatureCodeOfDigests(std::string_view firstDigest, std::string_view secondSalt,
                                   std::string_view thirdDigest);

}  // namespace Ornavel::Server::Crypto
