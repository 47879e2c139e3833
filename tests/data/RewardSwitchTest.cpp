// The reward switch: every kind of granted item reaches its one store operation, unusable items
// are skipped with their warning and raise nothing, and the rest of a list is still applied.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RewardTestSupport.h"
#include "data/cosmetics/Emotion.h"
#include "data/cosmetics/EmotionType.h"
#include "data/cosmetics/Frame.h"
#include "data/cosmetics/FrameType.h"
#include "data/store/Gift.h"
#include "data/cosmetics/Location.h"
#include "data/cosmetics/LocationType.h"
#include "data/cosmetics/Shell.h"
#include "data/cosmetics/ShellType.h"
#include "data/ships/Ship.h"
#include "data/ships/ShipInfo.h"
#include "data/ships/ShipType.h"
#include "data/ships/Skin.h"
#include "data/ships/SkinType.h"

namespace DataTest {
namespace {

using Ornavel::DataManager;
using Ornavel::E_ReceivedItemType;
using Ornavel::ReceivedItem;

// Matches a fragment anywhere in a captured line, so a test does not depend on whatever else the
// logger puts around the message. The begin and end iterators come from two separate calls to
// Lines(), which therefore has to hand out the same container both times.
bool Logged(const LogCapture& log, const std::string& text) {
    return std::any_of(log.Lines().begin(), log.Lines().end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Extends the base catalogue with one ship class, one skin type and four cosmetic kinds. The
// cosmetic tests pick their branch by type id: 7 is in the catalogue but not owned, 8 is in the
// catalogue and owned, 9 is in no catalogue. Adding a type 9 here, or giving the player a 7, would
// break their expectations.
class RewardSwitch : public RewardStoreFixture {
protected:
    static constexpr int kShipType = 3;
    static constexpr int kSkinType = 30;

    void SetUp() override {
        // The base setup runs first, because the tests need its stuff, its chests and its cleared
        // gift list next to the ships and cosmetics added below.
        RewardStoreFixture::SetUp();
        DataManager& store = Store();
        // The skin type carries the id of its ship class, 3. A skin reward names only the skin
        // type, 30, and this link leads from there to the ship that receives the skin.
        auto skinType = std::make_shared<Ornavel::SkinType>(kSkinType, Ornavel::E_SkinRarity::Normal, 1,
                                                            kShipType, Price({}));
        Ornavel::ShipsTopic::SkinTypeMap skinTypes;
        skinTypes.Set(kSkinType, skinType);
        store.SetSkinTypes(std::move(skinTypes));
        auto shipType = std::make_shared<Ornavel::ShipType>();
        shipType->Id = kShipType;
        Ornavel::ShipsTopic::ShipTypeMap shipTypes;
        shipTypes.Set(kShipType, shipType);
        store.SetShipTypes(std::move(shipTypes));
        Ornavel::ShipsTopic::ShipMap ships;
        // Made from its type alone, the ship is held by the store but not yet created. The ship
        // reward tests rely on this: their first reward has to build the ship instead of raising
        // its level.
        ships.Set(kShipType, std::make_shared<Ornavel::Ship>(shipType));
        store.SetShips(std::move(ships));

        // The cosmetic types go in before the owned records further down, which fetch their type
        // objects from the store with At(8).
        store.SetFrameTypes(
            {{7, std::make_shared<Ornavel::FrameType>(7, Ornavel::E_FrameRarity::Normal, 1)},
             {8, std::make_shared<Ornavel::FrameType>(8, Ornavel::E_FrameRarity::Normal, 1)}});
        store.SetEmotionTypes(
            {{7, std::make_shared<Ornavel::EmotionType>(7, static_cast<Ornavel::E_EmotionRarity>(1), 1)},
             {8, std::make_shared<Ornavel::EmotionType>(8, static_cast<Ornavel::E_EmotionRarity>(1), 1)}});
        store.SetShellTypes(
            {{7, std::make_shared<Ornavel::ShellType>(7, static_cast<Ornavel::E_ShellRarity>(1), 1)},
             {8, std::make_shared<Ornavel::ShellType>(8, static_cast<Ornavel::E_ShellRarity>(1), 1)}});
        store.SetLocationTypes(
            {{7, std::make_shared<Ornavel::LocationType>(7, static_cast<Ornavel::E_LocationRarity>(1), 1)},
             {8, std::make_shared<Ornavel::LocationType>(8, static_cast<Ornavel::E_LocationRarity>(1), 1)}});
        // The player already owns type 8 of every cosmetic kind.
        store.SetFrames({{8, std::make_shared<Ornavel::Frame>(80, store.FrameTypes().At(8))}});
        // The map key is the type id, 8, while 80 is the record's own id. Ownership is therefore a
        // question of type: a reward for type 8 with another id, such as 81, is still one the
        // player already has.
        store.SetEmotions({{8, std::make_shared<Ornavel::Emotion>(80, store.EmotionTypes().At(8))}});
        store.SetShells({{8, std::make_shared<Ornavel::Shell>(80, store.ShellTypes().At(8))}});
        store.SetLocations({{8, std::make_shared<Ornavel::Location>(80, store.LocationTypes().At(8))}});
    }

    // Looks the ship up again on each call instead of keeping a pointer, so a check made after a
    // reward sees the object the store holds at that moment.
    static std::shared_ptr<Ornavel::Ship> TheShip() { return Store().Ships().At(kShipType); }
};

TEST_F(RewardSwitch, EmptyListChangesNothingAndRaisesNothing) {
    EventLog events;
    ListenToCounts(events);
    Store().ApplyReceivedItems({});
    EXPECT_TRUE(events.Lines().empty());
}

// Each kind starts from 0 in the fixture, so the granted amounts are also the expected totals: 120
// gold, 2 chests, 15 experience.
TEST_F(RewardSwitch, StuffChestAndExpRewardsReachTheirOperationsThenRaiseApplied) {
    DataManager& store = Store();
    // An experience reward needs a stored player record; without one it is skipped, as
    // GrantsThatChangeNothingAreSkippedWithAWarning shows.
    store.SetUserInfo(std::make_shared<Ornavel::UserInfo>(
                          1, "DE", "p", "a", "", false,
                          std::make_shared<Ornavel::TutorialSettings>(Ornavel::E_TutorialStatus::Completed),
                          "", Ornavel::Network::E_SocialType::None, 1, 0, 0, 0, 0, ""),
                      nullptr);
    EventLog events;
    ListenToCounts(events);
    events.Listen(DataManager::onUserExpChenged, [](int value) { return "exp " + std::to_string(value); });

    store.ApplyReceivedItems({Item(E_ReceivedItemType::Stuff, 1, 120),
                              Item(E_ReceivedItemType::Chest, kKeyChest, 2),
                              Item(E_ReceivedItemType::Exp, 0, 15)});

    EXPECT_EQ(Count(E_StuffTypeId::Gold), 120);
    EXPECT_EQ(ChestCount(kKeyChest), 2);
    EXPECT_EQ(store.UserInfo()->Exp, 15);
    // Comparing the whole list fixes the order as well: the store operation raises its own event
    // first, the "applied" event of that item follows, and only then does the next item start.
    EXPECT_EQ(events.Lines(), (std::vector<std::string>{"stuff 1 120", "applied Stuff", "chest 2 2",
                                                        "applied Chest", "exp 15", "applied Exp"}));
}

// The unusable item stands between two good ones, so the test fails both if the loop stops at the
// bad item and if it undoes the item before it. Chest 99 is unknown because the fixture defines
// only types 1 and 2.
TEST_F(RewardSwitch, TwoStuffRewardsAroundAnUnknownChestApplyBothAndSkipTheChest) {
    LogCapture log;
    EventLog events;
    ListenToCounts(events);

    Store().ApplyReceivedItems({Item(E_ReceivedItemType::Stuff, 1, 5), Item(E_ReceivedItemType::Chest, 99, 1),
                                Item(E_ReceivedItemType::Stuff, 2, 7)});

    EXPECT_EQ(events.Lines(),
              (std::vector<std::string>{"stuff 1 5", "applied Stuff", "stuff 2 7", "applied Stuff"}));
    EXPECT_TRUE(Logged(log, "Does not exist ChestType id: 99"));
}

TEST_F(RewardSwitch, StuffRewardOfAKindTheListNeverHeldIsBookedNotLost) {
    // The player's list named gold only; the kind has an entry because the catalogue has it, and
    // a kind the catalogue lacks gets one on the first change.
    Store().ApplyReceivedItem(Item(E_ReceivedItemType::Stuff, static_cast<int>(E_StuffTypeId::DraftBrig), 2));
    // The fixture's catalogue has no FolioLinkor, so this is the case where the entry has to be
    // created by the change itself; DraftBrig above covers the kind that is catalogued but missing
    // from the player's list.
    Store().ApplyReceivedItem(
        Item(E_ReceivedItemType::Stuff, static_cast<int>(E_StuffTypeId::FolioLinkor), 4));
    EXPECT_EQ(Count(E_StuffTypeId::DraftBrig), 2);
    EXPECT_EQ(Count(E_StuffTypeId::FolioLinkor), 4);
}

TEST_F(RewardSwitch, GrantsThatChangeNothingAreSkippedWithAWarning) {
    // No player record is stored, and no pass, event or bank is held: each of these grants has
    // nothing to change, so none of them counts as applied.
    for (E_ReceivedItemType type :
         {E_ReceivedItemType::Exp, E_ReceivedItemType::BattleSeasonPass, E_ReceivedItemType::BattlePoints,
          E_ReceivedItemType::PiggyBank, E_ReceivedItemType::BattleEventPoints,
          E_ReceivedItemType::BattleSeasonAddLevel}) {
        // A new LogCapture and EventLog per kind keep the passes apart; with shared ones, the
        // warning of the first kind would satisfy the check for the kinds after it.
        SCOPED_TRACE(Ornavel::ToString(type));
        LogCapture log;
        EventLog events;
        ListenToCounts(events);
        // Besides the "applied" event, the operations' own events are watched too, so a grant that
        // announces a change and is then reported as skipped would still fail the test.
        events.Listen(DataManager::onUserExpChenged, [](int) { return std::string("exp"); });
        events.Listen(DataManager::onBattlePointsAdded, [] { return std::string("points"); });
        events.Listen(DataManager::onPremiumActivated, [] { return std::string("premium"); });
        events.Listen(DataManager::onBattleEventPointsAdded, [](int) { return std::string("event points"); });
        events.Listen(DataManager::onPiggyBankProgressChanged, [] { return std::string("bank"); });
        Store().ApplyReceivedItem(Item(type, 0, 40));
        EXPECT_TRUE(events.Lines().empty());
        EXPECT_TRUE(Logged(log, "skipped, nothing changed"));
    }
}

// The opposite of the grants above: nothing in the store changes here either, yet the item is
// reported as applied and not skipped, so listeners to onReceivedItemApplied still hear of it.
TEST_F(RewardSwitch, RankPointsChangeNothingHereButCountAsApplied) {
    // The rank season is read again from the server after such a grant.
    EventLog events;
    ListenToCounts(events);
    Store().ApplyReceivedItem(Item(E_ReceivedItemType::RankPoints, 0, 40));
    EXPECT_EQ(events.Lines(), std::vector<std::string>{"applied RankPoints"});
}

TEST_F(RewardSwitch, ExpRewardWithoutAPlayerRecordDoesNotStopTheRestOfTheList) {
    EventLog events;
    ListenToCounts(events);
    // The experience item comes first on purpose of the check: its skip must neither throw nor
    // leave the loop, or the 5 gold behind it would be lost.
    Store().ApplyReceivedItems({Item(E_ReceivedItemType::Exp, 0, 15), Item(E_ReceivedItemType::Stuff, 1, 5)});
    EXPECT_EQ(events.Lines(), (std::vector<std::string>{"stuff 1 5", "applied Stuff"}));
}

// Covers kinds the switch knows by name but does not process, and a value with no name. The
// warning prints the name where there is one (Pirate, BattleSeasonLastChance) and falls back to
// the bare number for 99.
TEST_F(RewardSwitch, UnhandledKindsAreSkippedWithTheirWarning) {
    const struct {
        // Held as an int and cast at the call, since 99 is a value without an enumerator name.
        int type;
        std::string warning;
    } cases[] = {
        {4, "Need to add processing for E_ReceivedItemType.Pirate"},
        {13, "Need to add processing for E_ReceivedItemType.BattleSeasonLastChance"},
        {99, "Need to add processing for E_ReceivedItemType.99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        LogCapture log;
        EventLog events;
        ListenToCounts(events);
        Store().ApplyReceivedItem(Item(static_cast<E_ReceivedItemType>(c.type), 1, 1));
        EXPECT_TRUE(events.Lines().empty());
        EXPECT_TRUE(Logged(log, c.warning));
    }
}

// A skin reward passes two lookups: skin type 30 in the catalogue, then the ship of class 3 that
// the type points to. The skin is stored in that ship under its own id, 501, not under its type
// id.
TEST_F(RewardSwitch, SkinRewardAddsANewSkinToItsShipOrIsSkippedForAnUnknownType) {
    EventLog events;
    ListenToCounts(events);
    events.Listen(DataManager::onNewSkinAdded, [](const std::shared_ptr<Ornavel::Skin>& skin) {
        return "skin " + std::to_string(skin->Id());
    });

    Store().ApplyReceivedItem(std::make_shared<Ornavel::SkinReceivedItem>(
        kSkinType, 501,
        std::vector<Ornavel::E_SkinPropertyType>{static_cast<Ornavel::E_SkinPropertyType>(2)}));

    // Stops the test here if the skin is missing, since the At(501) that follows needs the key to
    // exist.
    ASSERT_TRUE(TheShip()->Skins().Contains(501));
    const std::shared_ptr<Ornavel::Skin> skin = TheShip()->Skins().At(501);
    EXPECT_TRUE(skin->IsNew());
    EXPECT_EQ(skin->TypeId(), kSkinType);
    EXPECT_EQ(skin->PropertyTypes().size(), 1u);
    // The skin event comes before the "applied" event, in the same order as for stuff and chests.
    EXPECT_EQ(events.Lines(), (std::vector<std::string>{"skin 501", "applied Skin"}));

    LogCapture log;
    // The second half reuses the same EventLog, so the two lines recorded above have to go before
    // the list can be checked for being empty.
    events.Clear();
    Store().ApplyReceivedItem(
        std::make_shared<Ornavel::SkinReceivedItem>(31, 502, std::vector<Ornavel::E_SkinPropertyType>{}));
    EXPECT_TRUE(events.Lines().empty());
    EXPECT_TRUE(Logged(log, "Does not exist SkinTypes id: 31"));
}

// Separates the second lookup from the first: skin type 40 is found, but it belongs to ship class
// 77, which the store does not hold. The result is the general "nothing changed" warning and not
// the one for an unknown skin type.
TEST_F(RewardSwitch, SkinRewardOfAClassTheStoreDoesNotHoldIsSkipped) {
    // The catalogue knows the skin type, but its ship class is missing from the owned ships.
    Ornavel::ShipsTopic::SkinTypeMap skinTypes = Store().SkinTypes();
    skinTypes.Set(40,
                  std::make_shared<Ornavel::SkinType>(40, Ornavel::E_SkinRarity::Normal, 1, 77, Price({})));
    // The setter takes a complete map, so the test copies the current one, adds type 40 and stores
    // it back; type 30 stays available.
    Store().SetSkinTypes(std::move(skinTypes));
    LogCapture log;
    EventLog events;
    ListenToCounts(events);
    Store().ApplyReceivedItem(
        std::make_shared<Ornavel::SkinReceivedItem>(40, 503, std::vector<Ornavel::E_SkinPropertyType>{}));
    EXPECT_TRUE(events.Lines().empty());
    EXPECT_TRUE(Logged(log, "skipped, nothing changed"));
}

// The four cosmetic kinds share one rule: an unknown type and an owned type are skipped with the
// kind's own warning; a new type is added as new.
TEST_F(RewardSwitch, CosmeticRewardsAddNewTypesAndSkipUnknownOrOwnedTypes) {
    // One row per cosmetic kind. The kinds live in separate maps with separate record classes, so
    // each row brings its own way to make a reward and to ask the store for ownership and the new
    // flag, and the loop below can stay the same for all of them.
    struct Kind {
        E_ReceivedItemType type;
        std::function<std::shared_ptr<ReceivedItem>(int typeId, int id)> make;
        std::string typesName;
        std::string ownedName;
        std::function<bool(int typeId)> owned;
        std::function<bool(int typeId)> isNew;
    };
    DataManager& store = Store();
    const Kind kinds[] = {
        {E_ReceivedItemType::Frame,
         [](int t, int i) { return std::make_shared<Ornavel::FrameReceivedItem>(t, i); }, "FrameTypes",
         "Frames", [&](int t) { return store.Frames().Contains(t); },
         [&](int t) { return store.Frames().At(t)->IsNew(); }},
        {E_ReceivedItemType::Emotion,
         [](int t, int i) { return std::make_shared<Ornavel::EmotionReceivedItem>(t, i); }, "EmotionTypes",
         "Emotions", [&](int t) { return store.Emotions().Contains(t); },
         [&](int t) { return store.Emotions().At(t)->IsNew(); }},
        {E_ReceivedItemType::Shell,
         [](int t, int i) { return std::make_shared<Ornavel::ShellReceivedItem>(t, i); }, "ShellTypes",
         "Shells", [&](int t) { return store.Shells().Contains(t); },
         [&](int t) { return store.Shells().At(t)->IsNew(); }},
        {E_ReceivedItemType::Location,
         [](int t, int i) { return std::make_shared<Ornavel::LocationReceivedItem>(t, i); }, "LocationTypes",
         "Locations", [&](int t) { return store.Locations().Contains(t); },
         [&](int t) { return store.Locations().At(t)->IsNew(); }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(Ornavel::ToString(kind.type));
        EventLog events;
        ListenToCounts(events);
        LogCapture log;

        store.ApplyReceivedItem(kind.make(9, 90));
        EXPECT_TRUE(Logged(log, "Does not exist " + kind.typesName + " id: 9"));
        // Id 81 is not the owned record's id, 80, but the type is the same, and that alone makes
        // the reward a duplicate.
        store.ApplyReceivedItem(kind.make(8, 81));
        EXPECT_TRUE(Logged(log, kind.ownedName + " contains key: 8"));
        // Checked before the valid reward, so that the one line expected at the end of the pass
        // can only come from type 7.
        EXPECT_TRUE(events.Lines().empty());

        store.ApplyReceivedItem(kind.make(7, 70));
        EXPECT_TRUE(kind.owned(7));
        EXPECT_TRUE(kind.isNew(7));
        EXPECT_EQ(events.Lines(), std::vector<std::string>{"applied " + Ornavel::ToString(kind.type)});
    }
}

// Item() makes a plain ReceivedItem, while these kinds need the derived record that carries an id
// or ship data. Having the right kind value is not enough. For Frame, 7 is a known and unowned
// type, so the skip cannot be put down to a bad type id.
TEST_F(RewardSwitch, AnInstanceKindThatIsNotItsRecordIsSkipped) {
    for (E_ReceivedItemType type :
         {E_ReceivedItemType::Skin, E_ReceivedItemType::Frame, E_ReceivedItemType::ShipToLevel}) {
        SCOPED_TRACE(Ornavel::ToString(type));
        EventLog events;
        ListenToCounts(events);
        Store().ApplyReceivedItem(Item(type, 7, 1));
        EXPECT_TRUE(events.Lines().empty());
    }
}

// Runs three rewards on one ship: the first builds it at level 3, the second raises it to 5, the
// third names the level it already has. The third still raises an upgrade event, marked "same",
// and counts as applied. Nothing is paid, so each event carries an empty price list and an extra
// kind of 0.
TEST_F(RewardSwitch, ShipRewardBuildsAnUnbuiltShipAndRaisesABuiltOne) {
    EventLog events;
    ListenToCounts(events);
    events.Listen(DataManager::onShipCreated,
                  [](const std::shared_ptr<Ornavel::Ship>& ship,
                     const std::vector<std::shared_ptr<Ornavel::Stuff>>& paid, E_StuffTypeId extra) {
                      return "created " + std::to_string(ship->Level()) + " paid " +
                             std::to_string(paid.size()) + " extra " + KindText(extra);
                  });
    events.Listen(DataManager::onShipUpgraded, [](const std::shared_ptr<Ornavel::Ship>& ship,
                                                  const std::vector<std::shared_ptr<Ornavel::Stuff>>& paid,
                                                  E_StuffTypeId extra, bool rose) {
        return "upgraded " + std::to_string(ship->Level()) + " paid " + std::to_string(paid.size()) +
               " extra " + KindText(extra) + (rose ? " rose" : " same");
    });
    // The ship data refers to skin 601 in every case, but only the reward that builds the ship
    // brings the skin object along. The later rewards pass a null skin, as the ship has it by
    // then.
    auto reward = [](E_ReceivedItemType type, int level, bool withSkin) {
        auto info = std::make_shared<Ornavel::ShipInfo>(77, kShipType, level, 601, kSkinType,
                                                        std::vector<Ornavel::E_SkinPropertyType>{});
        auto skin = withSkin ? std::make_shared<Ornavel::Skin>(601, Store().SkinTypes().At(kSkinType),
                                                               std::vector<Ornavel::E_SkinPropertyType>{})
                             : nullptr;
        return std::make_shared<Ornavel::ShipReceivedItem>(type, kShipType, level, info, skin);
    };

    Store().ApplyReceivedItem(reward(E_ReceivedItemType::ShipToLevel, 3, true));
    ASSERT_TRUE(TheShip()->IsCreated());
    EXPECT_EQ(TheShip()->Level(), 3);
    // Has to be an ASSERT, because the next line dereferences the current skin.
    ASSERT_NE(TheShip()->CurrSkin(), nullptr);
    EXPECT_EQ(TheShip()->CurrSkin()->Id(), 601);

    Store().ApplyReceivedItem(reward(E_ReceivedItemType::ShipAddLevel, 5, false));
    // The 5 is the level reached, not a number of levels added: the ship was at 3 and does not go
    // to 8, although the kind is ShipAddLevel.
    EXPECT_EQ(TheShip()->Level(), 5);
    Store().ApplyReceivedItem(reward(E_ReceivedItemType::ShipToLevel, 5, false));

    EXPECT_EQ(events.Lines(),
              (std::vector<std::string>{"created 3 paid 0 extra 0", "applied ShipToLevel",
                                        "upgraded 5 paid 0 extra 0 rose", "applied ShipAddLevel",
                                        "upgraded 5 paid 0 extra 0 same", "applied ShipToLevel"}));
}

// The record has the right class this time but holds neither ship data nor a skin. The reward is
// dropped before the ship is touched, so it stays unbuilt.
TEST_F(RewardSwitch, ShipRewardWithoutAShipIsSkippedWithAWarning) {
    LogCapture log;
    EventLog events;
    ListenToCounts(events);
    Store().ApplyReceivedItem(std::make_shared<Ornavel::ShipReceivedItem>(E_ReceivedItemType::ShipAddLevel,
                                                                          kShipType, 2, nullptr, nullptr));
    EXPECT_TRUE(events.Lines().empty());
    EXPECT_FALSE(TheShip()->IsCreated());
    EXPECT_TRUE(Logged(log, "ship reward without a ship"));
}

// Gifts are handled one after the other: the items of a gift are applied, then its onGiftCollected
// is raised, then the next gift starts. The second gift holds two items to show that its event
// waits for both.
TEST_F(RewardSwitch, CollectGiftsAppliesEachGiftThenRaisesItAndForgetsTheList) {
    DataManager& store = Store();
    auto first = std::make_shared<Ornavel::Gift>(
        1, std::vector<std::shared_ptr<ReceivedItem>>{Item(E_ReceivedItemType::Stuff, 1, 10)});
    auto second = std::make_shared<Ornavel::Gift>(
        2, std::vector<std::shared_ptr<ReceivedItem>>{Item(E_ReceivedItemType::Stuff, 2, 3),
                                                      Item(E_ReceivedItemType::Chest, kFreeChest, 1)});
    store.SetGifts({first, second});
    EventLog events;
    ListenToCounts(events);
    events.Listen(DataManager::onGiftCollected, [&store](const std::shared_ptr<Ornavel::Gift>& gift) {
        // The list stays in the store until every gift was applied.
        const std::size_t waiting = store.Gifts() ? store.Gifts()->size() : 0;
        return "gift " + std::to_string(gift->FromType) + " of " + std::to_string(waiting);
    });

    store.CollectGifts();

    EXPECT_EQ(events.Lines(),
              (std::vector<std::string>{"stuff 1 10", "applied Stuff", "gift 1 of 2", "stuff 2 3",
                                        "applied Stuff", "chest 1 1", "applied Chest", "gift 2 of 2"}));
    // After the last gift the store has no list at all, which differs from holding an empty one.
    EXPECT_FALSE(store.Gifts().has_value());
}

// A listener to the collected event may read the new counts straight away, because the rewards are
// booked first: gold goes from 0 to 50 before "rate app collected" is recorded.
TEST_F(RewardSwitch, RateAppRewardsAreAppliedBeforeTheirCollectionIsAnnounced) {
    EventLog events;
    ListenToCounts(events);
    events.Listen(DataManager::onRateAppRewardCollected, [] { return std::string("rate app collected"); });

    Store().CollectRateAppRewards({Item(E_ReceivedItemType::Stuff, 1, 50)});

    EXPECT_EQ(Count(E_StuffTypeId::Gold), 50);
    EXPECT_EQ(events.Lines(),
              (std::vector<std::string>{"stuff 1 50", "applied Stuff", "rate app collected"}));
}

}  // namespace
}  // namespace DataTest
