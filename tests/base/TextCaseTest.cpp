/*
 * Checks Base::ToLowerUtf8 against tables of input and expected text. One table holds valid UTF-8
 * from several alphabets, the other malformed sequences, and a scoped trace tells which row
 * failed.
 */
#include "base/TextCase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CaseCase {
    const char* text;
    const char* lower;
};

TEST(TextCaseTest, LowersTheLettersOfEveryLanguageAndKeepsTheRest) {
    // The sign × (U+00D7) sits among capitals whose small letters are 0x20 higher, so a plain
    // shift of that range would turn it into ÷.
    const CaseCase cases[] = {
        {"GET", "get"},
        {"Забрать", "забрать"},
        {"НАГРАДА ЁЖ", "награда ёж"},
        {"ÜBER ÄÖ", "über äö"},
        {"RÉCUPÉRER ŒUVRE Ÿ", "récupérer œuvre ÿ"},
        {"RECOGER Ñ", "recoger ñ"},
        {"RITIRA È", "ritira è"},
        {"2×3 ß €", "2×3 ß €"},
        {"", ""},
    };
    for (const CaseCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Base::ToLowerUtf8(c.text), c.lower);
    }
}

TEST(TextCaseTest, BrokenSequencesAreCopiedByteForByte) {
    const std::string cases[] = {
        std::string("A\xD0", 2),     // cut after the lead byte
        std::string("\x80Z", 2),     // a stray continuation byte
        std::string("\xD0Q", 2),     // a lead byte followed by a letter
        std::string("\xC0\x81", 2),  // an overlong form of a control character
    };
    // Row i answers cases[i]. A letter after a broken byte is still lowered, so \x80Z gives \x80z.
    const std::string expected[] = {std::string("a\xD0", 2), std::string("\x80z", 2), std::string("\xD0q", 2),
                                    std::string("\xC0\x81", 2)};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Base::ToLowerUtf8(cases[i]), expected[i]);
    }
}

}  // namespace
