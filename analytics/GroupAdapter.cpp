/*
 * Fans each analytics call out to several adapters that sit on other scene objects. SetAdapterGOs
 * stores the objects, Init finds one adapter on each and initialises it, and the remaining methods
 * go through ForEach, which asks Adpters for the children still alive. Both lists hold Refs rather
 * than raw pointers, so a destroyed object or component drops out instead of being called.
 */
#include "analytics/GroupAdapter.h"

namespace Ornavel::AnalyticsSided {

// Only records the objects. The children change at the next Init, so this must be called before
// it.
void GroupAdapter::SetAdapterGOs(std::vector<Engine::GameObject*> adapterGOs) {
    adapterGOs_.assign(adapterGOs.begin(), adapterGOs.end());
}

// Builds a new list on each call. The pointers are plain, so use them at once and do not store
// them.
std::vector<IAdapter*> GroupAdapter::Adpters() const {
    std::vector<IAdapter*> adapters;
    for (const Engine::Ref<Engine::Behaviour>& child : adpters_) {
        // A child destroyed since Init is skipped.
        if (auto* adapter = dynamic_cast<IAdapter*>(child.Get())) {
            adapters.push_back(adapter);
        }
    }
    return adapters;
}

void GroupAdapter::Init(const std::optional<std::string>& userId, bool isDebug) {
    // Clearing first lets Init run again without each child being added, and later called, twice.
    adpters_.clear();
    for (const Engine::Ref<Engine::GameObject>& object : adapterGOs_) {
        if (!object) {
            continue;
        }
        for (Engine::Behaviour* component : object->GetComponents<Engine::Behaviour>()) {
            // The group itself is never its own child, which would forward every call for ever.
            if (component != this && dynamic_cast<IAdapter*>(component)) {
                // The first adapter found on an object wins and the search stops, so a second one
                // there is ignored. Given three objects, one destroyed and one with no adapter,
                // the group ends up with one child.
                adpters_.emplace_back(component);
                break;
            }
        }
    }
    ForEach([&](IAdapter& adapter) { adapter.Init(userId, isDebug); });
}

void GroupAdapter::SetUserId(const std::string& value) {
    ForEach([&](IAdapter& adapter) { adapter.SetUserId(value); });
}

void GroupAdapter::SetUserParam(const std::string& param, const Value& value) {
    ForEach([&](IAdapter& adapter) { adapter.SetUserParam(param, value); });
}

void GroupAdapter::SendRegistrationUser(const std::string& userId) {
    ForEach([&](IAdapter& adapter) { adapter.SendRegistrationUser(userId); });
}

void GroupAdapter::SendLoginUser(const std::string& userId) {
    ForEach([&](IAdapter& adapter) { adapter.SendLoginUser(userId); });
}

void GroupAdapter::SendEvent(const std::string& eventName, const Parameters* parameters) {
    // A null map is forwarded as null, so each child must handle that case itself.
    ForEach([&](IAdapter& adapter) { adapter.SendEvent(eventName, parameters); });
}

void GroupAdapter::SendRealPayment(const Services::StorePurchase& purchase, int amount) {
    ForEach([&](IAdapter& adapter) { adapter.SendRealPayment(purchase, amount); });
}

void GroupAdapter::SendTutorialStep(int value) {
    ForEach([&](IAdapter& adapter) { adapter.SendTutorialStep(value); });
}

void GroupAdapter::SendLevelUp(int beforeLevel, int level, const Counts& resources) {
    ForEach([&](IAdapter& adapter) { adapter.SendLevelUp(beforeLevel, level, resources); });
}

void GroupAdapter::SendInAppPurchase(const std::string& productId, const std::string& purchaseType,
                                     int purchaseAmount, const Counts& price) {
    ForEach([&](IAdapter& adapter) {
        adapter.SendInAppPurchase(productId, purchaseType, purchaseAmount, price);
    });
}

}  // namespace Ornavel::AnalyticsSided
