#pragma once
// Absorbs every call; the layer adds it when no adapter is configured, so the game runs unchanged.
#include "engine/scene/Behaviour.h"
#include "analytics/IAdapter.h"

namespace Ornavel::AnalyticsSided {

class BlankAdapter final : public Engine::Behaviour, public IAdapter {
public:
    void Init(const std::optional<std::string>&, bool) override {}
    void SetUserId(const std::string&) override {}
    void SetUserParam(const std::string&, const Value&) override {}
    void SendRegistrationUser(const std::string&) override {}
    void SendLoginUser(const std::string&) override {}
    void SendEvent(const std::string&, const Parameters*) override {}
    void SendRealPayment(const Services::StorePurchase&, int) override {}
    void SendTutorialStep(int) override {}
    void SendLevelUp(int, int, const Counts&) override {}
    void SendInAppPurchase(const std::string&, const std::string&, int, const Counts&) override {}
};

}  // namespace Ornavel::AnalyticsSided
