// The daily quests of the data store: the record, display order and end of day, replacement and
// claims, the progress rules, what is left to do today, the mappers and the lookups.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ProgressTestSupport.h"
#include "core/localization/Localization.h"
#include "data/quests/DailyQuestResources.h"
#include "data/DataExtensions.h"
#include "support/ArtlessResources.h"

namespace DataTest {
namespace {

using Ornavel::DailyQuest;
using Ornavel::DataExtensions;
using Ornavel::E_DailyQuestType;
using Ornavel::E_ReceivedItemType;
using Q = Ornavel::E_DailyQuestType;
namespace Response = Ornavel::Network::Response;

const Base::DateTime kAfternoon(2026, 3, 4, 15, 30, 0, 0, Base::DateTimeKind::Utc);
const Base::DateTime kMidnight(2026, 3, 5, 0, 0, 0, 0, Base::DateTimeKind::Utc);

using DailyQuestTopicTest = ProgressStoreFixture;

// Reads the stored quests in the map's own iteration order and folds the premium flag into the
// sign, so one vector shows order and flag together: an ordinary and a premium quest of group 4
// read as 4 and -4. Group 0 could carry no sign, so quests checked this way need a group above
// zero.
std::vector<int> Groups() {
    std::vector<int> groups;
    for (const auto& [key, quest] : Ornavel::DataManager::Instance()->DailyQuests()) {
        groups.push_back(quest->Group * (quest->IsPremium ? -1 : 1));
    }
    return groups;
}

TEST_F(DailyQuestTopicTest, AQuestBuiltAtOrPastItsTaskIsCompleteAtTheTaskAndStaysSo) {
    // The last two numbers are the task and the starting amount: 9 against a task of 5 is cut to 5
    // and completes the quest during construction.
    const auto done = Quest(Q::PLAY_MATCHES, 1, 5, 9);
    EXPECT_TRUE(done->IsComplete);
    EXPECT_EQ(done->CurrentValue, 5);
    done->SetCurrentValue(1);
    EXPECT_EQ(done->CurrentValue, 5) << "a complete quest takes no value";

    const auto open = Quest(Q::PLAY_MATCHES, 1, 5, 4);
    EXPECT_FALSE(open->IsComplete);
    EXPECT_EQ(open->CurrentValue, 4);
}

TEST_F(DailyQuestTopicTest, SetDailyQuestsOrdersByGroupThenOrdinaryBeforePremiumAndKeepsTheMap) {
    const auto* map = &Store().DailyQuests();
    EventLog log;
    // The listener reads the store while the event runs. A line with the right count and end date
    // therefore shows that both were in place before the announcement.
    log.Listen(Ornavel::DataManager::onDailyQuestsSet, [] {
        return "set " + std::to_string(Store().DailyQuests().Count()) + " ends " +
               Store().DailyQuestEndDate().ToString("yyyy-MM-dd HH:mm:ss");
    });
    SetServerNow(kAfternoon);
    // Keys need not be the groups: two entries of group 4 tie on the group, and the ordinary
    // one goes first although it was given last; groups 2 and 9 keep their given order among
    // entries of their own.
    Ornavel::DailyQuestsTopic::DailyQuestMap given;
    given.Set(9, Quest(Q::PLAY_MATCHES, 9, 1));
    given.Set(40, Quest(Q::WIN_MATCHES, 4, 1, 0, true));
    given.Set(2, Quest(Q::DEAL_DAMAGE, 2, 1, 0, true));
    given.Set(41, Quest(Q::OPEN_ANY_CHEST, 4, 1));
    Store().SetDailyQuests(given);

    // Sorted by group, 2 comes first, then the pair of group 4, then 9. In the pair the ordinary
    // quest under key 41 passes the premium one under key 40, so neither the keys nor the given
    // order decide.
    EXPECT_EQ(Groups(), (std::vector<int>{-2, 4, -4, 9}));
    EXPECT_EQ(Store().DailyQuests().Keys(), (std::vector<int>{2, 41, 40, 9}));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"set 4 ends 2026-03-05 00:00:00"}));

    SetQuests({Quest(Q::PLAY_MATCHES, 1, 1)});
    EXPECT_EQ(&Store().DailyQuests(), map) << "the same map object, refilled";
    EXPECT_EQ(Groups(), (std::vector<int>{1}));
}

TEST_F(DailyQuestTopicTest, TheQuestDayEndsAfterTheNextMidnightOfTheServerClockAndThenTheDataIsStale) {
    SetServerNow(kAfternoon);
    EXPECT_FALSE(Store().CheckEndedDailyQuest()) << "no quests stored yet";
    EXPECT_FALSE(Store().NeedUpdateData());
    SetQuests({Quest(Q::PLAY_MATCHES, 1, 1)});
    // The end is fixed when quests are stored: with the clock at 15:30 on 4 March it is 00:00 on 5
    // March. The loop below moves the clock alone, so the same end is tested from both sides.
    EXPECT_EQ(Store().DailyQuestEndDate(), kMidnight);

    // The comparison is strict. At midnight exactly the day still counts as running, and one
    // millisecond later it has ended.
    const std::pair<Base::DateTime, bool> cases[] = {
        {kMidnight.AddSeconds(-1), false}, {kMidnight, false}, {kMidnight.AddMilliseconds(1), true}};
    for (const auto& [now, ended] : cases) {
        SetServerNow(now);
        EXPECT_EQ(Store().CheckEndedDailyQuest(), ended) << now.ToString("O");
        EXPECT_EQ(Store().NeedUpdateData(), ended) << now.ToString("O");
    }
}

TEST_F(DailyQuestTopicTest, ChangeDailyQuestReplacesInPlaceAndAnUnknownGroupChangesNothing) {
    SetQuests({Quest(Q::PLAY_MATCHES, 1, 1), Quest(Q::WIN_MATCHES, 2, 1), Quest(Q::DEAL_DAMAGE, 3, 1)});
    EventLog log;
    // The text is built from what the store holds under group 2 during the event, so it names the
    // new type only if the replacement comes before the announcement.
    log.Listen(Ornavel::DataManager::onDailyQuestChanged,
               [] { return "changed " + Ornavel::ToString(Store().DailyQuests().At(2)->Type); });
    Store().ChangeDailyQuest(2, Quest(Q::OPEN_ANY_CHEST, 2, 3));
    EXPECT_EQ(Store().DailyQuests().Keys(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"changed OPEN_ANY_CHEST"}));

    LogCapture logs;
    // Group 7 is not held, so the new quest is dropped and not inserted: the keys stay as they
    // were, no second event is raised, and the log names the group.
    Store().ChangeDailyQuest(7, Quest(Q::OPEN_ANY_CHEST, 7, 3));
    EXPECT_EQ(Store().DailyQuests().Keys(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(logs.Contains("ChangeDailyQuest: no quest under group 7"));
}

TEST_F(DailyQuestTopicTest, CollectDailyQuestRewardAppliesTheItemsThenMarksAndAnnounces) {
    SetQuests({Quest(Q::PLAY_MATCHES, 1, 1, 1)});
    EventLog log;
    // Flag and gold are read inside the event: the quest is already marked and the 40 gold already
    // counted. Raising the event earlier would turn this line to "no" or to a lower amount.
    log.Listen(Ornavel::DataManager::onDailyQuestRewardCollected,
               [](std::shared_ptr<DailyQuest> quest,
                  const std::vector<std::shared_ptr<Ornavel::ReceivedItem>>& items) {
                   return "collected " + std::to_string(quest->Group) + " items " +
                          std::to_string(items.size()) + " received " +
                          (quest->IsRewardReceived ? "yes" : "no") + " gold " +
                          std::to_string(Count(E_StuffTypeId::Gold));
               });
    Store().CollectDailyQuestReward(
        1, {Item(E_ReceivedItemType::Stuff, static_cast<int>(E_StuffTypeId::Gold), 40)});
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"collected 1 items 1 received yes gold 40"}));

    // The server granted the items, so they count even when the quest is no longer held.
    LogCapture logs;
    Store().CollectDailyQuestReward(
        5, {Item(E_ReceivedItemType::Stuff, static_cast<int>(E_StuffTypeId::Gold), 2)});
    EXPECT_EQ(Count(E_StuffTypeId::Gold), 42);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(logs.Contains("CollectDailyQuestReward: no quest under group 5"));
}

TEST_F(DailyQuestTopicTest, ProgressClampsAtTheTaskCompletesAfterTheProgressEventAndThenStops) {
    SetQuests({Quest(Q::PLAY_MATCHES, 1, 2, 1), Quest(Q::WIN_MATCHES, 2, 9), Quest(Q::PLAY_MATCHES, 3, 5),
               Quest(Q::COLLECT_ATTACK_IN_ONE_ROUND, 4, 500, 100)});
    EventLog log;
    ListenToQuests(log);

    // Group 1 goes from 1 to 4, is cut to its task of 2 and completes; group 3 has the same type
    // and goes from 0 to 3 of 5. The completion of group 1 is announced before the progress of
    // group 3.
    Store().AddDailyQuestProgress(Q::PLAY_MATCHES, 3);
    // Adding zero is not filtered out: the open quest of group 3 reports 3/5 again, while the
    // completed one of group 1 stays silent.
    Store().AddDailyQuestProgress(Q::PLAY_MATCHES, 0);
    Store().AddDailyQuestProgress(Q::DEAL_DAMAGE, 50);
    // SetDailyQuestProgress keeps the best amount. 100 equals the stored value and 80 is below it,
    // so neither raises an event; 300 is higher and does; 900 is cut to 500 and completes the
    // quest; 1000 then finds it closed.
    Store().SetDailyQuestProgress(Q::COLLECT_ATTACK_IN_ONE_ROUND, 100);
    Store().SetDailyQuestProgress(Q::COLLECT_ATTACK_IN_ONE_ROUND, 80);
    Store().SetDailyQuestProgress(Q::COLLECT_ATTACK_IN_ONE_ROUND, 300);
    Store().SetDailyQuestProgress(Q::COLLECT_ATTACK_IN_ONE_ROUND, 900);
    Store().SetDailyQuestProgress(Q::COLLECT_ATTACK_IN_ONE_ROUND, 1000);
    // 3 plus 7 is cut to 5 and completes group 3. The repeated call finds both quests of the type
    // complete and adds no line.
    Store().AddDailyQuestProgress(Q::PLAY_MATCHES, 7);
    Store().AddDailyQuestProgress(Q::PLAY_MATCHES, 7);

    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "quest PLAY_MATCHES 1 2/2",
                               "completed PLAY_MATCHES 1",
                               "quest PLAY_MATCHES 3 3/5",
                               "quest PLAY_MATCHES 3 3/5",
                               "quest COLLECT_ATTACK_IN_ONE_ROUND 4 300/500",
                               "quest COLLECT_ATTACK_IN_ONE_ROUND 4 500/500",
                               "completed COLLECT_ATTACK_IN_ONE_ROUND 4",
                               "quest PLAY_MATCHES 3 5/5",
                               "completed PLAY_MATCHES 3",
                           }));
    EXPECT_EQ(Store().DailyQuests().At(2)->CurrentValue, 0);
}

TEST_F(DailyQuestTopicTest, NothingIsLeftWhenEveryQuestIsCompleteOrPremiumWithoutThePass) {
    EXPECT_TRUE(Store().CheckCompleteDailyQuests()) << "no quests";
    // One quest is complete and the other, at 0 of 3, is premium. Without the pass that one does
    // not count as work left, so the check answers true.
    SetQuests({Quest(Q::PLAY_MATCHES, 1, 1, 1), Quest(Q::WIN_MATCHES, 2, 3, 0, true)});
    EXPECT_FALSE(Store().PremiumPassHeld());
    EXPECT_TRUE(Store().CheckCompleteDailyQuests()) << "only a locked premium quest is open";
    SetQuests({Quest(Q::PLAY_MATCHES, 1, 1, 1), Quest(Q::WIN_MATCHES, 2, 3, 1)});
    EXPECT_FALSE(Store().CheckCompleteDailyQuests());

    SetQuests({Quest(Q::PLAY_MATCHES, 1, 1, 0, true), Quest(Q::WIN_MATCHES, 2, 3, 0, true)});
    // Unlocking clears the lock and leaves the premium flag, which the display order still needs.
    Store().UnlockDailyQuests();
    for (const auto& [key, quest] : Ornavel::DataManager::Instance()->DailyQuests()) {
        EXPECT_FALSE(quest->IsLocked) << key;
        EXPECT_TRUE(quest->IsPremium) << key;
    }
}

TEST_F(DailyQuestTopicTest, ToDailyQuestsKeysByGroupKeepingTheFirstQuestOfAGroup) {
    Response::DailyQuest first;
    first.id = 71;
    first.type = 11;
    first.group_id = 3;
    first.task_value = 4;
    first.current_value = 6;
    first.received_items = {GoldRecord(25)};
    first.is_premium = true;
    first.is_locked = true;
    first.is_reward_received = true;
    first.change_available = true;
    // A full copy that differs in its id alone, so it falls into group 3 again and the id shows
    // which of the two was kept.
    Response::DailyQuest second = first;
    second.id = 72;
    Response::DailyQuest other;
    other.id = 73;
    other.type = 99;
    other.group_id = 1;
    other.task_value = 10;
    other.current_value = 2;

    const auto quests = DataExtensions::ToDailyQuests({first, second, other});
    // The keys come out in the server's order, 3 before 1. Mapping does not sort; that happens
    // when SetDailyQuests takes the map.
    ASSERT_EQ(quests.Keys(), (std::vector<int>{3, 1}));
    const DailyQuest& q = *quests.At(3);
    EXPECT_EQ(q.Id, 71);
    EXPECT_EQ(q.Type, Q::WIN_MATCHES);
    EXPECT_EQ(q.Group, 3);
    EXPECT_EQ(q.TaskValue, 4);
    EXPECT_EQ(q.CurrentValue, 4) << "the stored amount past the task completes the quest";
    EXPECT_TRUE(q.IsComplete);
    ASSERT_EQ(q.ReceivedItems.size(), 1u);
    EXPECT_EQ(q.ReceivedItems[0]->Count(), 25);
    EXPECT_TRUE(q.IsPremium && q.IsLocked && q.IsRewardReceived && q.ChangeAvailable);
    EXPECT_EQ(static_cast<int>(quests.At(1)->Type), 99) << "no range check";
    EXPECT_FALSE(quests.At(1)->IsComplete);
    EXPECT_TRUE(DataExtensions::ToDailyQuests({}).Empty());
}

TEST_F(DailyQuestTopicTest, LookupsNameTheQuestWithItsTaskAndFindTheKindsIcon) {
    // The key ends in the numeric value of the quest type, 11 for WIN_MATCHES, and {0} takes the
    // task value, here 3. A type without a text, such as 16 below, gets its key back as the name.
    Ornavel::Core::Localization::Instance()->SetLanguage("EN", "daily_quest_type_11 ~ Win {0} matches\n");
    EXPECT_EQ(Ornavel::DailyQuestResources::GetName(*Quest(Q::WIN_MATCHES, 1, 3)), "Win 3 matches");
    EXPECT_EQ(Ornavel::DailyQuestResources::GetName(*Quest(Q::PLAY_MATCHES, 1, 3)), "daily_quest_type_16");
    const TestSupport::ArtlessResources noArt;
    EXPECT_EQ(Ornavel::DailyQuestResources::GetSprite(Q::WIN_MATCHES), nullptr) << "no built-in icons here";
    // The sprite is registered after a lookup that found nothing. The next lookup finds it, so a
    // miss must not be remembered.
    Engine::Resources::RegisterSprite("DailyQuestIcons/DailyQuestIcon_11", 96, 96);
    ASSERT_NE(Ornavel::DailyQuestResources::GetSprite(Q::WIN_MATCHES), nullptr);
    EXPECT_EQ(Ornavel::DailyQuestResources::GetSprite(Q::WIN_MATCHES)->Path(), "DailyQuestIcons/DailyQuestIcon_11");
}

TEST_F(DailyQuestTopicTest, LogTextOfAQuest) {
    // The four flags at the end are premium, locked, reward received and change available, in that
    // order.
    auto quest = std::make_shared<DailyQuest>(
        7, Q::DEAL_DAMAGE, 2, 300, 12,
        std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{Item(E_ReceivedItemType::Exp, 0, 5)}, true, false,
        false, true);
    EXPECT_EQ(
        quest->ToString(),
        "[DailyQuest] Id: 7, Type: DEAL_DAMAGE, Group: 2, TaskValue: 300, CurrentValue: 12, ReceivedItems: "
        "[Array]" +
            quest->ReceivedItems[0]->ToString() +
            ", IsPremium: True, IsLocked: False, IsRewardReceived: False, ChangeAvailable: True");
}

}  // namespace
}  // namespace DataTest
