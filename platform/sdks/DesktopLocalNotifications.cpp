/*
 * Keeps the scheduled notifications in memory and rewrites the whole list as JSON after each
 * change, so that they survive a restart. Construction reads the list back, and `Deliver` moves
 * what has come due from the scheduled list to the shown one and queues a callback for each. Shown
 * notifications and channels are not stored.
 */
#include "platform/sdks/DesktopLocalNotifications.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "base/Log.h"
#include "platform/Files.h"

namespace Platform {
namespace {

constexpr std::string_view kLogPrefix = "LocalNotifications";

// The file may have been edited or cut short: a field of the wrong type reads as empty.
std::string TextField(const nlohmann::json& entry, const char* key) {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Zero stands for a missing or non-integer field. The constructor rejects that as a fire time but
// accepts it as an id, so an entry without an id loads as id 0.
std::int64_t IntegerField(const nlohmann::json& entry, const char* key) {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

}  // namespace

DesktopLocalNotifications::DesktopLocalNotifications(std::filesystem::path folder)
    : folder_(std::move(folder)) {
    if (folder_.empty()) {
        return;
    }
    const auto text = Files::ReadText(folder_ / kFileName);
    if (!text) {
        return;
    }
    // With exceptions turned off, broken JSON yields a discarded value, which is not an array and
    // so takes the warning path below.
    const nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
    if (!list.is_array()) {
        Base::Log::Warning(kLogPrefix, "the stored list is unreadable; starting empty");
        return;
    }
    for (const auto& entry : list) {
        if (!entry.is_object()) {
            continue;
        }
        LocalNotification notification;
        const std::int64_t id = IntegerField(entry, "id");
        const std::int64_t ticks = IntegerField(entry, "fire_time_ticks");
        // Checked while still 64-bit, before the id is narrowed and the time built: an id of
        // 3000000000 drops its entry and the rest still load.
        if (id < INT32_MIN || id > INT32_MAX || ticks <= 0 || ticks > Base::DateTime::MaxTicks) {
            continue;
        }
        notification.id = static_cast<int>(id);
        notification.title = TextField(entry, "title");
        notification.text = TextField(entry, "text");
        notification.fireTime = Base::DateTime(ticks, Base::DateTimeKind::Local);
        notification.smallIcon = TextField(entry, "small_icon");
        notification.largeIcon = TextField(entry, "large_icon");
        notification.channelId = TextField(entry, "channel_id");
        scheduled_.push_back(std::move(notification));
    }
}

void DesktopLocalNotifications::Deliver(Base::DateTime localNow) {
    std::vector<LocalNotification> due;
    // The predicate also collects what it removes. A notification due exactly now counts: at
    // 10:00, those for 10:00 and 09:00 leave and one for 12:00 stays.
    std::erase_if(scheduled_, [&](const LocalNotification& notification) {
        if (notification.fireTime > localNow) {
            return false;
        }
        due.push_back(notification);
        return true;
    });
    // Delivery follows fire time, 09:00 before 10:00; equal times keep the order in which they
    // were scheduled.
    std::stable_sort(due.begin(), due.end(), [](const LocalNotification& a, const LocalNotification& b) {
        return a.fireTime < b.fireTime;
    });
    // Saved before anything is handed out, so a restart does not deliver the same notifications
    // again.
    Save();
    for (const auto& notification : due) {
        shown_.push_back(notification);
        queue_.Post([this, notification] {
            // The callback is looked up when the queued call runs, so one set or replaced after
            // `Deliver` is the one that gets the notification.
            if (received_) {
                received_(notification);
            }
        });
    }
}

void DesktopLocalNotifications::RegisterChannel(const LocalNotificationChannel& channel) {
    std::erase_if(channels_, [&](const LocalNotificationChannel& known) { return known.id == channel.id; });
    channels_.push_back(channel);
}

void DesktopLocalNotifications::SetReceivedCallback(ReceivedCallback callback) {
    received_ = std::move(callback);
}

void DesktopLocalNotifications::CancelAll() {
    scheduled_.clear();
    shown_.clear();
    Save();
}

void DesktopLocalNotifications::Send(const LocalNotification& notification) {
    // An id is scheduled at most once: sending id 7 again replaces the earlier one and moves it to
    // the end of the list.
    std::erase_if(scheduled_, [&](const LocalNotification& known) { return known.id == notification.id; });
    scheduled_.push_back(notification);
    Save();
}

void DesktopLocalNotifications::Save() const {
    if (folder_.empty()) {
        return;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const auto& notification : scheduled_) {
        // These keys must match those the constructor reads. Only ticks are stored, without the
        // kind of time, and they are read back as local time.
        list.push_back({{"id", notification.id},
                        {"title", notification.title},
                        {"text", notification.text},
                        {"fire_time_ticks", notification.fireTime.Ticks()},
                        {"small_icon", notification.smallIcon},
                        {"large_icon", notification.largeIcon},
                        {"channel_id", notification.channelId}});
    }
    std::string failure;
    const bool written = Files::WriteAtomically(folder_ / kFileName, list.dump(2), &failure);
    saveWarning_.Report(written, failure);
}

}  // namespace Platform
