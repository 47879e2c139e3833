#pragma once
// The device's local-notification service as the game sees it: channels, scheduled
// notifications with an explicit id, cancelling, and the notifications it reports as received.
// The received callback runs on the main thread in a frame after the service saw it.
#include <functional>
#include <string>

#include "base/DateTime.h"

namespace Platform {

struct LocalNotificationChannel {
    std::string id;
    std::string name;
    int importance = 0;
    std::string description;
};

struct LocalNotification {
    int id = 0;
    std::string title;
    std::string text;
    // Device local time.
    Base::DateTime fireTime;
    std::string smallIcon;
    std::string largeIcon;
    std::string channelId;

    bool operator==(const LocalNotification&) const = default;
};

class ILocalNotifications {
public:
    using ReceivedCallback = std::function<void(const LocalNotification&)>;

    virtual ~ILocalNotifications() = default;

    virtual void RegisterChannel(const LocalNotificationChannel& channel) = 0;
    virtual void SetReceivedCallback(ReceivedCallback callback) = 0;
    // Every notification of the application, scheduled and shown.
    virtual void CancelAll() = 0;
    // A notification with the id of one already scheduled replaces it.
    virtual void Send(const LocalNotification& notification) = 0;
};

}  // namespace Platform
