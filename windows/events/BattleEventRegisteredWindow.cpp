/*
 * Confirms to the player that they have joined an event, and counts down to its end while the
 * dialog is up. CreateTemplate lays out empty labels and containers; Show opens the window, fills
 * them from the event and its type, and starts the countdown last. The window owns that countdown
 * through timer_, which Hide cancels, so Show and Hide must stay paired in what they start and
 * stop.
 */
#include "windows/events/BattleEventRegisteredWindow.h"

#include "base/Log.h"
#include "data/events/BattleEvent.h"
#include "data/events/BattleEventResources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/WindowTemplate.h"
#include "windows/events/EventCountdown.h"
#include "ui/views/ReceivedItemView.h"

namespace Ornavel::UI::Window {

// Constructor and destructor are defined here because the header only forward-declares
// Core::Timer, and the unique_ptr needs the complete type to delete it.
BattleEventRegisteredWindow::BattleEventRegisteredWindow() = default;
BattleEventRegisteredWindow::~BattleEventRegisteredWindow() = default;

void BattleEventRegisteredWindow::Show(bool /*animation*/) {
    Base::Log::Warning("BattleEventRegisteredWindow", "Use another Show");
}

void BattleEventRegisteredWindow::Show(const BattleEvent& battleEvent, const BattleEventType& battleEventType,
                                       bool animation) {
    // The base is named explicitly: an unqualified call with one bool would reach the override
    // above and only log.
    BaseWindow::Show(animation);
    if (Engine::Text* text = nameText_.Get()) {
        text->SetText(BattleEventResources::GetName(battleEvent.TypeId));
    }
    if (Engine::RectTransform* container = teamIconContainer_.Get()) {
        // The returned view is not kept; the container's transform is passed as the parent, so the
        // emblem appears inside it.
        BattleEventResources::GetTeamIconView<Engine::Transform>(battleEvent.TypeId, battleEvent.TeamId,
                                                                 container->GetGameObject()->GetTransform());
    }
    // The reward is optional. A null reward, an empty item list or a null first item skips the
    // loading, and the other parts of the notice are still shown.
    const std::shared_ptr<BattleEventTeamReward> reward = battleEventType.LastTeamWinReward();
    if (Engine::RectTransform* container = rewardContainer_.Get();
        container != nullptr && reward != nullptr && !reward->ReceivedItems.empty() &&
        reward->ReceivedItems.front()) {
        BattleEventResources::LoadReceivedItemView(*reward->ReceivedItems.front(),
                                                   container->GetGameObject()->GetTransform());
    }
    // The window passes itself so that the countdown can close it at the end date. Assigning to
    // timer_ also destroys the timer left from an earlier showing.
    timer_ = StartBattleEventCountdown(this, dateEndText_, battleEvent.EndDate);
}

void BattleEventRegisteredWindow::Hide(bool animation) {
    // Null until the first full Show, so a Hide before that has nothing to cancel. The timer
    // object itself stays until it is replaced or the window is destroyed.
    if (timer_ != nullptr) {
        timer_->Cancel();
    }
    DefaultAnimationWindow::Hide(animation);
}

Engine::GameObject* BattleEventRegisteredWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("BattleEventRegisteredWindow");
    auto* window = root->AddComponent<BattleEventRegisteredWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {900.0f, 1000.0f});
    window->nameText_ = WindowTemplate::CreateLabel(panel, "NameText", {800.0f, 80.0f}, {0.0f, 420.0f}, 48);
    window->teamIconContainer_ =
        Engine::UiBuilder::CreateRect(panel, "TeamIconContainer", {260.0f, 260.0f}, {0.0f, 200.0f});
    window->rewardContainer_ =
        Engine::UiBuilder::CreateRect(panel, "RewardContainer", {240.0f, 240.0f}, {0.0f, -100.0f});
    window->dateEndText_ =
        WindowTemplate::CreateLabel(panel, "DateEndText", {600.0f, 50.0f}, {0.0f, -300.0f}, 30);
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "OkButton", "button_ok", {360.0f, 120.0f}, {0.0f, -410.0f}));
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "CloseButton", "", {100.0f, 100.0f}, {400.0f, 450.0f}));
    return root;
}

}  // namespace Ornavel::UI::Window
