/*
 * Checks how the store keeps, equips and marks owned cosmetics, and how it draws a random
 * location. The typed tests reach the store through small adapter structs, so one test body runs
 * against four sets of setters, getters and events. Their shared set-up loads the types first and
 * then the owned items, and a log turns events into text lines whose order and mark state are
 * compared. Further tests cover what only one kind has: the location draw with its injected random
 * function, the first-emotion preference, and the text form of the records.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataManagerFixture.h"
#include "data/DataManager.h"
#include "data/cosmetics/E_LocationGroup.h"
#include "data/cosmetics/Emotion.h"
#include "data/cosmetics/Frame.h"
#include "data/cosmetics/Location.h"
#include "data/cosmetics/Shell.h"

namespace DataTest {
namespace {

using namespace Ornavel;

// The four kinds follow one pattern; each row here names one kind's members, so every test runs
// over all four and a kind wired to another kind's map, key or event fails on its own row.
template <class Item, class Type, class Rarity>
struct Kind {
    using ItemT = Item;
    using TypeT = Type;
    using RarityT = Rarity;
};

// The adapter for emotions, the one kind whose mark goes away on equipping. The text constants are
// beginnings only: a test appends the id, giving for example "emotion_is_new_107" or "No emotion
// with ID: 6".
struct EmotionKind : Kind<Emotion, EmotionType, E_EmotionRarity> {
    static constexpr const char* prefix = "emotion_is_new_";
    static constexpr const char* missingText = "No emotion with ID: ";
    static constexpr const char* containsText = "Emotions contains key: ";
    static constexpr bool equipClearsMark = true;
    // The event accessors return references, so a listener is registered on the store's own event
    // and not on a copy of it.
    static auto& Inited() { return DataManager::onEmotionsInited; }
    static auto& Changed() { return DataManager::onCurrEmotionChanged; }
    static auto& Added() { return DataManager::onNewEmotionAdded; }
    static auto& Selected() { return DataManager::onNewEmotionSelcted; }
    static void SetTypes(DataManager& s, CosmeticsTopic::EmotionTypeMap m) {
        s.SetEmotionTypes(std::move(m));
    }
    static void SetOwned(DataManager& s, CosmeticsTopic::EmotionMap m) { s.SetEmotions(std::move(m)); }
    static const auto& Owned(DataManager& s) { return s.Emotions(); }
    static const auto& Curr(DataManager& s) { return s.CurrEmotion(); }
    // The two equip calls take different ids: this one the id of an owned instance, such as 106,
    // the next one the id of its type, such as 6.
    static void EquipById(DataManager& s, int id) { s.SetCurrEmotionWithId(id); }
    static void EquipByType(DataManager& s, int id) { s.SetCurrEmotionWithTypeId(id); }
    static void AddNew(DataManager& s, const std::shared_ptr<Emotion>& i) { s.AddNewEmotion(i); }
    static void SelectNew(DataManager& s, const std::shared_ptr<Emotion>& i) { s.SelectNewEmotion(i); }
};

struct FrameKind : Kind<Frame, FrameType, E_FrameRarity> {
    static constexpr const char* prefix = "frame_is_new_";
    static constexpr const char* missingText = "No frame with ID: ";
    static constexpr const char* containsText = "Frames contains key: ";
    // Equipping a frame leaves its mark set, so the equip event is expected to read "equipped 107
    // new"; only SelectNew clears it.
    static constexpr bool equipClearsMark = false;
    static auto& Inited() { return DataManager::onFramesInited; }
    static auto& Changed() { return DataManager::onCurrFrameChanged; }
    static auto& Added() { return DataManager::onNewFrameAdded; }
    static auto& Selected() { return DataManager::onNewFrameSelcted; }
    static void SetTypes(DataManager& s, CosmeticsTopic::FrameTypeMap m) { s.SetFrameTypes(std::move(m)); }
    static void SetOwned(DataManager& s, CosmeticsTopic::FrameMap m) { s.SetFrames(std::move(m)); }
    static const auto& Owned(DataManager& s) { return s.Frames(); }
    static const auto& Curr(DataManager& s) { return s.CurrFrame(); }
    static void EquipById(DataManager& s, int id) { s.SetCurrFrameWithId(id); }
    static void EquipByType(DataManager& s, int id) { s.SetCurrFrameWithTypeId(id); }
    static void AddNew(DataManager& s, const std::shared_ptr<Frame>& i) { s.AddNewFrame(i); }
    static void SelectNew(DataManager& s, const std::shared_ptr<Frame>& i) { s.SelectNewFrame(i); }
};

struct ShellKind : Kind<Shell, ShellType, E_ShellRarity> {
    static constexpr const char* prefix = "shell_is_new_";
    static constexpr const char* missingText = "No shell with ID: ";
    static constexpr const char* containsText = "Shells contains key: ";
    static constexpr bool equipClearsMark = false;
    static auto& Inited() { return DataManager::onShellsInited; }
    static auto& Changed() { return DataManager::onCurrShellChanged; }
    static auto& Added() { return DataManager::onNewShellAdded; }
    static auto& Selected() { return DataManager::onNewShellSelected; }
    static void SetTypes(DataManager& s, CosmeticsTopic::ShellTypeMap m) { s.SetShellTypes(std::move(m)); }
    static void SetOwned(DataManager& s, CosmeticsTopic::ShellMap m) { s.SetShells(std::move(m)); }
    static const auto& Owned(DataManager& s) { return s.Shells(); }
    static const auto& Curr(DataManager& s) { return s.CurrShell(); }
    static void EquipById(DataManager& s, int id) { s.SetCurrShellWithId(id); }
    static void EquipByType(DataManager& s, int id) { s.SetCurrShellWithTypeId(id); }
    static void AddNew(DataManager& s, const std::shared_ptr<Shell>& i) { s.AddNewShell(i); }
    static void SelectNew(DataManager& s, const std::shared_ptr<Shell>& i) { s.SelectNewShell(i); }
};

struct LocationKind : Kind<Location, LocationType, E_LocationRarity> {
    static constexpr const char* prefix = "location_is_new_";
    static constexpr const char* missingText = "No location with ID: ";
    static constexpr const char* containsText = "Locations contains key: ";
    static constexpr bool equipClearsMark = false;
    static auto& Inited() { return DataManager::onLocationsInited; }
    static auto& Changed() { return DataManager::onCurrLocationChanged; }
    static auto& Added() { return DataManager::onNewLocationAdded; }
    static auto& Selected() { return DataManager::onNewLocationSelected; }
    static void SetTypes(DataManager& s, CosmeticsTopic::LocationTypeMap m) {
        s.SetLocationTypes(std::move(m));
    }
    static void SetOwned(DataManager& s, CosmeticsTopic::LocationMap m) { s.SetLocations(std::move(m)); }
    static const auto& Owned(DataManager& s) { return s.Locations(); }
    static const auto& Curr(DataManager& s) { return s.CurrLocation(); }
    static void EquipById(DataManager& s, int id) { s.SetCurrLocationWithId(id); }
    static void EquipByType(DataManager& s, int id) { s.SetCurrLocationWithTypeId(id); }
    static void AddNew(DataManager& s, const std::shared_ptr<Location>& i) { s.AddNewLocation(i); }
    static void SelectNew(DataManager& s, const std::shared_ptr<Location>& i) { s.SelectNewLocation(i); }
};

template <class K>
class CosmeticStoreTest : public DataStoreFixture {
protected:
    using Item = typename K::ItemT;
    using Type = typename K::TypeT;

    // Each test starts with types 5, 6 and 7 known and items of the first two owned. The final
    // SetOwned raises the inited event before a test has registered its listeners, so it is not
    // part of what the tests count.
    void SetUp() override {
        DataStoreFixture::SetUp();
        for (int id : {5, 6, 7})
            types_.push_back(std::make_shared<Type>(id, K::RarityT::Rare, 1));
        Base::OrderedMap<int, std::shared_ptr<Type>> typeMap;
        for (const auto& type : types_)
            typeMap.Set(type->Id, type);
        K::SetTypes(Store(), typeMap);
        // Instance 105 is of type 5, 106 of type 6; type 7 is not owned yet.
        Base::OrderedMap<int, std::shared_ptr<Item>> owned;
        // The owned map is keyed by type id, while the item carries its own instance id. Keeping
        // the two 100 apart makes a lookup that confuses them miss instead of passing by chance.
        owned.Set(5, std::make_shared<Item>(105, types_[0]));
        owned.Set(6, std::make_shared<Item>(106, types_[1]));
        K::SetOwned(Store(), owned);
    }

    // Each line gets " new" if the mark is set at the moment the event is raised. The log
    // therefore also shows whether the store changed the mark before or after notifying.
    void Listen(EventLog& log) {
        log.Listen(K::Changed(), [](std::shared_ptr<Item> item) {
            return "equipped " + std::to_string(item->Id()) + (item->IsNew() ? " new" : "");
        });
        log.Listen(K::Added(), [](std::shared_ptr<Item> item) {
            return "added " + std::to_string(item->Id()) + (item->IsNew() ? " new" : "");
        });
        log.Listen(K::Selected(), [](std::shared_ptr<Item> item) {
            return "seen " + std::to_string(item->Id()) + (item->IsNew() ? " new" : "");
        });
    }

    // Index 0, 1 and 2 hold types 5, 6 and 7. Tests take index 2 for a type that is free to be
    // added and index 0 for one that is already owned.
    std::vector<std::shared_ptr<Type>> types_;
};

using Kinds = ::testing::Types<EmotionKind, FrameKind, ShellKind, LocationKind>;
// Builds every TYPED_TEST of this suite once for each of the four kinds. Inside those tests the
// fixture is a dependent base class, which is why its members are reached through this->.
TYPED_TEST_SUITE(CosmeticStoreTest, Kinds);

TYPED_TEST(CosmeticStoreTest, ReplacingTheOwnedMapRaisesItsInitedEvent) {
    using K = TypeParam;
    // Declared before the log so that it outlives it; the listener increments it by reference.
    int raised = 0;
    EventLog log;
    log.Listen(K::Inited(), [&raised] { return std::to_string(++raised); });
    K::SetOwned(this->Store(), {});
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(K::Owned(this->Store()).Empty());
}

TYPED_TEST(CosmeticStoreTest, EquippingByInstanceIdFindsTheTypeAndAnUnknownIdChangesNothing) {
    using K = TypeParam;
    DataManager& store = this->Store();
    EventLog log;
    this->Listen(log);

    K::EquipById(store, 106);
    // Stops the test if nothing is equipped, since the next line dereferences the pointer.
    ASSERT_TRUE(K::Curr(store));
    EXPECT_EQ(K::Curr(store)->Id(), 106);
    {
        // The inner scope limits the capture to the one failing call, so exactly one log line is
        // expected.
        LogCapture capture;
        K::EquipById(store, 6);  // a type id, not an instance id
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_NE(capture.Lines()[0].find(std::string(K::missingText) + "6"), std::string::npos);
    }
    EXPECT_EQ(K::Curr(store)->Id(), 106);
    K::EquipByType(store, 5);
    EXPECT_EQ(K::Curr(store)->Id(), 105);
    // The failed lookup of 6 adds no line: an unknown id keeps 106 equipped and raises no changed
    // event.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"equipped 106", "equipped 105"}));
}

TYPED_TEST(CosmeticStoreTest, AddNewMarksAndKeepsTheFirstItemOfAType) {
    using K = TypeParam;
    using Item = typename K::ItemT;
    DataManager& store = this->Store();
    EventLog log;
    this->Listen(log);

    // Type 7 has no owned item yet, so this one is accepted, marked before the added event, and
    // appended as the third key.
    const auto granted = std::make_shared<Item>(107, this->types_[2]);
    K::AddNew(store, granted);
    {
        LogCapture capture;
        // Type 5 already holds instance 105, so 205 is refused with a log line: no event, no
        // replacement and no mark.
        K::AddNew(store, std::make_shared<Item>(205, this->types_[0]));
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_NE(capture.Lines()[0].find(std::string(K::containsText) + "5"), std::string::npos);
    }

    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"added 107 new"}));
    EXPECT_EQ(K::Owned(store).Keys(), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(K::Owned(store).At(5)->Id(), 105);
    // A fresh object with id 205 can answer for the refused one because the mark is kept under the
    // instance id, not in a single object.
    EXPECT_FALSE(std::make_shared<Item>(205, this->types_[0])->IsNew()) << "the refused item is not marked";
    this->OpenPreferences();
    EXPECT_EQ(this->Preferences().GetInt(std::string(K::prefix) + "107"), 1)
        << "the mark is kept by instance id";
}

TYPED_TEST(CosmeticStoreTest, SelectNewClearsTheMarkAndOnlyEmotionsClearItWhenEquipped) {
    using K = TypeParam;
    using Item = typename K::ItemT;
    DataManager& store = this->Store();
    const auto granted = std::make_shared<Item>(107, this->types_[2]);
    K::AddNew(store, granted);
    // The log starts after AddNew, so the "added" line is not among the expected ones.
    EventLog log;
    this->Listen(log);

    K::EquipByType(store, 7);
    // False for emotions, which lose the mark on equipping, and true for the other three kinds.
    EXPECT_EQ(granted->IsNew(), !K::equipClearsMark);
    // For emotions the mark is already gone here, yet the selected event is still expected, so
    // SelectNew notifies even when there is nothing left to clear.
    K::SelectNew(store, granted);
    EXPECT_FALSE(granted->IsNew());

    // The emotion line has no " new", which means the mark is cleared before the changed event is
    // raised.
    const std::string equipped = K::equipClearsMark ? "equipped 107" : "equipped 107 new";
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{equipped, "seen 107"}));
    EXPECT_EQ(this->Preferences().GetInt(std::string(K::prefix) + "107"), 0);
}

class LocationStoreTest : public DataStoreFixture {
protected:
    // The injected random functions capture locals of the test body by reference, and those no
    // longer exist here. The function is therefore replaced before the store could call it again,
    // and the locations are emptied so they do not carry over.
    void TearDown() override {
        Store().SetRandomRange({});
        Store().SetLocations({});
        DataStoreFixture::TearDown();
    }

    // Owned in this order: instance 1 BattleEvent, 2 PVP, 3 BattleEvent, 4 PVP.
    void OwnMixed() {
        CosmeticsTopic::LocationMap owned;
        // 2 is BattleEvent and 1 is PVP. For i = 1 this gives type 11 in group 1, owned as
        // instance 2.
        const int groups[] = {2, 1, 2, 1};
        for (int i = 0; i < 4; ++i) {
            auto type = std::make_shared<LocationType>(10 + i, E_LocationRarity::Normal, groups[i]);
            owned.Set(type->Id, std::make_shared<Location>(i + 1, type));
        }
        Store().SetLocations(owned);
    }
};

TEST_F(LocationStoreTest, RandomLocationDrawsAmongTheGroupInOwnedOrder) {
    OwnMixed();
    std::vector<std::pair<int, int>> draws;
    int next = 0;
    // Returns whatever next holds at the time of the call, so the test picks the drawn index, and
    // records the bounds it was asked for.
    Store().SetRandomRange([&](int min, int max) {
        draws.emplace_back(min, max);
        return next;
    });

    std::vector<int> picked;
    for (next = 0; next < 2; ++next)
        picked.push_back(Store().GetRandomLocation(E_LocationGroup::PVP)->Id());
    // Index 1 counts within the group only: BattleEvent has instances 1 and 3, so the result is 3,
    // not the second owned item.
    next = 1;
    picked.push_back(Store().GetRandomLocation(E_LocationGroup::BattleEvent)->Id());

    EXPECT_EQ(picked, (std::vector<int>{2, 4, 3}));
    // The upper bound is exclusive and equals the size of the group: two members give 0 to 2, with
    // 0 and 1 as valid results.
    EXPECT_EQ(draws, (std::vector<std::pair<int, int>>{{0, 2}, {0, 2}, {0, 2}}));
}

TEST_F(LocationStoreTest, RandomLocationFallsBackToTheFirstOwnedAndGivesNoneWhenNothingIsOwned) {
    int draws = 0;
    // The comma operator counts the call and then returns 0.
    Store().SetRandomRange([&](int, int) { return ++draws, 0; });

    CosmeticsTopic::LocationMap owned;
    for (int id : {8, 9}) {
        // Both types are in group 2, so a PVP request finds no member and falls back to the first
        // owned item, 100 + 8 = 108.
        auto type = std::make_shared<LocationType>(id, E_LocationRarity::Epic, 2);
        owned.Set(id, std::make_shared<Location>(100 + id, type));
    }
    Store().SetLocations(owned);
    EXPECT_EQ(Store().GetRandomLocation(E_LocationGroup::PVP)->Id(), 108);

    Store().SetLocations({});
    EXPECT_EQ(Store().GetRandomLocation(E_LocationGroup::PVP), nullptr);
    EXPECT_EQ(draws, 0) << "nothing to draw from";
}

// No random function is injected, so the store's own draw is used. Fifty rounds make it likely
// that an index outside the two PVP members, or one counted over all four items, would show up.
TEST_F(LocationStoreTest, TheEngineDrawStaysInsideTheGroup) {
    OwnMixed();
    for (int i = 0; i < 50; ++i) {
        const int id = Store().GetRandomLocation(E_LocationGroup::PVP)->Id();
        EXPECT_TRUE(id == 2 || id == 4) << id;
    }
}

using EmotionPreferenceTest = DataStoreFixture;

TEST_F(EmotionPreferenceTest, FirstReceivedEmotionDefaultsToTrueAndIsStoredAsAnInteger) {
    EXPECT_TRUE(Store().IsFirstRecivedEmotion());
    Store().SetIsFirstRecivedEmotion(false);
    // The default of -1 proves that false was written as 0 and not merely left absent, which would
    // read as true.
    EXPECT_EQ(Preferences().GetInt("is_first_recived_emotion", -1), 0);
    EXPECT_FALSE(Store().IsFirstRecivedEmotion());
    Preferences().SetInt("is_first_recived_emotion", 2);
    EXPECT_FALSE(Store().IsFirstRecivedEmotion()) << "only 1 or absent read true";
}

TEST(CosmeticRecordTest, TextsNameTheRecordItsTypeAndTheMark) {
    // This test has no fixture, so it installs its own preference store for the marks. The folder
    // is declared first and is still there when the store is dropped on the last line.
    TempFolder folder;
    Core::Preferences::SetStore(std::make_unique<Platform::PreferenceStore>(folder.Path() / "prefs"));
    auto emotionType = std::make_shared<EmotionType>(39, E_EmotionRarity::Legendary, 3);
    Emotion emotion(7, emotionType);
    emotion.SetIsNew(true);
    EXPECT_EQ(emotion.ToString(),
              "[Emotion] Id: 7, Type: [EmotionType] Id: 39, Rarity: Legendary, Group: 3, IsNew: True");
    Frame frame(8, std::make_shared<FrameType>(2, E_FrameRarity::Rare, 1));
    // A frame prints just the name of its type, while an emotion prints the whole type record. The
    // mark reads False because none was set for id 8.
    EXPECT_EQ(frame.ToString(), "[Frame] Id: 8, Type: FrameType, IsNew: False");
    EXPECT_EQ(Emotion::NONE_TYPE_ID, 1);
    // The constructor refuses a null type by throwing, so a shell without a type cannot come into
    // being.
    EXPECT_THROW(Shell(1, nullptr), std::invalid_argument);
    Core::Preferences::SetStore(nullptr);
}

}  // namespace
}  // namespace DataTest
