/*
 * Shows a message with up to two buttons, whose visibility is decided in Show from the listeners
 * present at that moment. The close event is this window's own, so the subscribe, unsubscribe and
 * click overrides must all keep using the same one. Hide empties both events, so an opener
 * subscribes anew before each Show.
 */
#include "ui/dialogs/MessageWindow.h"

#include <utility>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/text/Text.h"
#include "ui/windowing/WindowTemplate.h"

namespace Ornavel::UI::Window {

Engine::EventToken MessageWindow::SubscribeCloseButtonClicked(std::function<void()> listener) {
    return onCloseButtonClicked.Subscribe(std::move(listener));
}

bool MessageWindow::UnsubscribeCloseButtonClicked(Engine::EventToken token) {
    return onCloseButtonClicked.Unsubscribe(token);
}

void MessageWindow::Start() {
    DefaultAnimationWindow::Start();
    if (Engine::Button* button = okButton_.Get()) {
        // Only OK is subscribed here; the cancel button gets its click through AddCloseButton in
        // CreateTemplate.
        button->onClick.Subscribe(this, &MessageWindow::OkButton_OnClick);
    }
}

void MessageWindow::Show(bool /*animation*/) {
    Base::Log::Warning("MessageWindow", "Use another Show");
}

void MessageWindow::Show(const std::string& title, const std::string& message, bool animation) {
    BaseWindow::Show(animation);
    if (Engine::Text* text = titleText_.Get()) {
        text->SetText(title);
    }
    if (Engine::Text* text = messageText_.Get()) {
        text->SetText(message);
    }
    if (Engine::Button* button = okButton_.Get()) {
        // A listener added after this point does not bring its button up until the next Show.
        button->GetGameObject()->SetActive(onOkButtonClicked.HasListeners());
    }
    if (Engine::Button* button = cancelButton_.Get()) {
        button->GetGameObject()->SetActive(onCloseButtonClicked.HasListeners());
    }
}

void MessageWindow::Hide(bool animation) {
    // An opener's handler may call Hide from inside Raise, so the lists can be emptied while one
    // of the events is being raised.
    onOkButtonClicked.Clear();
    onCloseButtonClicked.Clear();
    DefaultAnimationWindow::Hide(animation);
}

void MessageWindow::OkButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (onOkButtonClicked.HasListeners()) {
        onOkButtonClicked.Raise();
    }
}

void MessageWindow::CloseButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    // Hide has already cleared the listeners; the HideStarted test also stops one that was added
    // while the hide is running.
    if (!HideStarted() && onCloseButtonClicked.HasListeners()) {
        onCloseButtonClicked.Raise();
    }
}

Engine::GameObject* MessageWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("MessageWindow");
    auto* window = root->AddComponent<MessageWindow>();
    Engine::GameObject* panelObject = WindowTemplate::DressDialog(window, {900.0f, 640.0f});
    window->titleText_ =
        WindowTemplate::CreateLabel(panelObject, "TitleText", {820.0f, 90.0f}, {0.0f, 240.0f}, 48);
    window->messageText_ =
        WindowTemplate::CreateLabel(panelObject, "MessageText", {820.0f, 300.0f}, {0.0f, 30.0f}, 36);
    window->okButton_ = WindowTemplate::CreateButton(panelObject, "OkButton", "button_ok", {360.0f, 120.0f},
                                                     {200.0f, -230.0f});
    // The buttons are 360 wide and 400 apart (-200 and 200), which leaves 40 between them.
    Engine::Button* cancel = WindowTemplate::CreateButton(panelObject, "CancelButton", "button_cancel",
                                                          {360.0f, 120.0f}, {-200.0f, -230.0f});
    window->cancelButton_ = cancel;
    window->AddCloseButton(cancel);
    return root;
}

}  // namespace Ornavel::UI::Window
