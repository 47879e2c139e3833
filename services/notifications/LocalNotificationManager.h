#pragma once
// Rebuilds the reminders each time the application goes to the background: every pause and
// resume cancels all notifications, and a pause with notifications switched on schedules up to
// eleven reminders from the player's state. Received notifications are handed on in one batch
// per frame, in arrival order.
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/loop/RoutineHandle.h"
#include "services/notifications/LocalNotificationData.h"

namespace Ornavel {
class Product;
class ReceivedItem;
}  // namespace Ornavel

namespace Ornavel::Services {

class StorePurchase;

class LocalNotificationManager final : public Engine::Behaviour {
public:
    static constexpr int SPECIAL_PRODUCT_NOTIFICATION_MAX = 3;

    static inline Engine::Event<const std::vector<LocalNotificationData>&> onAllNotificationReceived;

    // How many more different special offers may still get a reminder.
    static int SpecialProductNotificationCounter();
    static void SetSpecialProductNotificationCounter(int value);
    // The special offer that last got a reminder.
    static int LastSpecialProductId();
    static void SetLastSpecialProductId(int value);

    // The reminders for a pause now, in scheduling order.
    void SetupNotification();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    void LocalNotificationHandler_OnNotificationReceived(LocalNotificationData data);
    void DataManager_OnProductBuy(std::shared_ptr<Product> product, int count,
                                  const std::vector<std::shared_ptr<ReceivedItem>>& items,
                                  std::shared_ptr<StorePurchase> purchase);
    Engine::Routine WaitReceivedNotifications();

    std::vector<LocalNotificationData> receivedNotifications_;
    Engine::RoutineHandle batch_;
};

}  // namespace Ornavel::Services
