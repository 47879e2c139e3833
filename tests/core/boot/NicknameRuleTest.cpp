// The nickname rule every nickname dialog shares: the whole text, 2 to 16 UTF-16 code units of
// letters, nonspacing marks, decimal digits and connector punctuation.
#include <gtest/gtest.h>

#include <string>

#include "core/boot/NicknameRule.h"

namespace {

using Ornavel::Core::NicknameRule;

// Repeats whole pieces, so a multi-byte UTF-8 sequence stays intact: 16 times the two-byte
// "\xD0\xAF" is 32 bytes but 16 UTF-16 units. Zero times gives an empty text.
std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

TEST(NicknameRule, AcceptsTheWholeTextOfWordCharactersCountedInUtf16Units) {
    const std::string astralLetter = "\xF0\x9D\x90\x80";  // U+1D400, a letter that takes 2 units
    // Some literals are split after a hex escape because \x swallows every hex digit that follows:
    // "\xBF" joined to "b" would be read as one escape that is too large. The NUL case passes its
    // length of 5 because a plain C string would end at "ab", which is a valid name.
    const struct {
        const char* what;
        std::string text;
        bool valid;
    } cases[] = {
        {"the server's placeholder", "player_4711", true},
        {"two letters", "ab", true},
        {"one letter", "a", false},
        {"empty", "", false},
        {"sixteen characters", Repeat("a", 16), true},
        {"seventeen characters", Repeat("a", 17), false},
        {"Cyrillic letters and digits",
         "\xD0\x9A\xD0\xB0\xD0\xBF\xD0\xB8\xD1\x82\xD0\xB0\xD0\xBD\xD0\x9A\xD0\xB8\xD0"
         "\xB4\xD0\xB4"
         "42",
         true},
        {"Cyrillic letters, an underscore and digits", "\xD0\x9A\xD1\x8D\xD0\xBF_12", true},
        {"sixteen Cyrillic letters", Repeat("\xD0\xAF", 16), true},
        {"seventeen Cyrillic letters", Repeat("\xD0\xAF", 17), false},
        {"Han characters", "\xE6\xB5\xB7\xE7\x9B\x97", true},
        {"a combining accent after a letter", "Jose\xCC\x81", true},
        {"connector punctuation",
         "a\xE2\x80\xBF"
         "b",
         true},  // U+203F, undertie
        {"Arabic-Indic digits", "\xD9\xA1\xD9\xA2", true},
        {"eight letters above U+FFFF: 16 units", Repeat(astralLetter, 8), true},
        {"nine letters above U+FFFF: 18 units", Repeat(astralLetter, 9), false},
        {"fifteen letters and one above U+FFFF: 17 units", Repeat("a", 15) + astralLetter, false},
        {"a final line break", "ab\n", false},
        {"a line break inside", "a\nb", false},
        {"a space", "Captain Flint", false},
        {"a hyphen", "Captain-Flint", false},
        {"a dot", "Capt.Flint", false},
        {"a superscript digit", "x\xC2\xB2", false},            // U+00B2
        {"letter numbers", "\xE2\x85\xA0\xE2\x85\xA1", false},  // U+2160 U+2161
        {"an emoji", "ab\xF0\x9F\x8F\xB4", false},
        {"a spacing mark", "ab\xE0\xA4\x83", false},  // U+0903, Mc
        {"not valid UTF-8", "ab\xFF", false},
        {"a NUL inside", std::string("ab\0cd", 5), false},
    };
    // The limit counts units, not characters: eight letters above U+FFFF make 8 * 2 = 16 and pass,
    // while fifteen plain letters and one such letter are 16 characters but 15 + 2 = 17 units and
    // fail.
    for (const auto& c : cases) {
        EXPECT_EQ(NicknameRule::IsValid(c.text), c.valid) << c.what;
    }
}

TEST(NicknameRule, CountsUtf16Units) {
    EXPECT_EQ(NicknameRule::Utf16Length(""), 0);
    EXPECT_EQ(NicknameRule::Utf16Length("ab"), 2);
    // A two-byte and a three-byte sequence count one unit each, since both characters lie below
    // U+10000.
    EXPECT_EQ(NicknameRule::Utf16Length("\xD0\xAF\xE6\xB5\xB7"), 2);
    // One unit for "a" and a surrogate pair for the four-byte letter give 3.
    EXPECT_EQ(NicknameRule::Utf16Length("a\xF0\x9D\x90\x80"), 3);
}

}  // namespace
