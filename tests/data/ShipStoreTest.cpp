/*
 * Checks how the data store builds, upgrades and grants ships, handles their skins and tracks the
 * current and selected ship. The fixture fills the store with two ship types, two skin types, two
 * unbuilt ships, plenty of stock and a user, and its helpers then move stock, level or the
 * kutter's built state to the edge under test. Tests that care about events turn them into text
 * lines in one EventLog, so a single comparison covers order, sign and payload. Listeners are
 * attached after the preparing steps, which keeps the log limited to the calls being tested.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DataManagerFixture.h"
#include "data/DataManager.h"
#include "data/stuff/E_StuffGroup.h"
#include "data/ships/Ship.h"
#include "data/ships/ShipInfo.h"
#include "data/ships/ShipType.h"
#include "data/ships/Skin.h"
#include "data/ships/SkinType.h"
#include "data/stuff/Stuff.h"
#include "data/player/UserInfo.h"
#include "data/player/TutorialSettings.h"

namespace DataTest {
namespace {

using Ornavel::E_StuffGroup;
using Ornavel::Ship;
using Ornavel::ShipInfo;
using Ornavel::ShipType;
using Ornavel::Skin;
using Ornavel::SkinType;
using Ornavel::Stuff;
using Ornavel::StuffMap;
using K = Ornavel::E_StuffTypeId;

// Ship class ids are separate from skin type ids: 30 and 31 both belong to class 3. No skin type
// is registered for 40, so a test that dresses the sloop has to add one first.
constexpr int kKutter = 3;
constexpr int kSloop = 4;
constexpr int kKutterSkinType = 30;
constexpr int kKutterGoldSkinType = 31;
constexpr int kSloopSkinType = 40;

// Both ship types receive this function as their lookup from stuff kind to group. Anything not
// listed falls into Resources, so a new draft or folio kind used in a price must get its own case
// here or it will be grouped as a plain resource.
std::optional<E_StuffGroup> GroupOf(K id) {
    switch (id) {
        case K::DraftKutter:
        case K::DraftKutterEnhanced:
            return E_StuffGroup::Drafts;
        case K::FolioKutter:
        case K::FolioKutterSecret:
            return E_StuffGroup::Folios;
        default:
            return E_StuffGroup::Resources;
    }
}

// The kind is written twice, as map key and inside the Stuff, and building both from the same pair
// keeps them in agreement.
StuffMap Lines(std::initializer_list<std::pair<K, int>> lines) {
    StuffMap map;
    for (const auto& [kind, count] : lines)
        map.Set(kind, std::make_shared<Stuff>(kind, count));
    return map;
}

// Expected texts and logged texts both go through this function, so the comparisons hold whatever
// numbers the enum assigns.
std::string Kind(K kind) {
    return std::to_string(static_cast<int>(kind));
}

// Keeps the order of the vector, so comparing the text also checks the order of the price lines.
// Gold 100 and wood 25 become the two kind numbers with x100 and x25, joined by a comma. An empty
// price gives an empty text, which the event lines show as [].
std::string PriceText(const std::vector<std::shared_ptr<Stuff>>& price) {
    std::string text;
    for (const auto& line : price) {
        if (!text.empty())
            text += ',';
        text += Kind(line->StuffTypeId) + "x" + std::to_string(line->Count);
    }
    return text;
}

// Two classes: a kutter (build price 100 gold, 25 wood, 7 iron plus 5 kutter drafts; upgrades
// choose among two drafts below level 15 and two folios from 15 on) and a sloop listed last.
class ShipStoreTest : public DataStoreFixture {
protected:
    // The base fixture goes first because everything after it works on Store(). Table tests call
    // this again inside their loops to get unbuilt ships, full stock and level 10 back, so
    // whatever is added here has to work when run repeatedly on one fixture object.
    void SetUp() override {
        DataStoreFixture::SetUp();
        Ornavel::DataManager& store = Store();
        // The tests rely on these amounts: a stock of 4 kutter drafts is one short of the 5
        // needed, and 2 enhanced drafts are one short of 3.
        const StuffMap extra = Lines({{K::DraftKutter, 5},
                                      {K::FolioKutter, 2},
                                      {K::DraftKutterEnhanced, 3},
                                      {K::FolioKutterSecret, 1}});
        kutterType_ = std::make_shared<ShipType>(
            kKutter, 1000, 1.1f, 0.15f, 0.07f, 40, 5, kKutterSkinType, K::DraftKutter,
            Lines({{K::Gold, 100}, {K::Wood, 25}, {K::Iron, 7}}), extra, GroupOf);
        auto sloopType = std::make_shared<ShipType>(kSloop, 2000, 1.1f, 0.15f, 0.07f, 40, 9, kSloopSkinType,
                                                    K::DraftKutter, Lines({{K::Gold, 300}}), extra, GroupOf);
        Ornavel::ShipsTopic::ShipTypeMap shipTypes;
        shipTypes.Set(kKutter, kutterType_);
        shipTypes.Set(kSloop, sloopType);
        store.SetShipTypes(shipTypes);

        kutterSkin_ = std::make_shared<SkinType>(kKutterSkinType, Ornavel::E_SkinRarity::Normal, 1, kKutter,
                                                 std::vector<std::shared_ptr<Stuff>>{});
        // The two price lines are what the store pays out when this skin is sold: 40 gold takes a
        // stock of 1000 to 1040.
        goldSkin_ = std::make_shared<SkinType>(
            kKutterGoldSkinType, Ornavel::E_SkinRarity::Epic, 2, kKutter,
            std::vector<std::shared_ptr<Stuff>>{std::make_shared<Stuff>(K::Gold, 40),
                                                std::make_shared<Stuff>(K::Wood, 3)});
        Ornavel::ShipsTopic::SkinTypeMap skinTypes;
        skinTypes.Set(kKutterSkinType, kutterSkin_);
        skinTypes.Set(kKutterGoldSkinType, goldSkin_);
        store.SetSkinTypes(skinTypes);

        Ornavel::ShipsTopic::ShipMap ships;
        // A ship made from its type alone has no ShipInfo and counts as unbuilt until OwnKutter or
        // one of the create calls supplies one.
        ships.Set(kKutter, std::make_shared<Ship>(kutterType_));
        // The sloop has the higher id and is also inserted last, and the check on LastShip()
        // depends on it staying the last class.
        ships.Set(kSloop, std::make_shared<Ship>(sloopType));
        store.SetShips(ships);

        // 1000 of each kind is more than any price in these tests, and level 10 is enough to build
        // the kutter, so a refusal comes only from what a test changes afterwards.
        SetStock(1000);
        SetLevel(10);
    }

    // Replaces the whole stock with new Stuff objects, which also undoes earlier SetCount calls.
    // The upgrade check uses this to restore the drafts before it shortens the iron.
    void SetStock(int count) {
        StuffMap stock;
        for (K kind : {K::Gold, K::Wood, K::Iron, K::DraftKutter, K::DraftKutterEnhanced, K::FolioKutter,
                       K::FolioKutterSecret})
            stock.Set(kind, std::make_shared<Stuff>(kind, count));
        Store().SetStuffs(stock);
    }
    // Writes straight into the stored object instead of going through a paying or granting call.
    // The kind must be one that SetStock has put into the map.
    void SetCount(K kind, int count) { Store().Stuffs().At(kind)->Count = count; }
    int Count(K kind) { return Store().Stuffs().At(kind)->Count; }

    // Installs a complete new UserInfo in which only the level differs from call to call, so any
    // other user data a test had set is replaced as well.
    void SetLevel(int level) {
        Store().SetUserInfo(
            std::make_shared<Ornavel::UserInfo>(
                1, "DE", "captain", "alias", "", false,
                std::make_shared<Ornavel::TutorialSettings>(Ornavel::E_TutorialStatus::Completed), "",
                Ornavel::Network::E_SocialType::None, level, 0, 0, 0, 0, "organic"),
            nullptr);
    }

    // Looks the ship up on each call, because a repeated SetUp puts a new Ship object into the
    // store and a pointer kept from before would refer to the old one.
    std::shared_ptr<Ship> Kutter() { return Store().Ships().At(kKutter); }

    // The id names this one skin, not its type. The result belongs to no ship yet; the caller
    // hands it to the store or adds it to the kutter.
    std::shared_ptr<Skin> MakeSkin(int id, const std::shared_ptr<SkinType>& type) {
        return std::make_shared<Skin>(id, type, std::vector<Ornavel::E_SkinPropertyType>{});
    }

    // Builds the kutter at `level` without paying, as start-up's mapping would.
    void OwnKutter(int level) {
        // The info only names skin 500 by id and creates no Skin object, so a test that needs the
        // skin itself has to make and add it. Calling this again replaces the level, as the
        // upgrade check does when it goes from 30 to 10.
        Kutter()->SetShipInfo(std::make_shared<ShipInfo>(77, kKutter, level, 500, kKutterSkinType,
                                                         std::vector<Ornavel::E_SkinPropertyType>{}));
    }

    // Stock changes and ship events go into the same log, which is what lets a test prove that
    // payment is booked before the ship event is raised.
    void ListenStuffAndShips(EventLog& log) {
        log.Listen(Ornavel::DataManager::onStuffChanged,
                   [](K kind, int change) { return "stuff " + Kind(kind) + " " + std::to_string(change); });
        log.Listen(Ornavel::DataManager::onShipCreated,
                   [](std::shared_ptr<Ship> ship, const std::vector<std::shared_ptr<Stuff>>& price, K extra) {
                       return "created " + std::to_string(ship->TypeId()) + " [" + PriceText(price) + "] " +
                              Kind(extra);
                   });
        // The level is read while the event is being handled, so the line shows that the ship
        // already carries its new level when listeners hear of it.
        log.Listen(Ornavel::DataManager::onShipUpgraded,
                   [](std::shared_ptr<Ship> ship, const std::vector<std::shared_ptr<Stuff>>& price, K extra,
                      bool success) {
                       return "upgraded " + std::to_string(ship->Level()) + " [" + PriceText(price) + "] " +
                              Kind(extra) + (success ? " rose" : " failed");
                   });
    }

    std::shared_ptr<ShipType> kutterType_;
    // Kept so that tests can make skins from the very type objects registered in the store.
    std::shared_ptr<SkinType> kutterSkin_;
    std::shared_ptr<SkinType> goldSkin_;
};

// The first case sits exactly on the limits: level 5, 5 drafts, 100 gold. Each of the others
// breaks one condition and leaves the rest satisfied, so a wrong answer points to a single rule.
TEST_F(ShipStoreTest, CanCreateShipNeedsAnUnbuiltClassTheLevelAndEveryLineIncludingTheDraft) {
    struct Case {
        const char* name;
        bool built;
        int userLevel;
        int drafts;
        int gold;
        bool expected;
    };
    const Case cases[] = {
        {"affordable at the minimum level", false, 5, 5, 100, true},
        {"already built", true, 10, 50, 1000, false},
        {"level below the minimum", false, 4, 50, 1000, false},
        {"draft line short by one", false, 10, 4, 1000, false},
        {"build line short by one", false, 10, 50, 99, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a fresh start the kutter built in the second case would stay built, and the
        // later cases would be refused for that reason. The level and counts are set afterwards
        // because SetUp resets them.
        SetUp();
        if (c.built)
            OwnKutter(1);
        SetLevel(c.userLevel);
        SetCount(K::DraftKutter, c.drafts);
        SetCount(K::Gold, c.gold);
        EXPECT_EQ(Store().CanCreateShip(kKutter), c.expected);
    }
}

TEST_F(ShipStoreTest, CreateShipPaysTheBuildLinesThenTheDraftAndWearsTheIssuedSkin) {
    EventLog log;
    ListenStuffAndShips(log);
    const auto skin = MakeSkin(500, kutterSkin_);

    Store().CreateShip(std::make_shared<ShipInfo>(77, kKutter, 1, 500, kKutterSkinType,
                                                  std::vector<Ornavel::E_SkinPropertyType>{}),
                       skin);

    // The bracket holds the three build lines only; the draft is reported separately as the extra
    // kind, although it is paid like the others, 1000 to 995.
    const std::vector<std::string> expected = {
        "stuff " + Kind(K::Gold) + " -100",
        "stuff " + Kind(K::Wood) + " -25",
        "stuff " + Kind(K::Iron) + " -7",
        "stuff " + Kind(K::DraftKutter) + " -5",
        "created 3 [" + Kind(K::Gold) + "x100," + Kind(K::Wood) + "x25," + Kind(K::Iron) + "x7] " +
            Kind(K::DraftKutter),
    };
    EXPECT_EQ(log.Lines(), expected);
    EXPECT_TRUE(Kutter()->IsCreated());
    EXPECT_EQ(Kutter()->Id(), 77);
    EXPECT_EQ(Kutter()->CurrSkin(), skin);
    EXPECT_FALSE(skin->IsNew()) << "a skin that comes with a built ship is not marked";
    EXPECT_EQ(Count(K::Gold), 900);
    EXPECT_EQ(Count(K::DraftKutter), 995);
}

TEST_F(ShipStoreTest, UpgradeShipBooksTheFullPriceWhateverTheServerDecided) {
    // Upgrade prices are floor(count * level / 10) of the build lines 100 gold, 25 wood, 7 iron.
    struct Case {
        // The level before the upgrade sets what is paid, while the level after it sets the next
        // price. A result that is not above the starting level counts as failed, whether it stayed
        // or dropped.
        const char* name;
        int before;
        int after;
        K extra;
        std::string event;
        int goldAfterwards;
        int nextGoldPrice;
    };
    const std::string g = Kind(K::Gold) + "x", w = "," + Kind(K::Wood) + "x", i = "," + Kind(K::Iron) + "x";
    // At level 9 the lines are 90 gold, 22 wood (from 22.5) and 6 iron (from 6.3), so 1000 gold
    // becomes 910 even when the upgrade fails. The next gold price then follows the new level: 100
    // at 10, 90 at 9, 80 at 8.
    const Case cases[] = {
        {"success from 9", 9, 10, K::DraftKutter,
         "upgraded 10 [" + g + "90" + w + "22" + i + "6] " + Kind(K::DraftKutter) + " rose", 910, 100},
        {"failed at 9", 9, 9, K::DraftKutterEnhanced,
         "upgraded 9 [" + g + "90" + w + "22" + i + "6] " + Kind(K::DraftKutterEnhanced) + " failed", 910,
         90},
        {"failed and lowered from 9", 9, 8, K::DraftKutter,
         "upgraded 8 [" + g + "90" + w + "22" + i + "6] " + Kind(K::DraftKutter) + " failed", 910, 80},
        {"from 14 with a draft", 14, 15, K::DraftKutter,
         "upgraded 15 [" + g + "140" + w + "35" + i + "9] " + Kind(K::DraftKutter) + " rose", 860, 150},
        {"from 15 with a folio", 15, 16, K::FolioKutter,
         "upgraded 16 [" + g + "150" + w + "37" + i + "10] " + Kind(K::FolioKutter) + " rose", 850, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        OwnKutter(c.before);
        // Both values are read before the upgrade, since going from 14 to 15 moves the ship from
        // drafts to folios and the line paid need not be on offer afterwards.
        const int extraBefore = Count(c.extra);
        const int extraPrice = Kutter()->PriceExtra().At(c.extra)->Count;
        EventLog log;
        ListenStuffAndShips(log);

        // The new level comes before the old one in the argument list; swapping them would turn a
        // rise into a drop.
        Store().UpgradeShip(kKutter, c.extra, c.after, c.before);

        // Three build lines, the extra line and the ship event make five. The assertion stops the
        // test before the fixed indexes 3 and 4 could run past the end.
        ASSERT_EQ(log.Lines().size(), 5u);
        EXPECT_EQ(log.Lines()[3], "stuff " + Kind(c.extra) + " " + std::to_string(-extraPrice));
        EXPECT_EQ(log.Lines()[4], c.event);
        EXPECT_EQ(Kutter()->Level(), c.after);
        EXPECT_EQ(Count(K::Gold), c.goldAfterwards);
        EXPECT_EQ(Count(c.extra), extraBefore - extraPrice);
        EXPECT_EQ(Kutter()->PriceUpgrade().At(K::Gold)->Count, c.nextGoldPrice);
    }
}

// The steps build on each other: each changes one thing and keeps what the steps before it left in
// the store.
TEST_F(ShipStoreTest, CanUpgradeShipNeedsABuiltShipBelowTheTopAndOneAffordableExtraLine) {
    EXPECT_FALSE(Store().CanUpgradeShip(kKutter)) << "not built";
    OwnKutter(30);
    EXPECT_FALSE(Store().CanUpgradeShip(kKutter)) << "top level";
    OwnKutter(10);
    EXPECT_TRUE(Store().CanUpgradeShip(kKutter));
    SetCount(K::DraftKutter, 4);
    EXPECT_TRUE(Store().CanUpgradeShip(kKutter)) << "the enhanced draft is still affordable";
    SetCount(K::DraftKutterEnhanced, 2);
    EXPECT_FALSE(Store().CanUpgradeShip(kKutter)) << "no extra line affordable, every upgrade line is";
    SetStock(1000);
    // At level 10 the factor is 1, so the iron price is the full 7 and a stock of 6 misses it by
    // one.
    SetCount(K::Iron, 6);
    EXPECT_FALSE(Store().CanUpgradeShip(kKutter)) << "the iron line of 7 at level 10 is short";
}

TEST_F(ShipStoreTest, RewardGrantsBuildAndUpgradeWithoutPaying) {
    EventLog log;
    ListenStuffAndShips(log);
    Store().CreateShipFree(std::make_shared<ShipInfo>(78, kKutter, 4, 501, kKutterSkinType,
                                                      std::vector<Ornavel::E_SkinPropertyType>{}),
                           MakeSkin(501, kutterSkin_));
    // Level 7 from 4 is reported as a rise, and the second call, 7 from 7, as failed. Neither
    // produces a stock line, and the extra kind is None because nothing was chosen or paid.
    Store().UpgradeShipFree(kKutter, 7, 4);
    Store().UpgradeShipFree(kKutter, 7, 7);

    const std::vector<std::string> expected = {"created 3 [] " + Kind(K::None),
                                               "upgraded 7 [] " + Kind(K::None) + " rose",
                                               "upgraded 7 [] " + Kind(K::None) + " failed"};
    EXPECT_EQ(log.Lines(), expected);
    EXPECT_EQ(Kutter()->CurrSkin()->Id(), 501);
    EXPECT_EQ(Count(K::Gold), 1000);
}

TEST_F(ShipStoreTest, SkinsAreAppliedSoldAndMarkedNewWithTheirEventsInOrder) {
    OwnKutter(3);
    const auto plain = MakeSkin(500, kutterSkin_);
    const auto gold = MakeSkin(501, goldSkin_);
    // The plain skin is added and put on directly through the ship, so it is there to change back
    // to later.
    Kutter()->AddSkin(plain);
    Kutter()->SetCurrSkin(plain);
    EventLog log;
    ListenStuffAndShips(log);
    log.Listen(Ornavel::DataManager::onSkinApplied,
               [](std::shared_ptr<Skin> skin) { return "applied " + std::to_string(skin->Id()); });
    log.Listen(Ornavel::DataManager::onSkinSelled,
               [](std::shared_ptr<Skin> skin, const std::vector<std::shared_ptr<Stuff>>& price) {
                   return "sold " + std::to_string(skin->Id()) + " [" + PriceText(price) + "]";
               });
    log.Listen(Ornavel::DataManager::onNewSkinAdded, [](std::shared_ptr<Skin> skin) {
        return "new " + std::to_string(skin->Id()) + (skin->IsNew() ? " marked" : " unmarked");
    });
    log.Listen(Ornavel::DataManager::onNewSkinSelcted, [](std::shared_ptr<Skin> skin) {
        return "seen " + std::to_string(skin->Id()) + (skin->IsNew() ? " marked" : " unmarked");
    });

    // The mark is already set when the event arrives, and SelectNewSkin has already cleared it
    // when its own event does; the listeners record the state at that moment.
    Store().AddNewSkin(gold);
    EXPECT_EQ(Kutter()->ContainsNewSkinCount(), 1);
    Store().SelectNewSkin(gold);
    EXPECT_EQ(Kutter()->ContainsNewSkinCount(), 0);
    Store().ApplySkin(gold);
    EXPECT_EQ(Kutter()->CurrSkin(), gold);
    // Puts the plain skin back on first, so the skin being sold is not the one the ship is
    // wearing.
    Store().ApplySkin(plain);
    Store().SellSkin(gold);

    // The sale credits its stock lines, with positive changes, before it announces the skin as
    // sold.
    const std::vector<std::string> expected = {
        "new 501 marked",
        "seen 501 unmarked",
        "applied 501",
        "applied 500",
        "stuff " + Kind(K::Gold) + " 40",
        "stuff " + Kind(K::Wood) + " 3",
        "sold 501 [" + Kind(K::Gold) + "x40," + Kind(K::Wood) + "x3]",
    };
    EXPECT_EQ(log.Lines(), expected);
    EXPECT_FALSE(Kutter()->Skins().Contains(501));
    EXPECT_TRUE(Kutter()->Skins().Contains(500));
    EXPECT_EQ(Count(K::Gold), 1040);
}

// The stored mark is keyed by the skin's own id. A new object with id 612 is marked even though it
// has a different type, while 613 of the gold type is not.
TEST_F(ShipStoreTest, NewSkinMarkSurvivesARestartUnderTheInstanceId) {
    const auto gold = MakeSkin(612, goldSkin_);
    Store().AddNewSkin(gold);
    OpenPreferences();
    EXPECT_EQ(Preferences().GetInt("skin_is_new_612"), 1);
    EXPECT_TRUE(MakeSkin(612, kutterSkin_)->IsNew());
    EXPECT_FALSE(MakeSkin(613, goldSkin_)->IsNew());
}

TEST_F(ShipStoreTest, CurrentAndSelectedShipsAndTheLastClass) {
    OwnKutter(2);
    EventLog log;
    log.Listen(Ornavel::DataManager::onCurrentShipChanged,
               [](std::shared_ptr<Ship> ship) { return "current " + std::to_string(ship->TypeId()); });
    log.Listen(Ornavel::DataManager::onSelectShipChanged,
               [](std::shared_ptr<Ship> ship) { return "select " + std::to_string(ship->TypeId()); });

    // This call takes the id of a built ship, 77 from OwnKutter, whereas SetSelectShip takes a
    // class id and so can pick the sloop, which is not built.
    Store().SetCurrShipWithId(77);
    Store().SetSelectShip(kSloop);
    {
        // The inner scope limits the capture to the one call with an unknown id, which must log a
        // single line and leave the current ship as it was.
        LogCapture capture;
        Store().SetCurrShipWithId(99);
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_NE(capture.Lines()[0].find("No ship with ID: 99"), std::string::npos);
    }
    Store().SetCurrShipWithId(0);

    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"current 3", "select 4"}))
        << "an unbuilt class has no ship id to match";
    EXPECT_EQ(Store().CurrShip(), Kutter());
    EXPECT_EQ(Store().SelectShip()->TypeId(), kSloop);
    EXPECT_EQ(Store().LastShip()->TypeId(), kSloop);
}

}  // namespace
}  // namespace DataTest
