#pragma once
// devtodev: every event, numbers as numbers and every other value as its text, user data
// unchanged, real payments with the order id, tutorial steps and codes, level-ups with the
// balances, in-app purchases as they come.
#include "engine/scene/Behaviour.h"
#include "platform/sdks/DesktopAnalyticsSdks.h"
#include "analytics/AnalyticsConfig.h"
#include "analytics/IAdapter.h"

namespace Ornavel::AnalyticsSided {

class DevToDevAdapter final : public Engine::Behaviour, public IAdapter {
public:
    static const std::string& APP_ID() { return AnalyticsConfig::DEVTODEV_APP_ID(); }
    static const Base::Secret& SECRET_KEY() { return AnalyticsConfig::DEVTODEV_SECRET_KEY(); }

    Platform::DesktopDevToDevSdk& Sdk() { return sdk_; }

    void Init(const std::optional<std::string>& userId, bool isDebug) override;
    void SetUserId(const std::string& value) override;
    void SetUserParam(const std::string& param, const Value& value) override;
    void SendRegistrationUser(const std::string&) override {}
    void SendLoginUser(const std::string&) override {}
    void SendEvent(const std::string& eventName, const Parameters* parameters) override;
    void SendRealPayment(const Services::StorePurchase& purchase, int amount) override;
    void SendTutorialStep(int value) override;
    void SendLevelUp(int beforeLevel, int level, const Counts& resources) override;
    void SendInAppPurchase(const std::string& productId, const std::string& purchaseType, int purchaseAmount,
                           const Counts& price) override;

private:
    Platform::DesktopDevToDevSdk sdk_;
};

}  // namespace Ornavel::AnalyticsSided
