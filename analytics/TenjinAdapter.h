#pragma once
// Tenjin, attribution only: it connects at initialisation and on each return to the foreground,
// and reports real-money purchases with the store receipt and its signature.
#include "engine/scene/Behaviour.h"
#include "platform/sdks/DesktopAnalyticsSdks.h"
#include "analytics/AnalyticsConfig.h"
#include "analytics/IAdapter.h"

namespace Ornavel::AnalyticsSided {

class TenjinAdapter final : public Engine::Behaviour, public IAdapter {
public:
    static const std::string& API_KEY() { return AnalyticsConfig::TENJIN_API_KEY(); }

    Platform::DesktopTenjinSdk& Sdk() { return sdk_; }
    bool IsInit() const { return isInit_; }

    void Init(const std::optional<std::string>& userId, bool isDebug) override;
    void SetUserId(const std::string&) override {}
    void SetUserParam(const std::string&, const Value&) override {}
    void SendRegistrationUser(const std::string&) override {}
    void SendLoginUser(const std::string&) override {}
    void SendEvent(const std::string&, const Parameters*) override {}
    void SendRealPayment(const Services::StorePurchase& purchase, int amount) override;
    void SendTutorialStep(int) override {}
    void SendLevelUp(int, int, const Counts&) override {}
    void SendInAppPurchase(const std::string&, const std::string&, int, const Counts&) override {}

protected:
    void OnApplicationPause(bool paused) override;

private:
    void Connect();

    Platform::DesktopTenjinSdk sdk_;
    bool isInit_ = false;
};

}  // namespace Ornavel::AnalyticsSided
