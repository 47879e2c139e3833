// The mapping of reward, stuff, chest and gift records: the reward factory picks the record by
// kind, the stuff-type factory by group, owned maps are built over the catalogue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "DataManagerFixture.h"
#include "data/DataExtensions.h"
#include "data/ships/ShipInfo.h"
#include "data/ships/Skin.h"
#include "data/ships/SkinType.h"

namespace DataTest {
namespace {

namespace Response = Ornavel::Network::Response;
using Ornavel::DataExtensions;
using Ornavel::E_ReceivedItemType;
using Ornavel::E_StuffGroup;
using Ornavel::E_StuffTypeId;

// Fills server records by hand, maps them through DataExtensions and checks the run-time type, the
// fields and the printed text of what comes out. Helpers such as this one give a record its usual
// values, with an instance id of 0 unless one is passed, and a test then changes the fields it is
// about. Some mappings read more than the record: a ship reward with a skin needs that skin's type
// in the store, and chests are built over a map of chest types, so those have to be ready before
// the call.
Response::ReceivedItem Record(int type, int typeId, int count, int id = 0) {
    Response::ReceivedItem record;
    record.type = type;
    record.type_id = typeId;
    record.count = count;
    record.id = id;
    return record;
}

// Each test starts with no skin types in the store. One that needs a type must add it, and a
// mapping that works without doing so does not depend on the catalogue.
class MappingReward : public DataStoreFixture {
protected:
    void SetUp() override {
        DataStoreFixture::SetUp();
        Store().SetSkinTypes({});
    }
};

// The rows send the same type id 12, count 5, instance id 900 and two properties, so a difference
// in the result comes from the kind alone. Kinds 3 and 9 to 12 stand for a single instance and
// turn the count of 5 into 1; the ship kinds 16 and 17 keep 5. Kind 77 has no name, yet it still
// maps to the plain record and is printed as its number.
TEST_F(MappingReward, TheKindAloneDecidesTheRecordAndInstanceRewardsCountOne) {
    const struct {
        int type;
        // Held by reference because type_info cannot be copied; the object that typeid refers to
        // lives until the program ends.
        const std::type_info& record;
        int expectedCount;
        std::string text;
    } cases[] = {
        {1, typeid(Ornavel::ReceivedItem), 5, "[ReceivedItem] Type: Stuff, TypeId: 12, Count: 5"},
        {2, typeid(Ornavel::ReceivedItem), 5, "[ReceivedItem] Type: Chest, TypeId: 12, Count: 5"},
        {4, typeid(Ornavel::ReceivedItem), 5, "[ReceivedItem] Type: Pirate, TypeId: 12, Count: 5"},
        {14, typeid(Ornavel::ReceivedItem), 5, "[ReceivedItem] Type: PiggyBank, TypeId: 12, Count: 5"},
        {18, typeid(Ornavel::ReceivedItem), 5,
         "[ReceivedItem] Type: BattleSeasonAddLevel, TypeId: 12, Count: 5"},
        {77, typeid(Ornavel::ReceivedItem), 5, "[ReceivedItem] Type: 77, TypeId: 12, Count: 5"},
        {3, typeid(Ornavel::SkinReceivedItem), 1,
         "[SkinReceivedItem] Type: Skin, TypeId: 12, Count: 1, Id: 900, PropertyTypes: 2"},
        {9, typeid(Ornavel::FrameReceivedItem), 1,
         "[FrameReceivedItem] Type: Frame, TypeId: 12, Count: 1, Id: 900"},
        {10, typeid(Ornavel::EmotionReceivedItem), 1,
         "[EmotionReceivedItem] Type: Emotion, TypeId: 12, Count: 1, Id: 900"},
        {11, typeid(Ornavel::ShellReceivedItem), 1,
         "[ShellReceivedItem] Type: Shell, TypeId: 12, Count: 1, Id: 900"},
        {12, typeid(Ornavel::LocationReceivedItem), 1,
         "[LocationReceivedItem] Type: Location, TypeId: 12, Count: 1, Id: 900"},
        {16, typeid(Ornavel::ShipReceivedItem), 5,
         "[ShipReceivedItem] Type: ShipToLevel, ShipInfo: , Skin: "},
        {17, typeid(Ornavel::ShipReceivedItem), 5,
         "[ShipReceivedItem] Type: ShipAddLevel, ShipInfo: , Skin: "},
    };
    for (const auto& c : cases) {
        // Adds the kind to any failure below, since the rows share the same checks.
        SCOPED_TRACE(c.type);
        Response::ReceivedItem record = Record(c.type, 12, 5, 900);
        // Set for each kind, although just the skin record prints them, as "PropertyTypes: 2" for
        // these two.
        record.properties = {1, 2};
        const std::shared_ptr<Ornavel::ReceivedItem> item = DataExtensions::ToReceivedItem(record);
        // Applied to a reference, typeid gives the type of the object itself; applied to the
        // pointer it would give the pointer's type. The match is exact, so a subclass does not
        // pass as a plain ReceivedItem.
        const Ornavel::ReceivedItem& object = *item;
        EXPECT_EQ(typeid(object), c.record);
        EXPECT_EQ(static_cast<int>(item->Type()), c.type);
        EXPECT_EQ(item->TypeId(), 12);
        EXPECT_EQ(item->Count(), c.expectedCount);
        EXPECT_EQ(item->ToString(), c.text);
    }
}

// The type id, 30, and the instance id, 901, are separate numbers, and both survive the mapping.
// No skin type 30 is in the store at this point, so a skin reward is mapped without its catalogue
// entry.
TEST_F(MappingReward, InstanceRewardsKeepTheServersInstanceIdAndProperties) {
    Response::ReceivedItem record = Record(3, 30, 5, 901);
    record.properties = {2, 4};
    const auto skin =
        std::dynamic_pointer_cast<Ornavel::SkinReceivedItem>(DataExtensions::ToReceivedItem(record));
    // A factory that picked another record makes the cast null, and the test has to stop before
    // the fields are read.
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->Id, 901);
    EXPECT_EQ(skin->PropertyTypes,
              (std::vector<Ornavel::E_SkinPropertyType>{static_cast<Ornavel::E_SkinPropertyType>(2),
                                                        static_cast<Ornavel::E_SkinPropertyType>(4)}));
    EXPECT_EQ(skin->ToShortString(), "Type: Skin, TypeId: 30");

    const auto location = std::dynamic_pointer_cast<Ornavel::LocationReceivedItem>(
        DataExtensions::ToReceivedItem(Record(12, 4, 1, 44)));
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->Id, 44);
}

TEST_F(MappingReward, ShipRewardCarriesTheShipAndSkinOnlyWhenTheirIdsAreSet) {
    // No skin type is in the store: a record whose skin id is 0 must not look one up.
    Response::ReceivedItem record = Record(16, 3, 7);
    // In order: ship id 55, ship type 3, level 7, skin id 601 and skin type 30. The skin named
    // here ends up in ShipInfo only. The reward's own Skin comes from the record's separate skin
    // part, which is still unset, so it stays null.
    record.ship = {55, 3, 7, 601, 30};
    auto item = std::dynamic_pointer_cast<Ornavel::ShipReceivedItem>(DataExtensions::ToReceivedItem(record));
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->ShipInfo, nullptr);
    EXPECT_EQ(item->ShipInfo->Id, 55);
    EXPECT_EQ(item->ShipInfo->TypeId, 3);
    EXPECT_EQ(item->ShipInfo->Level, 7);
    EXPECT_EQ(item->ShipInfo->SkinId, 601);
    EXPECT_EQ(item->ShipInfo->SkinTypeId, 30);
    EXPECT_EQ(item->Skin, nullptr);

    // Has to be in the store before the next mapping, because the skin id is now set and type 30
    // is looked up.
    Store().SetSkinTypes(
        {{30, std::make_shared<Ornavel::SkinType>(30, Ornavel::E_SkinRarity::Normal, 1, 3,
                                                  std::vector<std::shared_ptr<Ornavel::Stuff>>{})}});
    // Clearing the ship sets its id back to 0, so the second mapping must give a null ShipInfo and
    // carry the skin alone.
    record.ship = {};
    record.skin = {601, 30, {1}};
    item = std::dynamic_pointer_cast<Ornavel::ShipReceivedItem>(DataExtensions::ToReceivedItem(record));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ShipInfo, nullptr);
    ASSERT_NE(item->Skin, nullptr);
    EXPECT_EQ(item->Skin->Id(), 601);
    EXPECT_EQ(item->Skin->TypeId(), 30);
    EXPECT_EQ(item->Skin->PropertyTypes().size(), 1u);
    // An absent part still prints its label with nothing after it, so the text can be made when
    // either pointer is null.
    EXPECT_EQ(item->ToString(),
              "[ShipReceivedItem] Type: ShipToLevel, ShipInfo: , Skin: Id: 601, TypeId: 30");
}

TEST_F(MappingReward, ListsKeepTheServersOrder) {
    // The kinds go in as 5, 1, 9, so a result sorted by kind would fail the checks below.
    const auto items =
        DataExtensions::ToReceivedItems({Record(5, 0, 30), Record(1, 2, 4), Record(9, 8, 1, 3)});
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->Type(), E_ReceivedItemType::Exp);
    EXPECT_EQ(items[1]->Type(), E_ReceivedItemType::Stuff);
    EXPECT_EQ(items[2]->Type(), E_ReceivedItemType::Frame);
    EXPECT_TRUE(DataExtensions::ToReceivedItems({}).empty());

    Response::Gift gift;
    gift.from_type = 3;
    gift.received_items = {Record(1, 1, 10), Record(2, 4, 1)};
    // The second gift is left at its defaults. It must still produce an entry, with an empty
    // reward list, and not be dropped.
    const auto gifts = DataExtensions::ToGifts({gift, Response::Gift{}});
    ASSERT_EQ(gifts.size(), 2u);
    EXPECT_EQ(gifts[0]->FromType, 3);
    // The list is printed as "[Array]" followed by the rewards, separated by a comma without a
    // blank.
    EXPECT_EQ(gifts[0]->ToString(),
              "[Gift] FromType: 3, ReceivedItems: [Array][ReceivedItem] Type: Stuff, TypeId: 1, Count: 10,"
              "[ReceivedItem] Type: Chest, TypeId: 4, Count: 1");
    EXPECT_TRUE(gifts[1]->ReceivedItems.empty());
}

// Sets the parameters of drafts, folios and potions together, so a test can change just the group
// and see which of them the factory takes. There is a buy price but no sell price, and subgroup 3
// is what drafts and folios read as the rarity Secret.
Response::StuffType StuffTypeRecord(int id, int group) {
    Response::StuffType record;
    record.id = id;
    record.group_id = group;
    record.subgroup_id = 3;
    record.sort = 40;
    record.is_active = true;
    record.price_buy = {{1, 50}, {2, 3}};
    record.parameters.ship_type_ids = {2, 4};
    record.parameters.left_count_max = 6;
    record.parameters.force = 1.5f;
    return record;
}

// The id is 11, DraftBrig, in each row, so the group and not the id picks the class: in group 5
// even this id becomes a potion.
TEST_F(MappingReward, TheGroupDecidesTheStuffTypeRecord) {
    const struct {
        int group;
        const std::type_info& record;
        bool canUse;
        bool canChoice;
        bool isCraft;
    } cases[] = {
        {0, typeid(Ornavel::StuffType), false, false, false},
        {1, typeid(Ornavel::StuffType), false, false, false},
        {2, typeid(Ornavel::StuffType), false, false, false},
        {3, typeid(Ornavel::DraftStuffType), false, false, false},
        {4, typeid(Ornavel::FolioStuffType), false, false, true},
        {5, typeid(Ornavel::PotionStuffType), true, false, false},
        {6, typeid(Ornavel::ChoiceStuffType), true, true, false},
        {7, typeid(Ornavel::ChoiceStuffType), true, true, false},
        {8, typeid(Ornavel::ChoiceStuffType), true, true, false},
        {9, typeid(Ornavel::StuffType), false, false, false},
        {10, typeid(Ornavel::StuffType), false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        const std::shared_ptr<Ornavel::StuffType> type =
            DataExtensions::ToStuffType(StuffTypeRecord(11, c.group));
        const Ornavel::StuffType& object = *type;
        EXPECT_EQ(typeid(object), c.record);
        EXPECT_EQ(type->StuffTypeId, E_StuffTypeId::DraftBrig);
        EXPECT_EQ(static_cast<int>(type->Group), c.group);
        EXPECT_EQ(type->Subgroup, 3);
        EXPECT_EQ(type->Sort, 40);
        EXPECT_TRUE(type->IsActive);
        EXPECT_EQ(type->CanUse(), c.canUse);
        EXPECT_EQ(type->CanChoice(), c.canChoice);
        EXPECT_EQ(type->IsCraft(), c.isCraft);
        // Buying and selling follow the prices in the record and not the group, so these two
        // answers are the same for each row.
        EXPECT_TRUE(type->CanBuy());
        EXPECT_FALSE(type->CanSell());
    }
}

TEST_F(MappingReward, SubclassesTakeTheirParameters) {
    const auto draft = std::dynamic_pointer_cast<Ornavel::DraftStuffType>(
        DataExtensions::ToStuffType(StuffTypeRecord(11, 3)));
    ASSERT_NE(draft, nullptr);
    EXPECT_EQ(draft->ShipTypeIds, (std::vector<int>{2, 4}));
    EXPECT_EQ(draft->Rarity(), Ornavel::E_DraftRarity::Secret);

    const auto folio = std::dynamic_pointer_cast<Ornavel::FolioStuffType>(
        DataExtensions::ToStuffType(StuffTypeRecord(17, 4)));
    ASSERT_NE(folio, nullptr);
    EXPECT_EQ(folio->ShipTypeIds, (std::vector<int>{2, 4}));
    EXPECT_EQ(folio->Rarity(), Ornavel::E_FolioRarity::Secret);

    // Starts from the common record, whose subgroup is 3. For a potion the subgroup is the potion
    // type: 1 gives Exp, which is a substitution, and 2 below gives one that is not.
    Response::StuffType potionRecord = StuffTypeRecord(57, 5);
    potionRecord.subgroup_id = 1;
    const auto potion =
        std::dynamic_pointer_cast<Ornavel::PotionStuffType>(DataExtensions::ToStuffType(potionRecord));
    ASSERT_NE(potion, nullptr);
    EXPECT_EQ(potion->LeftCountMax, 6);
    EXPECT_FLOAT_EQ(potion->Force, 1.5f);
    EXPECT_EQ(potion->PotionType(), Ornavel::E_PotionType::Exp);
    EXPECT_TRUE(potion->IsSubstitution());
    potionRecord.subgroup_id = 2;
    EXPECT_FALSE(
        std::dynamic_pointer_cast<Ornavel::PotionStuffType>(DataExtensions::ToStuffType(potionRecord))
            ->IsSubstitution());

    Response::StuffType choiceRecord = StuffTypeRecord(70, 8);
    // Each selectable entry is a full reward record and is mapped by kind, so the entry of kind 9
    // becomes a FrameReceivedItem. The keys 5 and 3 are given out of numeric order to show that
    // the map keeps the order of the record.
    choiceRecord.parameters.select_received_items = {{5, Record(2, 1, 1)}, {3, Record(9, 7, 1, 70)}};
    const auto choice =
        std::dynamic_pointer_cast<Ornavel::ChoiceStuffType>(DataExtensions::ToStuffType(choiceRecord));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->SelectableReceivedItems.Keys(), (std::vector<int>{5, 3}));
    EXPECT_EQ(choice->SelectableReceivedItems.At(5)->Type(), E_ReceivedItemType::Chest);
    EXPECT_NE(std::dynamic_pointer_cast<Ornavel::FrameReceivedItem>(choice->SelectableReceivedItems.At(3)),
              nullptr);
    // Without selectable rewards in the record the map is empty, and the result is still a choice
    // item.
    const auto empty = std::dynamic_pointer_cast<Ornavel::ChoiceStuffType>(
        DataExtensions::ToStuffType(StuffTypeRecord(62, 6)));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->SelectableReceivedItems.Empty());
}

TEST_F(MappingReward, PriceDictionariesShareTheLinesAndAreAbsentForAnEmptyPrice) {
    Response::StuffType record = StuffTypeRecord(5, 2);
    const std::shared_ptr<Ornavel::StuffType> type = DataExtensions::ToStuffType(record);
    // Checked with ASSERT because the dictionary is an optional and the lines below read through
    // it.
    ASSERT_TRUE(type->PriceBuyDictionary.has_value());
    EXPECT_EQ(type->PriceBuyDictionary->Keys(),
              (std::vector<E_StuffTypeId>{E_StuffTypeId::Gold, E_StuffTypeId::Wood}));
    // Compares pointers, not values: the dictionary and the list hold the same price line, so a
    // change made through one is seen through the other.
    EXPECT_EQ(type->PriceBuyDictionary->At(E_StuffTypeId::Gold), type->PriceBuy[0]);
    EXPECT_EQ(type->PriceBuy[1]->Count, 3);
    // An empty price leaves the optional unset, which differs from an empty dictionary, so callers
    // must test it before use.
    EXPECT_FALSE(type->PriceSellDictionary.has_value());

    // The catalogue keeps the order of the records as well: 8 comes before 1.
    const Ornavel::StuffTypeMap types =
        DataExtensions::ToStuffTypes({StuffTypeRecord(8, 2), StuffTypeRecord(1, 1)});
    EXPECT_EQ(types.Keys(), (std::vector<E_StuffTypeId>{E_StuffTypeId::BoostHint, E_StuffTypeId::Gold}));
}

TEST_F(MappingReward, OwnedStuffAndActivePotions) {
    // Kinds 71 and 1 go in with the larger number first, and the keys come out in that same order.
    const Ornavel::StuffMap stuffs = DataExtensions::ToStuffs({{71, 12}, {1, 500}});
    EXPECT_EQ(stuffs.Keys(), (std::vector<E_StuffTypeId>{E_StuffTypeId::HardCurrency, E_StuffTypeId::Gold}));
    EXPECT_EQ(stuffs.At(E_StuffTypeId::Gold)->Count, 500);
    EXPECT_TRUE(DataExtensions::ToArrayStuffs({}).empty());

    // The first entry of a kind wins.
    const Ornavel::UsedStuffMap used = DataExtensions::ToUsedStuffs({{57, 2}, {60, 4}, {57, 9}});
    // Three records give two keys. Kind 57 keeps its place and its count of 2, and the later 9 is
    // ignored, the opposite of what CreateChests does with a repeated type.
    EXPECT_EQ(used.Keys(),
              (std::vector<E_StuffTypeId>{E_StuffTypeId::PotionExpX2, E_StuffTypeId::PotionNewbie}));
    EXPECT_EQ(used.At(E_StuffTypeId::PotionExpX2)->LeftCount, 2);
    EXPECT_EQ(used.At(E_StuffTypeId::PotionExpX2)->ToString(),
              "[UsedStuff] StuffTypeId: PotionExpX2, LeftCount: 2");
    EXPECT_TRUE(DataExtensions::ToUsedStuffs({}).Empty());
}

// The catalogue decides which chests exist and in what order; the server's records only fill in
// the counts. Types 7 and 9 have no record and are present with a count of 0.
TEST_F(MappingReward, CreateChestsHoldsEveryCatalogueTypeWithTheServersCounts) {
    Response::ChestType keyed;
    keyed.id = 7;
    keyed.sort = 2;
    keyed.keys = {{61, 2}};
    Response::ChestType free;
    free.id = 4;
    free.sort = 1;
    // Gets an id and nothing else, to show that a type without keys or a record of its own still
    // produces a chest.
    Response::ChestType third;
    third.id = 9;
    const Ornavel::ChestTypeMap types = DataExtensions::ToChestTypes({keyed, free, third});
    ASSERT_EQ(types.Keys(), (std::vector<int>{7, 4, 9}));
    ASSERT_EQ(types.At(7)->Keys.size(), 1u);
    EXPECT_EQ(types.At(7)->Keys[0]->StuffTypeId, E_StuffTypeId::EventChestKey);
    EXPECT_EQ(types.At(7)->Keys[0]->Count, 2);
    EXPECT_TRUE(types.At(4)->Keys.empty());
    EXPECT_EQ(types.At(4)->Sort, 1);

    LogCapture log;
    // Type 4 is set to 1 and then to 3. Type 12 is not in the catalogue, so its 5 is dropped with
    // a warning and no chest is added for it.
    const Ornavel::ChestMap chests = DataExtensions::CreateChests({{4, 1}, {4, 3}, {12, 5}}, types);
    EXPECT_EQ(chests.Keys(), (std::vector<int>{7, 4, 9}));
    EXPECT_EQ(chests.At(7)->Count, 0);
    EXPECT_EQ(chests.At(4)->Count, 3);  // a later record of a type overwrites an earlier one
    EXPECT_EQ(chests.At(9)->Count, 0);
    // The chest holds the very object from the type map and not a copy of it.
    EXPECT_EQ(chests.At(4)->Type(), types.At(4));
    EXPECT_EQ(chests.At(4)->ToString(), "[Chest] Key: 4, Count: 3, IsNew: False");
    // Calling back() on an empty list is undefined, so a missing warning has to end the test here.
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().find("Does not exist ChestType id: 12"), std::string::npos);
}

}  // namespace
}  // namespace DataTest
