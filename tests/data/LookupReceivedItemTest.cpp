// The reward lookups by kind: which picture, bundle asset, text and view each kind asks for, the
// catalogue-backed names, colours and current values, and missing content giving nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataManagerFixture.h"
#include "ServedBundles.h"
#include "core/bundles/BundleFixture.h"
#include "core/localization/Localization.h"
#include "data/stuff/ReceivedItemResources.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/views/ReceivedItemView.h"
#include "support/ArtlessResources.h"

namespace DataTest {
namespace {

using Ornavel::E_ReceivedItemType;
using Ornavel::ReceivedItem;
using Ornavel::ReceivedItemResources;
using Kind = E_ReceivedItemType;

// The doubled backslash puts the two characters \n into the text, and the lookup must turn them
// into a real line break: the skin name is expected as "Brig", a new line, then "Kraken". Kinds
// such as Frame have no entry, so their names come back as keys.
constexpr const char* kTexts =
    "received_item_name_5 ~ Experience\n"
    "ship_type_name_3 ~ Brig\n"
    "skin_type_name_41 ~ Kraken\n"
    "ship_name_skin_two_line ~ {0}\\n{1}\n"
    "stuff_name_71 ~ Pearls\n"
    "chest_type_name_2 ~ Gold chest\n";

// Saves the six store maps that these tests may replace and puts them back, so no test sees
// another's catalogue or owned items.
class ReceivedItemLookups : public DataStoreFixture {
protected:
    void SetUp() override {
        DataStoreFixture::SetUp();
        Ornavel::Core::Localization::Instance()->SetLanguage("EN", kTexts);
        // Taken before a test body runs; the members hold the maps by value, so replacing the
        // store's maps later leaves them as they were.
        previousSkinTypes_ = Store().SkinTypes();
        previousFrameTypes_ = Store().FrameTypes();
        previousChestTypes_ = Store().ChestTypes();
        previousChests_ = Store().Chests();
        previousStuffs_ = Store().Stuffs();
        previousStuffTypes_ = Store().StuffTypes();
    }
    void TearDown() override {
        Store().SetSkinTypes(previousSkinTypes_);
        Store().SetFrameTypes(previousFrameTypes_);
        Store().SetChestTypes(previousChestTypes_);
        Store().SetChests(previousChests_);
        // The stuff types go back before the stuffs, because setting the owned stuffs completes
        // them from the catalogue in place at that moment. The other way round, they would be
        // completed from whatever catalogue the test left.
        Store().SetStuffTypes(previousStuffTypes_);
        Store().SetStuffs(previousStuffs_);
        DataStoreFixture::TearDown();
    }

private:
    Ornavel::DataManager::SkinTypeMap previousSkinTypes_;
    Ornavel::DataManager::FrameTypeMap previousFrameTypes_;
    Ornavel::ChestTypeMap previousChestTypes_;
    Ornavel::ChestMap previousChests_;
    Ornavel::StuffMap previousStuffs_;
    Ornavel::StuffTypeMap previousStuffTypes_;
};

// Each kind has its own folder and numbering: Stuff and Chest go by type id, while Exp and
// BattlePoints go by the number of the kind itself. Normal and price icons are looked up
// separately, and neither stands in for the other.
TEST_F(ReceivedItemLookups, PicturesGoToTheLookupOfTheirKindOrTheKindsBuiltInIcon) {
    // Named so that it lasts until the end of the test; an unnamed temporary would be gone after
    // this statement.
    const TestSupport::ArtlessResources noArt;
    Engine::Resources::RegisterSprite("StuffIcons/StuffIcon_71", 128, 128);
    Engine::Resources::RegisterSprite("ChestIcons/ChestIcon_2", 128, 128);
    Engine::Resources::RegisterSprite("ReceivedItemIcons/ReceivedItemIcon_5", 128, 128);
    Engine::Resources::RegisterSprite("PriceIcons/StuffIcon_71", 32, 32);
    Engine::Resources::RegisterSprite("PriceIcons/ReceivedItemIcon_8", 32, 32);

    // A null path in a row means that the lookup is expected to give no picture.
    struct Case {
        Kind kind;
        int typeId;
        const char* icon;
        const char* priceIcon;
    };
    // Exp has type id 0 but asks for ReceivedItemIcon_5, so 5 is the number of the kind. Stuff 1
    // and Chest 3 have no registered picture, and they get nothing instead of another item's icon.
    const Case cases[] = {
        {Kind::Stuff, 71, "StuffIcons/StuffIcon_71", "PriceIcons/StuffIcon_71"},
        {Kind::Chest, 2, "ChestIcons/ChestIcon_2", nullptr},
        {Kind::Exp, 0, "ReceivedItemIcons/ReceivedItemIcon_5", nullptr},
        {Kind::BattlePoints, 0, nullptr, "PriceIcons/ReceivedItemIcon_8"},
        {Kind::Stuff, 1, nullptr, nullptr},
        {Kind::Chest, 3, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const ReceivedItem item(c.kind, c.typeId, 1);
        const auto icon = ReceivedItemResources::GetIconSprite(item);
        const auto price = ReceivedItemResources::GetPriceIconSprite(item);
        const std::string label = Ornavel::ToString(c.kind) + " " + std::to_string(c.typeId);
        // A null sprite and a null expectation both become "none", so one string comparison covers
        // both outcomes and a failure prints readable paths.
        EXPECT_EQ(icon ? icon->Path() : std::string("none"), c.icon ? c.icon : "none") << label;
        EXPECT_EQ(price ? price->Path() : std::string("none"), c.priceIcon ? c.priceIcon : "none") << label;
    }

    // No bundle is loaded in this run: the bundle pictures are nothing, never a crash, even with
    // the built-in icon of the kind present.
    Engine::Resources::RegisterSprite("ReceivedItemIcons/ReceivedItemIcon_3", 128, 128);
    for (const Kind kind : {Kind::Skin, Kind::Frame, Kind::Emotion, Kind::Shell, Kind::Location}) {
        EXPECT_EQ(ReceivedItemResources::GetIconSprite(ReceivedItem(kind, 20, 1)), nullptr)
            << Ornavel::ToString(kind);
    }
}

// Names come from the text of the item's type where the kind has one, and otherwise from the text
// of the kind. A skin takes two lookups: its catalogue entry gives the ship type, then both names
// fill the two-line pattern.
TEST_F(ReceivedItemLookups, NamesByKindWithTheSkinNamedAfterItsShip) {
    Ornavel::DataManager::SkinTypeMap skins;
    // As the last number is 3, the ship's name is read from ship_type_name_3, "Brig".
    skins.Set(41, std::make_shared<Ornavel::SkinType>(41, Ornavel::E_SkinRarity::Epic, 2, 3,
                                                      std::vector<std::shared_ptr<Ornavel::Stuff>>{}));
    Store().SetSkinTypes(std::move(skins));

    EXPECT_EQ(ReceivedItemResources::GetName(ReceivedItem(Kind::Exp, 0, 50)), "Experience");
    EXPECT_EQ(ReceivedItemResources::GetName(ReceivedItem(Kind::Stuff, 71, 5)), "Pearls");
    EXPECT_EQ(ReceivedItemResources::GetName(ReceivedItem(Kind::Chest, 2, 1)), "Gold chest");
    EXPECT_EQ(ReceivedItemResources::GetName(Ornavel::SkinReceivedItem(41, 900, {})), "Brig\nKraken");
    // No text is set for frames, so the key shows through, and its 9 is the number of the kind,
    // not the frame's type id 4.
    EXPECT_EQ(ReceivedItemResources::GetName(ReceivedItem(Kind::Frame, 4, 1)), "received_item_name_9");
    EXPECT_EQ(ReceivedItemResources::GetGroupName(ReceivedItem(Kind::BattleEventPoints, 0, 3)),
              "received_item_group_15");

    LogCapture log;
    // Skin 42 is not in the catalogue, so its ship is unknown: the name drops back to the kind's
    // own key, number 3, and the missing id is logged.
    EXPECT_EQ(ReceivedItemResources::GetName(ReceivedItem(Kind::Skin, 42, 1)), "received_item_name_3");
    EXPECT_TRUE(log.Contains("Does not exist SkinTypes id: 42"));
}

// Rarity is not stored on the item. It is found through the type id in the skin or frame
// catalogue, so the colours depend on the maps set here.
TEST_F(ReceivedItemLookups, RarityColoursScalesAndCustomisationKinds) {
    Ornavel::DataManager::SkinTypeMap skins;
    skins.Set(41, std::make_shared<Ornavel::SkinType>(41, Ornavel::E_SkinRarity::Legendary, 2, 3,
                                                      std::vector<std::shared_ptr<Ornavel::Stuff>>{}));
    Store().SetSkinTypes(std::move(skins));
    Ornavel::DataManager::FrameTypeMap frames;
    frames.Set(4, std::make_shared<Ornavel::FrameType>(4, Ornavel::E_FrameRarity::Rare, 1));
    Store().SetFrameTypes(std::move(frames));

    // Compares colours as whole bytes from 0 to 255 in red, green, blue, alpha order, which avoids
    // float rounding and makes failures printable.
    const auto bytes = [](Engine::Color color) {
        return std::vector<int>{color.RedByte(), color.GreenByte(), color.BlueByte(), color.AlphaByte()};
    };
    // Skin 41 is Legendary in the map above and frame 4 is Rare, and each rarity has its own
    // colour.
    EXPECT_EQ(bytes(ReceivedItemResources::GetRarityNameColor(ReceivedItem(Kind::Skin, 41, 1))),
              (std::vector<int>{255, 205, 105, 255}));
    EXPECT_EQ(bytes(ReceivedItemResources::GetRarityNameColor(ReceivedItem(Kind::Frame, 4, 1))),
              (std::vector<int>{84, 224, 255, 255}));
    // White is the answer whenever no rarity can be found: a frame and a skin that the catalogues
    // lack, and a kind that has no rarity at all.
    for (const ReceivedItem& item : {ReceivedItem(Kind::Frame, 5, 1), ReceivedItem(Kind::Skin, 40, 1),
                                     ReceivedItem(Kind::Stuff, 1, 1)}) {
        EXPECT_EQ(bytes(ReceivedItemResources::GetRarityNameColor(item)),
                  (std::vector<int>{255, 255, 255, 255}));
    }

    // The scale follows the kind: chests and stuffs are enlarged, skins are reduced, and a
    // location keeps its natural size.
    EXPECT_EQ(ReceivedItemResources::GetScale(ReceivedItem(Kind::Chest, 2, 1)),
              Engine::Vector3(1.2f, 1.2f, 1.2f));
    EXPECT_EQ(ReceivedItemResources::GetScale(ReceivedItem(Kind::Stuff, 1, 1)),
              Engine::Vector3(1.2f, 1.2f, 1.2f));
    EXPECT_EQ(ReceivedItemResources::GetScale(ReceivedItem(Kind::Skin, 41, 1)),
              Engine::Vector3(0.8f, 0.8f, 0.8f));
    EXPECT_EQ(ReceivedItemResources::GetScale(ReceivedItem(Kind::Location, 1, 1)), Engine::Vector3::One());

    // Copied into a vector so that contents and order are compared together; adding, removing or
    // moving a kind fails here.
    EXPECT_EQ(std::vector<Kind>(ReceivedItemResources::CustomizationReceivedItemTypes.begin(),
                                ReceivedItemResources::CustomizationReceivedItemTypes.end()),
              (std::vector<Kind>{Kind::Frame, Kind::Emotion, Kind::Shell, Kind::Location}));
}

// The known values come first and must log nothing. Each unknown one after them must return 0 and
// log its own message.
TEST_F(ReceivedItemLookups, CurrentValuesWarnForUnknownTypesAndKinds) {
    Ornavel::ChestTypeMap chestTypes;
    // The same type object serves the catalogue entry and the owned chest, so the two agree on id
    // 2.
    const auto chestType =
        std::make_shared<Ornavel::ChestType>(2, 1, std::vector<std::shared_ptr<Ornavel::Stuff>>{});
    chestTypes.Set(2, chestType);
    Store().SetChestTypes(std::move(chestTypes));
    Ornavel::ChestMap chests;
    // The 4 is the amount expected back as the chest's current value.
    chests.Set(2, std::make_shared<Ornavel::Chest>(chestType, 4));
    Store().SetChests(std::move(chests));
    // The owned map is completed with every catalogue kind; an empty catalogue keeps it to this one.
    Store().SetStuffTypes({});
    Ornavel::StuffMap stuffs;
    // Stored by enum name but read below through type id 71, so the test also ties HardCurrency to
    // that number.
    stuffs.Set(Ornavel::E_StuffTypeId::HardCurrency,
               std::make_shared<Ornavel::Stuff>(Ornavel::E_StuffTypeId::HardCurrency, 17));
    Store().SetStuffs(std::move(stuffs));

    LogCapture log;
    EXPECT_EQ(ReceivedItemResources::GetCurrentValue(ReceivedItem(Kind::Chest, 2, 1)), 4);
    EXPECT_EQ(ReceivedItemResources::GetCurrentValue(ReceivedItem(Kind::Stuff, 71, 1)), 17);
    EXPECT_EQ(ReceivedItemResources::GetCurrentValue(ReceivedItem(Kind::Exp, 0, 1)), 0) << "no user yet";
    // Must stay ahead of the unknown items, whose warnings would raise the count.
    EXPECT_EQ(log.Count(), 0u);

    EXPECT_EQ(ReceivedItemResources::GetCurrentValue(ReceivedItem(Kind::Chest, 9, 1)), 0);
    EXPECT_TRUE(log.Contains("Does not exist ChestType id: 9"));
    // Stuff 1 is in neither the emptied catalogue nor the owned map, so it counts as an unknown
    // type and not as one owned zero times.
    EXPECT_EQ(ReceivedItemResources::GetCurrentValue(ReceivedItem(Kind::Stuff, 1, 1)), 0);
    EXPECT_TRUE(log.Contains("Does not exist StuffType id: 1"));
    // Frames have no current value to read. The message names the kind, so a kind added without
    // its own handling can be spotted in the log.
    EXPECT_EQ(ReceivedItemResources::GetCurrentValue(ReceivedItem(Kind::Frame, 4, 1)), 0);
    EXPECT_TRUE(log.Contains("Need to add processing for E_ReceivedItemType.Frame"));
}

// The template is chosen by the number of the kind, 2 for Chest and 8 for BattlePoints. Each load
// gives a separate copy, placed under the parent and already filled from the item.
TEST_F(ReceivedItemLookups, ViewsAreNewCopiesOfTheKindsTemplatePlacedUnderTheParent) {
    Engine::Resources::RegisterTemplate("ReceivedItemViews/ReceivedItemView_2", [] {
        Engine::GameObject* root = Engine::GameObject::Create("ChestView");
        Engine::Text* name = Engine::UiBuilder::CreateText(root, "Name", "template name");
        // Only the name part is given, so filling the view must cope with the other three being
        // null. The starting text differs from the chest's name, which shows that the load
        // replaced it.
        root->AddComponent<Ornavel::UI::ReceivedItemView>()->SetParts(nullptr, name, nullptr, nullptr);
        return root;
    });
    // Gives BattlePoints a template that exists but has no ReceivedItemView on it.
    Engine::Resources::RegisterTemplate("ReceivedItemViews/ReceivedItemView_8",
                                        [] { return Engine::GameObject::Create("NoView"); });
    Engine::GameObject* parent = Engine::GameObject::Create("Rewards");
    const ReceivedItem chest(Kind::Chest, 2, 1);

    // Position and scale are left out here, and the checks below pin their defaults: the origin
    // and a scale of one.
    Ornavel::UI::ReceivedItemView* firstView = ReceivedItemResources::LoadReceivedItemView(chest, parent->GetTransform());
    ASSERT_NE(firstView, nullptr);
    EXPECT_EQ(firstView->NameText()->GetText(), "Gold chest") << "the view comes back showing the item";
    Engine::GameObject* first = firstView->GetGameObject();
    EXPECT_EQ(first->GetParent(), parent);
    EXPECT_EQ(first->GetTransform()->LocalPosition(), Engine::Vector3());
    EXPECT_EQ(first->GetTransform()->LocalScale(), Engine::Vector3::One());

    Ornavel::UI::ReceivedItemView* placedView = ReceivedItemResources::LoadReceivedItemView(
        chest, parent->GetTransform(), Engine::Vector3(10, -5, 0), Engine::Vector3(2, 2, 2));
    ASSERT_NE(placedView, nullptr);
    Engine::GameObject* placed = placedView->GetGameObject();
    // The second load must not hand back or move the first view.
    EXPECT_NE(placed, first);
    EXPECT_EQ(placed->GetTransform()->LocalPosition(), Engine::Vector3(10, -5, 0));
    EXPECT_EQ(placed->GetTransform()->LocalScale(), Engine::Vector3(2, 2, 2));

    // The type id 2 is deliberate: a lookup that used it in place of the kind would find the
    // chest's template. Stuff has no template registered, so nothing comes back.
    EXPECT_EQ(ReceivedItemResources::LoadReceivedItemView(ReceivedItem(Kind::Stuff, 2, 1),
                                                          parent->GetTransform(), Engine::Vector3(1, 1, 1)),
              nullptr);

    // A template without a view gives nothing and leaves no stray copy under the parent.
    const int children = parent->GetChildCount();
    LogCapture log;
    EXPECT_EQ(ReceivedItemResources::LoadReceivedItemView(ReceivedItem(Kind::BattlePoints, 0, 3), parent->GetTransform()),
              nullptr);
    EXPECT_TRUE(log.Contains("No ReceivedItemView on ReceivedItemViews/ReceivedItemView_8"));
    // One step before counting gives a discarded copy the chance to leave the parent.
    runner_.Step();
    EXPECT_EQ(parent->GetChildCount(), children);
}

// Bundles built and served on loopback as the start-up downloads them: a picture in a loaded
// bundle is found by its kind's bundle and asset name; a missing asset or an unloaded bundle is
// nothing.
TEST_F(ReceivedItemLookups, BundlePicturesAreReadFromTheLoadedBundles) {
    using Ornavel::Core::AssetKind;
    // Local to the test, so it is destroyed before TearDown runs and while runner_ is still there.
    ServedBundles bundles(runner_);
    // Skins and emotions are split into numbered group bundles by type id, 45 in group_2 and 39 in
    // group_1, while locations share one bundle. The widths 64, 39 and 16 all differ, so a picture
    // taken from the wrong bundle would be noticed.
    bundles.Add("skin_types/group_2", {{"SkinType_45_SkinSmall", AssetKind::Sprite, BundleTest::Png(64, 32)}});
    bundles.Add("emotion_types2/group_1", {{"EmotionType_39_Icon", AssetKind::Sprite, BundleTest::Png(39, 39)}});
    bundles.Add("location_types", {{"LocationType_3_Icon", AssetKind::Sprite, BundleTest::Png(16, 16)}});
    // Stops the test here if loading fails, since every lookup below would then return nothing for
    // the wrong reason.
    ASSERT_NO_FATAL_FAILURE(bundles.Load());

    const auto skin = ReceivedItemResources::GetIconSprite(Ornavel::SkinReceivedItem(45, 7, {}));
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->Width(), 64);
    const auto location = ReceivedItemResources::GetIconSprite(Ornavel::LocationReceivedItem(3, 8));
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->Width(), 16);
    const auto emotion = ReceivedItemResources::GetIconSprite(ReceivedItem(Kind::Emotion, 39, 1));
    ASSERT_NE(emotion, nullptr);
    EXPECT_EQ(emotion->Width(), 39);
    // Skin 44 belongs to the loaded group_2, which holds only skin 45, so the bundle is found and
    // the asset is not.
    EXPECT_EQ(ReceivedItemResources::GetIconSprite(ReceivedItem(Kind::Skin, 44, 1)), nullptr)
        << "missing asset";
    // Skin 5 falls in a group that was not served. Frame 45 below shares its number with the
    // served skin but must not borrow that skin's picture.
    EXPECT_EQ(ReceivedItemResources::GetIconSprite(ReceivedItem(Kind::Skin, 5, 1)), nullptr)
        << "bundle not loaded";
    EXPECT_EQ(ReceivedItemResources::GetIconSprite(ReceivedItem(Kind::Frame, 45, 1)), nullptr)
        << "bundle not loaded";
}

}  // namespace
}  // namespace DataTest
