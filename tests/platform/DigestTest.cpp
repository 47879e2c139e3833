/*
 * Checks the MD5, SHA-256 and HMAC-SHA-256 helpers against fixed digests in lower-case hex. The
 * hashes are tried with text and with raw bytes, and both forms must agree on the same content.
 */
#include "platform/Digest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Platform::Digest;

TEST(Digest, KnownVectorsInLowerCaseHex) {
    struct Case {
        const char* text;
        const char* md5;
        const char* sha256;
    };
    // RFC 1321 and FIPS 180-2 vectors, then UTF-8 text and a picture address checked with
    // another implementation.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e",
         "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72",
         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"Русский", "a5c072fa947c0f5677a599b14f3fd48c",
         "6da140fdd4be01893bd14afe43ad5d1cc2a4eec98fc37e67e91e0c63fd703094"},
        {"https://example.com/captcha.png?id=1", "6feba8195b1ee7a8a4b8b819896dc75b",
         "cc312560f0c07695052927d6a4c182b76646bce5cad5bc2884727bb072188e69"},
    };
    // Both hashes run on the same text, and the text is printed on a failure to name the case.
    for (const auto& c : cases) {
        EXPECT_EQ(Digest::Md5Hex(c.text), c.md5) << c.text;
        EXPECT_EQ(Digest::Sha256Hex(c.text), c.sha256) << c.text;
    }
}

TEST(Digest, BytesIncludingZeroAndHighBytes) {
    // A zero byte and bytes above 0x7f catch an implementation that stops at a terminator or
    // treats characters as signed numbers.
    const std::vector<std::uint8_t> bytes = {0x00, 0xff, 0x01, 0x80};
    EXPECT_EQ(Digest::Md5Hex(bytes), "4680cc7ab84c4bde633ab878b5a62cb9");
    EXPECT_EQ(Digest::Sha256Hex(bytes), "edc81f7e4ee358fb91e94bd9bd74079c3dcba36f40f2c8a36e7ae0567afecc8f");
    // The length is given because the text starts with a zero byte: built from the pointer alone,
    // the view would end there and hold nothing.
    EXPECT_EQ(Digest::Md5Hex(std::string_view("\0\xff\x01\x80", 4)), Digest::Md5Hex(bytes));
}

// The first two cases of RFC 4231.
TEST(Digest, HmacSha256MatchesTheReferenceVectors) {
    // The key is twenty equal bytes, none of them printable, whereas the second case uses a short
    // text key.
    EXPECT_EQ(Digest::HmacSha256Hex(std::string(20, '\x0b'), "Hi There"),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    EXPECT_EQ(Digest::HmacSha256Hex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

}  // namespace
