#pragma once
// Facebook app events: every event, user properties as texts, purchases at the rounded price
// with the order id. The SDK initialises asynchronously; every call before it reports itself
// initialised is dropped, and the app is activated again on each return to the foreground.
#include "engine/scene/Behaviour.h"
#include "platform/sdks/DesktopAnalyticsSdks.h"
#include "analytics/IAdapter.h"

namespace Ornavel::AnalyticsSided {

class FacebookAdapter final : public Engine::Behaviour, public IAdapter {
public:
    Platform::DesktopFacebookSdk& Sdk() { return sdk_; }

    void Init(const std::optional<std::string>& userId, bool isDebug) override;
    void SetUserId(const std::string& value) override;
    void SetUserParam(const std::string& param, const Value& value) override;
    void SendRegistrationUser(const std::string&) override {}
    void SendLoginUser(const std::string&) override {}
    void SendEvent(const std::string& eventName, const Parameters* parameters) override;
    void SendRealPayment(const Services::StorePurchase& purchase, int amount) override;
    void SendTutorialStep(int value) override;
    void SendLevelUp(int, int, const Counts&) override {}
    void SendInAppPurchase(const std::string& productId, const std::string& purchaseType, int purchaseAmount,
                           const Counts& price) override;

protected:
    void OnApplicationPause(bool paused) override;

private:
    // The SDK lives and dies with this component, and its answers with the SDK.
    Platform::DesktopFacebookSdk sdk_;
};

}  // namespace Ornavel::AnalyticsSided
