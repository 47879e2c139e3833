// The catalogue replies as the start-up keeps them in the cache files: each must come back from
// the binary form equal to what was stored, and a file that does not read back is a miss.
#include <bit>
#include <cfloat>
#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "network/CatalogueFixtures.h"
#include "network/response/catalogues/CatalogueRecord.h"
#include "platform/CacheFormat.h"
#include "support/TempFolder.h"

namespace {

namespace Response = Ornavel::Network::Response;
using Platform::CacheFormat;

// Each name is both the file name and the record name inside the file, so changing one leaves
// files stored earlier unread. The comparison includes the order, so a new catalogue needs its
// entry at the matching position.
TEST(ResponseCatalogueCache, ElevenCatalogueFileNames) {
    const std::vector<std::string_view> expected = {
        "AchievementTypesBody", "ChestTypesBody",    "DailyWinTypesBody",  "EmotionTypesBody",
        "FrameTypesBody",       "LocationTypesBody", "PiggyBankTypesBody", "ShellTypesBody",
        "ShipTypesBody",        "SkinTypesBody",     "StuffTypesBody"};
    EXPECT_EQ(std::vector<std::string_view>(Response::kCatalogueRecordNames.begin(),
                                            Response::kCatalogueRecordNames.end()),
              expected);
    EXPECT_EQ(Response::CatalogueRecord<Response::ShipTypesBody>::Name, "ShipTypesBody");
}

TEST(ResponseCatalogueCache, EveryCatalogueRoundTripsEqual) {
    // The unnamed parameter serves only to deduce T, which then picks the record name, the fixture
    // and the decoder. An ASSERT in here leaves the lambda, not the test.
    ForEachCatalogue([]<class T>(T) {
        const std::string_view name = Response::CatalogueRecord<T>::Name;
        SCOPED_TRACE(std::string(name));
        const T original = ReadCatalogueFixture<T>();
        // A fixture that read as a blank record would come back equal even from a format that lost
        // every field. The second check looks at data alone, because a filled envelope is enough
        // to pass the first.
        ASSERT_NE(original, T{}) << "the fixture should fill the record";
        ASSERT_FALSE(original.data == decltype(original.data){});

        const auto bytes = CacheFormat::Encode(original, name);
        const auto decoded = CacheFormat::Decode<T>(bytes, name);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, original);
    });
}

// Floats must come back bit for bit: the records compare exactly, and a catalogue price or a
// ship's attack that drifted would show a different number after a cached start.
TEST(ResponseCatalogueCache, AwkwardFloatsComeBackExactly) {
    Response::ShipTypesBody body;
    body.code = 200;
    // 16777217 is 2^24 + 1 and becomes 16777216 as a float, 7.0e-45f is subnormal and would be
    // lost if flushed to zero, and -0.0f tests the sign bit.
    const float values[] = {0.1f,  1.0f / 3.0f, 2.0f / 3.0f, 123456.789f, 16777217.0f, FLT_MIN,    FLT_MAX,
                            -0.0f, 1e-30f,      7.0e-45f,    0.35f,       4.99f,       3.14159265f};
    int id = 0;
    for (const float value : values) {
        body.data.ship_types.push_back(
            Response::ShipType{.id = ++id, .attack = value, .defense = -value, .dodge = value / 7.0f});
    }
    const auto decoded = CacheFormat::Decode<Response::ShipTypesBody>(
        CacheFormat::Encode(body, "ShipTypesBody"), "ShipTypesBody");
    ASSERT_TRUE(decoded.has_value());
    // The loop indexes both lists by the original's size, so the sizes have to agree first.
    ASSERT_EQ(decoded->data.ship_types.size(), body.data.ship_types.size());
    for (std::size_t i = 0; i < body.data.ship_types.size(); ++i) {
        const auto& in = body.data.ship_types[i];
        const auto& out = decoded->data.ship_types[i];
        // Bits are compared because == takes -0.0f and 0.0f for equal.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(out.attack), std::bit_cast<std::uint32_t>(in.attack))
            << in.attack;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(out.defense), std::bit_cast<std::uint32_t>(in.defense));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(out.dodge), std::bit_cast<std::uint32_t>(in.dodge));
    }
}

TEST(ResponseCatalogueCache, TruncatedFileIsAMiss) {
    ForEachCatalogue([]<class T>(T) {
        const std::string_view name = Response::CatalogueRecord<T>::Name;
        SCOPED_TRACE(std::string(name));
        const auto bytes = CacheFormat::Encode(ReadCatalogueFixture<T>(), name);
        // Tries every proper prefix, from no bytes to one byte short of the whole, so a cut inside
        // a nested value must also give nothing instead of a partly filled record. Each length
        // costs one decode, so a larger fixture slows the test.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            const std::span<const std::uint8_t> prefix(bytes.data(), length);
            EXPECT_FALSE(CacheFormat::Decode<T>(prefix, name).has_value()) << "length " << length;
        }
    });
}

// The wrapper is {"format": version, "record": name, "data": ...}; built by hand here so that a
// file of another version or another catalogue can be made without the writer.
std::vector<std::uint8_t> Wrapper(const nlohmann::ordered_json& format, const std::string& record,
                                  const nlohmann::ordered_json& data) {
    // An ordered_json keeps insertion order, so the keys are encoded in the order they are
    // assigned here.
    nlohmann::ordered_json wrapper;
    wrapper["format"] = format;
    wrapper["record"] = record;
    wrapper["data"] = data;
    return nlohmann::ordered_json::to_cbor(wrapper);
}

TEST(ResponseCatalogueCache, OtherVersionOrOtherCatalogueIsAMiss) {
    const auto chests = ReadCatalogueFixture<Response::ChestTypesBody>();
    const auto data = Platform::Json::ToValue(chests);
    const int version = CacheFormat::kVersion;

    // The control case: a hand-built wrapper with matching parts does read back, so each miss
    // below comes from the part that was changed and not from the way Wrapper builds it.
    const auto same = Wrapper(version, "ChestTypesBody", data);
    ASSERT_EQ(CacheFormat::Decode<Response::ChestTypesBody>(same, "ChestTypesBody"), chests);

    // In order: a later version, an earlier one, the right number as text, another record's name,
    // null data, and the bare record without a wrapper.
    const std::vector<std::uint8_t> misses[] = {
        Wrapper(version + 1, "ChestTypesBody", data),
        Wrapper(version - 1, "ChestTypesBody", data),
        Wrapper(std::to_string(version), "ChestTypesBody", data),
        Wrapper(version, "SkinTypesBody", data),
        Wrapper(version, "ChestTypesBody", nullptr),
        nlohmann::ordered_json::to_cbor(data),
    };
    for (const auto& bytes : misses)
        EXPECT_FALSE(CacheFormat::Decode<Response::ChestTypesBody>(bytes, "ChestTypesBody").has_value());

    // A skin catalogue stored under its own name is not a chest catalogue, even read by name.
    const auto skins = CacheFormat::Encode(ReadCatalogueFixture<Response::SkinTypesBody>(), "SkinTypesBody");
    // The first read fails on the name. In the second the names agree, so only the shape of the
    // data can tell the two catalogues apart.
    EXPECT_FALSE(CacheFormat::Decode<Response::ChestTypesBody>(skins, "ChestTypesBody").has_value());
    EXPECT_FALSE(CacheFormat::Decode<Response::ChestTypesBody>(skins, "SkinTypesBody").has_value());
}

TEST(ResponseCatalogueCache, FilesNamedAfterTheirRecordRoundTrip) {
    const TestSupport::TempFolder temp("ornavel-records-catalogue");
    const std::filesystem::path& folder = temp.Path();
    ForEachCatalogue([&]<class T>(T) {
        const std::string_view name = Response::CatalogueRecord<T>::Name;
        SCOPED_TRACE(std::string(name));
        const auto path = folder / name;
        // A file that does not exist is a miss too, not an exception. This also shows that the
        // load after Save reads what this run wrote.
        EXPECT_FALSE(CacheFormat::Load<T>(path, name).has_value());
        const T original = ReadCatalogueFixture<T>();
        ASSERT_TRUE(CacheFormat::Save(path, original, name));
        EXPECT_EQ(CacheFormat::Load<T>(path, name), original);
    });
}

}  // namespace
