/*
 * Opens a dialog with the prize that an event type gives for a team win. CreateTemplate builds the
 * panel with an empty container and two close buttons, and Show later loads the item's view under
 * that container. Without an item to load, the dialog still opens and nothing is put in the
 * container.
 */
#include "windows/events/BattleEventInfoWindow.h"

#include "base/Log.h"
#include "data/events/BattleEvent.h"
#include "data/events/BattleEventResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/WindowTemplate.h"
#include "ui/views/ReceivedItemView.h"

namespace Ornavel::UI::Window {

void BattleEventInfoWindow::Show(bool /*animation*/) {
    Base::Log::Warning("BattleEventInfoWindow", "Use another Show");
}

void BattleEventInfoWindow::Show(const BattleEventType& battleEventType, bool animation) {
    // Named through the base class because a plain Show(animation) would resolve to the override
    // above, which only logs.
    BaseWindow::Show(animation);
    const std::shared_ptr<BattleEventTeamReward> reward = battleEventType.LastTeamWinReward();
    // The order matters: front() may be read only once the list is known not to be empty, and the
    // entry itself may be null.
    if (Engine::RectTransform* container = rewardContainer_.Get();
        container != nullptr && reward != nullptr && !reward->ReceivedItems.empty() &&
        reward->ReceivedItems.front()) {
        BattleEventResources::LoadReceivedItemView(*reward->ReceivedItems.front(),
                                                   container->GetGameObject()->GetTransform());
    }
}

Engine::GameObject* BattleEventInfoWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("BattleEventInfoWindow");
    auto* window = root->AddComponent<BattleEventInfoWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {800.0f, 800.0f});
    window->rewardContainer_ =
        Engine::UiBuilder::CreateRect(panel, "RewardContainer", {240.0f, 240.0f}, {0.0f, 60.0f});
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "OkButton", "button_ok", {360.0f, 120.0f}, {0.0f, -300.0f}));
    // 350 is half the panel's 800 less half the button's 100, which sets the button flush in the
    // top right corner.
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "CloseButton", "", {100.0f, 100.0f}, {350.0f, 350.0f}));
    return root;
}

}  // namespace Ornavel::UI::Window
