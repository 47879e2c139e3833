// Every id of the server's world has the bundle assets the client asks for, in the bundles the
// development server serves: ship data that maps to its record, damage masks and skin pictures
// that are pictures, and views that name a recipe the application has registered and pictures
// of their own bundle.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ServerHarness.h"
#include "core/bundles/AssetBundleFile.h"
#include "data/cosmetics/EmotionTypeResources.h"
#include "data/cosmetics/FrameTypeResources.h"
#include "data/cosmetics/LocationTypeResources.h"
#include "data/cosmetics/ShellTypeResources.h"
#include "data/events/BattleEventResources.h"
#include "data/ships/ShipData.h"
#include "data/ships/ShipTypeResources.h"
#include "data/ships/SkinTypeResources.h"
#include "data/store/Product.h"
#include "data/store/ProductResources.h"
#include "engine/assets/Resources.h"
#include "game/battle/BattleTemplates.h"
#include "menu/shell/RegisterMenuTemplates.h"
#include "ui/windowing/RegisterWindowTemplates.h"

namespace ServerTest {
namespace {

using Ornavel::Core::AssetBundleFile;
using Ornavel::Core::AssetKind;
using Ornavel::Core::BundleAsset;

// The ids in the world's JSON files are turned into a flat list of wanted assets, named as the
// client names them. Each is then looked up in its decoded bundle and checked by kind and by
// content. Served decodes a bundle once and keeps it for the rest of the run, since many wanted
// assets share one. The templates have to be registered before the checks, because a view's recipe
// is looked up among them. WorldFile returns the parsed file by value; a missing or malformed file
// makes parse throw, which fails the test.
nlohmann::json WorldFile(const char* name) {
    std::ifstream in(std::filesystem::path(ORNAVEL_SERVER_WORLD_DIR) / name);
    return nlohmann::json::parse(in);
}

// The served bundle `name`, decoded; empty when it is not served or does not decode.
const std::map<std::string, BundleAsset>& Served(const std::string& name) {
    // Kept between calls. Adding to a std::map does not move its other entries, so references
    // returned earlier stay valid.
    static std::map<std::string, std::map<std::string, BundleAsset>> bundles;
    // The empty entry goes in before the file is read, so a bundle that is missing or does not
    // decode is remembered as empty and not tried again.
    auto [entry, added] = bundles.try_emplace(name);
    if (added) {
        std::ifstream in(DevelopmentBundles() / "Android" / name, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto decoded = AssetBundleFile::Decode(bytes);
        // emplace keeps the first asset if a name occurs twice.
        if (decoded.contents)
            for (const auto& asset : decoded.contents->assets) entry->second.emplace(asset.name, asset);
    }
    return entry->second;
}

// One expectation: the asset must be found under this name in this bundle, and be of this kind.
struct Wanted {
    std::string bundle;
    std::string asset;
    AssetKind kind;
};

// The product's view, where the client's store looks for it.
Wanted ProductView(const nlohmann::json& product) {
    std::vector<std::shared_ptr<Ornavel::ReceivedItem>> items;
    // at() throws when a key is missing, so an incomplete product fails the test and is not passed
    // over.
    for (const auto& item : product.at("received_items"))
        items.push_back(std::make_shared<Ornavel::ReceivedItem>(
            static_cast<Ornavel::E_ReceivedItemType>(item.at("type").get<int>()), item.at("type_id").get<int>(),
            item.at("count").get<int>()));
    // Only the id, the discount, the group and the items come from the world's file; the other
    // arguments are fillers. A product without a discount counts as 0.
    const Ornavel::Product record(product.at("id").get<int>(), "", "", false, 0.0f, {}, "",
                                  product.value("discount", 0.0f), true, 0, 0,
                                  static_cast<Ornavel::E_ProductGroup>(product.at("group_id").get<int>()), 0, {}, {},
                                  std::move(items), {});
    // The client's own function picks the bundle and asset, so the test does not repeat its rule.
    const auto source = Ornavel::ProductResources::GetViewSource(record);
    return {source.bundle, source.asset, AssetKind::Template};
}

std::vector<Wanted> EveryWantedAsset() {
    std::vector<Wanted> wanted;
    const std::string ships = Ornavel::ShipTypeResources::BUNDLE_NAME;
    // Each file is held for its loop: a range over a member of a temporary would dangle.
    const auto shipsFile = WorldFile("ships.json");
    const auto productsFile = WorldFile("products.json");
    const auto eventsFile = WorldFile("battle_events.json");
    const auto skinsFile = WorldFile("skins.json");
    const auto cosmeticsFile = WorldFile("cosmetics.json");
    // Each ship needs five assets: id 3 asks for ShipType_3_ShipData and four pictures such as
    // ShipType_3_DamageMask_30.
    for (const auto& ship : shipsFile.at("ship_types")) {
        const std::string prefix = "ShipType_" + std::to_string(ship.at("id").get<int>()) + "_";
        wanted.push_back({ships, prefix + "ShipData", AssetKind::Data});
        for (const char* suffix : {"DamageMask_30", "DamageMask_70", "Outline", "OutlineMini"})
            wanted.push_back({ships, prefix + suffix, AssetKind::Sprite});
    }
    // The bundle's name ends in the skin's group, which the client's GetGroup works out from the
    // id.
    for (const auto& skin : skinsFile.at("skin_types")) {
        const int id = skin.at("id").get<int>();
        const std::string bundle =
            Ornavel::SkinTypeResources::BUNDLE_NAME + std::to_string(Ornavel::SkinTypeResources::GetGroup(id));
        for (const char* suffix : {"_Skin", "_SkinSmall"})
            wanted.push_back({bundle, "SkinType_" + std::to_string(id) + suffix, AssetKind::Sprite});
    }
    for (const auto& product : productsFile.at("products")) {
        wanted.push_back(ProductView(product));
        // Starter packs need a second, short view, and it is looked for in the main bundle
        // wherever the full view lives.
        if (product.at("group_id").get<int>() == static_cast<int>(Ornavel::E_ProductGroup::StarterPack))
            wanted.push_back({Ornavel::ProductResources::MAIN_BUNDLE_NAME,
                              "ShortProductView_" + std::to_string(product.at("id").get<int>()), AssetKind::Template});
    }
    for (const auto& event : eventsFile.at("types"))
        for (int team : {0, 1})
            wanted.push_back({Ornavel::BattleEventResources::GetBundleName(event.at("id").get<int>()),
                              "TeamIconView_" + std::to_string(team), AssetKind::Template});
    for (const auto& event : eventsFile.at("types"))
        wanted.push_back({Ornavel::BattleEventResources::GetBundleName(event.at("id").get<int>()), "BannerPageView",
                          AssetKind::Template});
    // The cosmetic views: bundle, asset name prefix of the type, the views' suffixes.
    const struct {
        const char* list;
        std::string bundle;
        // How many ids share one bundle; 0 means that the whole type sits in a single bundle with
        // no number in its name.
        int groupSize;
        // The start of the asset's name, not an AssetKind; all of these assets are templates.
        const char* kind;
        // One asset is wanted per suffix, so an emotion needs three views and the other types one
        // each.
        std::vector<std::string> suffixes;
    } cosmetics[] = {
        {"frame_types", Ornavel::FrameTypeResources::BUNDLE_NAME, Ornavel::FrameTypeResources::TYPE_COUNT_IN_GROUP,
         "FrameType_", {"_View"}},
        {"emotion_types", Ornavel::EmotionTypeResources::BUNDLE_NAME,
         Ornavel::EmotionTypeResources::TYPE_COUNT_IN_GROUP, "EmotionType_", {"_1_View", "_2_View", "_3_View"}},
        {"shell_types", Ornavel::ShellTypeResources::BUNDLE_NAME, Ornavel::ShellTypeResources::TYPE_COUNT_IN_GROUP,
         "ShellType_", {"_Bullet"}},
        {"location_types", Ornavel::LocationTypeResources::BUNDLE_NAME, 0, "LocationType_", {"_View"}},
    };
    for (const auto& c : cosmetics)
        for (const auto& type : cosmeticsFile.at(c.list)) {
            const int id = type.at("id").get<int>();
            // Whole-number division gives the group: if 10 ids shared a bundle, id 23 would be in
            // group 2. The check for 0 also keeps the ungrouped type from dividing by zero.
            const std::string bundle = c.groupSize > 0 ? c.bundle + std::to_string(id / c.groupSize) : c.bundle;
            for (const auto& suffix : c.suffixes)
                wanted.push_back({bundle, c.kind + std::to_string(id) + suffix, AssetKind::Template});
        }
    return wanted;
}

TEST(BundleSources, EveryIdOfTheWorldHasItsAssetsInTheServedBundles) {
    // The three registrations come first, since a recipe that is not registered yet would be
    // reported as missing below.
    Ornavel::Menu::RegisterMenuTemplates();
    Ornavel::Game::Battle::RegisterBattleTemplates();
    Ornavel::UI::RegisterWindowTemplates();
    const auto wanted = EveryWantedAsset();
    // With an empty list the loop would check nothing and the test would pass.
    ASSERT_FALSE(wanted.empty());
    for (const auto& w : wanted) {
        SCOPED_TRACE(w.bundle + "/" + w.asset);
        const auto& bundle = Served(w.bundle);
        const auto found = bundle.find(w.asset);
        if (found == bundle.end()) {
            // Recorded without ending the test, so one run reports all missing assets; continue is
            // needed because there is nothing to dereference.
            ADD_FAILURE() << "not served";
            continue;
        }
        const BundleAsset& asset = found->second;
        // A wrong kind does not stop the case; the checks below follow the kind the asset really
        // has.
        EXPECT_EQ(asset.kind, w.kind);
        if (asset.kind == AssetKind::Data) {
            // The last argument turns exceptions off, so bad JSON gives a discarded value, which
            // is then handed to FromAssetJson.
            const auto json = nlohmann::json::parse(asset.data.begin(), asset.data.end(), nullptr, false);
            const auto ship = Ornavel::ShipData::FromAssetJson(json);
            EXPECT_TRUE(ship.has_value()) << "does not map to ship data";
            // EXPECT_TRUE does not stop the test, so the value is tested again before it is used.
            if (ship) {
                EXPECT_FALSE(ship->CanonPositions().empty());
            }
        }
        if (asset.kind == AssetKind::Template) {
            const auto json = nlohmann::json::parse(asset.data.begin(), asset.data.end(), nullptr, false);
            // value() returns the default when the key is absent, where at() would throw.
            const std::string recipe = json.value("template", std::string());
            EXPECT_NE(Engine::Resources::Load<Engine::Template>(recipe), nullptr) << "no recipe " << recipe;
            // The pictures a view names are sprites of its own bundle.
            if (json.contains("pictures"))
                for (const auto& [object, picture] : json.at("pictures").items()) {
                    // Searched in the view's own bundle only, so a picture served in a different
                    // bundle counts as missing.
                    const auto named = bundle.find(picture.get<std::string>());
                    // The end check has to come first: it keeps the kind from being read through
                    // an iterator that points at nothing.
                    EXPECT_TRUE(named != bundle.end() && named->second.kind == AssetKind::Sprite)
                        << object << ": no picture " << picture;
                }
        }
    }
}

}  // namespace
}  // namespace ServerTest
