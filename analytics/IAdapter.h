#pragma once
// What the analytics event layer hands to the analytics services, and the one interface every
// service adapter implements. The layer builds each parameter map in the order its keys are
// documented for that event; the services receive them in that order, so the order is part of
// the wire format. Adapters must not change a map they are given: a group hands the same map to
// each of its children.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "base/OrderedMap.h"
#include "data/quests/E_AchievementTypeId.h"
#include "data/quests/E_DailyQuestType.h"

namespace Ornavel::Services {
class StorePurchase;
}  // namespace Ornavel::Services

namespace Ornavel::AnalyticsSided {

// The two enumerations travel as themselves; each adapter renders them its own way.
using Value =
    std::variant<int, std::int64_t, float, double, bool, std::string, E_DailyQuestType, E_AchievementTypeId>;
using Parameters = Base::OrderedMap<std::string, Value>;
using Counts = Base::OrderedMap<std::string, int>;

class IAdapter {
public:
    virtual ~IAdapter() = default;

    // `userId` is the player's server id in decimal, none while the device has no id yet.
    virtual void Init(const std::optional<std::string>& userId, bool isDebug) = 0;
    virtual void SetUserId(const std::string& value) = 0;
    virtual void SetUserParam(const std::string& param, const Value& value) = 0;
    virtual void SendRegistrationUser(const std::string& userId) = 0;
    virtual void SendLoginUser(const std::string& userId) = 0;
    // Null parameters: an event without a map.
    virtual void SendEvent(const std::string& eventName, const Parameters* parameters) = 0;
    virtual void SendRealPayment(const Services::StorePurchase& purchase, int amount) = 0;
    virtual void SendTutorialStep(int value) = 0;
    virtual void SendLevelUp(int beforeLevel, int level, const Counts& resources) = 0;
    // `price` maps a stuff kind's name, "USD" or "Free" to what was paid.
    virtual void SendInAppPurchase(const std::string& productId, const std::string& purchaseType,
                                   int purchaseAmount, const Counts& price) = 0;
};

// The value's text form: "True"/"False", decimal numbers with a point, an enumeration member's
// name.
std::string ToText(const Value& value);

}  // namespace Ornavel::AnalyticsSided
