#pragma once
// Amplitude: every event with its parameters, user properties typed by their value, revenue
// at the game's own price of the product, tutorial steps and in-app purchases as events.
#include "engine/scene/Behaviour.h"
#include "platform/sdks/DesktopAnalyticsSdks.h"
#include "analytics/AnalyticsConfig.h"
#include "analytics/IAdapter.h"

namespace Ornavel::AnalyticsSided {

class AmplitudeAdapter final : public Engine::Behaviour, public IAdapter {
public:
    static const std::string& API_KEY() { return AnalyticsConfig::AMPLITUDE_API_KEY(); }

    Platform::DesktopAmplitudeSdk& Sdk() { return sdk_; }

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

private:
    Platform::DesktopAmplitudeSdk sdk_;
};

}  // namespace Ornavel::AnalyticsSided
