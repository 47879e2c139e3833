/*
 * Presents a running event with its texts and pictures and passes the player's wish to join on to
 * the opener. Start wires the join button once, while Show fills the parts by the event's type id
 * and starts a countdown to the end date. Hide undoes what belongs to a single showing: it drops
 * the subscribers of onJoinButtonClicked and cancels the countdown. An opener therefore has to
 * subscribe again for each showing.
 */
#include "windows/events/BattleEventRegistrationWindow.h"

#include "base/Log.h"
#include "core/AudioManager.h"
#include "data/events/BattleEvent.h"
#include "data/events/BattleEventResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/WindowTemplate.h"
#include "windows/events/EventCountdown.h"

namespace Ornavel::UI::Window {

// Kept out of the header, where Core::Timer is an incomplete type that the unique_ptr could not
// delete.
BattleEventRegistrationWindow::BattleEventRegistrationWindow() = default;
BattleEventRegistrationWindow::~BattleEventRegistrationWindow() = default;

void BattleEventRegistrationWindow::Start() {
    DefaultAnimationWindow::Start();
    if (Engine::Button* button = joinButton_.Get()) {
        button->onClick.Subscribe(this, &BattleEventRegistrationWindow::JoinButton_OnClick);
    }
}

void BattleEventRegistrationWindow::Show(bool /*animation*/) {
    Base::Log::Warning("BattleEventRegistrationWindow", "Use another Show");
}

void BattleEventRegistrationWindow::Show(const BattleEvent& battleEvent, bool animation) {
    // Calls the base by name, since Show(animation) alone would pick the override that refuses to
    // open.
    BaseWindow::Show(animation);
    const int typeId = battleEvent.TypeId;
    if (Engine::Text* text = nameText_.Get()) {
        text->SetText(BattleEventResources::GetName(typeId));
    }
    if (Engine::Image* image = bannerImage_.Get()) {
        image->SetSprite(BattleEventResources::GetBannerRegistrationSprite(typeId));
    }
    if (Engine::Text* text = descriptionText_.Get()) {
        text->SetText(BattleEventResources::GetDescription(typeId));
    }
    if (Engine::Image* image = rewardImage_.Get()) {
        image->SetSprite(BattleEventResources::GetRewardDifferentSprite(typeId));
        // Has to follow SetSprite, because the size is taken from the sprite just set. It replaces
        // the 600 by 200 given in CreateTemplate, so pictures of different proportions are not
        // stretched.
        image->SetNativeSize();
    }
    // Replaces, and so destroys, the timer of an earlier showing.
    timer_ = StartBattleEventCountdown(this, dateEndText_, battleEvent.EndDate);
}

void BattleEventRegistrationWindow::Hide(bool animation) {
    // Cleared before the base hides the window, so a handler of this opener cannot be called again
    // when the window is next shown for another one.
    onJoinButtonClicked.Clear();
    if (timer_ != nullptr) {
        timer_->Cancel();
    }
    DefaultAnimationWindow::Hide(animation);
}

// Only announces the click. The window neither registers the player nor hides itself here; both
// are left to the subscribers.
void BattleEventRegistrationWindow::JoinButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onJoinButtonClicked.Raise();
}

Engine::GameObject* BattleEventRegistrationWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("BattleEventRegistrationWindow");
    auto* window = root->AddComponent<BattleEventRegistrationWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {1000.0f, 1200.0f});
    window->nameText_ = WindowTemplate::CreateLabel(panel, "NameText", {900.0f, 80.0f}, {0.0f, 520.0f}, 48);
    Engine::Image* banner = Engine::UiBuilder::CreatePanel(panel, "BannerImage", {900.0f, 360.0f},
                                                           Engine::Color::White(), {0.0f, 280.0f});
    // The banner is only a picture, so it should not take pointer input from the controls around
    // it.
    banner->SetRaycastTarget(false);
    window->bannerImage_ = banner;
    window->descriptionText_ =
        WindowTemplate::CreateLabel(panel, "DescriptionText", {880.0f, 160.0f}, {0.0f, 0.0f}, 30);
    Engine::Image* reward = Engine::UiBuilder::CreatePanel(panel, "RewardImage", {600.0f, 200.0f},
                                                           Engine::Color::White(), {0.0f, -220.0f});
    reward->SetRaycastTarget(false);
    window->rewardImage_ = reward;
    window->dateEndText_ =
        WindowTemplate::CreateLabel(panel, "DateEndText", {600.0f, 50.0f}, {0.0f, -370.0f}, 30);
    // Stored rather than passed to AddCloseButton, because its click must raise the event through
    // the handler that Start attaches.
    window->joinButton_ =
        WindowTemplate::CreateButton(panel, "JoinButton", "button_join", {400.0f, 120.0f}, {0.0f, -490.0f});
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "CloseButton", "", {100.0f, 100.0f}, {450.0f, 550.0f}));
    return root;
}

}  // namespace Ornavel::UI::Window
