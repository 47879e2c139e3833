// The bundle builder: a source folder becomes bundle files, content hashes and a manifest that
// the loader reads back; anything it could not publish safely is refused with a reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bundles/AssetBundle.h"
#include "core/bundles/AssetBundleManifest.h"
#include "core/bundles/BundleBuilder.h"
#include "core/bundles/BundleFixture.h"
#include "core/bundles/Hash128.h"
#include "platform/DataFolder.h"
#include "platform/Digest.h"
#include "platform/Files.h"

namespace BundleTest {
namespace {

using Ornavel::Core::AssetBundle;
using Ornavel::Core::AssetBundleManifest;
using Ornavel::Core::AssetKind;
using Ornavel::Core::BundleBuilder;

// Creates the parent folders first, so callers can name nested files in an empty folder. A failed
// ASSERT leaves only this helper, not the test that called it, so the test goes on with the file
// absent.
void Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    ASSERT_TRUE(Platform::DataFolder::Ensure(file.parent_path()));
    ASSERT_TRUE(Platform::Files::WriteAtomically(file, bytes));
}

// Two bundles, one nested below a folder that is no bundle itself, with a dependency.
void WriteSource(const std::filesystem::path& root) {
    // An asset is named after its file without the extension, and ".template.json" counts as one
    // extension: the three ShipType files become ShipType_1_Outline, ShipType_1_ShipData and
    // ShipType_1_View. The .DS_Store file yields no asset and causes no refusal.
    Write(root / "ship_types" / "ShipType_1_Outline.png", Png(12, 34));
    Write(root / "ship_types" / "ShipType_1_ShipData.json", Bytes(R"({"speed":3})"));
    Write(root / "ship_types" / "ShipType_1_View.template.json", Bytes(R"({"template":"Ships/View"})"));
    Write(root / "ship_types" / ".DS_Store", Bytes("editor litter"));
    Write(root / "localization" / "texts" / "EN.txt", Bytes("a ~ A\n"));
    Write(root / "localization" / "texts" / "RU.txt", Bytes("a ~ \xd0\x90\n"));
    // Directly at the root this file is read as a map from a bundle to the bundles it needs and
    // does not become an asset, whereas a file such as stray.txt in the same place is refused.
    Write(root / "dependencies.json", Bytes(R"({"ship_types":["localization/texts"]})"));
}

TEST(BundleBuilder, FolderBecomesBundlesAndAManifestTheLoaderReads) {
    TemporaryFolder source;
    WriteSource(source.Path());
    BundleBuilder builder;
    // AddFolder returns the reason for a refusal, so nullopt means success; Build instead returns
    // either an output or an error text.
    ASSERT_EQ(builder.AddFolder(source.Path()), std::nullopt);
    const auto built = builder.Build();
    ASSERT_TRUE(built.output) << built.error;
    const auto& output = *built.output;

    // The manifest is itself packed as a bundle, named "Android", with a single asset inside, so
    // it is read with the same loader as the others.
    const auto manifestBundle = AssetBundle::Load("Android", output.manifest);
    ASSERT_TRUE(manifestBundle.bundle) << manifestBundle.error;
    EXPECT_EQ(manifestBundle.bundle->GetAllAssetNames(), std::vector<std::string>{"assetbundlemanifest"});
    const auto text = manifestBundle.bundle->LoadAsset<Engine::TextAsset>("assetbundlemanifest");
    EXPECT_FALSE(text) << "the manifest is a data asset";
    // Since a typed load as text fails for a data asset, the raw bytes are taken through Find and
    // turned into a string for the parser.
    const auto* asset = manifestBundle.bundle->Find("assetbundlemanifest");
    ASSERT_NE(asset, nullptr);
    const auto manifest = AssetBundleManifest::Parse(std::string(asset->data.begin(), asset->data.end()));
    ASSERT_TRUE(manifest.manifest) << manifest.error;
    // The names are expected in sorted order, although WriteSource creates ship_types first.
    EXPECT_EQ(manifest.manifest->GetAllAssetBundles(),
              (std::vector<std::string>{"localization/texts", "ship_types"}));
    EXPECT_EQ(manifest.manifest->GetDirectDependencies("ship_types"),
              std::vector<std::string>{"localization/texts"});

    for (const auto& bundle : output.bundles) {
        SCOPED_TRACE(bundle.name);
        // The content hash, computed here from the SHA-256 of the file.
        EXPECT_EQ(manifest.manifest->GetAssetBundleHash(bundle.name).ToString(),
                  Platform::Digest::Sha256Hex(bundle.bytes).substr(0, 32));
        // The hash kept beside the bytes in the output must be the one the manifest publishes.
        // Both are 32 hex digits, the first 16 of the 32 bytes of the SHA-256.
        EXPECT_EQ(bundle.hash, manifest.manifest->GetAssetBundleHash(bundle.name));
        EXPECT_TRUE(AssetBundle::Load(bundle.name, bundle.bytes).bundle);
    }

    // The bundle is taken out of the temporary load result by value, so it stays usable after this
    // statement.
    const auto ships = AssetBundle::Load("ship_types", output.Find("ship_types")->bytes).bundle;
    ASSERT_TRUE(ships);
    EXPECT_EQ(ships->GetAllAssetNames(),
              (std::vector<std::string>{"ShipType_1_Outline", "ShipType_1_ShipData", "ShipType_1_View"}));
    EXPECT_EQ(ships->Find("ShipType_1_Outline")->kind, AssetKind::Sprite);
    EXPECT_EQ(ships->Find("ShipType_1_ShipData")->kind, AssetKind::Data);
    EXPECT_EQ(ships->Find("ShipType_1_View")->kind, AssetKind::Template);
    const auto texts =
        AssetBundle::Load("localization/texts", output.Find("localization/texts")->bytes).bundle;
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->LoadAsset<Engine::TextAsset>("RU")->Text(), "a ~ \xd0\x90\n");

    // The same source builds the same bytes, so an unchanged bundle keeps its hash.
    BundleBuilder again;
    // The second run starts from an empty builder and reads the folder again, so the comparison
    // covers the order in which files are collected as well as the encoding.
    ASSERT_EQ(again.AddFolder(source.Path()), std::nullopt);
    const auto rebuilt = again.Build();
    ASSERT_TRUE(rebuilt.output);
    EXPECT_EQ(rebuilt.output->manifest, output.manifest);
    EXPECT_EQ(rebuilt.output->Find("ship_types")->bytes, output.Find("ship_types")->bytes);
}

TEST(BundleBuilder, WritesTheServersLayout) {
    TemporaryFolder source;
    TemporaryFolder served;
    WriteSource(source.Path());
    BundleBuilder builder;
    ASSERT_EQ(builder.AddFolder(source.Path()), std::nullopt);
    const auto built = builder.Build();
    ASSERT_TRUE(built.output);
    ASSERT_EQ(built.output->WriteTo(served.Path()), std::nullopt);
    // The manifest lands beside the bundles under the name Android, and a slash in a bundle name
    // becomes a subfolder. Comparing the full list also shows that no temporary file is left
    // behind.
    EXPECT_EQ(FilesBelow(served.Path()),
              (std::vector<std::string>{"Android", "localization/texts", "ship_types"}));
    EXPECT_EQ(Platform::Files::ReadBytes(served.Path() / "Android"), built.output->manifest);
    EXPECT_EQ(Platform::Files::ReadBytes(served.Path() / "ship_types"),
              built.output->Find("ship_types")->bytes);
}

TEST(BundleBuilder, RefusesWhatItCannotPublish) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    };
    // Each row holds a complete source folder. In the clash row, a.txt and a.json both lose their
    // extension and would become asset "a" of bundle "b".
    const Case cases[] = {
        {"unknown extension", {{"ship_types/readme.md", Bytes("x")}}},
        {"file at the root", {{"stray.txt", Bytes("x")}}},
        {"upper-case bundle folder", {{"Ships/a.txt", Bytes("x")}}},
        {"two files, one asset name", {{"b/a.txt", Bytes("x")}, {"b/a.json", Bytes("{}")}}},
        {"broken picture", {{"b/a.png", Bytes("not a png")}}},
        {"broken data", {{"b/a.json", Bytes("{")}}},
        {"asset name with a space", {{"b/a b.txt", Bytes("x")}}},
        {"unknown dependency", {{"b/a.txt", Bytes("x")}, {"dependencies.json", Bytes(R"({"b":["c"]})")}}},
        {"dependencies of no bundle", {{"b/a.txt", Bytes("x")}, {"dependencies.json", Bytes(R"({"c":[]})")}}},
        {"dependencies not a map", {{"b/a.txt", Bytes("x")}, {"dependencies.json", Bytes(R"(["b"])")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder source;
        for (const auto& [path, bytes] : c.files) {
            Write(source.Path() / path, bytes);
        }
        BundleBuilder builder;
        const auto added = builder.AddFolder(source.Path());
        // A refusal may come from either step, and the test does not fix which. Build runs only if
        // AddFolder found nothing wrong, because || stops at the first true operand.
        const bool refused = added.has_value() || !builder.Build().output.has_value();
        EXPECT_TRUE(refused);
    }

    BundleBuilder nested;
    ASSERT_EQ(nested.AddBundle("a", {{"x", AssetKind::Text, Bytes("1")}}), std::nullopt);
    // "a" and "a/b" are two distinct names to a server, but on disk "a" would have to be a file
    // and a folder at once, so Build succeeds and only WriteTo refuses.
    ASSERT_EQ(nested.AddBundle("a/b", {{"y", AssetKind::Text, Bytes("2")}}), std::nullopt);
    EXPECT_TRUE(nested.AddBundle("a", {}).has_value()) << "added twice";
    EXPECT_TRUE(nested.AddBundle("../a", {}).has_value());
    // The two refused additions above leave the builder usable with the bundles it already had.
    const auto built = nested.Build();
    ASSERT_TRUE(built.output) << "a server can serve both";
    TemporaryFolder served;
    EXPECT_TRUE(built.output->WriteTo(served.Path()).has_value()) << "a folder cannot hold both";
}

}  // namespace
}  // namespace BundleTest
