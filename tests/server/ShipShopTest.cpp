// Building and upgrading ships, choosing and selling skins.
#include <gtest/gtest.h>

#include "server/inventory/Grant.h"
#include "server/shop/ShipRules.h"
#include "tests/server/ShopFixture.h"

namespace ShopTesting {
namespace {

using Ornavel::Network::Response::ReceivedItem;

// Helpers over the shop and player of ShopTest. They work on the server's data directly, while the
// tests send the requests under test through Ask.
class ShipShopTest : public ShopTest {
protected:
    // Returns a copy, so a test has to call it again after a request to see a new level or skin.
    Ornavel::Network::Response::Ship CurrentShip() {
        return *shop->With(player, [](Call& call) { return Inventory::CurrentShip(call); });
    }
    // Returns the id of the granted skin itself, not its type id: the skin routes take the former.
    int GrantSkin(int skinTypeId) {
        const nlohmann::json items = shop->With(player, [&](Call& call) {
            return Grant(call, {ReceivedItem{.type = 3, .type_id = skinTypeId, .count = 1}});
        });
        return items[0]["id"].get<int>();
    }
    // Gives enough of everything that a price does not decide the outcome. The counts are set, not
    // added, so tests read the balance after this call and compare with that.
    void Rich() {
        for (int id : {1, 2, 3, 4, 71})
            shop->SetCount(player, id, 1000000);
        for (const auto& stuff : shop->Catalogue().stuffTypes)
            if (stuff.group_id == 3 || stuff.group_id == 4)
                shop->SetCount(player, stuff.id, 100);
    }
};

// Each line costs its build count x level / 10, rounded down, and a line that comes to nothing is
// left out. At level 29 the second line is 25 x 29 / 10 = 72.5, so 72, and the third 7 x 29 / 10 =
// 20.3, so 20.
TEST_F(ShipShopTest, UpgradePriceFollowsTheBuildPriceAndLevel) {
    Ornavel::Network::Response::ShipType type;
    type.price_create = {{.id = 1, .count = 100}, {.id = 2, .count = 25}, {.id = 3, .count = 7}};
    struct Case {
        int level;
        std::vector<std::pair<int, int>> lines;
    } cases[] = {
        {1, {{1, 10}, {2, 2}}},  // 7 x 1 x 0.1 rounds down to nothing
        {2, {{1, 20}, {2, 5}, {3, 1}}},
        {14, {{1, 140}, {2, 35}, {3, 9}}},
        {29, {{1, 290}, {2, 72}, {3, 20}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> lines;
        for (const auto& line : Ornavel::Server::Shop::UpgradePrice(type, c.level))
            lines.emplace_back(line.id, line.count);
        EXPECT_EQ(lines, c.lines) << "level " << c.level;
    }
}

// Levels 0 and 1 give the type's own hp. The values from level 2 up fit hp x (1 + level x (level +
// 2) / 1000) with halves rounded up: 300 at level 3 is 300 x 1.015 = 304.5, so 305.
TEST_F(ShipShopTest, LevelValuesFollowTheClientsLaws) {
    using Ornavel::Server::Shop::ShipHp;
    using Ornavel::Server::Shop::ShipSeats;
    Ornavel::Network::Response::ShipType type;
    type.seats = 10;
    struct Case {
        int hp;
        int level;
        int expected;
    } hps[] = {{1000, 1, 1000}, {1000, 2, 1008}, {1000, 10, 1120}, {1000, 30, 1960}, {1000, 0, 1000},
               {500, 3, 508}, {500, 29, 950}, {300, 3, 305}};
    for (const Case& c : hps) {
        type.hp = c.hp;
        EXPECT_EQ(ShipHp(type, c.level), c.expected) << c.hp << " at level " << c.level;
    }
    // Every fifth level adds 25 seats to the type's 10: level 14 has passed two such steps, 10 + 2
    // x 25 = 60, and level 30 six, 160. The pairs 4 and 5, 29 and 30 sit on both sides of a step.
    const std::pair<int, int> seats[] = {{1, 10}, {4, 10}, {5, 35}, {14, 60}, {29, 135}, {30, 160}, {31, 160}};
    for (const auto& [level, expected] : seats)
        EXPECT_EQ(ShipSeats(type, level), expected) << "level " << level;
}

TEST_F(ShipShopTest, UpgradePaysThePriceAndTheChosenExtraAndRaisesTheLevel) {
    const auto ship = CurrentShip();
    const auto& type = *shop->Catalogue().Ship(ship.type_id);
    const std::int64_t gold = shop->Count(player, kGold);
    const std::int64_t drafts = shop->Count(player, type.create_extra_id);
    const Answer answer =
        Ask("ship/upgrade", {{"ship_id", std::to_string(ship.id)}, {"extra_id", std::to_string(type.create_extra_id)}});
    ASSERT_EQ(answer.code, 200) << answer.message;
    EXPECT_EQ(answer.data, nlohmann::json::parse(R"({"before_ship_level":1,"after_ship_level":2})"));
    // At level 1 the upgrade takes a tenth of the build price, and the integer division rounds
    // down as the price rule does. The extra is paid in full from its own line.
    EXPECT_EQ(shop->Count(player, kGold), gold - type.price_create[0].count / 10);
    EXPECT_EQ(shop->Count(player, type.create_extra_id), drafts - type.price_extra[0].count);
    EXPECT_EQ(CurrentShip().level, 2);
}

// The outcome of each attempt is drawn by chance, so the test checks what holds for both outcomes
// and then that both occurred.
TEST_F(ShipShopTest, FailedUpgradeStillPaysAndKeepsTheLevel) {
    Rich();
    auto ship = CurrentShip();
    shop->With(player, [&](Call& call) {
        Inventory::SetShipLevel(call, ship.id, 25);  // a 35% chance
        return 0;
    });
    const int extra = shop->Catalogue().Ship(ship.type_id)->price_extra[4].id;  // a folio from level 15
    int failures = 0, successes = 0;
    // Stops at level 30, where the route answers 636 and the check for 200 below would fail. From
    // level 25 that leaves room for five successes; the bound of 40 ends a long run of failures.
    for (int attempt = 0; attempt < 40 && CurrentShip().level < 30; ++attempt) {
        const int before = CurrentShip().level;
        const std::int64_t gold = shop->Count(player, kGold);
        const Answer answer = Ask("ship/upgrade", {{"ship_id", std::to_string(ship.id)}, {"extra_id", std::to_string(extra)}});
        ASSERT_EQ(answer.code, 200) << answer.message;
        // Checked before the outcome is known: gold goes down whether or not the level rises.
        EXPECT_LT(shop->Count(player, kGold), gold);
        EXPECT_EQ(answer.data["before_ship_level"], before);
        const int after = answer.data["after_ship_level"];
        EXPECT_EQ(CurrentShip().level, after);
        (after == before ? failures : successes) += 1;
        EXPECT_TRUE(after == before || after == before + 1);
    }
    EXPECT_GT(failures, 0);
    EXPECT_GT(successes, 0);
}

// The refusals share one player and one level 1 ship, which works because a refused request
// changes nothing. Each row has a single thing wrong, so its code names that reason.
TEST_F(ShipShopTest, ShipRoutesRefuseWhatThePlayerCannotDo) {
    const auto ship = CurrentShip();
    const auto& type = *shop->Catalogue().Ship(ship.type_id);
    const std::string id = std::to_string(ship.id);
    const std::string draft = std::to_string(type.create_extra_id);
    const std::string folio = std::to_string(type.price_extra[4].id);
    struct Case {
        const char* what;
        std::string path;
        Fields fields;
        int code;
    } cases[] = {
        {"a ship type that does not exist", "ship/create", {{"ship_type_id", "99"}}, 667},
        {"a ship built already", "ship/create", {{"ship_type_id", std::to_string(ship.type_id)}}, 302},
        {"a ship above the player's level", "ship/create", {{"ship_type_id", "6"}}, 643},
        {"a ship id the player does not own", "ship/upgrade", {{"ship_id", "9999"}, {"extra_id", draft}}, 303},
        {"a folio as the extra below level 15", "ship/upgrade", {{"ship_id", id}, {"extra_id", folio}}, 646},
        {"an extra that is no line of the ship", "ship/upgrade", {{"ship_id", id}, {"extra_id", "5"}}, 646},
        {"choosing a ship not owned", "ship/current", {{"ship_id", "9999"}}, 303},
        {"wearing a skin not owned", "ship/skin/current", {{"ship_id", id}, {"skin_id", "9999"}}, 304},
        {"a missing field", "ship/upgrade", {{"ship_id", id}}, 404},
        {"a field that is no number", "ship/current", {{"ship_id", "first"}}, 400},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ask(c.path, c.fields).code, c.code) << c.what;

    // Done after the table, so that none of its rows can be refused for lack of gold.
    shop->SetCount(player, kGold, 0);
    EXPECT_EQ(Ask("ship/upgrade", {{"ship_id", id}, {"extra_id", draft}}).code, 301);
    EXPECT_EQ(CurrentShip().level, 1);
    EXPECT_EQ(shop->Count(player, type.create_extra_id), 6) << "a refused upgrade takes nothing";

    // Gold is still 0 here, yet the answer is 636 and not 301: the level limit is reported ahead
    // of the price.
    shop->With(player, [&](Call& call) {
        Inventory::SetShipLevel(call, ship.id, 30);
        return 0;
    });
    EXPECT_EQ(Ask("ship/upgrade", {{"ship_id", id}, {"extra_id", folio}}).code, 636);
}

TEST_F(ShipShopTest, CreatingAShipPaysTheBuildPriceAndItsDraft) {
    Rich();
    // Ship 2 needs a higher level than a new player has; without this line the route would refuse
    // with 643 before any payment.
    Accounts::Set(shop->GetStore(), player, "level", 3);
    const auto& type = *shop->Catalogue().Ship(2);
    const std::int64_t gold = shop->Count(player, kGold);
    const std::int64_t draft = shop->Count(player, type.create_extra_id);
    const Answer answer = Ask("ship/create", {{"ship_type_id", "2"}});
    ASSERT_EQ(answer.code, 200) << answer.message;
    EXPECT_EQ(answer.data["ship"]["type_id"], 2);
    EXPECT_EQ(answer.data["ship"]["level"], 1);
    // The new ship comes wearing its type's default skin, and the reply carries both records,
    // linked by the skin's own id.
    EXPECT_EQ(answer.data["ship"]["skin_id"], answer.data["skin"]["id"]);
    EXPECT_EQ(answer.data["skin"]["type_id"], type.def_type_skin_id);
    EXPECT_EQ(shop->Count(player, kGold), gold - type.price_create[0].count);
    EXPECT_EQ(shop->Count(player, type.create_extra_id), draft - type.price_extra[0].count);
    // The player's first ship stays the current one.
    EXPECT_EQ(CurrentShip().type_id, 1);
    // The route takes the id of the owned ship, not its type id, hence the id from the reply.
    EXPECT_EQ(Ask("ship/current", {{"ship_id", std::to_string(answer.data["ship"]["id"].get<int>())}}).code, 200);
    EXPECT_EQ(CurrentShip().type_id, 2);
}

// Skin type 12 fits the current ship and 22 belongs to another. Wearing the second is refused with
// 304, the same code as for a skin the player does not own.
TEST_F(ShipShopTest, SkinsAreWornByTheirShipAndSoldUnlessDefaultOrWorn) {
    const auto ship = CurrentShip();
    const int rare = GrantSkin(12);
    const int otherShips = GrantSkin(22);
    const std::string shipId = std::to_string(ship.id);
    EXPECT_EQ(Ask("ship/skin/current", {{"ship_id", shipId}, {"skin_id", std::to_string(otherShips)}}).code, 304);
    // This skin is both default and worn at this point, and the default is what gets reported:
    // 608, where a worn skin that is no default gives 609 below.
    EXPECT_EQ(Ask("skin/sell", {{"skin_id", std::to_string(ship.skin_id)}}).code, 608);
    ASSERT_EQ(Ask("ship/skin/current", {{"ship_id", shipId}, {"skin_id", std::to_string(rare)}}).code, 200);
    EXPECT_EQ(CurrentShip().skin_id, rare);
    EXPECT_EQ(CurrentShip().type_skin_id, 12);
    EXPECT_EQ(Ask("skin/sell", {{"skin_id", std::to_string(rare)}}).code, 609);

    const std::int64_t gold = shop->Count(player, kGold);
    ASSERT_EQ(Ask("skin/sell", {{"skin_id", std::to_string(otherShips)}}).code, 200);
    EXPECT_EQ(shop->Count(player, kGold), gold + shop->Catalogue().Skin(22)->type.price_sell[0].count);
    EXPECT_EQ(Ask("skin/sell", {{"skin_id", std::to_string(otherShips)}}).code, 304) << "sold once";
}

}  // namespace
}  // namespace ShopTesting
