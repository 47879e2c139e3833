/*
 * Pins down how records declared with the ORNAVEL_JSON_RECORD macros are read from JSON text and
 * written back. Each record type is followed by its macro line, and the tests then pass instances
 * to Read, ReadValue, Write and ToValue. Reading returns an optional error, so a false result
 * means success and a true one carries a message. The read tests check which fields change and
 * which keep their values; the write tests compare exact text, so key order and spacing count as
 * well as values.
 */
#include "platform/JsonRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace JsonRecordTest {

struct Item {
    int id = 0;
    int count = 0;
    std::vector<int> properties;
};
// The macro's list, not the struct, decides which keys exist and in what order they are written,
// so a field added to the struct must be added here too.
ORNAVEL_JSON_RECORD(Item, id, count, properties)

struct Envelope {
    int code = 0;
    std::string message;
};
ORNAVEL_JSON_RECORD(Envelope, code, message)

// A reply record extends the envelope and lists the inherited fields first, as on the wire.
struct Reply : Envelope {
    Item item;
    std::vector<Item> items;
    bool enabled = false;
    float attack = 0.0f;
    double ratio = 0.0;
    std::int64_t social_id = 0;
    // Written as null while empty. A missing or null key leaves it empty, which keeps "no limit"
    // apart from a limit of 0.
    std::optional<int> limit;
    std::map<std::string, int> counters;
};
ORNAVEL_JSON_RECORD(Reply, code, message, item, items, enabled, attack, ratio, social_id, limit, counters)

struct Renamed {
    int typeId = 0;
    std::string name;
};
// Each pair ties a member to its JSON key, and only that key counts: "typeId" in the text is an
// unknown key here.
ORNAVEL_JSON_RECORD_KEYS(Renamed, (typeId, "type_id"), (name, "name"))

struct Defaults {
    // The initial values are neither zero nor empty, so a field that was cleared can be told from
    // one that was left alone.
    int level = 7;
    std::string title = "captain";
    std::vector<int> list{1, 2};
};
ORNAVEL_JSON_RECORD(Defaults, level, title, list)

// The widest record the macro takes.
struct Wide {
    int f1 = 1, f2 = 2, f3 = 3, f4 = 4, f5 = 5, f6 = 6, f7 = 7, f8 = 8, f9 = 9, f10 = 10, f11 = 11, f12 = 12,
        f13 = 13, f14 = 14, f15 = 15, f16 = 16, f17 = 17, f18 = 18, f19 = 19, f20 = 20, f21 = 21, f22 = 22,
        f23 = 23, f24 = 24, f25 = 25, f26 = 26, f27 = 27, f28 = 28, f29 = 29, f30 = 30, f31 = 31, f32 = 32,
        f33 = 33, f34 = 34, f35 = 35, f36 = 36, f37 = 37, f38 = 38, f39 = 39, f40 = 40, f41 = 41, f42 = 42,
        f43 = 43, f44 = 44, f45 = 45, f46 = 46, f47 = 47, f48 = 48, f49 = 49, f50 = 50, f51 = 51, f52 = 52,
        f53 = 53, f54 = 54, f55 = 55, f56 = 56, f57 = 57, f58 = 58, f59 = 59, f60 = 60, f61 = 61, f62 = 62,
        f63 = 63, f64 = 64;
};
ORNAVEL_JSON_RECORD(Wide, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18,
                    f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36,
                    f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54,
                    f55, f56, f57, f58, f59, f60, f61, f62, f63, f64)

}  // namespace JsonRecordTest

namespace {

using namespace JsonRecordTest;
using Platform::Json::Read;
using Platform::Json::Write;

TEST(JsonRecordRead, FillsEveryFieldKindFromACompleteReply) {
    Reply reply;
    // Some values are deliberately loose: the list items leave out keys, and "ratio" is the
    // integer 2 although its field is a double.
    const auto error = Read(R"({"code":200,"message":"OK","item":{"id":3,"count":4,"properties":[1,2]},
        "items":[{"id":5},{"id":6,"count":1}],"enabled":true,"attack":1.5,"ratio":2,
        "social_id":9007199254740993,"limit":12,"counters":{"wins":3,"losses":1}})",
                            reply);
    ASSERT_FALSE(error) << *error;
    EXPECT_EQ(reply.code, 200);
    EXPECT_EQ(reply.message, "OK");
    EXPECT_EQ(reply.item.id, 3);
    EXPECT_EQ(reply.item.properties, (std::vector<int>{1, 2}));
    ASSERT_EQ(reply.items.size(), 2u);
    EXPECT_EQ(reply.items[0].id, 5);
    EXPECT_EQ(reply.items[0].count, 0);
    EXPECT_EQ(reply.items[1].count, 1);
    EXPECT_TRUE(reply.enabled);
    EXPECT_FLOAT_EQ(reply.attack, 1.5f);
    EXPECT_DOUBLE_EQ(reply.ratio, 2.0);
    // This is 2^53 + 1, which a double cannot hold. Reading it by way of a double would give
    // 9007199254740992.
    EXPECT_EQ(reply.social_id, 9007199254740993LL);
    EXPECT_EQ(reply.limit, 12);
    EXPECT_EQ(reply.counters, (std::map<std::string, int>{{"losses", 1}, {"wins", 3}}));
}

TEST(JsonRecordRead, MissingUnknownAndNullKeysKeepInitialValues) {
    // The three texts cover an empty object, unknown keys with nested content to skip, and known
    // keys that are null.
    for (const char* text : {R"({})", R"({"other":1,"nested":{"deep":[1,{"x":null}]}})",
                             R"({"level":null,"title":null,"list":null})"}) {
        Defaults record;
        const auto error = Read(text, record);
        ASSERT_FALSE(error) << text << ": " << *error;
        EXPECT_EQ(record.level, 7) << text;
        EXPECT_EQ(record.title, "captain") << text;
        EXPECT_EQ(record.list, (std::vector<int>{1, 2})) << text;
    }
}

TEST(JsonRecordRead, NestedRecordsAndListsStayDefaultWhenMissingOrNull) {
    for (const char* text : {R"({"code":200})", R"({"code":200,"item":null,"items":null,"limit":null})"}) {
        Reply reply;
        ASSERT_FALSE(Read(text, reply)) << text;
        EXPECT_EQ(reply.item.id, 0);
        EXPECT_TRUE(reply.item.properties.empty());
        EXPECT_TRUE(reply.items.empty());
        EXPECT_FALSE(reply.limit.has_value());
    }
    // A null element of a list or map of records is a default record, not a hole.
    Reply reply;
    ASSERT_FALSE(Read(R"({"items":[null,{"id":2}],"counters":{"a":null}})", reply));
    ASSERT_EQ(reply.items.size(), 2u);
    EXPECT_EQ(reply.items[0].id, 0);
    EXPECT_EQ(reply.items[1].id, 2);
    // A null map value still creates its key, with the value type's default of 0.
    EXPECT_EQ(reply.counters, (std::map<std::string, int>{{"a", 0}}));
}

TEST(JsonRecordRead, WrongTypesAndBrokenTextAreErrorsThatLeaveTheTargetUntouched) {
    struct Case {
        const char* text;
        // Text that the error must contain, usually the path to the bad value. Paths join keys
        // with dots and give list positions from zero, as in "items[1].count".
        const char* pathInMessage;
    };
    // The number cases mark the limits of an int field: 2.5 has a fraction, and 3000000000 is
    // above the 32-bit maximum of 2147483647. The cases with an empty path fail as a whole, either
    // because the text does not parse or because the top level is a list.
    const Case cases[] = {
        {R"({"code":"200"})", "code"},
        {R"({"code":2.5})", "code"},
        {R"({"code":true})", "code"},
        {R"({"code":3000000000})", "code"},
        {R"({"message":5})", "message"},
        {R"({"enabled":1})", "enabled"},
        {R"({"attack":"1.5"})", "attack"},
        {R"({"item":[1]})", "item"},
        {R"({"items":{"id":1}})", "items"},
        {R"({"items":[{"id":1},{"count":"x"}]})", "items[1].count"},
        {R"({"item":{"properties":[1,"2"]}})", "item.properties[1]"},
        {R"({"counters":{"wins":"3"}})", "counters.wins"},
        {R"({"social_id":1e30})", "social_id"},
        {R"({"limit":"x"})", "limit"},
        {R"([1,2])", ""},
        {R"({"code":200)", ""},
        {R"()", ""},
        {R"({"code":01})", ""},
        {R"(null)", "got null"},
    };
    for (const auto& c : cases) {
        Reply reply;
        // Both values differ from the defaults, so a target that was reset on failure would show
        // up as well as one that was partly filled.
        reply.code = 1;
        reply.message = "before";
        const auto error = Read(c.text, reply);
        ASSERT_TRUE(error.has_value()) << c.text;
        EXPECT_FALSE(error->empty()) << c.text;
        // An empty path is found in every string, so for those cases only the check above, that
        // the message is not empty, has force.
        EXPECT_NE(error->find(c.pathInMessage), std::string::npos) << c.text << " -> " << *error;
        EXPECT_EQ(reply.code, 1) << c.text;
        EXPECT_EQ(reply.message, "before") << c.text;
    }
}

TEST(JsonRecordRead, NumbersFollowTheFieldKind) {
    Reply reply;
    // An int field takes 3.0 because nothing is lost, while 2.5 is an error. The social_id here is
    // the lowest 64-bit value.
    ASSERT_FALSE(Read(R"({"code":3.0,"attack":2,"ratio":-7,"social_id":-9223372036854775808})", reply));
    EXPECT_EQ(reply.code, 3);
    EXPECT_FLOAT_EQ(reply.attack, 2.0f);
    EXPECT_DOUBLE_EQ(reply.ratio, -7.0);
    EXPECT_EQ(reply.social_id, INT64_MIN);
    // One above the 64-bit maximum must be an error, not wrap around to a negative number.
    EXPECT_TRUE(Read(R"({"social_id":9223372036854775808})", reply).has_value());
    EXPECT_TRUE(Read(R"({"attack":1e300})", reply).has_value());
    // Finite as a double but above the largest float, about 3.4028235e38, so the range check has
    // to be made against float.
    EXPECT_TRUE(Read(R"({"attack":3.5e38})", reply).has_value());
    // The shortest text of the largest float lies just above it as a double.
    ASSERT_FALSE(Read(R"({"attack":3.4028235e38})", reply));
    EXPECT_EQ(reply.attack, std::numeric_limits<float>::max());
}

TEST(JsonRecordRead, ReadValueReadsAParsedValueAndTopLevelLists) {
    std::vector<Item> items;
    // ReadValue takes JSON that is already parsed, and the target may be a plain list instead of a
    // record.
    ASSERT_FALSE(Platform::Json::ReadValue(nlohmann::json::parse(R"([{"id":1},{"id":2,"count":5}])"), items));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].count, 5);

    Renamed renamed;
    ASSERT_FALSE(Read(R"({"type_id":4,"typeId":9,"name":"x"})", renamed));
    EXPECT_EQ(renamed.typeId, 4);
}

TEST(JsonRecordWrite, CompactInDeclaredOrder) {
    Item item;
    item.id = 12;
    item.count = 3;
    EXPECT_EQ(Write(item), R"({"id":12,"count":3,"properties":[]})");
    item.properties = {4, 7};
    EXPECT_EQ(Write(item), R"({"id":12,"count":3,"properties":[4,7]})");

    Reply reply;
    reply.code = 200;
    reply.message = "a \"b\"";
    reply.items = {item};
    reply.enabled = true;
    // The nearest float to 0.1 is about 0.100000001 as a double, yet the text must be the short
    // "0.1".
    reply.attack = 0.1f;
    reply.ratio = 0.25;
    reply.social_id = 1LL << 40;
    // std::map sorts its keys, so "a" is written before "z" whatever the order here.
    reply.counters = {{"z", 1}, {"a", 2}};
    EXPECT_EQ(Write(reply),
              R"({"code":200,"message":"a \"b\"","item":{"id":0,"count":0,"properties":[]},)"
              R"("items":[{"id":12,"count":3,"properties":[4,7]}],"enabled":true,"attack":0.1,"ratio":0.25,)"
              R"("social_id":1099511627776,"limit":null,"counters":{"a":2,"z":1}})");

    Wide wide;
    const auto value = Platform::Json::ToValue(wide);
    ASSERT_EQ(value.size(), 64u);
    EXPECT_EQ(value.begin().key(), "f1");
    // An object sorted by key would end with "f9", so finding "f64" last proves the declared order
    // is kept.
    EXPECT_EQ((--value.end()).key(), "f64");
    EXPECT_EQ(value["f64"], 64);

    Renamed renamed{5, "n"};
    EXPECT_EQ(Write(renamed), R"({"type_id":5,"name":"n"})");
}

TEST(JsonRecordWrite, WhatIsWrittenReadsBackAndBadUtf8DoesNotThrow) {
    Reply reply;
    reply.code = 7;
    reply.items = {{1, 2, {3}}};
    // Zero, not empty: it must come back as a set value and not turn into null.
    reply.limit = 0;
    reply.attack = 3.25f;
    // The byte 0xff never occurs in valid UTF-8. The space after it also ends the hex escape.
    reply.message = std::string("bad \xff byte");
    const std::string text = Write(reply);
    Reply back;
    ASSERT_FALSE(Read(text, back)) << text;
    EXPECT_EQ(back.code, 7);
    EXPECT_EQ(back.items[0].properties, (std::vector<int>{3}));
    EXPECT_EQ(back.limit, 0);
    EXPECT_FLOAT_EQ(back.attack, 3.25f);
    // Only the start of the message is compared, so the test does not fix what takes the place of
    // the bad byte.
    EXPECT_EQ(back.message.rfind("bad ", 0), 0u);
}

}  // namespace
