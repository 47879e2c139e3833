// The picture and text lookups of stuff kinds and chest types: the paths and keys they ask for,
// the names built from the catalogue's group and rarity, and kinds or pictures that are missing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataManagerFixture.h"
#include "core/localization/Localization.h"
#include "data/stuff/ChestTypeResources.h"
#include "data/stuff/StuffTypeResources.h"
#include "engine/assets/Resources.h"
#include "support/ArtlessResources.h"

namespace DataTest {
namespace {

using Ornavel::ChestTypeResources;
using Ornavel::E_StuffGroup;
using Ornavel::E_StuffTypeId;
using Ornavel::StuffType;
using Ornavel::StuffTypeMap;
using Ornavel::StuffTypeResources;

// A few texts; every key not listed shows itself.
constexpr const char* kTexts =
    "stuff_name_1 ~ Gold\n"
    "stuff_name_11 ~ Brig draft\n"
    "stuff_name_35 ~ Brig secret draft\n"
    "stuff_name_27 ~ Kutter folio\n"
    "stuff_name_64 ~ Secret draft of choice\n"
    "stuff_group_3 ~ Drafts\n"
    "stuff_group_4 ~ Folios\n"
    "stuff_group_6 ~ Choice\n"
    "stuff_subgroup_3_3 ~ Secret\n"
    "stuff_subgroup_4_2 ~ Enhanced\n"
    "stuff_subgroup_6_3 ~ Secret\n"
    "stuff_habitat_group_3_3 ~ Found in big chests\n"
    "chest_type_name_7 ~ Sea chest\n";

// Replaces the store's stuff types with five kinds, each there for a naming rule: Gold without a
// rarity, drafts of rarity 1 and 3, a folio of rarity 2 and a choice item of rarity 3. Kinds
// outside this set stand for what the catalogue lacks. The earlier map is saved in SetUp and
// restored in TearDown.
class Lookups : public DataStoreFixture {
protected:
    void SetUp() override {
        DataStoreFixture::SetUp();
        Ornavel::Core::Localization::Instance()->SetLanguage("EN", kTexts);
        previousTypes_ = Store().StuffTypes();

        StuffTypeMap types;
        // Builds an active entry with no buy or sell price. It writes into the map above by
        // reference.
        const auto plain = [&](E_StuffTypeId kind, E_StuffGroup group, int subgroup) {
            types.Set(kind, std::make_shared<StuffType>(kind, Price{}, Price{}, true, group, subgroup, 0));
        };
        // A draft's rarity is passed where a plain kind has its subgroup. That is why rarity 3 in
        // group 3 is named by the text stuff_subgroup_3_3, "Secret".
        const auto draft = [&](E_StuffTypeId kind, int rarity) {
            types.Set(kind, std::make_shared<Ornavel::DraftStuffType>(kind, Price{}, Price{}, true,
                                                                      E_StuffGroup::Drafts, rarity, 0,
                                                                      std::vector<int>{3}));
        };
        plain(E_StuffTypeId::Gold, E_StuffGroup::Resources, 0);
        draft(E_StuffTypeId::DraftBrig, 1);
        draft(E_StuffTypeId::DraftBrigSecret, 3);
        types.Set(
            E_StuffTypeId::FolioKutterEnhanced,
            std::make_shared<Ornavel::FolioStuffType>(E_StuffTypeId::FolioKutterEnhanced, Price{}, Price{},
                                                      true, E_StuffGroup::Folios, 2, 0, std::vector<int>{1}));
        // A choice item carries a rarity too, but only drafts and folios show it in the group name.
        types.Set(E_StuffTypeId::OptionalDraftSecret,
                  std::make_shared<Ornavel::ChoiceStuffType>(E_StuffTypeId::OptionalDraftSecret, Price{},
                                                             Price{}, true, E_StuffGroup::DraftsChoice, 3, 0,
                                                             Ornavel::ChoiceStuffType::SelectableMap{}));
        // The map is moved into the store here, so the helpers above, which hold a reference to
        // it, must not be used after this line.
        Store().SetStuffTypes(std::move(types));
    }
    void TearDown() override {
        // Comes before the base teardown, while the store is still set up.
        Store().SetStuffTypes(previousTypes_);
        DataStoreFixture::TearDown();
    }

    using Price = std::vector<std::shared_ptr<Ornavel::Stuff>>;

private:
    StuffTypeMap previousTypes_;
};

// Names are joined from rarity, group and own name with single blanks. DraftBrigSecret takes
// "Secret" from stuff_subgroup_3_3, "Drafts" from stuff_group_3 and its own text, which gives
// "Secret Drafts Brig secret draft". DraftBrig has rarity 1 and gets no rarity word; if one were
// looked up, the missing text would show as stuff_subgroup_3_1.
TEST_F(Lookups, StuffNamesFollowTheCatalogueGroupAndRarity) {
    struct Case {
        E_StuffTypeId kind;
        std::string nameWithGroup;
        std::string groupName;
    };
    // Gold is named without its group even though it has one: its group name is asked for in the
    // last column and gives the key stuff_group_1. The group is therefore left out by rule and not
    // because its text is missing.
    const Case cases[] = {
        {E_StuffTypeId::Gold, "Gold", "stuff_group_1"},
        {E_StuffTypeId::DraftBrig, "Drafts Brig draft", "Drafts"},
        {E_StuffTypeId::DraftBrigSecret, "Secret Drafts Brig secret draft", "Secret Drafts"},
        {E_StuffTypeId::FolioKutterEnhanced, "Enhanced Folios Kutter folio", "Enhanced Folios"},
        {E_StuffTypeId::OptionalDraftSecret, "Secret draft of choice", "Choice"},
    };
    for (const Case& c : cases) {
        const int kind = static_cast<int>(c.kind);
        EXPECT_EQ(StuffTypeResources::GetNameWithGroup(c.kind), c.nameWithGroup) << kind;
        EXPECT_EQ(StuffTypeResources::GetGroupName(c.kind), c.groupName) << kind;
    }
    EXPECT_EQ(StuffTypeResources::GetNameWithGroupWithSubgroup(E_StuffTypeId::DraftBrigSecret),
              "Secret Drafts Brig secret draft");
    // This longer form keeps the parts that GetNameWithGroup drops for Gold. Subgroup 0 and group
    // 1 have no texts, so both keys appear in front of the name.
    EXPECT_EQ(StuffTypeResources::GetNameWithGroupWithSubgroup(E_StuffTypeId::Gold),
              "stuff_subgroup_1_0 stuff_group_1 Gold");
    EXPECT_EQ(StuffTypeResources::GetSubgroupName(E_StuffTypeId::FolioKutterEnhanced), "Enhanced");
    // Takes the group and subgroup directly, so no catalogue entry is involved: Potions is 5,
    // which with 2 gives stuff_subgroup_5_2.
    EXPECT_EQ(StuffTypeResources::GetGroupWithSubgroupName(E_StuffGroup::Potions, 2),
              "stuff_subgroup_5_2 stuff_group_5");
    // The kind is first turned into its catalogue group and rarity, 3 and 3, and those make the
    // key. The overload on the next line is given both numbers instead.
    EXPECT_EQ(StuffTypeResources::GetHabitat(E_StuffTypeId::DraftBrigSecret), "Found in big chests");
    EXPECT_EQ(StuffTypeResources::GetHabitat(E_StuffGroup::Keys, 0), "stuff_habitat_group_9_0");
    // Neither HardCurrency nor BoostHint is in this catalogue; the name and description keys need
    // just the kind's number.
    EXPECT_EQ(StuffTypeResources::GetName(E_StuffTypeId::HardCurrency), "stuff_name_71");
    EXPECT_EQ(StuffTypeResources::GetDescription(E_StuffTypeId::BoostHint), "stuff_description_8");
}

// The kinds named alone need no catalogue; any other kind the catalogue lacks has no group and is
// named without one, with a warning instead of a crash or a stray blank.
TEST_F(Lookups, StuffKindsMissingFromTheCatalogueAreNamedWithoutAGroup) {
    LogCapture log;
    // None of these four kinds is in the fixture's catalogue, so a lookup there would leave a
    // warning.
    for (const E_StuffTypeId kind : {E_StuffTypeId::Iron, E_StuffTypeId::EventChestKey,
                                     E_StuffTypeId::OptionalChest, E_StuffTypeId::HardCurrency}) {
        EXPECT_EQ(StuffTypeResources::GetNameWithGroup(kind),
                  "stuff_name_" + std::to_string(static_cast<int>(kind)));
    }
    // Has to be checked before the next call, which does log one.
    EXPECT_EQ(log.Count(), 0u);

    EXPECT_EQ(StuffTypeResources::GetNameWithGroup(E_StuffTypeId::BoostCatch), "stuff_name_5");
    EXPECT_TRUE(log.Contains("Does not exist StuffType id: 5"));
    // Without a catalogue entry there is no group number to build a key from, so the result is an
    // empty text and not a key.
    EXPECT_EQ(StuffTypeResources::GetGroupName(E_StuffTypeId::PotionExpX2), "");
    EXPECT_EQ(StuffTypeResources::GetSubgroupName(E_StuffTypeId::PotionExpX2), "");
    EXPECT_EQ(StuffTypeResources::GetHabitat(E_StuffTypeId::PotionExpX2), "");
    EXPECT_EQ(StuffTypeResources::GetNameWithGroupWithSubgroup(E_StuffTypeId::FolioLinkor), "stuff_name_20");
}

// Stuff icons and price icons are in separate folders. Kind 71 is registered only in the first and
// kind 1 only in the second, so the null checks further down show that neither lookup borrows from
// the other folder.
TEST_F(Lookups, PicturesAreTheBuiltInSpritesOfTheirPathsOrNothing) {
    const TestSupport::ArtlessResources noArt;
    Engine::Resources::RegisterSprite("StuffIcons/StuffIcon_71", 128, 128);
    Engine::Resources::RegisterSprite("PriceIcons/StuffIcon_1", 32, 32);
    Engine::Resources::RegisterSprite("ChestIcons/ChestIcon_7", 128, 128);

    const auto icon = StuffTypeResources::GetIconSprite(E_StuffTypeId::HardCurrency);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Path(), "StuffIcons/StuffIcon_71");
    const auto price = StuffTypeResources::GetPriceIconSprite(E_StuffTypeId::Gold);
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->Path(), "PriceIcons/StuffIcon_1");
    const auto chest = ChestTypeResources::GetIconSprite(7);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->Path(), "ChestIcons/ChestIcon_7");

    EXPECT_EQ(StuffTypeResources::GetIconSprite(E_StuffTypeId::Gold), nullptr);
    EXPECT_EQ(StuffTypeResources::GetPriceIconSprite(E_StuffTypeId::HardCurrency), nullptr);
    EXPECT_EQ(ChestTypeResources::GetIconSprite(8), nullptr);
    // The path is composed for any number, sign included, and says nothing about whether a picture
    // exists. The sprite lookup on the next line is what finds that out.
    EXPECT_EQ(ChestTypeResources::GetIconPath(-3), "ChestIcons/ChestIcon_-3");
    EXPECT_EQ(ChestTypeResources::GetIconSprite(-3), nullptr);
}

TEST_F(Lookups, ChestTextsByKey) {
    EXPECT_EQ(ChestTypeResources::GetName(7), "Sea chest");
    // A chest without a text shows its key, and the name and description are separate keys: chest
    // 7 has the first but not the second.
    EXPECT_EQ(ChestTypeResources::GetName(12), "chest_type_name_12");
    EXPECT_EQ(ChestTypeResources::GetDescription(7), "chest_type_description_7");
}

}  // namespace
}  // namespace DataTest
