#pragma once
// Owns the one notification channel and talks to the device's local-notification service.
// Lives for the whole process once created.
//
// The service is `Service()`: the desktop stand-in, which keeps its scheduled list in the data
// folder, unless `SetService` put another in place.
#include "core/scenes/SingletonComponent.h"
#include "engine/scene/Event.h"
#include "platform/sdks/ILocalNotifications.h"
#include "services/notifications/LocalNotificationData.h"

namespace Ornavel::Services {

class LocalNotificationHandler final : public Core::SingletonComponent<LocalNotificationHandler> {
public:
    static constexpr const char* CHANNEL_ID = "default_channel_id";
    // The platform's high importance.
    static constexpr int kChannelImportance = 4;

    static inline Engine::Event<LocalNotificationData> onNotificationReceived;

    void Init();
    void ClearLocalNotifications();
    void ScheduleLocalNotification(const LocalNotificationData& data);

    static Platform::ILocalNotifications& Service();
    // Null restores the desktop stand-in. The replacement must outlive its use.
    static void SetService(Platform::ILocalNotifications* service);

protected:
    void Awake() override;
};

}  // namespace Ornavel::Services
