/*
 * Turns the player's current state into a set of timed reminders and gathers arriving
 * notifications into batches. A pause or resume first wipes what is scheduled; SetupNotification
 * then reads the data and time managers and sends each reminder through the handler. Server dates
 * are compared with the server clock, while fire times are handed over in device local time, so
 * most offer dates pass through LocalClock on the way. Two stored preferences, a counter and the
 * last offer's id, limit special-offer reminders across sessions and are reset by a purchase.
 */
#include "services/notifications/LocalNotificationManager.h"

#include <string>

#include "base/Log.h"
#include "core/SystemExtensions.h"
#include "core/boot/AppSettings.h"
#include "core/boot/Preferences.h"
#include "core/localization/Localization.h"
#include "core/time/TimeManager.h"
#include "data/seasons/BattleSeason.h"
#include "data/quests/DailyWin.h"
#include "data/DataManager.h"
#include "data/store/PiggyBank.h"
#include "data/store/Product.h"
#include "engine/loop/Waits.h"
#include "services/notifications/LocalNotificationHandler.h"

namespace Ornavel::Services {
namespace {

// These two names are the keys under which values are saved on the device; changing one makes the
// stored value unreachable and brings back its default.
constexpr std::string_view kCounterKey = "special_product_notification_counter";
constexpr std::string_view kLastSpecialProductKey = "notification_last_special_product_id";
constexpr int kMostWinsForReminder = 8;
constexpr int kEveningHour = 19;

// The id selects the texts as well as the slot: id 4 reads notification_title_4 and
// notification_msg_4. The texts are looked up now, so a reminder keeps the language in use when it
// was scheduled.
LocalNotificationData Reminder(int id, Base::DateTime fireTime) {
    const Core::Localization& texts = *Core::Localization::Instance();
    return LocalNotificationData(id, texts.Get("notification_title_" + std::to_string(id)),
                                 texts.Get("notification_msg_" + std::to_string(id)), fireTime);
}

}  // namespace

int LocalNotificationManager::SpecialProductNotificationCounter() {
    return Core::Preferences::Store().GetInt(kCounterKey, SPECIAL_PRODUCT_NOTIFICATION_MAX);
}

void LocalNotificationManager::SetSpecialProductNotificationCounter(int value) {
    Core::Preferences::Store().SetInt(kCounterKey, value);
}

int LocalNotificationManager::LastSpecialProductId() {
    return Core::Preferences::Store().GetInt(kLastSpecialProductKey, 0);
}

void LocalNotificationManager::SetLastSpecialProductId(int value) {
    Core::Preferences::Store().SetInt(kLastSpecialProductKey, value);
}

void LocalNotificationManager::Awake() {
    LocalNotificationHandler::Instance()->Init();
}

void LocalNotificationManager::OnEnable() {
    LocalNotificationHandler::onNotificationReceived.Subscribe(
        this, &LocalNotificationManager::LocalNotificationHandler_OnNotificationReceived);
    DataManager::onProductBuy.Subscribe(this, &LocalNotificationManager::DataManager_OnProductBuy);
}

void LocalNotificationManager::OnDisable() {
    LocalNotificationHandler::onNotificationReceived.Unsubscribe(
        this, &LocalNotificationManager::LocalNotificationHandler_OnNotificationReceived);
    DataManager::onProductBuy.Unsubscribe(this, &LocalNotificationManager::DataManager_OnProductBuy);
}

void LocalNotificationManager::OnApplicationPause(bool paused) {
    LocalNotificationHandler* handler = LocalNotificationHandler::Instance();
    // Clearing comes before scheduling, or it would wipe the new set. It also runs on resume, so
    // reminders meant for an absent player do not fire during play, and on a pause with
    // notifications off, which leaves none scheduled.
    handler->ClearLocalNotifications();
    if (paused && Core::AppSettings::Notification()) {
        SetupNotification();
    }
}

void LocalNotificationManager::SetupNotification() {
    const Core::TimeManager& time = *Core::TimeManager::Instance();
    // Until a server reply set the clock, neither the server's dates nor the device's offset
    // from it mean anything (the offset would put the monthly reminder millennia ahead).
    if (!time.IsNetworkDateTimeLoaded()) {
        Base::Log::Info("LocalNotificationManager", "no reminders before the server clock is known");
        return;
    }
    LocalNotificationHandler& handler = *LocalNotificationHandler::Instance();
    const DataManager& data = *DataManager::Instance();
    const Base::DateTime serverNow = time.NetworkDateTime();
    const Base::DateTime localNow = LocalClock::Now();
    const auto schedule = [&handler](int id, Base::DateTime fireTime) {
        handler.ScheduleLocalNotification(Reminder(id, fireTime));
    };

    // Aims at 19:00 today but at least an hour ahead. At 15:20 the candidate 16:20 is moved to
    // 19:00; at 18:10 it stays 19:10; at 23:30 it falls on the next day and no evening reminder is
    // set.
    Base::DateTime evening = localNow.AddHours(1);
    if (evening.Date() == localNow.Date()) {
        if (evening.Hour() <= kEveningHour - 1) {
            evening = localNow.Date().AddHours(kEveningHour);
        }
        if (data.DailyWinEndDate() > LocalClock::ToUtc(evening).AddHours(1)) {
            const auto& dailyWin = data.DailyWin();
            // At most one of the two evening reminders is scheduled. The daily win goes first
            // while its wins are 8 or fewer; otherwise unfinished daily quests get the slot, if
            // they run for more than another hour.
            if (dailyWin && dailyWin->Wins <= kMostWinsForReminder &&
                data.DailyWinEndDate() > serverNow.AddHours(1)) {
                schedule(2, evening);
            } else if (!data.CheckCompleteDailyQuests() && data.DailyQuestEndDate() > serverNow.AddHours(1)) {
                schedule(1, evening);
            }
        }
    }

    // These four count from the moment of the pause. Since every pause and resume rebuilds the
    // set, each one fires only after the player has stayed away that long.
    schedule(4, localNow.AddDays(1));
    schedule(5, localNow.AddDays(2));
    schedule(6, localNow.AddDays(4));
    schedule(13, localNow.AddDays(7));

    // The device's own UTC date decides the month and the week: the server clock may not be
    // loaded yet when the application is sent to the background.
    const Base::DateTime utcNow = LocalClock::ToUtc(localNow);
    const Base::DateTime monthStart(utcNow.Year(), utcNow.Month(), 1, 0, 0, 0, 0, Base::DateTimeKind::Utc);
    // Midnight UTC on the first of next month, written as local time: with an offset of 3 hours,
    // any pause in May gives 1 June 03:00. The sum is already local, so the kind is only
    // relabelled; converting would add the offset a second time.
    schedule(
        7,
        monthStart.AddMonths(1).AddHours(time.TimezoneAt(localNow)).SpecifyKind(Base::DateTimeKind::Local));

    if (const auto& special = data.SpecialProduct(); special && SpecialProductNotificationCounter() >= 1 &&
                                                     special->Available() &&
                                                     special->EndDate > serverNow.AddHours(1)) {
        // Only a change of offer uses up a step. With 41 stored and offer 42 active, the id
        // becomes 42 and a counter of 3 drops to 2; the next pause finds 42 and leaves both alone.
        if (LastSpecialProductId() != special->Id) {
            SetLastSpecialProductId(special->Id);
            SetSpecialProductNotificationCounter(SpecialProductNotificationCounter() - 1);
        }
        // Fires an hour before the end. The condition above asks for more than an hour left, which
        // keeps this moment in the future: an offer ending at 18:00 UTC, seen at 16:30, gives
        // 17:00 UTC, then converted to local.
        schedule(8, LocalClock::ToLocal(special->EndDate.AddHours(-1)));
    }
    if (const auto& lastChance = data.BattleSeasonLastChance();
        lastChance && lastChance->EndDate > serverNow.AddHours(1)) {
        schedule(9, LocalClock::ToLocal(lastChance->EndDate.AddHours(-1)));
    }
    if (const auto offer = data.GetCurrentFirstDailyOffer();
        offer && offer->StartDate > serverNow.AddMinutes(1)) {
        schedule(10, LocalClock::ToLocal(offer->StartDate));
    }
    if (data.IsPiggyBankAvailable() && data.PiggyBank()->CanBuy()) {
        schedule(11, LocalClock::ToLocal(data.PiggyBank()->DateEnd));
    }
    const Base::DateTime monday =
        Core::SystemExtensions::NextDayOfWeek(utcNow.Date(), Base::DayOfWeek::Monday);
    // The date is marked as UTC before conversion so that it is read as midnight UTC; a device
    // three hours ahead then gets Monday 03:00.
    schedule(12, LocalClock::ToLocal(monday.SpecifyKind(Base::DateTimeKind::Utc)));
}

void LocalNotificationManager::DataManager_OnProductBuy(
    std::shared_ptr<Product> product, int /*count*/,
    const std::vector<std::shared_ptr<ReceivedItem>>& /*items*/,
    std::shared_ptr<StorePurchase> /*purchase*/) {
    // Buying the offer last reminded about restores the full allowance of 3. The stored id stays,
    // so that same offer does not use up a step again.
    if (product && product->Id == LastSpecialProductId()) {
        SetSpecialProductNotificationCounter(SPECIAL_PRODUCT_NOTIFICATION_MAX);
    }
}

void LocalNotificationManager::LocalNotificationHandler_OnNotificationReceived(LocalNotificationData data) {
    receivedNotifications_.push_back(std::move(data));
    // One waiting routine serves all arrivals until it finishes; starting one per notification
    // would split the batch.
    if (!batch_ || batch_.IsDone()) {
        batch_ = StartRoutine([this] { return WaitReceivedNotifications(); });
    }
}

Engine::Routine LocalNotificationManager::WaitReceivedNotifications() {
    co_await Engine::NextFrame{};
    Base::Log::Info("LocalNotificationManager",
                    "onAllNotificationReceived: " + std::to_string(receivedNotifications_.size()));
    // Copied and emptied before the event, so listeners read a list that later arrivals cannot
    // change.
    const std::vector<LocalNotificationData> batch = receivedNotifications_;
    receivedNotifications_.clear();
    onAllNotificationReceived.Raise(batch);
}

}  // namespace Ornavel::Services
