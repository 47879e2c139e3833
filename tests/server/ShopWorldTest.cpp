// The shop's catalogues as the world files give them, and the check that names the first entry
// that does not hold together.
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "server/core/World.h"
#include "server/shop/ShopWorld.h"
#include "support/TempFolder.h"

namespace {

using namespace Ornavel::Server;
using nlohmann::json;

// A missing file reads as empty input, so json::parse throws for it as it does for bad syntax, and
// the test fails there instead of going on with an empty value.
json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// Replaces the whole file. The stream flushes and closes when the function returns, so a
// ReadShopWorld call that follows sees the complete text.
void WriteJson(const std::filesystem::path& file, const json& value) {
    std::ofstream out(file, std::ios::trunc);
    out << value.dump(1);
}

TEST(ShopWorldTest, TheSourceTreesWorldHoldsTogether) {
    const ShopWorld world = ReadShopWorld(DefaultWorldFolder());
    EXPECT_EQ(world.Check(), std::nullopt);
    // The counts are pinned to the world files: adding or removing a stuff type or a ship type
    // there means changing the number here too.
    EXPECT_EQ(world.stuffTypes.size(), 71u);
    EXPECT_EQ(world.shipTypes.size(), 6u);
    EXPECT_DOUBLE_EQ(world.UpgradeChanceAt(1), 1.0);
    EXPECT_DOUBLE_EQ(world.UpgradeChanceAt(14), 0.65);
    EXPECT_DOUBLE_EQ(world.UpgradeChanceAt(29), 0.35);
}

TEST(ShopWorldTest, TheCheckNamesTheFirstBrokenEntry) {
    // Each breakIt changes one value by its position in the file, while the expected message uses
    // ids and slot numbers counted from 1: chest_types[0] with slots[1] is chest 1 slot 2, and
    // products[3] is product 11. Reordering entries in the world files therefore breaks these
    // cases. A misspelt key would be added as a new field without an error, and the case would
    // then fail on the message.
    struct Case {
        const char* file;
        std::function<void(json&)> breakIt;
        const char* named;
    } cases[] = {
        {"chests.json", [](json& j) { j["chest_types"][0]["slots"][1][0]["type_id"] = 999; },
         "chests.json: chest 1 slot 2 names stuff 999, which does not exist"},
        {"chests.json", [](json& j) { j["chest_types"][1]["slots"][0][0]["weight"] = 0; },
         "chests.json: chest 2 slot 1 has a weight that is not positive"},
        {"stuff.json", [](json& j) { j["stuff_types"][4]["price_buy"][0]["count"] = 0; },
         "stuff.json: stuff 5 price_buy: the price of stuff 1 is not positive"},
        {"products.json", [](json& j) { j["products"][0]["stuff_price"][0]["count"] = -10; },
         "products.json: product 1 stuff_price: the price of stuff 71 is not positive"},
        {"products.json", [](json& j) { j["products"][3]["donate_price"] = 0; },
         "products.json: product 11 is sold for money without a positive donate_price"},
        {"products.json", [](json& j) { j["products"][3]["parameters"]["x2_swap_product_id"] = 5555; },
         "products.json: product 11 swaps to product 5555, which does not exist"},
        {"ships.json", [](json& j) { j["ship_types"][0]["def_type_skin_id"] = 21; },
         "ships.json: ship 1: its default skin 21 belongs to ship 2"},
        {"skins.json", [](json& j) { j["skin_types"][1]["type_ship_id"] = 42; },
         "skins.json: skin 12 names ship 42, which does not exist"},
        {"piggy_banks.json", [](json& j) { j["piggy_bank_types"][0]["product_id"] = 4242; },
         "piggy_banks.json: piggy bank 1 names product 4242, which does not exist"},
        {"new_account.json", [](json& j) { j["frame_type_ids"] = json::array({77}); },
         "new_account.json: frame 77 does not exist"},
        {"cosmetics.json", [](json& j) { j["frame_types"][1]["id"] = 1; },
         "cosmetics.json: frame 1 is listed twice"},
    };
    // Every case starts from a fresh copy of the world. Check reports a single message, so a break
    // left over from an earlier case could hide the one under test.
    for (const Case& c : cases) {
        TestSupport::TempFolder folder("ornavel-world");
        std::filesystem::copy(DefaultWorldFolder(), folder.Path(), std::filesystem::copy_options::recursive);
        json file = ReadJson(folder.Path() / c.file);
        c.breakIt(file);
        WriteJson(folder.Path() / c.file, file);
        EXPECT_EQ(ReadShopWorld(folder.Path()).Check(), std::optional<std::string>(c.named)) << c.named;
    }
}

TEST(ShopWorldTest, AFileThatDoesNotReadIsNamed) {
    TestSupport::TempFolder folder("ornavel-world");
    std::filesystem::copy(DefaultWorldFolder(), folder.Path(), std::filesystem::copy_options::recursive);
    {
        // The unnamed stream is destroyed at the end of this statement, so the cut-off text is on
        // disk before the read below.
        std::ofstream(folder.Path() / "skins.json", std::ios::trunc) << "{\"skin_types\": [";
    }
    try {
        ReadShopWorld(folder.Path());
        FAIL() << "a broken file was read";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "skins.json: not a JSON object");
    }
    json stuff = ReadJson(folder.Path() / "stuff.json");
    stuff["stuff_types"][0]["price_buy"] = "free";
    WriteJson(folder.Path() / "stuff.json", stuff);
    // Puts the good skins.json back, or the second read could fail on it instead of on stuff.json.
    // Without overwrite_existing, copy_file reports an error because the target exists.
    std::filesystem::copy_file(DefaultWorldFolder() / "skins.json", folder.Path() / "skins.json",
                               std::filesystem::copy_options::overwrite_existing);
    try {
        ReadShopWorld(folder.Path());
        FAIL() << "a price of the wrong type was read";
    } catch (const std::runtime_error& error) {
        // rfind with position 0 tests for a prefix. The rest of the message is left open and only
        // shown on failure.
        EXPECT_EQ(std::string(error.what()).rfind("stuff.json: stuff_types", 0), 0u) << error.what();
    }
}

}  // namespace
