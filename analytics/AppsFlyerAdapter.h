#pragma once
// AppsFlyer, attribution: only milestone events reach it (first start, first battle, first win,
// ship levels every fifth, a rank reached for the first time, battle-pass levels, tutorial start,
// end and skip, player levels up to 30), each without values, and real-money purchases.
#include "engine/scene/Behaviour.h"
#include "platform/sdks/DesktopAnalyticsSdks.h"
#include "analytics/AnalyticsConfig.h"
#include "analytics/IAdapter.h"

namespace Ornavel::AnalyticsSided {

class AppsFlyerAdapter final : public Engine::Behaviour, public IAdapter {
public:
    static constexpr int SEND_USER_LEVEL_MAX = 30;
    static constexpr int SEND_SHIP_LEVEL_EVERY = 5;
    static const std::string& DEV_KEY() { return AnalyticsConfig::APPSFLYER_DEV_KEY(); }

    Platform::DesktopAppsFlyerSdk& Sdk() { return sdk_; }

    void Init(const std::optional<std::string>& userId, bool isDebug) override;
    void SetUserId(const std::string& value) override;
    void SetUserParam(const std::string&, const Value&) override {}
    void SendRegistrationUser(const std::string&) override {}
    void SendLoginUser(const std::string&) override {}
    void SendEvent(const std::string& eventName, const Parameters* parameters) override;
    void SendRealPayment(const Services::StorePurchase& purchase, int amount) override;
    void SendTutorialStep(int value) override;
    void SendLevelUp(int beforeLevel, int level, const Counts& resources) override;
    void SendInAppPurchase(const std::string&, const std::string&, int, const Counts&) override {}

private:
    void Send(const std::string& name);

    Platform::DesktopAppsFlyerSdk sdk_;
};

}  // namespace Ornavel::AnalyticsSided
