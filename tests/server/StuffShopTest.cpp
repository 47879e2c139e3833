// Stuff bought, sold, used and chosen; chests opened; cosmetics chosen.
#include <gtest/gtest.h>

#include "server/inventory/Grant.h"
#include "server/shop/ChestRules.h"
#include "tests/server/ShopFixture.h"

namespace ShopTesting {
namespace {

using Ornavel::Network::Response::ReceivedItem;

// Sends requests to the shop's routes through Ask for one player and compares the answer codes
// with what that player holds afterwards. Stock is read with shop->Count and arranged with
// shop->SetCount, while shop->With runs inventory functions directly where a test needs a step or
// a reading that it takes through no route. Prices, rewards and list sizes are mostly taken from
// the catalogue, so they may change with its data. The type ids and some starting amounts are
// literals here and have to agree with the world and the player that the fixture sets up. Steps
// inside a test build on each other, so their order matters.
constexpr int kBoostCatch = 5;
constexpr int kDraftKutter = 9;
constexpr int kFolioKutter = 15;
constexpr int kPotionExpX2 = 57;
constexpr int kPotionExpX3 = 58;
constexpr int kPotionNewbie = 60;
constexpr int kEventChestKey = 61;
constexpr int kOptionalDraft = 62;

// The rows also fix which check comes first. The player holds no stuff 62, yet an option that is
// not offered answers 672 and a malformed choice 400; only a valid choice gets as far as 669.
TEST_F(ShopTest, StuffRoutesRefuseWhatThePlayerCannotDo) {
    struct Case {
        const char* what;
        std::string path;
        Fields fields;
        int code;
    } cases[] = {
        {"buying a kind that does not exist", "stuff/buy", {{"stuff_type_id", "999"}, {"count", "1"}}, 404},
        {"buying a currency", "stuff/buy", {{"stuff_type_id", "1"}, {"count", "1"}}, 641},
        {"buying none", "stuff/buy", {{"stuff_type_id", "5"}, {"count", "0"}}, 400},
        {"buying a negative count", "stuff/buy", {{"stuff_type_id", "5"}, {"count", "-3"}}, 400},
        {"buying more than can be paid", "stuff/buy", {{"stuff_type_id", "5"}, {"count", "100000"}}, 301},
        {"selling what is not bought back", "stuff/sell", {{"stuff_type_id", "1"}, {"count", "1"}}, 642},
        {"selling what the player has none of", "stuff/sell", {{"stuff_type_id", "21"}, {"count", "1"}}, 669},
        {"selling more than the player holds", "stuff/sell", {{"stuff_type_id", "9"}, {"count", "7"}}, 301},
        {"using what is no potion", "stuff/use", {{"stuff_type_id", "5"}}, 673},
        {"using a potion the player has none of", "stuff/use", {{"stuff_type_id", "57"}}, 669},
        {"choosing from what offers no choice", "stuff/choice", {{"stuff_type_id", "5"}, {"select_id", R"({"id":1,"count":1})"}}, 673},
        {"a choice that is no JSON", "stuff/choice", {{"stuff_type_id", "62"}, {"select_id", "one"}}, 400},
        {"a choice without its count", "stuff/choice", {{"stuff_type_id", "62"}, {"select_id", R"({"id":1})"}}, 400},
        {"a choice that is not offered", "stuff/choice", {{"stuff_type_id", "62"}, {"select_id", R"({"id":77,"count":1})"}}, 672},
        {"a choice the player has none of", "stuff/choice", {{"stuff_type_id", "62"}, {"select_id", R"({"id":1,"count":1})"}}, 669},
    };
    // Read once for the whole table, so a charge made by one of the refused requests shows in the
    // comparison after the loop.
    const std::int64_t gold = shop->Count(player, kGold);
    for (const Case& c : cases)
        EXPECT_EQ(Ask(c.path, c.fields).code, c.code) << c.what;
    EXPECT_EQ(shop->Count(player, kGold), gold) << "refusals take nothing";
}

// The gold expected is worked out from the first amount on: three bought and then two sold leave
// one boost more, three buying prices paid and two selling prices received. Only the first entry
// of each price is compared.
TEST_F(ShopTest, BuyingAndSellingStuffMovesItsPrices) {
    const auto& boost = *shop->Catalogue().Stuff(kBoostCatch);
    const std::int64_t gold = shop->Count(player, kGold);
    const std::int64_t boosts = shop->Count(player, kBoostCatch);
    ASSERT_EQ(Ask("stuff/buy", {{"stuff_type_id", "5"}, {"count", "3"}}).code, 200);
    EXPECT_EQ(shop->Count(player, kGold), gold - 3 * boost.price_buy[0].count);
    EXPECT_EQ(shop->Count(player, kBoostCatch), boosts + 3);
    ASSERT_EQ(Ask("stuff/sell", {{"stuff_type_id", "5"}, {"count", "2"}}).code, 200);
    EXPECT_EQ(shop->Count(player, kGold), gold - 3 * boost.price_buy[0].count + 2 * boost.price_sell[0].count);
    EXPECT_EQ(shop->Count(player, kBoostCatch), boosts + 1);

    // A folio is crafted by buying it with drafts.
    const auto& folio = *shop->Catalogue().Stuff(kFolioKutter);
    // Without this the draft count below would prove nothing, since the folio could be paid for
    // with something else.
    ASSERT_EQ(folio.price_buy[0].id, kDraftKutter);
    ASSERT_EQ(Ask("stuff/buy", {{"stuff_type_id", std::to_string(kFolioKutter)}, {"count", "1"}}).code, 200);
    EXPECT_EQ(shop->Count(player, kFolioKutter), 1);
    // The player starts with 6 drafts, which is also why selling 7 of them is refused in the table
    // of refusals.
    EXPECT_EQ(shop->Count(player, kDraftKutter), 6 - folio.price_buy[0].count);
}

TEST_F(ShopTest, PotionsOfOneKindAreActiveOneAtATime) {
    shop->SetCount(player, kPotionExpX2, 1);
    shop->SetCount(player, kPotionExpX3, 1);
    shop->SetCount(player, kPotionNewbie, 1);
    ASSERT_EQ(Ask("stuff/use", {{"stuff_type_id", std::to_string(kPotionExpX2)}}).code, 200);
    // An experience potion takes the place of another.
    ASSERT_EQ(Ask("stuff/use", {{"stuff_type_id", std::to_string(kPotionExpX3)}}).code, 200);
    // The newbie potion (a bonus potion) is active from the account's start: a second waits.
    EXPECT_EQ(Ask("stuff/use", {{"stuff_type_id", std::to_string(kPotionNewbie)}}).code, 673);
    // The list is compared by position: the experience potion that replaced the first one, then
    // the newbie potion.
    const auto used = shop->With(player, [](Call& call) { return Inventory::UsedStuffs(call); });
    ASSERT_EQ(used.size(), 2u);
    EXPECT_EQ(used[0].id, kPotionExpX3);
    EXPECT_EQ(used[0].left_count, shop->Catalogue().Stuff(kPotionExpX3)->parameters.left_count_max);
    EXPECT_EQ(used[1].id, kPotionNewbie);
    // Use takes the potion from the stock, while the refused newbie potion stays there.
    EXPECT_EQ(shop->Count(player, kPotionExpX3), 0);
    EXPECT_EQ(shop->Count(player, kPotionNewbie), 1);

    // Each finished match spends one use; a potion at 0 is gone.
    for (int match = 0; match < used[0].left_count; ++match)
        shop->With(player, [](Call& call) {
            // Stands in for a finished match. The loop is bounded by the list read earlier, a copy
            // of its own, so the bound does not shrink as the uses are spent.
            Inventory::SpendUsedStuffs(call);
            return 0;
        });
    const auto after = shop->With(player, [](Call& call) { return Inventory::UsedStuffs(call); });
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].id, kPotionNewbie);
}

TEST_F(ShopTest, ChoosingGrantsTheChosenRewardForEachPieceUsed) {
    shop->SetCount(player, kOptionalDraft, 3);
    // The second option offered. The request names it by its id, not by its position in this list.
    const auto& option = shop->Catalogue().Stuff(kOptionalDraft)->parameters.select_received_items[1];
    const std::int64_t before = shop->Count(player, option.received_item.type_id);
    // The choice travels as JSON text inside an ordinary field. Its count is the number of drafts
    // used, not of rewards: with 3 held and 2 used, 1 is left and the reward comes twice.
    const Answer answer = Ask("stuff/choice", {{"stuff_type_id", std::to_string(kOptionalDraft)},
                                               {"select_id", R"({"id":)" + std::to_string(option.id) + R"(,"count":2})"}});
    ASSERT_EQ(answer.code, 200) << answer.message;
    // Two pieces of the same choice come back as one entry with the summed count, not as two
    // entries.
    ASSERT_EQ(answer.data["received_items"].size(), 1u);
    EXPECT_EQ(answer.data["received_items"][0]["type_id"], option.received_item.type_id);
    EXPECT_EQ(answer.data["received_items"][0]["count"], 2 * option.received_item.count);
    EXPECT_EQ(shop->Count(player, option.received_item.type_id), before + 2 * option.received_item.count);
    EXPECT_EQ(shop->Count(player, kOptionalDraft), 1);
}

TEST_F(ShopTest, OpeningAChestTakesItAndItsKeysAndGrantsOneDrawOfEachSlot) {
    const ChestKind& chest = *shop->Catalogue().Chest(1);
    const Answer answer = Ask("user/chest/open", {{"chest_type_id", "1"}});
    ASSERT_EQ(answer.code, 200) << answer.message;
    const auto& items = answer.data["received_items"];
    // Items are matched to slots by their index, so the sizes must agree before the loop reads
    // them.
    ASSERT_EQ(items.size(), chest.slots.size());
    for (std::size_t slot = 0; slot < chest.slots.size(); ++slot) {
        const auto& draws = chest.slots[slot];
        const auto draw = std::find_if(draws.begin(), draws.end(), [&](const ChestDraw& d) {
            return d.item.type == items[slot]["type"] && d.item.type_id == items[slot]["type_id"];
        });
        // Must stop the test here, because the count range below is read through this iterator.
        ASSERT_NE(draw, draws.end()) << "slot " << slot << " drew " << items[slot];
        EXPECT_GE(items[slot]["count"].get<int>(), draw->countMin);
        EXPECT_LE(items[slot]["count"].get<int>(), draw->countMax);
    }
    // The first slot of this chest is taken to give gold, and the player starts with 1000: a draw
    // of 40 would leave 1040. Gold from another slot would break the sum.
    EXPECT_EQ(shop->Count(player, kGold), 1000 + items[0]["count"].get<int>());
    EXPECT_EQ(Ask("user/chest/open", {{"chest_type_id", "1"}}).code, 309) << "the only chest is open";
    EXPECT_EQ(Ask("user/chest/open", {{"chest_type_id", "77"}}).code, 404);

    // The event chest needs its key.
    shop->With(player, [](Call& call) {
        // With the chest in hand, the refusal that follows is about the missing key (301) and not
        // about a missing chest (309).
        Inventory::AddChests(call, 4, 1);
        return 0;
    });
    EXPECT_EQ(Ask("user/chest/open", {{"chest_type_id", "4"}}).code, 301);
    shop->SetCount(player, kEventChestKey, 1);
    // The same single chest opens now, so the refused attempt did not use it up.
    ASSERT_EQ(Ask("user/chest/open", {{"chest_type_id", "4"}}).code, 200);
    EXPECT_EQ(shop->Count(player, kEventChestKey), 0);
}

// Calls the draw directly on a chest made here, so the odds are known: weights 3 and 1 give the
// first item 3 / (3 + 1) = 0.75 of the time.
TEST_F(ShopTest, ChestDrawsFollowTheWeights) {
    ChestKind chest;
    chest.slots = {{ChestDraw{.weight = 3, .item = {.type = 1, .type_id = 1}, .countMin = 5, .countMax = 5},
                    ChestDraw{.weight = 1, .item = {.type = 1, .type_id = 2}, .countMin = 1, .countMax = 4}}};
    int gold = 0;
    for (int draw = 0; draw < 4000; ++draw) {
        const auto items = Ornavel::Server::Shop::DrawChest(chest);
        ASSERT_EQ(items.size(), 1u);
        if (items[0].type_id == 1) {
            EXPECT_EQ(items[0].count, 5);
            ++gold;
        } else {
            EXPECT_GE(items[0].count, 1);
            EXPECT_LE(items[0].count, 4);
        }
    }
    // Allows 2880 to 3120 of the 4000 draws. For independent draws the standard deviation of the
    // share is about 0.007, so the margin is over four of them and a chance failure is rare.
    EXPECT_NEAR(gold / 4000.0, 0.75, 0.03);
}

TEST_F(ShopTest, CosmeticsAreChosenByTheOwnedItemsIdNotTheirType) {
    // The granted items come back in the order given, which is how the table below picks up each
    // one's own id.
    const nlohmann::json granted = shop->With(player, [](Call& call) {
        return Grant(call, {ReceivedItem{.type = 9, .type_id = 5, .count = 1}, ReceivedItem{.type = 10, .type_id = 6, .count = 1},
                            ReceivedItem{.type = 11, .type_id = 5, .count = 1}, ReceivedItem{.type = 12, .type_id = 3, .count = 1}});
    });
    struct Case {
        const char* path;
        const char* field;
        int typeId;
        int itemId;
        // The code expected when the id sent is not that of an owned item of this sort.
        int absent;
    } cases[] = {
        {"user/frame/current", "frame_id", 5, granted[0]["id"], 654},
        {"user/emotion/current", "emotion_id", 6, granted[1]["id"], 655},
        {"user/shell/current", "shell_id", 5, granted[2]["id"], 656},
        {"user/location/current", "location_id", 3, granted[3]["id"], 657},
    };
    for (const Case& c : cases) {
        // If the two numbers were equal, the refusal and the success below would be the same
        // request.
        ASSERT_NE(c.itemId, c.typeId) << "the test needs ids apart from the types";
        EXPECT_EQ(Ask(c.path, {{c.field, std::to_string(c.typeId)}}).code, c.absent) << c.path;
        EXPECT_EQ(Ask(c.path, {{c.field, std::to_string(c.itemId)}}).code, 200) << c.path;
    }
    // Choosing goes by the item's id, but the current choice is read back as types, so these are
    // the type ids granted above.
    const auto types = shop->With(player, [](Call& call) { return Inventory::CurrentCosmeticTypes(call); });
    EXPECT_EQ(types.frame, 5);
    EXPECT_EQ(types.emotion, 6);
    EXPECT_EQ(types.shell, 5);
    EXPECT_EQ(types.location, 3);
}

TEST_F(ShopTest, CataloguesAnswerTheWorldsRecords) {
    struct Case {
        const char* path;
        const char* key;
        std::size_t size;
    } cases[] = {
        {"ship/type_list", "ship_types", shop->Catalogue().shipTypes.size()},
        {"skin/type_list", "skin_types", shop->Catalogue().skinTypes.size()},
        {"stuff/type_list", "stuff_types", shop->Catalogue().stuffTypes.size()},
        {"chest/type_list", "chest_types", shop->Catalogue().chestTypes.size()},
        {"frame/type_list", "frame_types", shop->Catalogue().frameTypes.size()},
        {"emotion/type_list", "emotion_types", shop->Catalogue().emotionTypes.size()},
        {"shell/type_list", "shell_types", shop->Catalogue().shellTypes.size()},
        {"location/type_list", "location_types", shop->Catalogue().locationTypes.size()},
        {"product/list", "products", shop->Catalogue().products.size()},
        {"user/piggy_bank/type_list", "piggy_bank_types", shop->Catalogue().piggyBankTypes.size()},
    };
    for (const Case& c : cases) {
        const Answer answer = Ask(c.path);
        ASSERT_EQ(answer.code, 200) << c.path;
        EXPECT_EQ(answer.data[c.key].size(), c.size) << c.path;
        // Two empty lists would also have equal sizes, so each catalogue must hold something for
        // the comparison to count.
        EXPECT_GT(c.size, 0u) << c.path;
    }
    // Server-only keys stay on the server.
    const Answer chests = Ask("chest/type_list");
    // The slots hold the weights and ranges that chests are drawn from. The first record is
    // examined for the whole list, here and for the skins.
    EXPECT_FALSE(chests.data["chest_types"][0].contains("slots"));
    const Answer skins = Ask("skin/type_list");
    EXPECT_FALSE(skins.data["skin_types"][0].contains("properties"));
}

}  // namespace
}  // namespace ShopTesting
