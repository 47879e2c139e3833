// The bundle file format, the manifest, the name rule, content hashes and the picture header
// check: the pieces the bundle manager trusts once they say yes.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/bundles/AssetBundle.h"
#include "core/bundles/AssetBundleFile.h"
#include "core/bundles/AssetBundleManifest.h"
#include "core/bundles/BundleFixture.h"
#include "core/bundles/MissingBundleAssetObserver.h"
#include "core/bundles/BundleName.h"
#include "core/bundles/Hash128.h"
#include "core/bundles/PictureHeader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/assets/Resources.h"

namespace BundleTest {
namespace {

using Ornavel::Core::AssetBundle;
using Ornavel::Core::AssetBundleFile;
using Ornavel::Core::AssetBundleManifest;
using Ornavel::Core::AssetKind;
using Ornavel::Core::BundleAsset;
using Ornavel::Core::BundleName;
using Ornavel::Core::Hash128;
using Ornavel::Core::PictureHeader;

TEST(BundlePictureHeader, ReadsSizeOfCompletePicturesOnly) {
    const auto png = Png(300, 7);
    const auto jpeg = Jpeg(640, 480);
    // 2049 is 0x0801, so reading its two bytes in the wrong order would give 0x0108, or 264, and
    // fail. Width and height differ in every picture here, which would also reveal a swap; a JPEG
    // frame stores the height first.
    const auto progressive = Jpeg(17, 2049, 0xc2);

    const auto pngHeader = PictureHeader::Read(png);
    ASSERT_TRUE(pngHeader);
    EXPECT_EQ(pngHeader->format, PictureHeader::Format::Png);
    EXPECT_EQ(pngHeader->width, 300);
    EXPECT_EQ(pngHeader->height, 7);

    const auto jpegHeader = PictureHeader::Read(jpeg);
    ASSERT_TRUE(jpegHeader);
    EXPECT_EQ(jpegHeader->format, PictureHeader::Format::Jpeg);
    EXPECT_EQ(jpegHeader->width, 640);
    EXPECT_EQ(jpegHeader->height, 480);

    const auto progressiveHeader = PictureHeader::Read(progressive);
    ASSERT_TRUE(progressiveHeader);
    EXPECT_EQ(progressiveHeader->width, 17);
    EXPECT_EQ(progressiveHeader->height, 2049);

    // Every prefix of a picture is a file cut short.
    for (const auto* picture : {&png, &jpeg}) {
        // The size stands near the start, so many of these prefixes already contain it: the PNG is
        // 65 bytes long and its header chunk ends at byte 33. They must be refused all the same,
        // because the end of the picture is absent.
        for (std::size_t length = 0; length < picture->size(); ++length) {
            EXPECT_FALSE(PictureHeader::Read(std::span(picture->data(), length))) << "length " << length;
        }
    }

    // The closing IEND chunk is 12 bytes: length, type and CRC of 4 bytes each, with no data.
    // Zeros of the same number replace it, so the file keeps its length and only a check of the
    // chunk itself can refuse it.
    auto withoutEnd = png;
    withoutEnd.resize(withoutEnd.size() - 12);
    withoutEnd.insert(withoutEnd.end(), 12, 0);
    // 0x80000000 is one more than the largest width PNG allows, 2^31 - 1, and would turn negative
    // in a signed 32-bit integer. The last entry is an input of no bytes.
    const std::vector<std::uint8_t> refused[] = {
        Png(0, 5),
        Png(5, 0),
        Png(0x80000000u, 1),
        withoutEnd,
        Jpeg(0, 10),
        Jpeg(10, 0),
        Bytes("GIF89a\x01\x00\x01\x00"),
        Bytes("<html>not found</html>"),
        {},
    };
    for (const auto& bytes : refused) {
        EXPECT_FALSE(PictureHeader::Read(bytes));
    }
}

TEST(BundleHash128, ParsesOnlyItsOwnTextForm) {
    const auto parsed = Hash128::Parse("0123456789abcdef0011223344556677");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->ToString(), "0123456789abcdef0011223344556677");
    EXPECT_TRUE(parsed->IsValid());

    // In order: empty, 31 digits, 33 digits, upper case, a "g" as the last of 32 characters, and a
    // leading space within 32 characters.
    for (const char* text : {"", "0123456789abcdef001122334455667", "0123456789abcdef00112233445566778",
                             "0123456789ABCDEF0011223344556677", "0123456789abcdef001122334455667g",
                             " 123456789abcdef0011223344556677"}) {
        EXPECT_FALSE(Hash128::Parse(text)) << text;
    }
    EXPECT_FALSE(Hash128{}.IsValid());
    // The zero text has the right form, so Parse accepts it, but the hash is not valid. A caller
    // therefore has to check IsValid as well as the optional.
    EXPECT_FALSE(Hash128::Parse("00000000000000000000000000000000")->IsValid());
}

TEST(BundleHash128, ContentHashIsTheFirstHalfOfSha256) {
    // SHA-256("abc") = ba7816bf8f01cfea414140de5dae2223 b00361a396177a9cb410ff61f20015ad.
    EXPECT_EQ(Hash128::Of(Bytes("abc")).ToString(), "ba7816bf8f01cfea414140de5dae2223");
    EXPECT_NE(Hash128::Of(Bytes("abd")), Hash128::Of(Bytes("abc")));
    EXPECT_EQ(Hash128::FromVersion(1).ToString(), "00000000000000000000000000000001");
    // The number fills the last four bytes, highest byte first: after 24 zero digits come 01, 02,
    // 0a and 0b.
    EXPECT_EQ(Hash128::FromVersion(0x01020a0b).ToString(),
              "0000000000000000000000000102"
              "0a0b");
    // Version 0 produces the zero hash, which is the invalid one, so a usable version number
    // starts at 1.
    EXPECT_FALSE(Hash128::FromVersion(0).IsValid());
}

TEST(BundleNameRule, AcceptsPlainRelativeNamesOnly) {
    for (const char* name : {"ship_types", "localization/texts", "localization/es-eu",
                             "products/special_product_12", "skin_types/group_0", "a.b", "x-y/z.1"}) {
        EXPECT_TRUE(BundleName::IsValid(name)) << name;
    }
    // Refused are empty segments, "." and ".." as segments, characters with a meaning in addresses
    // (":", "?", "#", "%"), backslashes, spaces, line breaks, upper case and letters outside
    // ASCII. A dot within a segment is allowed, as "a.b" and "x-y/z.1" above show.
    for (const char* name :
         {"",           "/ship_types", "..",    "../secret",  "a/../b",      "a/..", "a//b",
          "a/",         "./a",         "a/./b", "http://x/y", "file:a",      "a?b",  "a#b",
          "Ship_types", "a b",         "a\\b",  "a%2e%2e",    "caf\xc3\xa9", "a\nb"}) {
        EXPECT_FALSE(BundleName::IsValid(name)) << name;
    }
}

// One asset of each kind plus a text of zero bytes, five in total. The layout test relies on "EN"
// being the first and on the count of 5. The contents must be well formed for their kind, since
// Decode checks pictures, JSON and template paths.
std::vector<BundleAsset> EveryKind() {
    return {
        {"EN", AssetKind::Text, Bytes("hello ~ Hello\nbye ~ Bye\n")},
        {"ShipType_1_Outline", AssetKind::Sprite, Png(64, 32)},
        {"ShipType_1_ShipData", AssetKind::Data, Bytes(R"({"speed":3,"name":"brig"})")},
        {"ShipType_1_View", AssetKind::Template, Bytes(R"({"template":"Test/ShipView"})")},
        {"Empty", AssetKind::Text, {}},
    };
}

TEST(BundleFile, RoundTripsEveryKindInOrder) {
    const auto assets = EveryKind();
    const auto bytes = AssetBundleFile::Encode("ship_types", assets);
    const auto decoded = AssetBundleFile::Decode(bytes);
    ASSERT_TRUE(decoded.contents) << decoded.error;
    EXPECT_EQ(decoded.contents->bundleName, "ship_types");
    EXPECT_EQ(decoded.contents->assets, assets);

    // The layout of docs/bundles.md, checked at its fixed offsets.
    ASSERT_GT(bytes.size(), 22u);
    // Numbers are stored lowest byte first: the version at byte 4, the name length at 6, the 10
    // characters of the name from 8 to 17, and a four-byte asset count at 18. The first asset
    // therefore starts at 4 + 2 + 2 + 10 + 4 = 22.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "ONBF");
    EXPECT_EQ(bytes[4] | (bytes[5] << 8), 1);
    EXPECT_EQ(bytes[6] | (bytes[7] << 8), 10);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 18), "ship_types");
    EXPECT_EQ(bytes[18] | (bytes[19] << 8) | (bytes[20] << 16) | (bytes[21] << 24), 5);
    EXPECT_EQ(bytes[22], 1);  // the first asset is a text
    EXPECT_EQ(bytes[23], 2);  // named "EN"
}

TEST(BundleFile, RefusesEveryCutAndEveryMalformedFile) {
    const auto bytes = AssetBundleFile::Encode("ship_types", EveryKind());
    // The loop stops one short of the full size, so each length tried is a real cut, including a
    // file of no bytes.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_FALSE(AssetBundleFile::Decode(std::span(bytes.data(), length)).contents)
            << "length " << length;
    }
    // Each of these copies differs from a good file in one byte, so only one rule can refuse it.
    // Byte 4 is the low byte of the version, and byte 22 is the kind of the first asset.
    auto trailing = bytes;
    trailing.push_back(0);
    auto badMagic = bytes;
    badMagic[0] = 'X';
    auto badVersion = bytes;
    badVersion[4] = 2;
    auto unknownKind = bytes;
    unknownKind[22] = 9;
    auto hugeCount = AssetBundleFile::Encode("b", {});
    // Magic, version, name length and the name "b" come first: the count is bytes 9 to 12.
    ASSERT_EQ(hugeCount.size(), 13u);
    // The count becomes 0x7fffffff, about two thousand million assets, with no bytes left to hold
    // them, so the decoder has to weigh the count against the rest of the file.
    hugeCount[9] = 0xff;
    hugeCount[10] = 0xff;
    hugeCount[11] = 0xff;
    hugeCount[12] = 0x7f;

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // Encode writes what it is given without judging it: empty names, repeated assets and broken
    // contents all go through. That makes it usable for building malformed files here, and it
    // means that the rules are enforced on reading.
    const Case cases[] = {
        {"trailing byte", trailing},
        {"magic", badMagic},
        {"version", badVersion},
        {"unknown kind", unknownKind},
        {"count beyond the file", hugeCount},
        {"empty bundle name", AssetBundleFile::Encode("", {})},
        {"repeated asset",
         AssetBundleFile::Encode("b", {{"a", AssetKind::Text, {}}, {"a", AssetKind::Text, {}}})},
        {"asset name with a slash", AssetBundleFile::Encode("b", {{"a/b", AssetKind::Text, {}}})},
        {"empty asset name", AssetBundleFile::Encode("b", {{"", AssetKind::Text, {}}})},
        {"sprite that is a JPEG", AssetBundleFile::Encode("b", {{"s", AssetKind::Sprite, Jpeg(2, 2)}})},
        {"sprite cut short",
         AssetBundleFile::Encode("b", {{"s", AssetKind::Sprite, Bytes("\x89PNG\r\n\x1a\n")}})},
        {"data that is no JSON", AssetBundleFile::Encode("b", {{"d", AssetKind::Data, Bytes("{\"a\":")}})},
        {"template without its path",
         AssetBundleFile::Encode("b", {{"t", AssetKind::Template, Bytes("{}")}})},
        {"template path not a text",
         AssetBundleFile::Encode("b", {{"t", AssetKind::Template, Bytes("{\"template\":3}")}})},
    };
    for (const Case& c : cases) {
        const auto decoded = AssetBundleFile::Decode(c.bytes);
        EXPECT_FALSE(decoded.contents) << c.what;
        EXPECT_FALSE(decoded.error.empty()) << c.what;
    }
}

struct ShipData {
    int speed = 0;
    std::string name;
};
// The JSON library finds this function by argument-dependent lookup, so it must stay in the
// namespace of ShipData. at() throws when a field is absent, and LoadAsset has to turn that into
// an empty result, as the "Unmapped" request below expects.
void from_json(const nlohmann::json& json, ShipData& data) {
    json.at("speed").get_to(data.speed);
    json.at("name").get_to(data.name);
}

struct MappedItself {
    int value = 0;
    // The second way to map a document: the type offers its own function and reports a document
    // that does not fit with nullopt instead of an exception.
    static std::optional<MappedItself> FromAssetJson(const nlohmann::json& json) {
        if (!json.contains("value")) {
            return std::nullopt;
        }
        return MappedItself{json["value"].get<int>()};
    }
};

TEST(BundleAssets, HandsOutEachKindAsItsTypeAndNothingElse) {
    Engine::HeadlessRunner runner;
    // A template asset holds only a path, and the object is made by the recipe registered under
    // that path, so the registration has to come before the view is loaded.
    Engine::Resources::RegisterTemplate("Test/ShipView",
                                        [] { return Engine::GameObject::Create("ShipView"); });

    // The added assets are well formed for the file format, so the bundle as a whole loads.
    // Whether a document maps to a type, or a template path is acceptable and registered, is
    // decided only when the asset is asked for.
    auto assets = EveryKind();
    assets.push_back({"Mapped", AssetKind::Data, Bytes(R"({"value":42})")});
    assets.push_back({"Unmapped", AssetKind::Data, Bytes(R"({"other":1})")});
    assets.push_back({"Escaping", AssetKind::Template, Bytes(R"({"template":"../Test/ShipView"})")});
    assets.push_back({"Unregistered", AssetKind::Template, Bytes(R"({"template":"Test/Nothing"})")});
    const auto loaded = AssetBundle::Load("ship_types", AssetBundleFile::Encode("ship_types", assets));
    ASSERT_TRUE(loaded.bundle) << loaded.error;
    const AssetBundle& bundle = *loaded.bundle;
    EXPECT_EQ(bundle.Name(), "ship_types");
    // Created after the bundle is loaded and before the first request, so it covers every
    // LoadAsset call in this test.
    Ornavel::Core::MissingBundleAssetRecorder missing;
    EXPECT_EQ(bundle.GetAllAssetNames().front(), "EN");

    const auto text = bundle.LoadAsset<Engine::TextAsset>("EN");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Name(), "EN");
    EXPECT_EQ(text->Text(), "hello ~ Hello\nbye ~ Bye\n");

    const auto sprite = bundle.LoadAsset<Engine::Sprite>("ShipType_1_Outline");
    ASSERT_TRUE(sprite);
    // The size comes from the PNG header; the fixture's picture has only a token data chunk.
    EXPECT_EQ(sprite->Width(), 64);
    EXPECT_EQ(sprite->Height(), 32);
    // The path of a sprite is the bundle name, a slash and the asset name, which sets it apart
    // from sprites of the resources.
    EXPECT_EQ(sprite->Path(), "ship_types/ShipType_1_Outline");

    const auto data = bundle.LoadAsset<ShipData>("ShipType_1_ShipData");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->speed, 3);
    EXPECT_EQ(data->name, "brig");
    ASSERT_TRUE(bundle.LoadAsset<MappedItself>("Mapped"));
    EXPECT_EQ(bundle.LoadAsset<MappedItself>("Mapped")->value, 42);

    const auto view = bundle.LoadAsset<Engine::Template>("ShipType_1_View");
    ASSERT_TRUE(view);
    // Unlike a sprite, a template reports the resource path written in its document, not its place
    // in the bundle.
    EXPECT_EQ(view->Path(), "Test/ShipView");
    Engine::GameObject* copy = view->Instantiate();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "ShipView");

    // Another kind, another name, a document that does not map, a path the resources refuse.
    EXPECT_FALSE(bundle.LoadAsset<Engine::Sprite>("EN"));
    EXPECT_FALSE(bundle.LoadAsset<Engine::TextAsset>("ShipType_1_Outline"));
    EXPECT_FALSE(bundle.LoadAsset<ShipData>("EN"));
    EXPECT_FALSE(bundle.LoadAsset<Engine::TextAsset>("Missing"));
    EXPECT_FALSE(bundle.LoadAsset<ShipData>("Unmapped"));
    EXPECT_FALSE(bundle.LoadAsset<MappedItself>("Unmapped"));
    EXPECT_FALSE(bundle.LoadAsset<Engine::Template>("Escaping"));
    EXPECT_FALSE(bundle.LoadAsset<Engine::Template>("Unregistered"));

    // Every asset handed out is not heard of; every one that was not is, once, by bundle.
    EXPECT_EQ(missing.Assets(),
              (std::set<std::string>{"ship_types/EN", "ship_types/Escaping", "ship_types/Missing",
                                     "ship_types/ShipType_1_Outline", "ship_types/Unmapped",
                                     "ship_types/Unregistered"}));
}

// A view naming pictures of its bundle: each named object's Image shows the bundle's sprite in
// every copy; a picture the bundle lacks, or a name that is not a picture, leaves the recipe's
// own and is reported; the recipe itself stays untouched.
TEST(BundleAssets, ViewPicturesComeFromTheBundle) {
    Engine::HeadlessRunner runner;
    // The recipe captures this shared pointer by value, so the sprite lives as long as the
    // registration does. Its path, "Test/Own", marks an image whose picture was not replaced.
    const auto own = std::make_shared<const Engine::Sprite>("Own", "Test/Own", 8, 8);
    Engine::Resources::RegisterTemplate("Test/FrameView", [own] {
        Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("FrameView");
        root->AddComponent<Engine::Image>()->SetSprite(own);
        for (const char* name : {"Icon", "Badge", "Seal"}) {
            Engine::UiBuilder::CreatePanel(root, name, {10, 10})->SetSprite(own);
        }
        // Gem sits inside Icon, so that a picture can be addressed by a path of more than one
        // step, "Icon/Gem".
        Engine::UiBuilder::CreatePanel(root->GetTransform()->Find("Icon")->GetGameObject(), "Gem", {4, 4})
            ->SetSprite(own);
        return root;
    });
    // The "pictures" map goes from an object's path to an asset name, with the empty path meaning
    // the root. FrameType_1_Lost is not in the bundle, FrameType_1_Text is no sprite, and
    // "Nowhere" names an object the recipe does not have.
    const std::vector<BundleAsset> assets = {
        {"FrameType_1_Icon", AssetKind::Sprite, Png(40, 20)},
        {"FrameType_1_Gem", AssetKind::Sprite, Png(6, 6)},
        {"FrameType_1_Text", AssetKind::Text, Bytes("not a picture")},
        {"FrameType_1_View", AssetKind::Template,
         Bytes(R"({"template":"Test/FrameView","pictures":{"":"FrameType_1_Icon","Icon":"FrameType_1_Icon",
                   "Icon/Gem":"FrameType_1_Gem","Badge":"FrameType_1_Lost","Seal":"FrameType_1_Text",
                   "Nowhere":"FrameType_1_Gem"}})")},
        {"Plain", AssetKind::Template, Bytes(R"({"template":"Test/FrameView","pictures":{}})")},
    };
    const auto loaded = AssetBundle::Load("frame_types2/group_0",
                                          AssetBundleFile::Encode("frame_types2/group_0", assets));
    ASSERT_TRUE(loaded.bundle) << loaded.error;
    Ornavel::Core::MissingBundleAssetRecorder missing;
    const auto view = loaded.bundle->LoadAsset<Engine::Template>("FrameType_1_View");
    ASSERT_TRUE(view);
    // The report is complete before any copy is made, so the pictures are looked up while the
    // template is loaded. "Nowhere" adds nothing to it, since its picture exists, and it does not
    // make the load fail.
    EXPECT_EQ(missing.Assets(), (std::set<std::string>{"frame_types2/group_0/FrameType_1_Lost",
                                                       "frame_types2/group_0/FrameType_1_Text"}));

    // Gives the path of the sprite shown by the object at this path. The empty path is answered by
    // the root itself without calling Find. "no object" and "none" match no expected path, so a
    // failure message tells which of the two happened. An object that is found must have an Image.
    const auto spriteAt = [](Engine::GameObject* root, const char* path) -> std::string {
        Engine::Transform* at = *path == '\0' ? root->GetTransform() : root->GetTransform()->Find(path);
        if (at == nullptr) {
            return "no object";
        }
        const auto& sprite = at->GetGameObject()->GetComponent<Engine::Image>()->GetSprite();
        return sprite ? sprite->Path() : "none";
    };
    const struct {
        const char* path;
        std::string sprite;
    } cases[] = {
        {"", "frame_types2/group_0/FrameType_1_Icon"},
        {"Icon", "frame_types2/group_0/FrameType_1_Icon"},
        {"Icon/Gem", "frame_types2/group_0/FrameType_1_Gem"},
        {"Badge", "Test/Own"},
        {"Seal", "Test/Own"},
    };
    // A second copy shows that the pictures are applied at each Instantiate and not used up by the
    // first.
    for (int round = 0; round < 2; ++round) {
        Engine::GameObject* copy = view->Instantiate();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Name(), "FrameView");
        for (const auto& c : cases) {
            EXPECT_EQ(spriteAt(copy, c.path), c.sprite) << c.path << " in copy " << round;
        }
    }
    // Loading the recipe straight from the resources after two changed copies shows that the
    // replacements stayed in those copies.
    const auto recipe = Engine::Resources::Load<Engine::Template>("Test/FrameView");
    ASSERT_TRUE(recipe);
    EXPECT_EQ(spriteAt(recipe->Instantiate(), "Icon"), "Test/Own");

    // No pictures: the recipe as registered.
    EXPECT_EQ(loaded.bundle->LoadAsset<Engine::Template>("Plain"), recipe);
}

TEST(BundleAssets, FileCarryingAnotherBundlesNameIsRefused) {
    const auto bytes = AssetBundleFile::Encode("ship_types", EveryKind());
    // The bytes form a good file, but the name stored inside is ship_types, so a file that ended
    // up under another bundle's name is not accepted for it.
    EXPECT_FALSE(AssetBundle::Load("location_types", bytes).bundle);
    EXPECT_FALSE(AssetBundle::Load("ship_types", Bytes("not a bundle")).bundle);
}

// Builds manifest text from a braced list. The JSON library reads a list whose items are all pairs
// starting with a string as an object, and any other list as an array, so the entries become
// objects within an array.
std::string Manifest(const nlohmann::json& bundles, int format = 1) {
    return nlohmann::json{{"format", format}, {"bundles", bundles}}.dump();
}

// Texts in the form Hash128 parses, 32 lower-case hex digits. The last one is mostly zeros but not
// zero, so it is still valid.
const char* kHashA = "0123456789abcdef0123456789abcdef";
const char* kHashB = "fedcba9876543210fedcba9876543210";
const char* kHashC = "00000000000000000000000000000abc";

TEST(BundleManifest, KeepsOrderHashesAndDependencies) {
    // The last entry has no "dependencies" field, which means that it needs nothing and is not an
    // error.
    const auto parsed = AssetBundleManifest::Parse(Manifest({
        {{"name", "ship_types"}, {"hash", kHashA}, {"dependencies", {"common", "localization/texts"}}},
        {{"name", "common"}, {"hash", kHashB}, {"dependencies", {"localization/texts"}}},
        {{"name", "localization/texts"}, {"hash", kHashC}},
    }));
    ASSERT_TRUE(parsed.manifest) << parsed.error;
    const auto& manifest = *parsed.manifest;
    // The order is that of the listing, not sorted: ship_types stays first.
    EXPECT_EQ(manifest.GetAllAssetBundles(),
              (std::vector<std::string>{"ship_types", "common", "localization/texts"}));
    EXPECT_EQ(manifest.GetAssetBundleHash("common").ToString(), kHashB);
    // An unknown name gives an invalid hash, and further below an empty dependency list, so a
    // caller has to check IsValid to tell it from a known bundle.
    EXPECT_FALSE(manifest.GetAssetBundleHash("missing").IsValid());
    EXPECT_EQ(manifest.GetDirectDependencies("common"), (std::vector<std::string>{"localization/texts"}));
    // localization/texts is reached twice, directly and through common, but is listed once.
    EXPECT_EQ(manifest.GetAllDependencies("ship_types"),
              (std::vector<std::string>{"common", "localization/texts"}));
    EXPECT_TRUE(manifest.GetAllDependencies("localization/texts").empty());
    EXPECT_TRUE(manifest.GetDirectDependencies("missing").empty());

    // Writing the manifest out and parsing it again must give equal entries, so ToJson loses
    // nothing that Parse reads.
    const auto again = AssetBundleManifest::Parse(manifest.ToJson());
    ASSERT_TRUE(again.manifest) << again.error;
    EXPECT_EQ(again.manifest->Entries(), manifest.Entries());
}

TEST(BundleManifest, DependencyCycleListsEachBundleOnce) {
    const auto parsed = AssetBundleManifest::Parse(Manifest({
        {{"name", "a"}, {"hash", kHashA}, {"dependencies", {"b"}}},
        {{"name", "b"}, {"hash", kHashB}, {"dependencies", {"c", "a"}}},
        {{"name", "c"}, {"hash", kHashC}, {"dependencies", {"b"}}},
    }));
    ASSERT_TRUE(parsed.manifest) << parsed.error;
    // From "a" comes "b", whose dependencies are "c" and "a". The starting bundle is left out and
    // "c" leads only back to "b", so the walk ends with b, c. Starting from "c" gives b, a in the
    // same way.
    EXPECT_EQ(parsed.manifest->GetAllDependencies("a"), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(parsed.manifest->GetAllDependencies("c"), (std::vector<std::string>{"b", "a"}));
}

TEST(BundleManifest, EntryWithABadNameIsDroppedAndTheOthersKept) {
    const char* badNames[] = {
        "../etc/passwd", "/ship_types", "https://elsewhere.invalid/x", "ship_types?x=1", "Ship_Types", "",
        "a//b"};
    for (const char* bad : badNames) {
        SCOPED_TRACE(bad);
        // Created anew for each name and before Parse, so the counts below belong to this one
        // manifest.
        LogLines log;
        // The bad name appears both as a dependency of ship_types and as an entry of its own.
        // ship_types is kept and loses only that dependency, whereas a well-formed name that no
        // entry carries costs the whole entry, as the "unknown dependency" case in a later test
        // shows.
        const auto parsed = AssetBundleManifest::Parse(Manifest({
            {{"name", "ship_types"}, {"hash", kHashA}, {"dependencies", {bad}}},
            {{"name", bad}, {"hash", kHashB}},
            {{"name", "common"}, {"hash", kHashC}, {"dependencies", {"ship_types"}}},
        }));
        ASSERT_TRUE(parsed.manifest) << parsed.error;
        EXPECT_EQ(parsed.manifest->GetAllAssetBundles(), (std::vector<std::string>{"ship_types", "common"}));
        EXPECT_EQ(parsed.manifest->GetAssetBundleHash("common"), *Hash128::Parse(kHashC));
        EXPECT_TRUE(parsed.manifest->GetDirectDependencies("ship_types").empty());
        EXPECT_EQ(log.Containing("dropped"), 2u) << "the entry and the dependency";
        // The empty name is left out because an empty text is found in every line, so the count
        // could not be 0.
        if (*bad != '\0') {
            EXPECT_EQ(log.Containing(bad), 0u) << "the bad name is not logged";
        }
    }
    // The builder's road stays strict: it never publishes such a name.
    EXPECT_FALSE(AssetBundleManifest::FromEntries({{"../x", *Hash128::Parse(kHashA), {}}}).manifest);
}

TEST(BundleManifest, RefusedWholeOnlyWhenTheTextIsNoManifest) {
    const nlohmann::json good = {{"name", "good"}, {"hash", kHashA}};
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"no JSON", "{\"format\":1,"},
        {"not an object", "[]"},
        {"no format", R"({"bundles":[]})"},
        {"other format", Manifest({good}, 2)},
        {"bundles not a list", R"({"format":1,"bundles":{"name":"good"}})"},
    };
    for (const Case& c : cases) {
        const auto parsed = AssetBundleManifest::Parse(c.text);
        EXPECT_FALSE(parsed.manifest) << c.what;
        EXPECT_FALSE(parsed.error.empty()) << c.what;
    }
}

// One bad entry costs that entry and the entries that need it, never the rest: a refused
// manifest stops the start-up behind its error window on every attempt.
TEST(BundleManifest, ABadEntryIsDroppedWithWhatDependsOnIt) {
    const nlohmann::json good = {{"name", "good"}, {"hash", kHashA}};
    // A chain is built here: "top" needs "needs_b", which needs "b". Removing "b" has to be
    // carried on step by step until "top" is gone too.
    const nlohmann::json needsB = {{"name", "needs_b"}, {"hash", kHashC}, {"dependencies", {"b"}}};
    const nlohmann::json needsNeedsB = {{"name", "top"}, {"hash", kHashA}, {"dependencies", {"needs_b"}}};
    struct Case {
        const char* what;
        nlohmann::json bad;  // an entry named "b", or an entry without a usable name
    };
    // Each row breaks one thing. The dependencies given as plain text name an existing bundle, so
    // only their type is wrong. The last two rows have no name at all, so "b" is then unknown to
    // the manifest, and needs_b falls for that reason.
    const Case cases[] = {
        {"short hash", {{"name", "b"}, {"hash", "abc"}}},
        {"upper-case hash", {{"name", "b"}, {"hash", "0123456789ABCDEF0123456789ABCDEF"}}},
        {"zero hash", {{"name", "b"}, {"hash", "00000000000000000000000000000000"}}},
        {"no hash", {{"name", "b"}}},
        {"hash of the wrong type", {{"name", "b"}, {"hash", 12}}},
        {"dependencies of the wrong type", {{"name", "b"}, {"hash", kHashB}, {"dependencies", "good"}}},
        {"unknown dependency", {{"name", "b"}, {"hash", kHashB}, {"dependencies", {"zzz"}}}},
        {"depends on itself", {{"name", "b"}, {"hash", kHashB}, {"dependencies", {"b"}}}},
        {"not an object", 7},
        {"null", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogLines log;
        const auto parsed = AssetBundleManifest::Parse(Manifest({good, c.bad, needsB, needsNeedsB}));
        ASSERT_TRUE(parsed.manifest) << parsed.error;
        EXPECT_EQ(parsed.manifest->GetAllAssetBundles(), std::vector<std::string>{"good"});
        EXPECT_EQ(parsed.manifest->GetAssetBundleHash("good"), *Hash128::Parse(kHashA));
        // One line each for the bad entry, needs_b and top. "good" depends on none of them and
        // causes no message.
        EXPECT_EQ(log.Containing("dropped"), 3u) << "the entry and the two that need it";
    }
}

TEST(BundleManifest, ANameListedTwiceDropsEveryListingOfIt) {
    LogLines log;
    // The two listings of "b" carry different hashes, and neither is preferred over the other.
    // needs_b goes with them although its other dependency, "good", is present, while needs_good
    // stays.
    const auto parsed = AssetBundleManifest::Parse(Manifest({
        {{"name", "b"}, {"hash", kHashB}},
        {{"name", "good"}, {"hash", kHashA}},
        {{"name", "b"}, {"hash", kHashC}},
        {{"name", "needs_b"}, {"hash", kHashC}, {"dependencies", {"good", "b"}}},
        {{"name", "needs_good"}, {"hash", kHashB}, {"dependencies", {"good"}}},
    }));
    ASSERT_TRUE(parsed.manifest) << parsed.error;
    EXPECT_EQ(parsed.manifest->GetAllAssetBundles(), (std::vector<std::string>{"good", "needs_good"}));
    EXPECT_EQ(parsed.manifest->GetDirectDependencies("needs_good"), std::vector<std::string>{"good"});
    EXPECT_EQ(log.Containing("listed 2 times"), 1u);
    // Both listings of "b" share one message, and needs_b accounts for the second.
    EXPECT_EQ(log.Containing("dropped"), 2u);

    // The builder's road stays strict.
    EXPECT_FALSE(AssetBundleManifest::FromEntries({{"b", *Hash128::Parse(kHashA), {}},
                                                   {"b", *Hash128::Parse(kHashB), {}}})
                     .manifest);
    // An unknown dependency makes FromEntries refuse the whole manifest, where Parse would drop
    // only the entry and what needs it.
    EXPECT_FALSE(AssetBundleManifest::FromEntries({{"a", *Hash128::Parse(kHashA), {"zzz"}}}).manifest);
}

}  // namespace
}  // namespace BundleTest
