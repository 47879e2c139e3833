#pragma once
// One local notification: its id (also the reminder kind), texts and fire time in device local
// time, and the device clock the reminders are reckoned on.
#include <functional>
#include <string>

#include "base/DateTime.h"

namespace Ornavel::Services {

// The device's local clock and its conversions between local and UTC times. Tests put a fixed
// clock in place; the default is the machine's.
struct LocalClock {
    std::function<Base::DateTime()> now;
    std::function<Base::DateTime(Base::DateTime utc)> toLocal;
    std::function<Base::DateTime(Base::DateTime local)> toUtc;

    static const LocalClock& Current();
    // An empty member falls back to the machine's.
    static void Set(LocalClock clock);
    static Base::DateTime Now() { return Current().now(); }
    static Base::DateTime ToLocal(Base::DateTime utc) { return Current().toLocal(utc); }
    static Base::DateTime ToUtc(Base::DateTime local) { return Current().toUtc(local); }
};

struct LocalNotificationData {
    LocalNotificationData(int id, std::string title, std::string message, Base::DateTime fireTime)
        : Id(id), Title(std::move(title)), Message(std::move(message)), FireTime(fireTime) {}
    LocalNotificationData(int id, std::string title, std::string message, int seconds)
        : LocalNotificationData(id, std::move(title), std::move(message),
                                LocalClock::Now().AddSeconds(seconds)) {}

    int Id;
    std::string Title;
    std::string Message;
    Base::DateTime FireTime;

    Base::TimeSpan TimeInterval() const { return FireTime - LocalClock::Now(); }
    std::string ToString() const;

    bool operator==(const LocalNotificationData& other) const {
        return Id == other.Id && Title == other.Title && Message == other.Message &&
               FireTime == other.FireTime;
    }
};

}  // namespace Ornavel::Services
