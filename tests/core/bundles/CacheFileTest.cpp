// The catalogue cache files and the JSON array helper: each catalogue reply written under its
// record's name reads back equal; a file that does not read back is a miss that removes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "core/bundles/BundleFixture.h"
#include "network/FileManager.h"
#include "core/bundles/JsonHelper.h"
#include "engine/loop/Application.h"
#include "engine/loop/HeadlessRunner.h"
#include "network/CatalogueFixtures.h"
#include "network/response/catalogues/CatalogueRecord.h"
#include "platform/CacheFormat.h"
#include "platform/Files.h"

namespace BundleTest {
namespace {

namespace Response = Ornavel::Network::Response;
using Ornavel::Core::FileManager;
using Ornavel::Core::JsonHelper;

// Sends catalogue replies through the cache file code and compares what comes back, then gives the
// same path broken contents and a place that cannot be written. SetUp points the application at a
// temporary folder before each fixture test, so the paths FileManager builds resolve inside it,
// and the log catcher lets the tests count failure messages. The last test needs no fixture: it
// checks the text of JSON arrays, bare and inside an Items object.
class CacheFiles : public ::testing::Test {
protected:
    void SetUp() override { Engine::Application::SetPersistentDataPath(folder_.Path().string()); }

    Engine::HeadlessRunner runner_;
    TemporaryFolder folder_;
    LogLines log_;
};

TEST_F(CacheFiles, ElevenFilesNamedAfterTheirRecordReadBackEqual) {
    // The argument is only a tag that carries the type. The lambda names it T, so the record name,
    // the path and the Deserialize instance are chosen at compile time for each catalogue.
    ForEachCatalogue([&]<class T>(T) {
        const std::string name(Response::CatalogueRecord<T>::Name);
        SCOPED_TRACE(name);
        const auto path = FileManager::CataloguePath<T>();
        EXPECT_EQ(path, folder_.Path() / name);
        EXPECT_FALSE(FileManager::Deserialize<T>(path)) << "nothing cached yet";

        const T original = ReadCatalogueFixture<T>();
        // A fixture equal to a default object would let a Deserialize that fills in nothing pass
        // the round trip.
        ASSERT_NE(original, T{});
        ASSERT_TRUE(FileManager::Serialize(original, path));
        EXPECT_EQ(FileManager::Deserialize<T>(path), original);
        // The same file is decoded once more from bytes in memory, so the span overload and the
        // path overload must agree.
        const auto bytes = FileManager::Load(path);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(FileManager::Deserialize<T>(std::span<const std::uint8_t>(*bytes)), original);

        // Written again over the old file, the new reply is what reads back.
        T changed = original;
        changed.message = "replaced";
        ASSERT_TRUE(FileManager::Serialize(changed, path));
        EXPECT_EQ(FileManager::Deserialize<T>(path), changed);
    });
    std::vector<std::string> expected(Response::kCatalogueRecordNames.begin(),
                                      Response::kCatalogueRecordNames.end());
    // The vectors are compared element by element, so the names are sorted to match the order
    // FilesBelow gives. Full equality also catches any extra file.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FilesBelow(folder_.Path()), expected) << "no temporary file is left behind";
    // Each type was looked up once before its file existed; that ordinary miss must not be logged
    // as a failure.
    EXPECT_EQ(log_.Containing("Failed to"), 0u);
}

TEST_F(CacheFiles, FileThatDoesNotReadBackIsAMissAndIsDeleted) {
    const auto ships = ReadCatalogueFixture<Response::ShipTypesBody>();
    const auto path = FileManager::CataloguePath<Response::ShipTypesBody>();
    const auto good = Platform::CacheFormat::Encode(ships, "ShipTypesBody");

    auto cut = good;
    cut.resize(good.size() / 2);
    auto flipped = good;
    // The XOR with 0x5a inverts four bits, so the byte is certain to change whatever its value
    // was.
    flipped[flipped.size() / 2] ^= 0x5a;
    // Only the format field is raised by one and the rest of the document stays valid, so the
    // version alone has to cause the miss.
    nlohmann::ordered_json otherVersion = nlohmann::ordered_json::from_cbor(good);
    otherVersion["format"] = Platform::CacheFormat::kVersion + 1;
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> corrupt = {
        {"cut short", cut},
        {"empty", {}},
        {"another format version", nlohmann::ordered_json::to_cbor(otherVersion)},
        {"another catalogue",
         Platform::CacheFormat::Encode(ReadCatalogueFixture<Response::SkinTypesBody>(), "SkinTypesBody")},
        {"plain JSON", Bytes(Platform::Json::Write(ships))},
        {"a flipped byte", flipped},
    };
    for (const auto& [what, bytes] : corrupt) {
        SCOPED_TRACE(what);
        // Cleared for each case, so the count of one below belongs to this file and not to an
        // earlier one.
        log_.Clear();
        ASSERT_TRUE(FileManager::Save(path, bytes));
        const auto read = FileManager::Deserialize<Response::ShipTypesBody>(path);
        // A flipped byte may land in a text and still decode; then it must not pass as the original.
        if (read.has_value()) {
            EXPECT_NE(*read, ships);
            // Contents that decode count as a hit, so the file stays; the deletion and log checks
            // below are for misses alone.
            EXPECT_TRUE(FileManager::Exists(path));
            continue;
        }
        EXPECT_FALSE(FileManager::Exists(path)) << "a miss deletes the file";
        EXPECT_EQ(log_.Containing("Failed to deserialize. Reason: "), 1u);
    }

    // The caller fetches again and writes the reply; the next start reads it.
    ASSERT_TRUE(FileManager::Serialize(ships, path));
    EXPECT_EQ(FileManager::Deserialize<Response::ShipTypesBody>(path), ships);
}

TEST_F(CacheFiles, FailedWriteIsReportedAndLeavesNoFile) {
    const auto blocked = folder_.Path() / "not-a-folder";
    // A plain file stands where the parent folder should be, so nothing can be created beneath it,
    // whatever the permissions of the user running the test.
    ASSERT_TRUE(Platform::Files::WriteAtomically(blocked, std::string_view("a file")));
    const auto path = blocked / "ShipTypesBody";
    EXPECT_FALSE(FileManager::Serialize(ReadCatalogueFixture<Response::ShipTypesBody>(), path));
    EXPECT_EQ(log_.Containing("Failed to serialize. Reason: "), 1u);
    EXPECT_FALSE(FileManager::Exists(path));
}

TEST(CacheJsonHelper, ArraysTravelWithAndWithoutTheirWrapper) {
    EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{}), "[]");
    EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{5}), "[5]");
    EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{1, 2, 3}), "[1,2,3]");
    EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{-4, 7}), "[-4,7]");
    EXPECT_EQ(JsonHelper::ToJsonWithWrapper(std::vector<int>{4, 7}), R"({"Items":[4,7]})");
    // Passing the second argument selects the wrapped form: false gives compact text and true
    // indents by four spaces. Without it, ToJson writes the bare array.
    EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{4, 7}, false), R"({"Items":[4,7]})");
    EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{4}, true), "{\n    \"Items\": [\n        4\n    ]\n}");
    EXPECT_EQ(JsonHelper::ToJson(std::vector<std::string>{"a\"b"}), R"(["a\"b"])");

    EXPECT_EQ(JsonHelper::FromJson<int>(R"({"Items":[4,7]})"), (std::vector<int>{4, 7}));
    // An object without Items reads as an empty array, which is a value and not a failure.
    EXPECT_EQ(JsonHelper::FromJson<int>(R"({"Other":1})"), std::vector<int>{});
    // FromJson wants the wrapper, so the bare array that ToJson writes by default is refused. An
    // element of the wrong type, Items that is no array, broken or empty text and null give no
    // value either.
    for (const char* refused : {"[1,2]", R"({"Items":["x"]})", R"({"Items":5})", "{", "", "null"}) {
        EXPECT_FALSE(JsonHelper::FromJson<int>(refused)) << refused;
    }
}

}  // namespace
}  // namespace BundleTest
