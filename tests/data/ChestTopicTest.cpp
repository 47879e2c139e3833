// The chest topic: counts and their "new" mark, the total for the badge, and the booking of an
// opened chest with its keys and contents in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RewardTestSupport.h"

namespace DataTest {
namespace {

using Ornavel::DataManager;
using Ornavel::E_ReceivedItemType;

class ChestTopic : public RewardStoreFixture {
protected:
    // Puts the count listeners and the opening listener on one log, so a test can check the order
    // across different events. The opening line carries the chest id and the number of items, as
    // in "opened 2 with 2".
    void ListenToOpening(EventLog& log) {
        ListenToCounts(log);
        log.Listen(DataManager::onChestOpened,
                   [](int id, const std::vector<std::shared_ptr<Ornavel::ReceivedItem>>& items) {
                       return "opened " + std::to_string(id) + " with " + std::to_string(items.size());
                   });
    }
};

TEST_F(ChestTopic, ARiseSetsTheNewMarkAndADecreaseLeavesIt) {
    DataManager& store = Store();
    const Ornavel::Chest& chest = *store.Chests().At(kFreeChest);
    EXPECT_FALSE(chest.IsNew());

    store.ChangeChest(kFreeChest, 2);
    EXPECT_EQ(ChestCount(kFreeChest), 2);
    EXPECT_TRUE(chest.IsNew());
    // The preference key ends in the chest id, 1 for the free chest. The default of -1 tells a key
    // that was never written from a stored 0.
    EXPECT_EQ(Preferences().GetInt("chest_is_new_1", -1), 1);

    // The mark is cleared before the decrease because it is still set from the rise; otherwise a
    // drop from 2 to 1 that set it again would go unnoticed.
    store.SelectNewChest(kFreeChest);
    store.ChangeChest(kFreeChest, -1);
    EXPECT_EQ(ChestCount(kFreeChest), 1);
    EXPECT_FALSE(chest.IsNew());
}

TEST_F(ChestTopic, NewMarkSurvivesARestartAndIsClearedOnlyBySelectNewChest) {
    DataManager& store = Store();
    store.ChangeChest(kKeyChest, 1);
    OpenPreferences();
    EXPECT_TRUE(store.Chests().At(kKeyChest)->IsNew());
    store.ChangeChest(kKeyChest, -1);
    EXPECT_TRUE(store.Chests().At(kKeyChest)->IsNew());

    EventLog events;
    // The listener reads the mark while the event is being raised, so "cleared" shows that
    // SelectNewChest drops the mark before it notifies.
    events.Listen(DataManager::onNewChestSelcted, [](int id) {
        return "selected " + std::to_string(id) +
               (Store().Chests().At(id)->IsNew() ? " still new" : " cleared");
    });
    store.SelectNewChest(kKeyChest);
    EXPECT_EQ(events.Lines(), std::vector<std::string>{"selected 2 cleared"});
}

TEST_F(ChestTopic, GetAllChestCountSumsEveryType) {
    DataManager& store = Store();
    Ornavel::ChestTypeMap types = store.ChestTypes();
    // Type 3 enters the catalogue only, so the later change has to create the owned entry itself.
    // The total then is 0 + 2 + 5 = 7.
    types.Set(3, std::make_shared<Ornavel::ChestType>(3, 3, Price({})));
    store.SetChestTypes(std::move(types));
    EXPECT_EQ(store.GetAllChestCount(), 0);
    store.ChangeChest(kKeyChest, 2);
    store.ChangeChest(3, 5);  // in the catalogue but not yet in the owned map
    EXPECT_EQ(ChestCount(kFreeChest), 0);
    EXPECT_EQ(ChestCount(3), 5);
    EXPECT_EQ(store.GetAllChestCount(), 7);
}

TEST_F(ChestTopic, ATypeTheCatalogueLacksIsIgnoredWithAWarning) {
    LogCapture log;
    EventLog events;
    ListenToCounts(events);
    Store().ChangeChest(42, 1);
    EXPECT_TRUE(events.Lines().empty());
    EXPECT_FALSE(Store().Chests().Contains(42));
    // This has to stop the test on failure, because back() on an empty list is undefined.
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().find("Does not exist ChestType id: 42"), std::string::npos);
}

TEST_F(ChestTopic, OpeningBooksTheChestThenTheKeysThenTheContentsThenOpened) {
    DataManager& store = Store();
    store.ChangeChest(kKeyChest, 1);
    // Three keys against a price of two: the opening logs stuff 61 with -2 and leaves 1.
    SetCount(E_StuffTypeId::EventChestKey, 3);
    EventLog events;
    ListenToOpening(events);

    store.OpenChest(kKeyChest,
                    {Item(E_ReceivedItemType::Stuff, 1, 25), Item(E_ReceivedItemType::Chest, kFreeChest, 1)});

    EXPECT_EQ(ChestCount(kKeyChest), 0);
    EXPECT_EQ(Count(E_StuffTypeId::EventChestKey), 1);
    EXPECT_EQ(Count(E_StuffTypeId::Gold), 25);
    EXPECT_EQ(ChestCount(kFreeChest), 1);
    // Each content item logs its count change before its own "applied" line, and the opened event
    // comes last, when the counts are already booked.
    EXPECT_EQ(events.Lines(),
              (std::vector<std::string>{"chest 2 -1", "stuff 61 -2", "stuff 1 25", "applied Stuff",
                                        "chest 1 1", "applied Chest", "opened 2 with 2"}));
}

TEST_F(ChestTopic, AFreeChestChangesNoStuffBeforeItsContents) {
    DataManager& store = Store();
    store.ChangeChest(kFreeChest, 1);
    EventLog events;
    ListenToOpening(events);
    store.OpenChest(kFreeChest, {Item(E_ReceivedItemType::Stuff, 2, 4)});
    EXPECT_EQ(events.Lines(),
              (std::vector<std::string>{"chest 1 -1", "stuff 2 4", "applied Stuff", "opened 1 with 1"}));
}

}  // namespace
}  // namespace DataTest
