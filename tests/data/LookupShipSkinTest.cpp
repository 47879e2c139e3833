// The ship class and skin lookups: names composed from the language's texts (a missing text
// gives its key, also inside a composed name), ship content from the single "ship_types" bundle
// and skin pictures from the group bundle of their id, both built and served on loopback, and the
// built-in backgrounds and glows by rarity. Missing bundles, assets and catalogue entries give
// nothing or white, never a crash.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataManagerFixture.h"
#include "ServedBundles.h"
#include "core/bundles/BundleFixture.h"
#include "core/localization/Localization.h"
#include "data/ships/ShipData.h"
#include "data/ships/ShipTypeResources.h"
#include "data/ships/SkinTypeResources.h"
#include "engine/assets/Resources.h"
#include "support/ArtlessResources.h"

namespace DataTest {
namespace {

using Ornavel::E_SkinRarity;
using Ornavel::ShipTypeResources;
using Ornavel::SkinTypeResources;
using Ornavel::Core::AssetKind;

// Calls the ship and skin lookups and compares the text, path or name that comes back with a fixed
// string. The lookups take little more than ids, so what they read has to be in place first: the
// first fixture installs these texts as the language and puts two skin types in the store, and the
// second runs that same setup and then adds loaded bundles. Teardown goes the other way, bundles
// first, then the store. Tables of NameCase hold the calls as functions, and helpers turn a null
// picture into "none" so that hits and misses can share one table.
constexpr const char* kTexts =
    "ship_type_name_3 ~ Brig\n"
    "skin_type_name_45 ~ Kraken\n"
    "skin_type_name_21 ~ Coral\n"
    "ship_name_level ~ {0} lvl {1}\n"
    "ship_name_lvl_skin ~ {0} {1} <color=#{2}>{3}</color>\n"
    "skin_name_lvl ~ {0}, level {1}\n"
    "ship_name_skin ~ {0} ({1})\n"
    "ship_boss_lvl ~ Boss {0}\n"
    "quotes ~ «{0}»\n"
    "ship_skin_color_name ~ <color=#{0}>{1}</color>\n"
    "skin_rarity_4 ~ Legendary\n"
    "skin_rarity_with_group ~ {0} skins\n";

// Swaps the store's skin types for a known pair during a test and puts the saved map back
// afterwards. Tests that need bundles use the derived fixture below.
class ShipSkinLookups : public DataStoreFixture {
protected:
    void SetUp() override {
        DataStoreFixture::SetUp();
        // Installed anew for each test, so the one that replaces the texts with an empty string
        // does not affect those that run after it.
        Ornavel::Core::Localization::Instance()->SetLanguage("EN", kTexts);
        // Has to be read before SetSkinTypes below replaces the map, or TearDown would have
        // nothing earlier to restore.
        previousSkinTypes_ = Store().SkinTypes();
        Ornavel::DataManager::SkinTypeMap skins;
        // Just 45 and 21 get a catalogue entry. Other ids are used on purpose: 44 shows the white
        // fallback, and 19 and 20 show that a picture is found without an entry here.
        for (const auto& [id, rarity] : std::vector<std::pair<int, E_SkinRarity>>{
                 {45, E_SkinRarity::Legendary}, {21, E_SkinRarity::Rare}}) {
            skins.Set(id, std::make_shared<Ornavel::SkinType>(
                              id, rarity, 2, 3, std::vector<std::shared_ptr<Ornavel::Stuff>>{}));
        }
        Store().SetSkinTypes(std::move(skins));
    }
    void TearDown() override {
        // The store is put back before the base fixture is torn down, the reverse of the order in
        // SetUp.
        Store().SetSkinTypes(previousSkinTypes_);
        DataStoreFixture::TearDown();
    }

private:
    Ornavel::DataManager::SkinTypeMap previousSkinTypes_;
};

// A row of a lookup table. The call is stored as a function, so it runs inside the loop after the
// fixture is ready; the expected text is compared whole, colour markup included.
struct NameCase {
    const char* what;
    std::function<std::string()> lookup;
    std::string expected;
};

// The arguments given decide which pattern is filled. GetName(3, 12) uses ship_name_level and
// gives "Brig lvl 12". GetName(3, 12, 45) uses ship_name_lvl_skin with Brig in {0}, 12 in {1}, the
// colour of a Legendary skin in {2} and Kraken in {3}, so the word "lvl" is gone and the result is
// "Brig 12 <color=#FFCD69>Kraken</color>".
TEST_F(ShipSkinLookups, NamesAreComposedFromTheLanguagesTexts) {
    // The colour comes from the rarity stored in the catalogue and not from the id: 45 is
    // Legendary and gives FFCD69, 21 is Rare and gives 54E0FF. Rarity texts are found by number,
    // so Epic asks for skin_rarity_3, which the texts leave out.
    const NameCase cases[] = {
        {"ship name", [] { return ShipTypeResources::GetName(3); }, "Brig"},
        {"ship with level", [] { return ShipTypeResources::GetName(3, 12); }, "Brig lvl 12"},
        {"ship, level, skin in its rarity colour", [] { return ShipTypeResources::GetName(3, 12, 45); },
         "Brig 12 <color=#FFCD69>Kraken</color>"},
        {"rare skin colour", [] { return ShipTypeResources::GetName(3, 1, 21); },
         "Brig 1 <color=#54E0FF>Coral</color>"},
        {"skin with level", [] { return ShipTypeResources::GetNameSkin(45, 7); }, "Kraken, level 7"},
        {"ship with skin", [] { return ShipTypeResources::GetNameWithSkin(3, 45); }, "Brig (Kraken)"},
        {"boss", [] { return ShipTypeResources::GetBossNameWithLevel(30); }, "Boss 30"},
        {"skin name", [] { return SkinTypeResources::GetName(45); }, "Kraken"},
        {"skin in quotes", [] { return SkinTypeResources::GetNameQuotes(45); }, "«Kraken»"},
        {"skin in its rarity colour", [] { return SkinTypeResources::GetNameWithRarityColor(45); },
         "<color=#FFCD69>Kraken</color>"},
        {"rarity", [] { return SkinTypeResources::GetRarityName(E_SkinRarity::Legendary); }, "Legendary"},
        {"rarity with group",
         [] { return SkinTypeResources::GetRarityNameWithGroup(E_SkinRarity::Legendary); },
         "Legendary skins"},
        // Missing texts show their keys, inside the composed names too.
        {"missing ship name", [] { return ShipTypeResources::GetName(7); }, "ship_type_name_7"},
        {"missing names inside", [] { return ShipTypeResources::GetNameWithSkin(7, 46); },
         "ship_type_name_7 (skin_type_name_46)"},
        {"missing rarity", [] { return SkinTypeResources::GetRarityNameWithGroup(E_SkinRarity::Epic); },
         "skin_rarity_3 skins"},
        {"missing skin in quotes", [] { return SkinTypeResources::GetNameQuotes(0); }, "«skin_type_name_0»"},
    };
    for (const NameCase& c : cases) {
        // The rows share this one line, so the label is what tells which lookup failed. EXPECT
        // lets the remaining rows run after a mismatch.
        EXPECT_EQ(c.lookup(), c.expected) << c.what;
    }
}

// A skin type the catalogue lacks is named in white, with a warning.
TEST_F(ShipSkinLookups, SkinMissingFromTheCatalogueIsNamedInWhite) {
    LogCapture log;
    // Two fallbacks meet in one name. Skin 44 has no catalogue entry, so there is no rarity to
    // give a colour and FFFFFF is used; it has no text either, so its key stands where the name
    // would be.
    EXPECT_EQ(ShipTypeResources::GetName(3, 12, 44), "Brig 12 <color=#FFFFFF>skin_type_name_44</color>");
    EXPECT_EQ(SkinTypeResources::GetNameWithRarityColor(44), "<color=#FFFFFF>skin_type_name_44</color>");
    EXPECT_TRUE(log.Contains("Does not exist SkinTypes id: 44"));
}

TEST_F(ShipSkinLookups, WithoutTheLanguagesTextsEveryNameIsItsKey) {
    // Replaces the texts from SetUp. Now the patterns themselves are missing, and a pattern's key
    // has no placeholders to fill, so the arguments leave no trace: GetName(3, 12) is plain
    // "ship_name_level", with neither the ship nor the level in it.
    Ornavel::Core::Localization::Instance()->SetLanguage("EN", "");
    EXPECT_EQ(ShipTypeResources::GetName(3, 12), "ship_name_level");
    EXPECT_EQ(ShipTypeResources::GetName(3, 12, 45), "ship_name_lvl_skin");
    EXPECT_EQ(ShipTypeResources::GetNameSkin(45, 12), "skin_name_lvl");
    EXPECT_EQ(ShipTypeResources::GetBossNameWithLevel(3), "ship_boss_lvl");
    EXPECT_EQ(SkinTypeResources::GetNameWithRarityColor(45), "ship_skin_color_name");
    EXPECT_EQ(SkinTypeResources::GetRarityName(E_SkinRarity::Normal), "skin_rarity_1");
}

// The built-in backgrounds and glows by rarity number; a picture nobody registered is nothing.
TEST_F(ShipSkinLookups, BackgroundsAndGlowsAreBuiltInPicturesByRarityNumber) {
    // Stays in scope for the whole test. The checks below count on finding no sprites besides the
    // three registered next.
    const TestSupport::ArtlessResources noArt;
    // Legendary is number 4 and LegendaryUltraRare is 5. Glow 5 is registered but background 5 is
    // not, so GetBg for the ultra rare must give nothing instead of falling back to background 4.
    Engine::Resources::RegisterSprite("SkinBgs/SkinBg_4", 300, 400);
    Engine::Resources::RegisterSprite("SkinGlows/SkinGlow_4", 500, 500);
    Engine::Resources::RegisterSprite("SkinGlows/SkinGlow_5", 500, 500);
    // A null sprite becomes "none", so a missing picture fails as a text mismatch and is never
    // dereferenced.
    const auto path = [](const std::shared_ptr<const Engine::Sprite>& sprite) {
        return sprite ? sprite->Path() : std::string("none");
    };
    EXPECT_EQ(path(SkinTypeResources::GetBg(E_SkinRarity::Legendary)), "SkinBgs/SkinBg_4");
    EXPECT_EQ(path(SkinTypeResources::GetGlow(E_SkinRarity::Legendary)), "SkinGlows/SkinGlow_4");
    EXPECT_EQ(path(SkinTypeResources::GetGlow(E_SkinRarity::LegendaryUltraRare)), "SkinGlows/SkinGlow_5");
    EXPECT_EQ(path(SkinTypeResources::GetBg(E_SkinRarity::LegendaryUltraRare)), "none");
    EXPECT_EQ(path(SkinTypeResources::GetGlow(E_SkinRarity::Normal)), "none");
}

// Whether or not the bundle manager exists yet, no loaded bundle means no pictures or layouts.
TEST_F(ShipSkinLookups, WithNoBundleLoadedEveryBundleLookupIsNothing) {
    // The same ids do have assets in the bundle fixture below, so it is the absent bundle that
    // makes these null, not an unknown id.
    EXPECT_EQ(ShipTypeResources::GetShipData(3), nullptr);
    EXPECT_EQ(ShipTypeResources::GetOutlineIcon(3), nullptr);
    EXPECT_EQ(ShipTypeResources::GetOutlineMiniIcon(3), nullptr);
    EXPECT_EQ(ShipTypeResources::GetDamageMask30(3), nullptr);
    EXPECT_EQ(ShipTypeResources::GetDamageMask70(3), nullptr);
    EXPECT_EQ(SkinTypeResources::GetSprite(45), nullptr);
    EXPECT_EQ(SkinTypeResources::GetTexture(45), nullptr);
}

// A layout is stored in its bundle as the bytes of its JSON text.
std::vector<std::uint8_t> Layout(const char* json) {
    return BundleTest::Bytes(json);
}

// Adds bundles on top of the texts and the skin catalogue. Each bundle is described with Add, and
// one Load at the end makes them available, so an asset a test needs has to be listed before that
// call.
class ShipSkinBundleLookups : public ShipSkinLookups {
protected:
    void SetUp() override {
        ShipSkinLookups::SetUp();
        // The runner belongs to a base fixture, so the base SetUp has to come first, and TearDown
        // drops the bundles before the base is torn down.
        bundles_ = std::make_unique<ServedBundles>(runner_);
        bundles_->Add("ship_types",
                      {{"ShipType_3_ShipData", AssetKind::Data,
                        Layout(R"({"shipPosition": [1, 2, 0], "skinStartPosition": [0, 0, 0],
                                   "skinMiddlePosition": [0, 1, 0], "skinEndPosition": [0, 2, 0],
                                   "skinScale": [1, 1, 1], "skinUiScale": [0.5, 0.5, 1],
                                   "canonPositions": [[3, 0, 0], [-3, 0, 0]]})")},
                       {"ShipType_3_Outline", AssetKind::Sprite, BundleTest::Png(31, 10)},
                       {"ShipType_3_OutlineMini", AssetKind::Sprite, BundleTest::Png(13, 10)},
                       {"ShipType_3_DamageMask_30", AssetKind::Sprite, BundleTest::Png(30, 10)},
                       {"ShipType_3_DamageMask_70", AssetKind::Sprite, BundleTest::Png(70, 10)},
                       // A layout that lacks fields, and an outline stored as text.
                       {"ShipType_5_ShipData", AssetKind::Data, Layout(R"({"shipPosition": [1, 2, 0]})")},
                       {"ShipType_5_Outline", AssetKind::Text, BundleTest::Bytes("outline")}});
        // The skins used here fit a group of id / 20 with the remainder dropped: 19 gives group 0,
        // 20 gives group 1 and 45 gives group 2.
        bundles_->Add("skin_types/group_0",
                      {{"SkinType_19_Skin", AssetKind::Sprite, BundleTest::Png(19, 10)}});
        // Skin 2 belongs to group 0: in group 1 it is not looked for.
        bundles_->Add("skin_types/group_1", {{"SkinType_20_Skin", AssetKind::Sprite, BundleTest::Png(20, 10)},
                                             {"SkinType_2_Skin", AssetKind::Sprite, BundleTest::Png(2, 10)}});
        // The two pictures of skin 45 differ in width, 45 against 9, so the width check on the
        // texture also shows that the large one was opened.
        bundles_->Add("skin_types/group_2",
                      {{"SkinType_45_Skin", AssetKind::Sprite, BundleTest::Png(45, 10)},
                       {"SkinType_45_SkinSmall", AssetKind::Sprite, BundleTest::Png(9, 10)}});
        // A fatal failure inside Load only returns from Load. This wrapper passes it on to SetUp,
        // and gtest then skips the test body, which would otherwise report a list of missing
        // pictures.
        ASSERT_NO_FATAL_FAILURE(bundles_->Load());
    }
    void TearDown() override {
        // Harmless when a test has already reset the pointer to unload the bundles early.
        bundles_.reset();
        ShipSkinLookups::TearDown();
    }

    // Protected and not private, because a test body lives in a derived class and one of them
    // resets the pointer to unload the bundles midway.
    std::unique_ptr<ServedBundles> bundles_;
};

// A bundled sprite's path starts with its bundle, as in "skin_types/group_2/SkinType_45_Skin", so
// comparing it checks the group as well as the asset name.
std::string PathOf(const std::shared_ptr<const Engine::Sprite>& sprite) {
    return sprite ? sprite->Path() : "none";
}

// A texture's name holds the asset name without the bundle, so rows that use this do not show
// which bundle the picture came from.
std::string NameOf(const std::shared_ptr<const Engine::Texture2D>& texture) {
    return texture ? texture->Name() : "none";
}

TEST_F(ShipSkinBundleLookups, PicturesComeFromTheirBundleUnderThePatternedName) {
    // How the last skin rows miss: 2 leads to group_0, though its asset sits in group_1; 21 leads
    // to group_1, which has no SkinType_21_Skin; 60 leads to group_3, which was never added. Each
    // ends as null, the same as an unknown ship. The outline of ship 5 exists under the right
    // name, but its kind is Text, and a sprite lookup does not accept it.
    const NameCase cases[] = {
        {"outline", [] { return PathOf(ShipTypeResources::GetOutlineIcon(3)); },
         "ship_types/ShipType_3_Outline"},
        {"mini outline", [] { return PathOf(ShipTypeResources::GetOutlineMiniIcon(3)); },
         "ship_types/ShipType_3_OutlineMini"},
        {"damage 30", [] { return NameOf(ShipTypeResources::GetDamageMask30(3)); },
         "ShipType_3_DamageMask_30"},
        {"damage 70", [] { return NameOf(ShipTypeResources::GetDamageMask70(3)); },
         "ShipType_3_DamageMask_70"},
        {"skin 19", [] { return PathOf(SkinTypeResources::GetSprite(19)); },
         "skin_types/group_0/SkinType_19_Skin"},
        {"skin 20", [] { return PathOf(SkinTypeResources::GetSprite(20)); },
         "skin_types/group_1/SkinType_20_Skin"},
        {"skin 45", [] { return PathOf(SkinTypeResources::GetSprite(45)); },
         "skin_types/group_2/SkinType_45_Skin"},
        {"skin 45 small", [] { return PathOf(SkinTypeResources::GetSmallSprite(45)); },
         "skin_types/group_2/SkinType_45_SkinSmall"},
        {"skin 45 texture", [] { return NameOf(SkinTypeResources::GetTexture(45)); }, "SkinType_45_Skin"},
        {"skin 19 texture", [] { return NameOf(SkinTypeResources::GetTexture(19)); }, "SkinType_19_Skin"},
        // Missing: another ship class, an asset of another kind, an id outside its group's bundle,
        // a group whose bundle is not loaded.
        {"ship 4 outline", [] { return PathOf(ShipTypeResources::GetOutlineIcon(4)); }, "none"},
        {"ship 4 mask", [] { return NameOf(ShipTypeResources::GetDamageMask70(4)); }, "none"},
        {"outline stored as text", [] { return PathOf(ShipTypeResources::GetOutlineIcon(5)); }, "none"},
        {"skin 2 in the wrong group", [] { return PathOf(SkinTypeResources::GetSprite(2)); }, "none"},
        {"skin 21 not in its group", [] { return NameOf(SkinTypeResources::GetTexture(21)); }, "none"},
        {"group 3 not loaded", [] { return PathOf(SkinTypeResources::GetSprite(60)); }, "none"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(c.lookup(), c.expected) << c.what;
    }
    // The texture keeps the picture's bytes for painting on the battle ship.
    const auto texture = SkinTypeResources::GetTexture(45);
    // The next lines dereference the pointer, so a null has to end the test here.
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 45);
    // The bytes equal those of the PNG that went into the bundle, so the texture holds the encoded
    // file as it was and not a re-encoded copy. The check relies on Png giving equal bytes for
    // equal sizes.
    EXPECT_EQ(texture->Encoded(), BundleTest::Png(45, 10));
}

TEST_F(ShipSkinBundleLookups, ShipLayoutIsReadFromTheBundleAndAMalformedOneIsNothing) {
    // Kept until the end of the test, past the point where the bundles are unloaded.
    const auto layout = ShipTypeResources::GetShipData(3);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->ShipPosition(), Engine::Vector3(1, 2, 0));
    EXPECT_EQ(layout->SkinUiScale(), Engine::Vector3(0.5f, 0.5f, 1));
    // The whole list is compared, so the number of positions and their order in the JSON both
    // count: (3, 0, 0) has to come before (-3, 0, 0).
    EXPECT_EQ(layout->CanonPositions(), (std::vector<Engine::Vector3>{{3, 0, 0}, {-3, 0, 0}}));

    LogCapture log;
    // Layout 5 has a valid shipPosition and nothing else. The lookup refuses it as a whole; it
    // does not return a layout with the other fields left at defaults.
    EXPECT_EQ(ShipTypeResources::GetShipData(5), nullptr);
    EXPECT_TRUE(log.Contains("ShipType_5_ShipData of bundle ship_types does not map"));
    // Null for a different reason than ship 5: the bundle has no layout for ship 4 at all.
    EXPECT_EQ(ShipTypeResources::GetShipData(4), nullptr);

    // Once the bundles are unloaded the manager hands out nothing more; what was taken stays.
    bundles_.reset();
    // Ship 3 and skin 45 are asked for again because both were available while the bundles were
    // loaded, so null here can only come from the unloading.
    EXPECT_EQ(ShipTypeResources::GetShipData(3), nullptr);
    EXPECT_EQ(SkinTypeResources::GetSprite(45), nullptr);
    EXPECT_EQ(layout->ShipPosition(), Engine::Vector3(1, 2, 0));
}

}  // namespace
}  // namespace DataTest
