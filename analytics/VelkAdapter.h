/*
 * Declares an adapter that owns one SDK object and overrides the full interface, leaving the calls
 * it has no use for as empty bodies. A group can therefore forward everything to it without asking
 * what it supports.
 */
#pragma once
// The publisher's services SDK and its tracker module: the user id, registration and login, and
// real-money purchases.
#include "engine/scene/Behaviour.h"
#include "platform/sdks/DesktopAnalyticsSdks.h"
#include "analytics/AnalyticsConfig.h"
#include "analytics/IAdapter.h"

namespace Ornavel::AnalyticsSided {

class VelkAdapter final : public Engine::Behaviour, public IAdapter {
public:
    static const std::string& VELK_APP_ID() { return AnalyticsConfig::VELK_APP_ID(); }
    // Both keys stay wrapped as Base::Secret, and Init passes them on without calling Reveal here.
    static const Base::Secret& CLIENT_SECRET() { return AnalyticsConfig::VELK_CLIENT_SECRET(); }
    static const Base::Secret& TRACKER_SDK_KEY() { return AnalyticsConfig::VELK_TRACKER_SDK_KEY(); }

    Platform::DesktopVelkSdk& Sdk() { return sdk_; }

    void Init(const std::optional<std::string>& userId, bool isDebug) override;
    void SetUserId(const std::string& value) override;
    void SetUserParam(const std::string&, const Value&) override {}
    void SendRegistrationUser(const std::string& userId) override;
    void SendLoginUser(const std::string& userId) override;
    // Game events stop here, so a new event name needs no change in this adapter.
    void SendEvent(const std::string&, const Parameters*) override {}
    void SendRealPayment(const Services::StorePurchase& purchase, int amount) override;
    void SendTutorialStep(int) override {}
    void SendLevelUp(int, int, const Counts&) override {}
    void SendInAppPurchase(const std::string&, const std::string&, int, const Counts&) override {}

private:
    // Held by value, so the reference from Sdk() is valid only while this component lives.
    Platform::DesktopVelkSdk sdk_;
};

}  // namespace Ornavel::AnalyticsSided
