#pragma once
// Asks the push-messaging client, once per start of this component, whether the services that
// push messaging and invite links need are present, repairing them where it can, and announces
// the answer on the main thread.
//
// The client is `Client()`: the desktop stand-in unless `SetClient` put another in place.
#include "core/scenes/SingletonComponent.h"
#include "engine/scene/Event.h"
#include "platform/sdks/IPushMessaging.h"

namespace Ornavel::Services {

class PushDependencyCheck final : public Core::SingletonComponent<PushDependencyCheck> {
public:
    static inline Engine::Event<Platform::PushDependencyStatus> onCheckAndFixed;

    Platform::PushDependencyStatus DependencyStatus() const { return dependencyStatus_; }

    static Platform::IPushMessaging& Client();
    // Null restores the desktop stand-in. The replacement must outlive its use.
    static void SetClient(Platform::IPushMessaging* client);

protected:
    void Start() override;

private:
    void OnChecked(Platform::PushDependencyStatus status);

    Platform::PushDependencyStatus dependencyStatus_ = Platform::PushDependencyStatus::UnavailableOther;
};

}  // namespace Ornavel::Services
