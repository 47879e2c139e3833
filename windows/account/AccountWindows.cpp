/*
 * Implements two account dialogs that pass a button press on to whoever opened them and decide
 * nothing themselves. In both, CreateTemplate builds the objects and fills the references, Start
 * connects the buttons to their handlers, and a handler plays the click sound and raises the
 * matching event. Hide empties those events, so an opener has to subscribe again for every
 * showing.
 */
#include "windows/account/AccountWindows.h"

#include <string>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/localization/Localization.h"
#include "core/localization/LocalizedText.h"
#include "data/stuff/ReceivedItem.h"
#include "data/stuff/ReceivedItemResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/WindowTemplate.h"
#include "ui/views/ReceivedItemView.h"

namespace Ornavel::UI::Window {

namespace {

void PlayClick() {
    Core::AudioManager::Instance()->PlaySound(BaseWindow::kClickSound);
}

// With no subscriber the event is not raised, and the click sound is then the press's only effect.
void RaiseIfHeard(Engine::Event<>& event) {
    if (event.HasListeners()) {
        event.Raise();
    }
}

}  // namespace

// Handlers are attached in the start hook and not in Show, so showing the window again does not
// attach them twice. An unset button reference is passed over and that button simply gets no
// handler.
void AuthorizationWindow::Start() {
    DefaultAnimationWindow::Start();
    if (Engine::Button* button = dontShowAgainButton_.Get()) {
        button->onClick.Subscribe(this, &AuthorizationWindow::DontShowAgainButton_OnClick);
    }
    if (Engine::Button* button = receiveButton_.Get()) {
        button->onClick.Subscribe(this, &AuthorizationWindow::ReceiveButton_OnClick);
    }
}

void AuthorizationWindow::Show(bool /*animation*/) {
    Base::Log::Warning("AuthorizationWindow", "Use another Show");
}

void AuthorizationWindow::Show(const std::vector<std::shared_ptr<ReceivedItem>>& receivedItems,
                               bool animation) {
    // The call is qualified because a plain Show(animation) would choose this class's own
    // override, which only logs.
    BaseWindow::Show(animation);
    if (Engine::GameObject* container = rewardContiner_.Get()) {
        for (const std::shared_ptr<ReceivedItem>& item : receivedItems) {
            // Null entries are skipped: a list of three items with one null adds two views, and an
            // empty list adds none while the message below is still set.
            if (item) {
                ReceivedItemResources::LoadReceivedItemView(*item, container->GetTransform());
            }
        }
    }
    if (Engine::Text* text = messageText_.Get()) {
        text->SetText(Core::Localization::Instance()->Get("auth_window_social_play_games"));
    }
}

void AuthorizationWindow::Hide(bool animation) {
    onDontShowAgainButtonClicked.Clear();
    onReceiveButtonClicked.Clear();
    DefaultAnimationWindow::Hide(animation);
}

void AuthorizationWindow::DontShowAgainButton_OnClick() {
    PlayClick();
    RaiseIfHeard(onDontShowAgainButtonClicked);
}

void AuthorizationWindow::ReceiveButton_OnClick() {
    PlayClick();
    RaiseIfHeard(onReceiveButtonClicked);
}

Engine::GameObject* AuthorizationWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("AuthorizationWindow");
    auto* window = root->AddComponent<AuthorizationWindow>();
    // The dialog's contents go under the returned panel, while the window component itself sits on
    // the root.
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {900.0f, 900.0f});
    window->messageText_ =
        WindowTemplate::CreateLabel(panel, "MessageText", {820.0f, 200.0f}, {0.0f, 260.0f}, 40);
    Engine::RectTransform* rewards = Engine::UiBuilder::CreateRect(panel, "RewardContiner", {820.0f, 220.0f});
    // The group lines up the reward views in a centred row as Show adds them, so no view is
    // positioned by hand.
    rewards->GetGameObject()->AddComponent<Engine::HorizontalLayoutGroup>()->SetChildAlignment(
        Engine::TextAnchor::MiddleCenter);
    window->rewardContiner_ = rewards->GetGameObject();
    window->dontShowAgainButton_ = WindowTemplate::CreateButton(
        panel, "DontShowAgainButton", "button_dont_show_again", {360.0f, 120.0f}, {-200.0f, -320.0f});
    window->receiveButton_ = WindowTemplate::CreateButton(panel, "ReceiveButton", "button_login",
                                                          {360.0f, 120.0f}, {200.0f, -320.0f});
    // The close button is handed to the base window and not kept in a field, which is why Start
    // attaches no handler for it.
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "CloseButton", std::string(), {90.0f, 90.0f}, {400.0f, 400.0f}));
    return root;
}

void PrivacyPolicyWindow::Start() {
    DefaultAnimationWindow::Start();
    if (Engine::Button* button = okButton_.Get()) {
        button->onClick.Subscribe(this, &PrivacyPolicyWindow::OkButton_OnClick);
    }
    if (Engine::Button* button = privacyPolicyButton_.Get()) {
        button->onClick.Subscribe(this, &PrivacyPolicyWindow::PrivacyPolicyButton_OnClick);
    }
}

void PrivacyPolicyWindow::Hide(bool animation) {
    onOkButtonClicked.Clear();
    onPrivacyPolicyButtonClicked.Clear();
    DefaultAnimationWindow::Hide(animation);
}

// Neither this handler nor the policy one hides the window, so the listener has to do that when
// the answer should end the dialog.
void PrivacyPolicyWindow::OkButton_OnClick() {
    PlayClick();
    RaiseIfHeard(onOkButtonClicked);
}

void PrivacyPolicyWindow::PrivacyPolicyButton_OnClick() {
    PlayClick();
    RaiseIfHeard(onPrivacyPolicyButtonClicked);
}

Engine::GameObject* PrivacyPolicyWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("PrivacyPolicyWindow");
    auto* window = root->AddComponent<PrivacyPolicyWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {900.0f, 700.0f});
    // The label is not stored: its key is set once here and no method of the class changes the
    // text later, unlike the authorization message, which Show looks up each time.
    WindowTemplate::CreateLabel(panel, "MessageText", {820.0f, 300.0f}, {0.0f, 120.0f}, 40)
        ->GetGameObject()
        ->AddComponent<Core::LocalizedText>()
        ->SetLocalizedKey("privacy_policy_message");
    window->privacyPolicyButton_ = WindowTemplate::CreateButton(
        panel, "PrivacyPolicyButton", "button_privacy_policy", {520.0f, 100.0f}, {0.0f, -110.0f});
    window->okButton_ =
        WindowTemplate::CreateButton(panel, "OkButton", "button_ok", {360.0f, 120.0f}, {0.0f, -260.0f});
    return root;
}

}  // namespace Ornavel::UI::Window
