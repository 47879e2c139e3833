// A new player's possessions, the gallery and Grant.
#include <gtest/gtest.h>

#include "network/response/UserGalleryBody.h"
#include "server/inventory/Grant.h"
#include "tests/server/ShopFixture.h"

namespace ShopTesting {
namespace {

using Ornavel::Network::Response::ReceivedItem;
using Ornavel::Network::Response::UserGalleryData;

// Runs GalleryOf inside a call made for the user and reads the answer into the client's own
// response type. A gallery that does not parse is reported by EXPECT only, so the test goes on
// with whatever was filled in.
UserGalleryData Gallery(Shop& shop, std::int64_t user) {
    const nlohmann::json data = shop.With(user, [](Call& call) { return GalleryOf(call); });
    UserGalleryData gallery;
    EXPECT_EQ(Platform::Json::ReadValue(data, gallery), std::nullopt);
    return gallery;
}

// Sets just what a request names: kind, type and count. The other fields keep their defaults, and
// the tests below look for the owned ids, ship and skin in Grant's answer.
ReceivedItem Item(ItemKind kind, int typeId, int count) {
    return ReceivedItem{.type = static_cast<int>(kind), .type_id = typeId, .count = count};
}

TEST_F(ShopTest, NewPlayerOwnsTheFirstShipDefaultCosmeticsAndStartingStuff) {
    const UserGalleryData gallery = Gallery(*shop, player);
    const NewAccountKit& kit = shop->Catalogue().newAccount;
    // ASSERT rather than EXPECT, since the next lines index the first ship.
    ASSERT_EQ(gallery.ships.size(), 1u);
    const auto& ship = gallery.ships[0];
    EXPECT_EQ(ship.type_id, kit.shipTypeId);
    EXPECT_EQ(ship.level, 1);
    EXPECT_EQ(gallery.curr_ship_id, ship.id);
    ASSERT_EQ(gallery.skins.size(), 1u);
    // The ship refers to its skin twice: by the id of the owned item here, and by the skin's type
    // two lines down.
    EXPECT_EQ(gallery.skins[0].id, ship.skin_id);
    EXPECT_EQ(gallery.skins[0].type_id, shop->Catalogue().Ship(kit.shipTypeId)->def_type_skin_id);
    EXPECT_EQ(ship.type_skin_id, gallery.skins[0].type_id);

    EXPECT_EQ(gallery.frames.size(), kit.frameTypeIds.size());
    EXPECT_EQ(gallery.emotions.size(), kit.emotionTypeIds.size());
    EXPECT_EQ(gallery.shells.size(), kit.shellTypeIds.size());
    EXPECT_EQ(gallery.locations.size(), kit.locationTypeIds.size());
    // The current choices are owned item ids, not type ids.
    const auto currentEmotion = std::find_if(gallery.emotions.begin(), gallery.emotions.end(),
                                             [&](const auto& e) { return e.id == gallery.curr_emotion_id; });
    // Stops here when no owned emotion has the current id, because the iterator is dereferenced
    // next.
    ASSERT_NE(currentEmotion, gallery.emotions.end());
    EXPECT_EQ(currentEmotion->type_id, kit.currentEmotionTypeId);
    EXPECT_EQ(gallery.curr_frame_id, gallery.frames[0].id);
    EXPECT_EQ(gallery.curr_shell_id, gallery.shells[0].id);
    EXPECT_EQ(gallery.curr_location_id, gallery.locations[0].id);

    for (const auto& line : kit.stuffs)
        EXPECT_EQ(shop->Count(player, line.id), line.count) << "stuff " << line.id;
    const Answer stuffs = Ask("user/stuffs");
    ASSERT_EQ(stuffs.code, 200);
    // The answer has as many entries as the catalogue has stuff types, however many of them the
    // kit gives.
    EXPECT_EQ(stuffs.data["stuffs"].size(), shop->Catalogue().stuffTypes.size());
    EXPECT_EQ(stuffs.data["used_stuffs"], nlohmann::json::parse(R"([{"id":60,"left_count":10}])"));
    const Answer chests = Ask("user/chests");
    EXPECT_EQ(chests.data["chests"][0], nlohmann::json::parse(R"({"type_id":1,"count":1})"));
}

TEST_F(ShopTest, SettingUpAnAccountTwiceGivesNothingMore) {
    // The fixture's player already has the starting kit, so this is the second run for the same
    // account.
    shop->With(player, [](Call& call) {
        Inventory::SetUpNewAccount(call);
        return 0;
    });
    const UserGalleryData gallery = Gallery(*shop, player);
    EXPECT_EQ(gallery.ships.size(), 1u);
    EXPECT_EQ(gallery.skins.size(), 1u);
    // Stuff is a running count, so a second credit of the starting gold would show here as more
    // than 1000.
    EXPECT_EQ(shop->Count(player, kGold), 1000);
}

TEST_F(ShopTest, GrantAddsEachKindAndAnswersWhatTheClientBooks) {
    const std::int64_t goldBefore = shop->Count(player, kGold);
    const nlohmann::json granted = shop->With(player, [](Call& call) {
        // Eight lines go in and nine items come out, in the same order: gold 0, stuff 1, chest 2,
        // skins 3 and 4, frames 5 and 6, ships 7 and 8.
        return Grant(call, {Item(ItemKind::Stuff, kGold, 250), Item(ItemKind::Stuff, 9, 2), Item(ItemKind::Chest, 2, 3),
                            Item(ItemKind::Skin, 13, 2), Item(ItemKind::Frame, 3, 1), Item(ItemKind::Frame, 3, 1),
                            Item(ItemKind::ShipToLevel, 1, 4), Item(ItemKind::ShipAddLevel, 2, 3)});
    });
    EXPECT_EQ(shop->Count(player, kGold), goldBefore + 250);
    EXPECT_EQ(shop->Count(player, 9), 6 + 2);
    EXPECT_EQ(shop->With(player, [](Call& call) { return Inventory::ChestCount(call, 2); }), 3);

    std::vector<ReceivedItem> items;
    ASSERT_EQ(Platform::Json::ReadValue(granted, items), std::nullopt);
    ASSERT_EQ(items.size(), 9u);  // the two skins come back one by one
    EXPECT_EQ(items[3].type, 3);
    EXPECT_EQ(items[4].type, 3);
    // Two skins of one type are two owned items with ids of their own, unlike the repeated frame
    // below.
    EXPECT_NE(items[3].id, items[4].id);
    EXPECT_EQ(items[3].properties, shop->Catalogue().Skin(13)->properties);
    // A cosmetic type the player owns already is answered with the item it has.
    EXPECT_NE(items[5].id, 0);
    EXPECT_EQ(items[5].id, items[6].id);
    // The owned ship rises to the level; the ship not built yet is built at the level named.
    EXPECT_EQ(items[7].ship.type_id, 1);
    // For ShipToLevel the count is the target, not a step: the ship at level 1 ends at 4, not 5.
    EXPECT_EQ(items[7].ship.level, 4);
    EXPECT_EQ(items[7].skin.id, items[7].ship.skin_id);
    EXPECT_EQ(items[8].ship.type_id, 2);
    // ShipAddLevel with 3 on a ship not owned gives level 3, not 1 + 3.
    EXPECT_EQ(items[8].ship.level, 3);
    EXPECT_EQ(items[8].skin.type_id, shop->Catalogue().Ship(2)->def_type_skin_id);

    const UserGalleryData gallery = Gallery(*shop, player);
    EXPECT_EQ(gallery.ships.size(), 2u);
    // The starting skin, two of type 13 and the default skin that came with ship 2 make four.
    EXPECT_EQ(gallery.skins.size(), 4u);
    EXPECT_EQ(gallery.frames.size(), 2u);
}

TEST_F(ShopTest, GrantOfAnotherModulesKindGoesToItsHandler) {
    int seen = 0;
    // The handler is set per kind and outside any shop, and it holds a reference to the local
    // counter.
    SetGrantHandler(ItemKind::Exp, [&](Call&, ReceivedItem& item) { seen += item.count; });
    const nlohmann::json granted =
        shop->With(player, [](Call& call) { return Grant(call, {Item(ItemKind::Exp, 0, 40)}); });
    // Replaced with an empty handler before the counter goes out of scope, so no later grant of
    // this kind calls into it.
    SetGrantHandler(ItemKind::Exp, {});
    EXPECT_EQ(seen, 40);
    EXPECT_EQ(granted[0]["count"], 40);
}

TEST_F(ShopTest, GrantOfAnUnknownIdRefusesAndKeepsNothing) {
    const std::int64_t goldBefore = shop->Count(player, kGold);
    try {
        shop->With(player, [](Call& call) {
            // The valid gold comes before the unknown skin, so a grant worked through in order has
            // something to undo.
            return Grant(call, {Item(ItemKind::Stuff, kGold, 100), Item(ItemKind::Skin, 999, 1)});
        });
        FAIL() << "an unknown skin type was granted";
    } catch (const Refused& refused) {
        EXPECT_EQ(refused.code, 404);
    }
    // The refusal drops the whole call, including the line that was valid by itself.
    EXPECT_EQ(shop->Count(player, kGold), goldBefore);
}

}  // namespace
}  // namespace ShopTesting
