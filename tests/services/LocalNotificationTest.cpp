/*
 * Checks which reminders are scheduled when the application goes to the background, and that
 * returning cancels them. The main fixture replaces the device clock and the notification service
 * and empties the store's reminder data, so a pause runs the real manager at a fixed local time. A
 * test sets the clock and the data first, sends the pause, reads the fire times by id, and resumes
 * before the next pause. The last fixture tests the desktop notification service alone, above all
 * the list it keeps on disk.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/boot/AppSettings.h"
#include "core/localization/Localization.h"
#include "core/time/TimeManager.h"
#include "data/quests/DailyQuest.h"
#include "data/quests/DailyWin.h"
#include "data/DataManagerFixture.h"
#include "data/quests/E_DailyQuestType.h"
#include "data/store/E_ProductGroup.h"
#include "data/store/Product.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "platform/sdks/DesktopLocalNotifications.h"
#include "platform/Files.h"
#include "services/notifications/LocalNotificationHandler.h"
#include "services/notifications/LocalNotificationManager.h"

namespace {

using Base::DateTime;
using Base::DateTimeKind;
using Ornavel::Services::LocalClock;
using Ornavel::Services::LocalNotificationData;
using Ornavel::Services::LocalNotificationHandler;
using Ornavel::Services::LocalNotificationManager;

// The device is three hours ahead of UTC.
constexpr int kOffsetHours = 3;

// Deriving from the topics gives access to their protected fields. A pointer formed as
// `&ReminderAccess::field_` has the type of a pointer into the base topic, so it can be applied to
// the store's own base part. No ReminderAccess object is ever created.
struct ReminderAccess : Ornavel::DailyWinsTopic, Ornavel::DailyQuestsTopic, Ornavel::StoreTopic {
    static void SetDailyWinEndDate(Ornavel::DataManager& store, DateTime value) {
        static_cast<Ornavel::DailyWinsTopic&>(store).*(&ReminderAccess::dailyWinEndDate_) = value;
    }
    static void SetSpecialProduct(Ornavel::DataManager& store, std::shared_ptr<Ornavel::Product> value) {
        static_cast<Ornavel::StoreTopic&>(store).*(&ReminderAccess::specialProduct_) = std::move(value);
    }
};

// Local and Utc differ only in the kind they stamp on the value; neither converts. Local 10:00 and
// Utc 7:00 on the same day are the same instant under the three-hour offset.
DateTime Local(int year, int month, int day, int hour, int minute = 0) {
    return DateTime(year, month, day, hour, minute, 0, 0, DateTimeKind::Local);
}

DateTime Utc(int year, int month, int day, int hour, int minute = 0) {
    return DateTime(year, month, day, hour, minute, 0, 0, DateTimeKind::Utc);
}

// Only the id and the end date matter to these tests; the other arguments are neutral filler.
std::shared_ptr<Ornavel::Product> Offer(int id, DateTime endDate) {
    return std::make_shared<Ornavel::Product>(
        id, "", "", false, 0.0f, std::vector<std::shared_ptr<Ornavel::Stuff>>{}, "", 0.0f, true, 0, 0,
        Ornavel::E_ProductGroup::Hidden, 0, DateTime(), endDate,
        std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{}, Ornavel::ProductExtraData{});
}

// The clock, the service and the store are reached through static hooks or shared objects. SetUp
// therefore brings each of them to a known state, and TearDown detaches whatever points into this
// fixture.
class LocalNotificationTest : public DataTest::DataStoreFixture {
protected:
    void SetUp() override {
        DataStoreFixture::SetUp();
        // The three functions are the present local time, UTC to local, and local to UTC. AddHours
        // moves the value and SpecifyKind only relabels it, so 12:00 UTC becomes 15:00 local. The
        // first reads `localNow_` at each call, so a test can move the clock midway.
        LocalClock::Set(
            {[this] { return localNow_; },
             [](DateTime utc) { return utc.AddHours(kOffsetHours).SpecifyKind(DateTimeKind::Local); },
             [](DateTime local) { return local.AddHours(-kOffsetHours).SpecifyKind(DateTimeKind::Utc); }});
        LocalNotificationHandler::SetService(&service_);
        // The texts belong to id 2, the daily-wins reminder, which is the one whose wording is
        // checked.
        Ornavel::Core::Localization::Instance()->SetLanguage(
            "EN", "notification_title_2 ~ Daily wins\nnotification_msg_2 ~ Win today\n");
        Ornavel::Core::AppSettings::SetNotification(true);
        Ornavel::DataManager& store = Store();
        // Every optional source of a reminder is emptied here, so a pause in a test that adds
        // nothing schedules only the fixed reminders.
        store.SetDailyWin(nullptr);
        store.SetDailyQuests({});
        ReminderAccess::SetDailyWinEndDate(store, DateTime());
        DataTest::StoreAccess::SetDailyQuestEndDate(store, DateTime());
        ReminderAccess::SetSpecialProduct(store, nullptr);
        manager_ =
            Engine::GameObject::Create("LocalNotificationManager")->AddComponent<LocalNotificationManager>();
    }
    void TearDown() override {
        ReminderAccess::SetSpecialProduct(Store(), nullptr);
        Store().SetDailyWin(nullptr);
        Store().SetDailyQuests({});
        // The service and the clock functions refer to members of this fixture, so both hooks are
        // cleared before it is destroyed. The base TearDown comes last, because the lines above
        // still use the store.
        LocalNotificationHandler::SetService(nullptr);
        LocalClock::Set({});
        DataStoreFixture::TearDown();
    }

    // The device's clock and the server's agree on the instant.
    void SetNow(DateTime local) {
        localNow_ = local;
        // Local 10:00 is given to the server clock as 7:00 UTC. Changing only one of the two
        // clocks would make the fire times disagree with the day ends, which are in UTC.
        SetServerNow(local.AddHours(-kOffsetHours).SpecifyKind(DateTimeKind::Utc));
    }

    // The end of the day has to be set along with the wins, because the reminder depends on both.
    void SetDailyWins(int wins, DateTime dayEnd) {
        Store().SetDailyWin(std::make_shared<Ornavel::DailyWin>(wins, 0, Ornavel::DailyWin::DailyWinTypes{}));
        ReminderAccess::SetDailyWinEndDate(Store(), dayEnd);
    }

    // One quest that is still open is enough for the quest reminder. The end of its day is set
    // separately from the list.
    void SetQuestLeft(DateTime dayEnd) {
        Ornavel::DailyQuestsTopic::DailyQuestMap quests;
        quests.Set(1, std::make_shared<Ornavel::DailyQuest>(
                          1, Ornavel::E_DailyQuestType::DEAL_DAMAGE, 1, 10, 0,
                          std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{}, false, false, false, false));
        Store().SetDailyQuests(quests);
        DataTest::StoreAccess::SetDailyQuestEndDate(Store(), dayEnd);
    }

    std::map<int, DateTime> ScheduledById() const {
        std::map<int, DateTime> byId;
        for (const auto& notification : service_.Scheduled()) {
            byId[notification.id] = notification.fireTime;
        }
        return byId;
    }

    // An empty result means that nothing is scheduled under that id, which lets a test tell a
    // missing reminder from a wrong time.
    std::optional<DateTime> FireTimeOf(int id) const {
        const auto byId = ScheduledById();
        const auto found = byId.find(id);
        return found == byId.end() ? std::nullopt : std::optional<DateTime>(found->second);
    }

    // The manager schedules within this call, so tests read the service right after it without
    // running a frame.
    void SendToBackground() { Engine::Application::NotifyPause(true); }

    DateTime localNow_ = Local(2026, 3, 11, 10);
    Platform::DesktopLocalNotifications service_;
    LocalNotificationManager* manager_ = nullptr;
};

// Id 1 is the quest reminder and id 2 the daily-wins reminder. Both expected fields are empty when
// the pause should give neither.
struct EveningCase {
    const char* name;
    DateTime pause;
    int wins;
    bool questLeft;
    // Minutes after the evening time t at which the daily-wins day ends (UTC).
    int winsDayEndsAfterT;
    std::optional<int> expectedId;
    std::optional<DateTime> expectedTime;
};

// At most one evening reminder is scheduled. Daily wins come first while fewer than nine are
// reached, and an open quest takes over at nine. When the wins day ends only 30 minutes after the
// evening time, neither is sent, even with a quest open.
TEST_F(LocalNotificationTest, EveningReminderFollowsThePauseTimeWinsAndQuests) {
    const EveningCase cases[] = {
        {"morning pause waits for 19:00", Local(2026, 3, 11, 10), 0, false, 300, 2, Local(2026, 3, 11, 19)},
        {"evening pause reminds an hour later", Local(2026, 3, 11, 20, 30), 0, false, 120, 2,
         Local(2026, 3, 11, 21, 30)},
        {"late pause falls on tomorrow", Local(2026, 3, 11, 23, 30), 0, true, 300, std::nullopt,
         std::nullopt},
        {"nine wins leave the quests", Local(2026, 3, 11, 10), 9, true, 300, 1, Local(2026, 3, 11, 19)},
        {"nine wins and no quest left", Local(2026, 3, 11, 10), 9, false, 300, std::nullopt, std::nullopt},
        {"eight wins still count", Local(2026, 3, 11, 10), 8, true, 300, 2, Local(2026, 3, 11, 19)},
        {"wins day ends half an hour after t", Local(2026, 3, 11, 10), 0, true, 30, std::nullopt,
         std::nullopt},
        {"an hour later at 18:30 is still 19:00", Local(2026, 3, 11, 17, 30), 0, false, 300, 2,
         Local(2026, 3, 11, 19)},
    };
    for (const EveningCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetNow(c.pause);
        // The evening time is an hour after the pause, or 19:00 when that hour is 18 or earlier. A
        // pause at 20:30 gives 21:30, while 17:30 gives 18:30 and so 19:00. A pause at 23:30 gives
        // 0:30, whose hour is 0, so t becomes 19:00 of the day of the pause, already past.
        DateTime t = c.pause.AddHours(1);
        if (t.Hour() <= 18) {
            t = c.pause.Date().AddHours(19);
        }
        // With t at 19:00 local the day end is counted from 16:00 UTC: 300 minutes give 21:00 UTC,
        // and 30 minutes give 16:30 UTC.
        const DateTime dayEnd =
            t.AddHours(-kOffsetHours).AddMinutes(c.winsDayEndsAfterT).SpecifyKind(DateTimeKind::Utc);
        SetDailyWins(c.wins, dayEnd);
        // The quests of the previous case are still in the store, so they are cleared before this
        // case adds its own.
        Store().SetDailyQuests({});
        if (c.questLeft) {
            SetQuestLeft(Utc(2026, 3, 12, 12));
        }
        SendToBackground();
        EXPECT_FALSE(FireTimeOf(1) && FireTimeOf(2)) << "never both";
        if (c.expectedId) {
            EXPECT_EQ(FireTimeOf(*c.expectedId), c.expectedTime);
            EXPECT_FALSE(FireTimeOf(*c.expectedId == 1 ? 2 : 1).has_value());
        } else {
            EXPECT_FALSE(FireTimeOf(1).has_value());
            EXPECT_FALSE(FireTimeOf(2).has_value());
        }
        // Resuming cancels what was scheduled, so the next case starts from an empty list.
        Engine::Application::NotifyPause(false);
    }
}

// Compares the whole notification, not just its time: the id, both localised texts, the icons and
// the channel.
TEST_F(LocalNotificationTest, EveningReminderCarriesItsLocalisedTextsOnTheDefaultChannel) {
    SetNow(Local(2026, 3, 11, 10));
    SetDailyWins(0, Utc(2026, 3, 12, 0));
    SendToBackground();
    const auto& scheduled = service_.Scheduled();
    // Without this stop, front() on an empty list would be undefined behaviour.
    ASSERT_FALSE(scheduled.empty());
    const Platform::LocalNotification& first = scheduled.front();
    EXPECT_EQ(first, (Platform::LocalNotification{2, "Daily wins", "Win today", Local(2026, 3, 11, 19),
                                                  "small_icon", "large_icon", "default_channel_id"}));
    // One pause sends several notifications, yet the channel is registered only once.
    ASSERT_EQ(service_.Channels().size(), 1u);
    EXPECT_EQ(service_.Channels()[0].id, "default_channel_id");
    EXPECT_EQ(service_.Channels()[0].name, "Default Channel");
    EXPECT_EQ(service_.Channels()[0].importance, 4);
    EXPECT_EQ(service_.Channels()[0].description, "Generic notifications");
}

// Ids 4, 5, 6 and 13 come 1, 2, 4 and 7 days after the pause at the same time of day. Ids 7 and 12
// come at the start of the next month and of the next Monday.
TEST_F(LocalNotificationTest, FixedRemindersFollowThePauseTheMonthAndTheWeek) {
    struct Case {
        const char* name;
        DateTime pause;
        DateTime firstOfNextMonth;
        DateTime nextMonday;
    };
    // Month and week begin at midnight UTC, which is 3:00 local. The weekday is the UTC one as
    // well: Monday 1:00 local is still Sunday 22:00 UTC, so its Monday is only two hours away. The
    // December case also crosses into the next year.
    const Case cases[] = {
        {"a Wednesday", Local(2026, 3, 11, 10), Local(2026, 4, 1, 3), Local(2026, 3, 16, 3)},
        // Monday in UTC too: the Monday a week later.
        {"a Monday", Local(2026, 3, 9, 10), Local(2026, 4, 1, 3), Local(2026, 3, 16, 3)},
        // Still Sunday in UTC: the coming Monday, the same local day.
        {"a Monday only locally", Local(2026, 3, 9, 1), Local(2026, 4, 1, 3), Local(2026, 3, 9, 3)},
        {"December", Local(2026, 12, 20, 12), Local(2027, 1, 1, 3), Local(2026, 12, 21, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetNow(c.pause);
        SendToBackground();
        const auto byId = ScheduledById();
        // at() throws when an id is missing, so an absent reminder fails the test instead of
        // comparing as a default date.
        EXPECT_EQ(byId.at(4), c.pause.AddDays(1));
        EXPECT_EQ(byId.at(5), c.pause.AddDays(2));
        EXPECT_EQ(byId.at(6), c.pause.AddDays(4));
        EXPECT_EQ(byId.at(13), c.pause.AddDays(7));
        EXPECT_EQ(byId.at(7), c.firstOfNextMonth);
        EXPECT_EQ(byId.at(12), c.nextMonday);
        // Without a daily-wins day, an offer, a last chance or a bank only the fixed six.
        EXPECT_EQ(byId.size(), 6u);
        Engine::Application::NotifyPause(false);
    }
}

// The allowance starts at three and each new offer uses one unit. At zero a new offer gets no
// reminder and is not remembered as the last one.
TEST_F(LocalNotificationTest, SpecialOfferAllowanceCoversThreeOffersUntilTheLastIsBought) {
    SetNow(Local(2026, 3, 11, 10));
    const DateTime end = Utc(2026, 3, 12, 12);
    const auto pauseWith = [&](int offerId) {
        ReminderAccess::SetSpecialProduct(Store(), Offer(offerId, end));
        SendToBackground();
        // The fire time is read before the resume, which would cancel it.
        const std::optional<DateTime> fire = FireTimeOf(8);
        Engine::Application::NotifyPause(false);
        return fire;
    };
    // The offer ends at 12:00 UTC, which is 15:00 local, and its reminder comes an hour earlier,
    // at 14:00.
    EXPECT_EQ(pauseWith(101), Local(2026, 3, 12, 14));
    EXPECT_EQ(LocalNotificationManager::SpecialProductNotificationCounter(), 2);
    // The same offer again uses no unit.
    EXPECT_EQ(pauseWith(101), Local(2026, 3, 12, 14));
    EXPECT_EQ(LocalNotificationManager::SpecialProductNotificationCounter(), 2);
    // Offers 102 and 103 use the two units that are left, taking the counter from 2 to 1 to 0.
    EXPECT_TRUE(pauseWith(102).has_value());
    EXPECT_TRUE(pauseWith(103).has_value());
    EXPECT_EQ(LocalNotificationManager::SpecialProductNotificationCounter(), 0);
    EXPECT_EQ(LocalNotificationManager::LastSpecialProductId(), 103);
    EXPECT_FALSE(pauseWith(104).has_value());
    EXPECT_EQ(LocalNotificationManager::LastSpecialProductId(), 103);

    // Buying another offer restores nothing; buying the last reminded one restores the allowance.
    Ornavel::DataManager::onProductBuy.Raise(Offer(102, end), 1, {}, nullptr);
    EXPECT_EQ(LocalNotificationManager::SpecialProductNotificationCounter(), 0);
    Ornavel::DataManager::onProductBuy.Raise(Offer(103, end), 1, {}, nullptr);
    EXPECT_EQ(LocalNotificationManager::SpecialProductNotificationCounter(), 3);
    // Offer 104, refused above, now takes one of the three restored units. That leaves the 2 read
    // back below.
    EXPECT_TRUE(pauseWith(104).has_value());

    // The allowance is kept across runs.
    OpenPreferences();
    EXPECT_EQ(LocalNotificationManager::SpecialProductNotificationCounter(), 2);
    EXPECT_EQ(LocalNotificationManager::LastSpecialProductId(), 104);

    // An offer ending within the hour gets none.
    ReminderAccess::SetSpecialProduct(Store(), Offer(105, Utc(2026, 3, 11, 7, 30)));
    // This offer ends at 7:30 UTC, which is 10:30 local. An hour before that is 9:30, already past
    // at 10:00, so no reminder is set and no unit is used.
    SendToBackground();
    EXPECT_FALSE(FireTimeOf(8).has_value());
    EXPECT_EQ(LocalNotificationManager::SpecialProductNotificationCounter(), 2);
}

TEST_F(LocalNotificationTest, APauseBeforeTheServerClockIsKnownSchedulesNothing) {
    // The test means nothing if an earlier step has already set the server time, so this is
    // checked first.
    ASSERT_FALSE(Ornavel::Core::TimeManager::Instance()->IsNetworkDateTimeLoaded());
    // Only the device clock is set. SetNow would set the server clock too and remove the very
    // condition under test.
    localNow_ = Local(2026, 3, 11, 10);
    SendToBackground();
    EXPECT_TRUE(service_.Scheduled().empty());
    Engine::Application::NotifyPause(false);

    SetNow(Local(2026, 3, 11, 10));
    SendToBackground();
    // The same pause schedules once the server time is known, so the missing clock was the reason
    // for the empty list above.
    EXPECT_EQ(FireTimeOf(7), Local(2026, 4, 1, 3));
}

TEST_F(LocalNotificationTest, ResumeAndASwitchedOffPauseOnlyCancel) {
    SetNow(Local(2026, 3, 11, 10));
    SendToBackground();
    ASSERT_FALSE(service_.Scheduled().empty());
    // The delivery time is exactly when id 4 is due, and a notification due at that instant counts
    // as delivered. The resume then has both shown and scheduled notifications to clear.
    service_.Deliver(Local(2026, 3, 12, 10));
    ASSERT_FALSE(service_.Shown().empty());

    Engine::Application::NotifyPause(false);
    EXPECT_TRUE(service_.Scheduled().empty());
    EXPECT_TRUE(service_.Shown().empty());

    Ornavel::Core::AppSettings::SetNotification(false);
    SendToBackground();
    // The resume had already emptied the list, so this shows that a pause with notifications
    // switched off adds nothing.
    EXPECT_TRUE(service_.Scheduled().empty());
}

// Several notifications that arrive together must raise the event once with all of them, not once
// for each.
TEST_F(LocalNotificationTest, NotificationsReceivedInOneFrameArriveAsOneBatchInTheNextFrame) {
    // The outer list has one entry per raised event and the inner lists hold the ids, so the
    // number of events and their contents can be checked apart.
    std::vector<std::vector<int>> batches;
    const auto token = LocalNotificationManager::onAllNotificationReceived.Subscribe(
        [&](const std::vector<LocalNotificationData>& batch) {
            std::vector<int> ids;
            for (const auto& data : batch) {
                ids.push_back(data.Id);
            }
            batches.push_back(ids);
        });
    SetNow(Local(2026, 3, 11, 10));
    SendToBackground();
    // Ids 4 and 5 are due one and two days later.
    service_.Deliver(Local(2026, 3, 13, 10));
    // The first frame only gathers what the service reports and the second raises the batch.
    // Checking after each frame fixes that delay.
    runner_.Step();  // the service's callbacks
    EXPECT_TRUE(batches.empty());
    runner_.Step();
    EXPECT_EQ(batches, (std::vector<std::vector<int>>{{4, 5}}));
    // More frames show that a batch is raised once and then dropped.
    runner_.RunFrames(3);
    EXPECT_EQ(batches.size(), 1u);
    // The event is static and the handler refers to the local `batches`, so it must be removed
    // before the test returns.
    LocalNotificationManager::onAllNotificationReceived.Unsubscribe(token);
}

// The fire time is fixed when the data is made: 90 seconds after 10:00:00 is 10:01:30. The time
// left is worked out when the text is built.
TEST_F(LocalNotificationTest, DataTextShowsFireTimeAndWholeSecondsLeft) {
    SetNow(Local(2026, 3, 11, 10));
    const LocalNotificationData data(4, "T", "M", 90);
    EXPECT_EQ(data.FireTime, Local(2026, 3, 11, 10, 1).AddSeconds(30));
    // Half a second later 89.5 seconds remain. The text shows 89, so the fraction is cut off and
    // not rounded.
    localNow_ = localNow_.AddMilliseconds(500);
    EXPECT_EQ(data.ToString(),
              "NotificationData Id: 4 Title: T Message: M FireTime: 10:01:30 11-03-2026 TimeInterval: 89");
}

// Needs neither the store nor the manager. The service gets a temporary folder, so each test
// starts without a saved list and leaves none behind.
class DesktopLocalNotificationsTest : public ::testing::Test {
protected:
    Engine::HeadlessRunner runner_;
    TestSupport::TempFolder folder_;
};

// Each block ends the life of its service before the next one opens the same folder, so the later
// one can know the list only from the file.
TEST_F(DesktopLocalNotificationsTest, ScheduledListOutlivesTheProcessAndABadFileIsEmpty) {
    const Platform::LocalNotification first{4,  "T", "M", Local(2026, 3, 12, 10), "small_icon", "large_icon",
                                            "c"};
    {
        Platform::DesktopLocalNotifications service(folder_.Path());
        service.Send(first);
        service.Send({5, "T5", "M5", Local(2026, 3, 13, 10), "s", "l", "c"});
        // The same id replaces the earlier one.
        service.Send({5, "T5", "M5", Local(2026, 3, 14, 10), "s", "l", "c"});
    }
    {
        Platform::DesktopLocalNotifications service(folder_.Path());
        ASSERT_EQ(service.Scheduled().size(), 2u);
        EXPECT_EQ(service.Scheduled()[0], first);
        // The entry with the repeated id has the later date and there are still two entries, so
        // the second send replaced the first one in the list.
        EXPECT_EQ(service.Scheduled()[1].fireTime, Local(2026, 3, 14, 10));
        service.CancelAll();
    }
    // A new service on the same folder finds nothing, so CancelAll clears the saved file and not
    // just the list in memory.
    EXPECT_TRUE(Platform::DesktopLocalNotifications(folder_.Path()).Scheduled().empty());

    const auto file = folder_.Path() / Platform::DesktopLocalNotifications::kFileName;
    // The three texts fail at different depths: invalid JSON, an object where a list belongs, and
    // a list whose entries have wrong types or values. Each must give an empty list instead of an
    // error.
    for (const char* text : {"{not json", "{\"id\": 1}", "[{\"id\": \"x\", \"fire_time_ticks\": -5}, 3]"}) {
        // A failed write stops the test, since a missing file could give an empty list as well and
        // hide the case.
        ASSERT_TRUE(Platform::Files::WriteAtomically(file, std::string_view(text)));
        EXPECT_TRUE(Platform::DesktopLocalNotifications(folder_.Path()).Scheduled().empty()) << text;
    }
}

}  // namespace
