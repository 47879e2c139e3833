#pragma once
// The local-notification service of this machine. It keeps its scheduled notifications in
// "local_notifications.json" in the given folder, so they outlive the process as the device's
// would; `Deliver` plays the device's clock reaching them. With an empty folder the list is
// kept in memory only.
//
// Main thread only.
#include <filesystem>
#include <vector>

#include "platform/sdks/ILocalNotifications.h"
#include "platform/NextFrameQueue.h"
#include "platform/sdks/OnceWarning.h"

namespace Platform {

class DesktopLocalNotifications final : public ILocalNotifications {
public:
    static constexpr const char* kFileName = "local_notifications.json";

    // Reads the list a former run left; a missing or unreadable file is an empty list.
    explicit DesktopLocalNotifications(std::filesystem::path folder = {});

    const std::vector<LocalNotification>& Scheduled() const { return scheduled_; }
    const std::vector<LocalNotification>& Shown() const { return shown_; }
    const std::vector<LocalNotificationChannel>& Channels() const { return channels_; }

    // Shows every scheduled notification whose fire time is not after `localNow`, in fire-time
    // order; the received callback hears of each in the next frame.
    void Deliver(Base::DateTime localNow);

    void RegisterChannel(const LocalNotificationChannel& channel) override;
    void SetReceivedCallback(ReceivedCallback callback) override;
    void CancelAll() override;
    void Send(const LocalNotification& notification) override;

private:
    void Save() const;

    std::filesystem::path folder_;
    std::vector<LocalNotificationChannel> channels_;
    std::vector<LocalNotification> scheduled_;
    std::vector<LocalNotification> shown_;
    ReceivedCallback received_;
    NextFrameQueue queue_;
    mutable OnceWarning saveWarning_{"LocalNotifications", "the scheduled list could not be written"};
};

}  // namespace Platform
