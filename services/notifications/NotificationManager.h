#pragma once
// Push messaging once the dependency check answered available: registers for the device's push
// token (stored for the server's user info), follows the stored notification switch with the
// subscription to `TOPIC`, and hands received messages on in one batch per frame, in arrival
// order. Message contents are untrusted text; the token is never logged.
#include <vector>

#include "core/scenes/SingletonComponent.h"
#include "engine/scene/Event.h"
#include "engine/loop/RoutineHandle.h"
#include "platform/sdks/IPushMessaging.h"

namespace Ornavel::Services {

class NotificationManager final : public Core::SingletonComponent<NotificationManager> {
public:
    static constexpr const char* TOPIC = "MainTopic";

    static inline Engine::Event<const std::vector<Platform::PushMessage>&> onAllNotificationReceived;

    bool IsAvailable() const { return dependencyStatus_ == Platform::PushDependencyStatus::Available; }

    void Init();
    void SetSubscribeAvailable(bool value);

    // The message's debug description, one line per part.
    static std::string Describe(const Platform::PushMessage& message);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PushDependencyCheck_OnCheckAndFixed(Platform::PushDependencyStatus status);
    void OnMessageReceived(const Platform::PushMessage& message);
    Engine::Routine WaitReceivedNotifications();

    Platform::PushDependencyStatus dependencyStatus_ = Platform::PushDependencyStatus::UnavailableOther;
    std::vector<Platform::PushMessage> receivedNotifications_;
    Engine::RoutineHandle batch_;
    Platform::IPushMessaging::HandlerId tokenHandler_ = 0;
    Platform::IPushMessaging::HandlerId messageHandler_ = 0;
};

}  // namespace Ornavel::Services
