#pragma once
// Forwards every call to its children, in the order of the configured objects, with the same
// arguments (the same parameter map object to each). The children are taken at `Init`; before
// it there are none and nothing is forwarded.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "analytics/IAdapter.h"

namespace Ornavel::AnalyticsSided {

class GroupAdapter final : public Engine::Behaviour, public IAdapter {
public:
    // Scene configuration: one object per child, each carrying one adapter component.
    void SetAdapterGOs(std::vector<Engine::GameObject*> adapterGOs);
    // The children, in order; empty before Init.
    std::vector<IAdapter*> Adpters() const;

    void Init(const std::optional<std::string>& userId, bool isDebug) override;
    void SetUserId(const std::string& value) override;
    void SetUserParam(const std::string& param, const Value& value) override;
    void SendRegistrationUser(const std::string& userId) override;
    void SendLoginUser(const std::string& userId) override;
    void SendEvent(const std::string& eventName, const Parameters* parameters) override;
    void SendRealPayment(const Services::StorePurchase& purchase, int amount) override;
    void SendTutorialStep(int value) override;
    void SendLevelUp(int beforeLevel, int level, const Counts& resources) override;
    void SendInAppPurchase(const std::string& productId, const std::string& purchaseType, int purchaseAmount,
                           const Counts& price) override;

private:
    template <class F>
    void ForEach(F call) const {
        for (IAdapter* adapter : Adpters()) {
            call(*adapter);
        }
    }

    std::vector<Engine::Ref<Engine::GameObject>> adapterGOs_;
    std::vector<Engine::Ref<Engine::Behaviour>> adpters_;
};

}  // namespace Ornavel::AnalyticsSided
