/*
 * Checks how DataExtensions turns server records of ships, skins and cosmetics into the model's
 * maps. The fixture first builds the ship and skin catalogues, and the cases then combine owned
 * records with them, since an owned record carries only the id of its type. Two rules recur: maps
 * keep the order in which records arrived, and where two owned records share a key the first one
 * stays. Records whose type is in no catalogue are left out instead of failing the whole mapping.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DataManagerFixture.h"
#include "data/DataExtensions.h"
#include "core/SystemExtensions.h"
#include "data/stuff/E_StuffGroup.h"

namespace DataTest {
namespace {

using namespace Ornavel;
namespace Response = Ornavel::Network::Response;
using K = E_StuffTypeId;

// The mapping asks this lookup which group a stuff kind belongs to, and sorts the extra price
// lines by the answer. It gives a group for any kind, so no kind counts as unknown in these cases.
std::optional<E_StuffGroup> GroupOf(K id) {
    if (id == K::DraftKutter)
        return E_StuffGroup::Drafts;
    if (id == K::FolioKutter)
        return E_StuffGroup::Folios;
    return E_StuffGroup::Resources;
}

// Hit points and default skin type are derived from the id, so a mixed-up record shows: id 2 gives
// 1002 and 20, id 1 gives 1001 and 10. The fractions are exact in binary, which lets the cases
// compare floats with plain equality.
Response::ShipType ShipTypeRecord(int id) {
    Response::ShipType record;
    record.id = id;
    record.name = "ignored";
    record.hp = 1000 + id;
    record.attack = 1.5f;
    record.defense = 0.25f;
    record.dodge = 0.125f;
    record.seats = 40;
    record.min_user_level = 3;
    record.def_type_skin_id = id * 10;
    record.create_extra_id = static_cast<int>(K::DraftKutter);
    record.price_create = {{static_cast<int>(K::Gold), 100}, {static_cast<int>(K::Wood), 20}};
    // The folio line comes before the draft line, so a split by position instead of by group would
    // put them in the wrong maps.
    record.price_extra = {{static_cast<int>(K::FolioKutter), 2}, {static_cast<int>(K::DraftKutter), 5}};
    return record;
}

// Records of the test: ship classes 2 and 1 in that catalogue order, skin types 20 and 21 of
// class 2, 10 of class 1 and 90 of class 9, which the ship catalogue does not list.
class ShipMappingTest : public DataStoreFixture {
protected:
    void SetUp() override {
        // GoogleTest calls only the most derived SetUp, so the base fixture's preparation has to
        // be called from here.
        DataStoreFixture::SetUp();
        shipTypes_ = DataExtensions::ToShipTypes({ShipTypeRecord(2), ShipTypeRecord(1)}, GroupOf);
        // A skin type record reads id, rarity, group, ship class, sell price. For 21 that is
        // rarity 4, group 2, class 2 and a price of 30 gold.
        skinTypes_ = DataExtensions::ToSkinTypes({{20, 1, 1, 2, {}},
                                                  {21, 4, 2, 2, {{static_cast<int>(K::Gold), 30}}},
                                                  {10, 2, 1, 1, {}},
                                                  {90, 1, 1, 9, {}}});
    }

    ShipsTopic::ShipTypeMap shipTypes_;
    ShipsTopic::SkinTypeMap skinTypes_;
};

TEST_F(ShipMappingTest, CatalogueRecordsTakeTheirRenamedFields) {
    ASSERT_EQ(shipTypes_.Keys(), (std::vector<int>{2, 1}));
    const ShipType& type = *shipTypes_.At(2);
    EXPECT_EQ(type.Hp, 1002);
    EXPECT_EQ(type.AttackModifier, 1.5f);
    EXPECT_EQ(type.DefenseModifier, 0.25f);
    EXPECT_EQ(type.Dodge, 0.125f);
    EXPECT_EQ(type.Seats, 40);
    EXPECT_EQ(type.MinUserLevel, 3);
    EXPECT_EQ(type.DefaultSkinTypeId, 20);
    EXPECT_EQ(type.CreateExtraId, K::DraftKutter);
    EXPECT_EQ(type.PriceCreate.Keys(), (std::vector<K>{K::Gold, K::Wood}));
    EXPECT_EQ(type.PriceCreate.At(K::Wood)->Count, 20);
    // The two lines of price_extra end up in separate maps: the draft in the first, the folio in
    // the second.
    EXPECT_EQ(type.PriceFirstExtra.Keys(), (std::vector<K>{K::DraftKutter}));
    EXPECT_EQ(type.PriceSecondExtra.Keys(), (std::vector<K>{K::FolioKutter}));

    ASSERT_EQ(skinTypes_.Keys(), (std::vector<int>{20, 21, 10, 90}));
    const SkinType& skinType = *skinTypes_.At(21);
    EXPECT_EQ(skinType.Rarity, E_SkinRarity::Legendary);
    EXPECT_EQ(skinType.Group, 2);
    EXPECT_EQ(skinType.ShipTypeId, 2);
    ASSERT_EQ(skinType.PriceSell.size(), 1u);
    EXPECT_EQ(skinType.PriceSell[0]->StuffTypeId, K::Gold);
    EXPECT_EQ(skinType.PriceSell[0]->Count, 30);
    // The text gives the number of price lines, 1, and not the 30 gold in that line.
    EXPECT_EQ(skinType.ToString(),
              "[SkinType] Id: 21, Rarity: Legendary, Group: 2, ShipTypeId: 2, PriceSell: 1");
}

TEST_F(ShipMappingTest, ShipRecordsReadTheirOwnSkinFieldsOrTheSkinSentBeside) {
    // A ship record reads id, class, level, skin id, skin type id. It has no skin properties,
    // which is why the text below ends with an empty list.
    const Response::Ship ship{7, 2, 12, 300, 20};
    const auto own = DataExtensions::ToShipInfo(ship);
    EXPECT_EQ(own->ToString(),
              "Id: 7, TypeId: 2, Level: 12, SkinId: 300, SkinTypeId: 20, SkinPropertyTypes: " +
                  Core::SystemExtensions::ArrayToString(std::vector<E_SkinPropertyType>{}));
    // A skin passed beside the ship replaces its skin fields, so 301 and 21 win over 300 and 20,
    // while the level of 12 still comes from the ship record. The numbers 6 and 78 become named
    // properties in the order sent.
    const auto card = DataExtensions::ToShipInfo(ship, Response::Skin{301, 21, {6, 78}});
    EXPECT_EQ(card->SkinId, 301);
    EXPECT_EQ(card->SkinTypeId, 21);
    EXPECT_EQ(card->SkinPropertyTypes,
              (std::vector<E_SkinPropertyType>{E_SkinPropertyType::CollectWheelsAdd_1,
                                               E_SkinPropertyType::CollectShieldsAdd_2}));
    EXPECT_EQ(card->Level, 12);
}

TEST_F(ShipMappingTest, CreateShipsMakesOneShipPerClassWithItsSkinsAndTheFirstOwnedRecord) {
    // Both records are of class 2 and name different skins, so the id, level and current skin
    // checked below show which of them was used.
    const std::vector<Response::Ship> ships = {{7, 2, 12, 301, 21}, {8, 2, 3, 300, 20}};
    const std::vector<Response::Skin> skins = {
        {300, 20, {}}, {400, 10, {}}, {301, 21, {7}}, {900, 90, {}}, {555, 55, {}},
    };

    const ShipsTopic::ShipMap result = DataExtensions::CreateShips(ships, skins, shipTypes_, skinTypes_);

    ASSERT_EQ(result.Keys(), (std::vector<int>{2, 1})) << "catalogue order";
    const Ship& owned = *result.At(2);
    EXPECT_TRUE(owned.IsCreated());
    EXPECT_EQ(owned.Id(), 7) << "the first record of the class wins";
    EXPECT_EQ(owned.Level(), 12);
    // A skin finds its ship through its type: 20 and 21 lead to class 2, and 10 leads to class 1.
    // Within a ship the skins keep the order of the skin list.
    EXPECT_EQ(owned.Skins().Keys(), (std::vector<int>{300, 301}));
    ASSERT_TRUE(owned.CurrSkin());
    EXPECT_EQ(owned.CurrSkin()->Id(), 301);
    EXPECT_EQ(owned.CurrSkin()->PropertyTypes(),
              (std::vector<E_SkinPropertyType>{E_SkinPropertyType::CollectBombsAdd_1}));
    // A tenth of the 100 gold build price for each level gives 100 * 12 / 10 = 120; the price of
    // level 1 would be 10.
    EXPECT_EQ(owned.PriceUpgrade().At(K::Gold)->Count, 120) << "priced for the attached level";

    // No ship record names class 1, yet it gets an entry because the result has one ship for each
    // catalogue class.
    const Ship& unbuilt = *result.At(1);
    EXPECT_FALSE(unbuilt.IsCreated());
    EXPECT_EQ(unbuilt.Skins().Keys(), (std::vector<int>{400})) << "an unbuilt class may hold skins";
    EXPECT_FALSE(unbuilt.CurrSkin());
    // Skin 900 is of a class outside the ship catalogue and 555 of a type outside the skin
    // catalogue: neither reaches any ship.
}

TEST_F(ShipMappingTest, SkinTypesOfAClassKeepCatalogueOrder) {
    EXPECT_EQ(DataExtensions::GetSkinTypesByShipTypeId(skinTypes_, 2).Keys(), (std::vector<int>{20, 21}));
    // No skin type belongs to class 5, and the answer is an empty map, not an error.
    EXPECT_TRUE(DataExtensions::GetSkinTypesByShipTypeId(skinTypes_, 5).Empty());
}

TEST_F(ShipMappingTest, OwnedCosmeticsAreKeyedByTypeWithTheFirstWinning) {
    const auto emotionTypes = DataExtensions::ToEmotionTypes({{1, 1, 0}, {39, 3, 2}});
    EXPECT_EQ(emotionTypes.At(39)->Rarity, E_EmotionRarity::Epic);
    EXPECT_EQ(emotionTypes.At(39)->Group, 2);
    // The capture has to exist before the mapping runs, because the line about the missing type is
    // written during it.
    LogCapture capture;
    const auto emotions =
        DataExtensions::ToEmotions({{501, 39}, {502, 39}, {503, 1}, {504, 77}}, emotionTypes);
    // The key is the type, not the instance id, so 502 finds type 39 already taken and is dropped.
    // That adds no log line: the single one counted below is for type 77.
    EXPECT_EQ(emotions.Keys(), (std::vector<int>{39, 1}));
    EXPECT_EQ(emotions.At(39)->Id(), 501);
    EXPECT_EQ(emotions.At(39)->Type(), emotionTypes.At(39)) << "the type is shared with the catalogue";
    EXPECT_EQ(capture.Lines().size(), 1u) << "type 77 is not in the catalogue";

    const auto frames = DataExtensions::ToFrames({{1, 4}, {2, 4}}, DataExtensions::ToFrameTypes({{4, 2, 1}}));
    EXPECT_EQ(frames.Count(), 1u);
    EXPECT_EQ(frames.At(4)->Id(), 1);
    const auto shells =
        DataExtensions::ToShells({{3, 6}, {4, 5}}, DataExtensions::ToShellTypes({{5, 4, 1}, {6, 1, 1}}));
    // The shell types are listed as 5, 6 and the owned shells as 6, 5; the result follows the
    // owned records.
    EXPECT_EQ(shells.Keys(), (std::vector<int>{6, 5}));
    const auto locationTypes =
        DataExtensions::ToLocationTypes({{8, 2, static_cast<int>(E_LocationGroup::BattleEvent)}});
    EXPECT_EQ(locationTypes.At(8)->Group, 2);
    EXPECT_EQ(locationTypes.At(8)->Rarity, E_LocationRarity::Rare);
    EXPECT_EQ(DataExtensions::ToLocations({{9, 8}}, locationTypes).At(8)->Id(), 9);
}

}  // namespace
}  // namespace DataTest
