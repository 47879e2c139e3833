/*
 * Drives the SDK as a chain in which each success callback starts the next step: connect, send the
 * user id, request content. A failed step raises its own counter and runs again after a wait, so
 * the three counters move independently. Init starts the chain, and a dismissed offerwall
 * re-enters it at the content request. Everything goes through the one shared sdk_, whose
 * callbacks are installed at enable and cleared at disable and destroy.
 */
#include "services/OfferwallManager.h"

#include <cmath>

#include "base/Log.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Waits.h"
#include "platform/sdks/DesktopOfferwallSdk.h"

namespace Ornavel::Services {
namespace {

constexpr std::string_view kLogPrefix = "OfferwallManager";
// After a dismissal, so that the button can be offered again.
constexpr float kReloadAfterDismissSeconds = 1.0f;

// 2^n in floating point: the waits keep doubling without an integer overflow.
float RetryWait(int failures) {
    // The handlers raise their counter before asking, so the first failure waits 2 seconds, the
    // second 4 and the tenth 1024.
    return static_cast<float>(std::pow(2.0, failures));
}

}  // namespace

void OfferwallManager::SetSdk(std::shared_ptr<Platform::DesktopOfferwallSdk> sdk) {
    // The old SDK may live on with another owner, so it is detached before the pointer is
    // replaced; otherwise two SDKs could drive the same counters.
    if (sdk_ && IsActiveAndEnabled()) {
        sdk_->SetCallbacks({});
    }
    sdk_ = std::move(sdk);
    if (IsActiveAndEnabled()) {
        OnEnable();
    }
}

Platform::DesktopOfferwallSdk& OfferwallManager::Sdk() {
    if (!sdk_) {
        sdk_ = std::make_shared<Platform::DesktopOfferwallSdk>();
    }
    return *sdk_;
}

void OfferwallManager::OnEnable() {
    const Engine::Ref<OfferwallManager> self(this);
    // Each callback runs a handler only while this manager lives.
    auto call = [self](void (OfferwallManager::*handler)()) {
        // The generic parameter pack accepts and drops whatever arguments the SDK passes, so one
        // wrapper fits all nine callbacks.
        return [self, handler](auto&&...) {
            if (OfferwallManager* manager = self.Get()) {
                (manager->*handler)();
            }
        };
    };
    Platform::DesktopOfferwallSdk::Callbacks callbacks;
    callbacks.onConnectSuccess = call(&OfferwallManager::Sdk_OnConnectSuccess);
    callbacks.onConnectFail = call(&OfferwallManager::Sdk_OnConnectFail);
    callbacks.onSetUserIdSuccess = call(&OfferwallManager::Sdk_OnSetUserIdSuccess);
    callbacks.onSetUserIdFail = call(&OfferwallManager::Sdk_OnSetUserIdFail);
    callbacks.onRequestSuccess = call(&OfferwallManager::Sdk_OnRequestSuccess);
    callbacks.onRequestFail = call(&OfferwallManager::Sdk_OnRequestFail);
    callbacks.onContentReady = call(&OfferwallManager::Sdk_OnContentReady);
    callbacks.onContentShow = call(&OfferwallManager::Sdk_OnContentShow);
    callbacks.onContentDismiss = call(&OfferwallManager::Sdk_OnContentDismiss);
    Sdk().SetCallbacks(std::move(callbacks));
}

void OfferwallManager::OnDisable() {
    // Tests sdk_ directly, since going through Sdk() would create an SDK just to detach it.
    if (sdk_) {
        sdk_->SetCallbacks({});
    }
}

void OfferwallManager::OnDestroy() {
    SingletonComponent::OnDestroy();
    // The SDK may be shared and outlive the manager; its callbacks must not reach this one.
    if (sdk_) {
        sdk_->SetCallbacks({});
    }
}

void OfferwallManager::Init(std::string_view key, std::string_view placementId, std::string_view userId) {
    userId_ = userId;
    // The key and placement of the first call stay. The user id was stored above this test, and
    // SendUserId reads it only when it runs, so a pending retry sends the newest one.
    if (placement_) {
        return;
    }
    sdkKey_ = key;
    placementId_ = placementId;
    placement_ = Sdk().CreatePlacement(placementId_);
    Sdk().SetDebug(IS_DEBUG);
    Connect();
}

bool OfferwallManager::IsConnected() const {
    return sdk_ && sdk_->IsConnected();
}

bool OfferwallManager::IsContentReady() const {
    return placement_ && sdk_ && sdk_->IsContentReady(*placement_);
}

void OfferwallManager::LoadContent() {
    if (!placement_) {
        Base::Log::Warning(kLogPrefix, "LoadContent before Init");
        return;
    }
    Sdk().RequestContent(*placement_);
}

void OfferwallManager::ShowContent() {
    if (!placement_) {
        Base::Log::Warning(kLogPrefix, "ShowContent before Init");
        return;
    }
    Sdk().ShowContent(*placement_);
}

void OfferwallManager::Connect() {
    Sdk().Connect(sdkKey_);
}

void OfferwallManager::SendUserId() {
    Sdk().SetUserId(userId_);
}

void OfferwallManager::Sdk_OnConnectSuccess() {
    // Raised before the counter is reset, so a listener can still read how many failures came
    // before the connection.
    onSuccessConnected.Raise();
    connectRetry_ = 0;
    SendUserId();
}

void OfferwallManager::Sdk_OnConnectFail() {
    ++connectRetry_;
    StartAfter(RetryWait(connectRetry_), &OfferwallManager::Connect);
    onFailConnected.Raise();
}

void OfferwallManager::Sdk_OnSetUserIdSuccess() {
    sendUserIdRetry_ = 0;
    // Content is requested only after the SDK has accepted the user id.
    LoadContent();
}

void OfferwallManager::Sdk_OnSetUserIdFail() {
    ++sendUserIdRetry_;
    StartAfter(RetryWait(sendUserIdRetry_), &OfferwallManager::SendUserId);
}

void OfferwallManager::Sdk_OnRequestSuccess() {
    // An accepted request only ends the run of failures; listeners hear of the content from
    // Sdk_OnContentReady.
    contentLoadRetry_ = 0;
}

void OfferwallManager::Sdk_OnRequestFail() {
    ++contentLoadRetry_;
    StartAfter(RetryWait(contentLoadRetry_), &OfferwallManager::LoadContent);
}

void OfferwallManager::Sdk_OnContentReady() {
    onContentLoaded.Raise();
}

void OfferwallManager::Sdk_OnContentShow() {
    onContentShowed.Raise();
}

void OfferwallManager::Sdk_OnContentDismiss() {
    onContentHided.Raise();
    StartAfter(kReloadAfterDismissSeconds, &OfferwallManager::LoadContent);
}

void OfferwallManager::StartAfter(float seconds, void (OfferwallManager::*step)()) {
    StartRoutine(After(seconds, step));
}

// The step is a member pointer, so this one routine serves the retries of Connect, SendUserId and
// LoadContent as well as the reload after a dismissal.
Engine::Routine OfferwallManager::After(float seconds, void (OfferwallManager::*step)()) {
    co_await Engine::WaitSeconds(seconds);
    (this->*step)();
}

}  // namespace Ornavel::Services
