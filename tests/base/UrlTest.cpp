/*
 * Checks the percent-encoding and query parsing of Base::Url against tables, then feeds encoded
 * fields back through the decoder. Field lists are vectors of pairs, so a changed order fails the
 * comparison.
 */
#include "base/Url.h"

#include <gtest/gtest.h>

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(Url, EncodeKeepsUnreservedAndEscapesEverythingElse) {
    struct Case {
        std::string in, out;
    };
    // The explicit length 3 keeps the leading NUL byte, which would otherwise end the string and
    // leave nothing to encode.
    const Case cases[] = {
        {"", ""},
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"a b", "a%20b"},
        {"a&b=c", "a%26b%3Dc"},
        {"+%/?#", "%2B%25%2F%3F%23"},
        {R"({"bot_id":7})", "%7B%22bot_id%22%3A7%7D"},
        {"[4,7]", "%5B4%2C7%5D"},
        {"\xC3\xA9", "%C3%A9"},  // é as UTF-8
        {std::string("\0\x7F\xFF", 3), "%00%7F%FF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Base::Url::Encode(c.in), c.out) << c.in;
}

TEST(Url, EncodeFormKeepsFieldOrder) {
    EXPECT_EQ(Base::Url::EncodeForm({{"code", "abc"}, {"ukey", "k 1"}, {"a", ""}}), "code=abc&ukey=k%201&a=");
    EXPECT_EQ(Base::Url::EncodeForm({}), "");
}

TEST(Url, DecodeQuery) {
    struct Case {
        std::string in;
        Pairs out;
    };
    // Empty pieces between ampersands yield no pair, and a name without = gets an empty value.
    // Only the first = splits, so k=a=b gives the value a=b. Malformed escapes stay as written.
    const Case cases[] = {
        {"", {}},
        {"?", {}},
        {"?a=1&b=x%20y", {{"a", "1"}, {"b", "x y"}}},
        {"b=2&a=1", {{"b", "2"}, {"a", "1"}}},
        {"q=a+b%2Bc", {{"q", "a b+c"}}},
        {"flag&x=", {{"flag", ""}, {"x", ""}}},
        {"a=1&&b=2&", {{"a", "1"}, {"b", "2"}}},
        {"a=%zz&b=%4&c=%", {{"a", "%zz"}, {"b", "%4"}, {"c", "%"}}},
        {"k=a=b", {{"k", "a=b"}}},
        {"n%61me=%C3%A9", {{"name", "\xC3\xA9"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Base::Url::DecodeQuery(c.in), c.out) << c.in;
}

TEST(Url, EncodeThenDecodeRoundTrips) {
    // A bare + decodes to a space, so the value " + " survives only because encoding turns it into
    // %20%2B%20.
    const Pairs fields = {{"nick", "Jack & Jill = 100%"}, {"json", R"({"id":12,"count":3})"}, {"sp", " + "}};
    EXPECT_EQ(Base::Url::DecodeQuery(Base::Url::EncodeForm(fields)), fields);
}

}  // namespace
