/*
 * Turns records into bytes and back, in memory and through a file, and checks that the result
 * equals the input or is an empty optional. The record name given when writing must be given again
 * when reading. A sample body with awkward numbers and text feeds the round trips, and its encoded
 * bytes are then the starting point for damaged and mismatched input. The record types sit in a
 * named namespace and carry a defaulted comparison, so whole bodies can be compared at once.
 */
#include "platform/CacheFormat.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace CacheFormatTest {

struct Price {
    int id = 0;
    int count = 0;
    // Needed beyond this struct: the defaulted comparison of ShipType compares its prices and
    // extras with it.
    bool operator==(const Price&) const = default;
};
ORNAVEL_JSON_RECORD(Price, id, count)

struct ShipType {
    // One field for each kind of value the format has to carry: whole numbers of two widths, text,
    // both floating-point widths, a flag, lists of records and of numbers, an optional and a map.
    int id = 0;
    std::string name;
    float attack = 0.0f;
    double ratio = 0.0;
    std::int64_t since = 0;
    bool active = false;
    std::vector<Price> price_create;
    std::vector<int> properties;
    // Empty and 0 are different values here. The sample sets 0 on one ship and leaves the others
    // empty, so a format that confused the two would fail the comparison.
    std::optional<int> limit;
    std::map<std::string, Price> extras;
    bool operator==(const ShipType&) const = default;
};
ORNAVEL_JSON_RECORD(ShipType, id, name, attack, ratio, since, active, price_create, properties, limit, extras)

struct ShipTypesBody {
    int code = 0;
    std::string message;
    std::vector<ShipType> ship_types;
    bool operator==(const ShipTypesBody&) const = default;
};
ORNAVEL_JSON_RECORD(ShipTypesBody, code, message, ship_types)

// The same record as a later build might declare it, with one more field.
struct ShipTypesBodyWithMore {
    int code = 0;
    std::string message;
    std::vector<ShipType> ship_types;
    // Stays 0 in the test, so it is the presence of the field, not its value, that makes the bytes
    // unreadable as a ShipTypesBody.
    int extra = 0;
};
ORNAVEL_JSON_RECORD(ShipTypesBodyWithMore, code, message, ship_types, extra)

}  // namespace CacheFormatTest

namespace {

using namespace CacheFormatTest;
using Platform::CacheFormat;

// Builds three ships and then puts the extreme values into the last two. It gives an equal body on
// every call, so tests can call it again for the expected value.
ShipTypesBody Sample() {
    ShipTypesBody body;
    body.code = 200;
    // The check mark takes several bytes in UTF-8, so text beyond ASCII is covered.
    body.message = "OK ✓";
    for (int i = 0; i < 3; ++i) {
        ShipType type;
        type.id = i + 1;
        type.name = "ship " + std::to_string(i);
        // The values vary with i: the last ship gets the prices {1, 200} and {3, 5} and the
        // properties 2 and -2.
        type.price_create = {{1, 100 * i}, {3, 5}};
        type.properties = {i, -i};
        body.ship_types.push_back(type);
    }
    // Taken after the loop, because a push_back may move the elements and leave an earlier
    // reference dangling.
    auto& tricky = body.ship_types[1];
    tricky.attack = 0.1f;
    // A third has no finite binary form, so it uses the full precision of a double and shows any
    // narrowing to float.
    tricky.ratio = 1.0 / 3.0;
    tricky.since = std::numeric_limits<std::int64_t>::min();
    tricky.active = true;
    tricky.limit = 0;
    tricky.extras = {{"b", {2, 2}}, {"a", {1, 1}}};
    // The smallest positive float; rounding it to zero would break the equality.
    body.ship_types[2].attack = std::numeric_limits<float>::denorm_min();
    body.ship_types[2].since = std::numeric_limits<std::int64_t>::max();
    return body;
}

TEST(CacheFormat, RecordsRoundTripExactly) {
    const ShipTypesBody body = Sample();
    const auto bytes = CacheFormat::Encode(body, "ShipTypesBody");
    // Compares an optional with a plain body. An empty optional is unequal to it, so a failed
    // decode fails here as well.
    EXPECT_EQ(CacheFormat::Decode<ShipTypesBody>(bytes, "ShipTypesBody"), body);

    // 0x15ae43fd is a float whose shortest decimal form, read as a double, rounds to a
    // neighbouring float.
    for (const float value : {1.0f / 3.0f, 16777217.0f, 3.4028235e38f, -1.17549435e-38f, 123.456f, 1e-45f,
                              std::bit_cast<float>(0x15ae43fdu), std::bit_cast<float>(0x95ae43fdu)}) {
        ShipTypesBody one;
        one.ship_types.resize(1);
        one.ship_types[0].attack = value;
        // The name is free to choose as long as both ends use the same one.
        const auto decoded = CacheFormat::Decode<ShipTypesBody>(CacheFormat::Encode(one, "X"), "X");
        ASSERT_TRUE(decoded.has_value()) << value;
        // Exact equality on purpose: a comparison with tolerance would accept the neighbouring
        // float this loop is looking for.
        EXPECT_EQ(decoded->ship_types[0].attack, value);
    }
}

TEST(CacheFormat, SaveAndLoadAFile) {
    const TestSupport::TempFolder folder("ornavel-cache");
    const auto file = folder.Path() / "ShipTypesBody";
    // A file that does not exist yet is a miss like any other, not an exception.
    EXPECT_FALSE(CacheFormat::Load<ShipTypesBody>(file, "ShipTypesBody").has_value());
    ASSERT_TRUE(CacheFormat::Save(file, Sample(), "ShipTypesBody"));
    EXPECT_EQ(CacheFormat::Load<ShipTypesBody>(file, "ShipTypesBody"), Sample());
}

TEST(CacheFormat, AnythingThatDoesNotReadBackIsAMiss) {
    const auto good = CacheFormat::Encode(Sample(), "ShipTypesBody");
    // Shows that the unchanged bytes do decode, so the misses below come from what each case
    // changes.
    ASSERT_TRUE(CacheFormat::Decode<ShipTypesBody>(good, "ShipTypesBody").has_value());

    // Builds the outer object by hand with its keys format, record and data, so that one part at a
    // time can be wrong. The first two parameters are JSON values, which lets a case pass the
    // version as a number or as text.
    const auto wrapper = [](nlohmann::ordered_json format, nlohmann::ordered_json record, bool withData) {
        nlohmann::ordered_json value = {{"format", format}, {"record", record}};
        if (withData) {
            value["data"] = Platform::Json::ToValue(Sample());
        }
        return nlohmann::ordered_json::to_cbor(value);
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // Each entry must decode to nothing. For the nested case, 0x81 opens a CBOR array of one
    // element, so 200000 of them ask for that many levels, which a reader that recurses without a
    // limit would pay for with its stack.
    const Case cases[] = {
        {"another version", wrapper(CacheFormat::kVersion + 1, "ShipTypesBody", true)},
        {"version as text", wrapper(std::to_string(CacheFormat::kVersion), "ShipTypesBody", true)},
        {"another record", wrapper(CacheFormat::kVersion, "SkinTypesBody", true)},
        {"no data", wrapper(CacheFormat::kVersion, "ShipTypesBody", false)},
        {"data of another shape", CacheFormat::Encode(std::vector<int>{1, 2}, "ShipTypesBody")},
        {"a later build's record", CacheFormat::Encode(ShipTypesBodyWithMore{}, "ShipTypesBody")},
        {"not CBOR", {'h', 'e', 'l', 'l', 'o'}},
        {"empty", {}},
        {"deeply nested", std::vector<std::uint8_t>(200000, 0x81)},
        {"trailing bytes",
         [&] {
             auto bytes = good;
             // 0x00 is a complete CBOR value by itself, the number 0. The bytes are therefore a
             // valid record followed by another valid value, and still count as a miss.
             bytes.push_back(0x00);
             return bytes;
         }()},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(CacheFormat::Decode<ShipTypesBody>(c.bytes, "ShipTypesBody").has_value()) << c.name;
    }
    // Tries every proper prefix, from no bytes at all to one byte short. The full length is left
    // out because it decodes.
    for (std::size_t length = 0; length < good.size(); ++length) {
        const std::vector<std::uint8_t> truncated(good.begin(),
                                                  good.begin() + static_cast<std::ptrdiff_t>(length));
        // ASSERT ends the test at the first prefix that decodes and prints its length.
        ASSERT_FALSE(CacheFormat::Decode<ShipTypesBody>(truncated, "ShipTypesBody").has_value()) << length;
    }
}

}  // namespace
