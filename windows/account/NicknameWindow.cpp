/*
 * Lets the player type a nickname and sends it to the server. Show fills the field and runs
 * CheckInputText, which runs again on every edit to colour the text and lock or unlock OK.
 * Pressing OK starts SendNickname, a coroutine that waits for the reply, shows an error or a
 * success message, and after a success reports the name through onNicknameChanged. The stored
 * routine ties the two together: until it has finished, further presses send nothing.
 */
#include "windows/account/NicknameWindow.h"

#include <utility>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/boot/NicknameRule.h"
#include "core/localization/Localization.h"
#include "core/localization/LocalizedText.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Waits.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/text/Text.h"
#include "network/NetworkController.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/dialogs/MessageWindow.h"
#include "ui/windowing/WindowManager.h"
#include "ui/windowing/WindowTemplate.h"

namespace Ornavel::UI::Window {

void NicknameWindow::Start() {
    DefaultAnimationWindow::Start();
    if (Engine::InputField* field = inputField_.Get()) {
        field->onValueChanged.Subscribe(this, &NicknameWindow::InputField_OnValueChanged);
    }
    if (Engine::Button* button = okButton_.Get()) {
        button->onClick.Subscribe(this, &NicknameWindow::OkButton_OnClick);
    }
}

void NicknameWindow::Show(bool /*animation*/) {
    Base::Log::Warning("NicknameWindow", "Use another Show");
}

void NicknameWindow::Show(const std::string& defaultNickname, bool animation) {
    // Qualified because this class's own Show(bool) only logs the warning.
    BaseWindow::Show(animation);
    defaultNickname_ = defaultNickname;
    // Without notification: the start hook may not have run yet, and the check follows anyway.
    if (Engine::InputField* field = inputField_.Get()) {
        // An invalid default leaves the field empty, but defaultNickname_ keeps the original text
        // for the comparison made when OK is pressed.
        field->SetTextWithoutNotify(Core::NicknameRule::IsValid(defaultNickname_) ? defaultNickname_
                                                                                  : std::string());
    }
    CheckInputText();
}

void NicknameWindow::Hide(bool animation) {
    // An opener has to subscribe again for each showing. Once this has run, the HasListeners test
    // at the end of SendNickname finds nobody.
    onNicknameChanged.Clear();
    DefaultAnimationWindow::Hide(animation);
}

// A missing field reads as empty text, so the callers need no null test of their own.
std::string NicknameWindow::InputText() const {
    const Engine::InputField* field = inputField_.Get();
    return field != nullptr ? field->GetText() : std::string();
}

// True until the whole routine ends, which includes the time its error or success window is open
// and not only the network request.
bool NicknameWindow::IsSending() const {
    return sendRoutine_.has_value() && !sendRoutine_->IsDone();
}

void NicknameWindow::InputField_OnValueChanged(const std::string& /*text*/) {
    CheckInputText();
}

// One result drives both the text colour and the OK button, so the two cannot disagree. It must be
// called after any change made without notification, as Show does.
void NicknameWindow::CheckInputText() {
    const bool valid = Core::NicknameRule::IsValid(InputText());
    if (Engine::InputField* field = inputField_.Get()) {
        if (Engine::Text* label = field->TextComponent()) {
            label->SetColor(valid ? normalColor_ : errorColor_);
        }
    }
    if (Engine::Button* button = okButton_.Get()) {
        button->SetInteractable(valid);
    }
}

void NicknameWindow::OkButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    // One name at a time: a second press while the first is on its way sends nothing.
    if (IsSending() || HideStarted()) {
        return;
    }
    const std::string nickname = InputText();
    // An unchanged name closes the window without a request, and onNicknameChanged is not raised
    // for it.
    if (nickname == defaultNickname_) {
        Close();
        return;
    }
    sendRoutine_ = StartRoutine(SendNickname(nickname));
}

// The name is taken by value because the coroutine outlives the click handler; a reference to the
// handler's local string would dangle after the first suspension.
Engine::Routine NicknameWindow::SendNickname(std::string nickname) {
    WindowManager* manager = WindowManager::Instance();
    const Engine::Ref<LoadingWindow> loading = manager->LoadWindow<LoadingWindow>();
    if (loading) {
        loading->Show(true);
    }
    const Network::RequestPtr request = Network::NetworkController::Instance()->SetUserNickname(nickname);
    while (!request->IsDone()) {
        co_await Engine::NextFrame();
    }
    if (loading) {
        loading->Hide(true);
    }

    if (request->IsError()) {
        const Engine::Ref<ErrorWindow> error = manager->LoadWindow<ErrorWindow>();
        // Without an error window the routine ends here, so IsSending turns false and OK can send
        // again.
        if (!error) {
            co_return;
        }
        error->SubscribeCloseButtonClicked([error] {
            if (error) {
                error->Hide(true);
            }
        });
        error->Show(request->ResponseCode(), request->ResponseMessage(), 0.0f, false);
        // Waiting here keeps IsSending true, so no new name can be sent until the player has
        // dismissed the error. The nickname window is not closed, which leaves the text there to
        // be corrected.
        while (error && error->IsActive()) {
            co_await Engine::NextFrame();
        }
        co_return;
    }

    const Engine::Ref<MessageWindow> message = manager->LoadWindow<MessageWindow>();
    // A message window that could not be loaded only skips the confirmation; the listeners below
    // are still told.
    if (message) {
        message->onOkButtonClicked.Subscribe([message] {
            if (message) {
                message->Hide(true);
            }
        });
        const Core::Localization* localization = Core::Localization::Instance();
        message->Show(localization->Get("window_change_nickname_success_title"),
                      localization->Get("window_change_nickname_success_message", nickname), true);
        // The listeners hear of the new name only after the player has dismissed the success
        // message.
        while (message && message->IsActive()) {
            co_await Engine::NextFrame();
        }
    }
    // The name that was sent and accepted, whatever the field shows by now.
    if (onNicknameChanged.HasListeners()) {
        // The window is not closed here after a success, so that step belongs to the listener.
        onNicknameChanged.Raise(nickname);
    }
}

Engine::GameObject* NicknameWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("NicknameWindow");
    auto* window = root->AddComponent<NicknameWindow>();
    Engine::GameObject* panelObject = WindowTemplate::DressDialog(window, {900.0f, 560.0f});
    Engine::Text* title =
        WindowTemplate::CreateLabel(panelObject, "TitleText", {820.0f, 90.0f}, {0.0f, 200.0f}, 48);
    title->GetGameObject()->AddComponent<Core::LocalizedText>()->SetLocalizedKey(
        "window_change_nickname_title");
    // The shared helper builds the field and the OK button; both references must be stored before
    // Start runs, or it has nothing to attach its handlers to.
    const WindowTemplate::InputDialogParts parts = WindowTemplate::CreateInputDialogBody(window, panelObject);
    window->inputField_ = parts.inputField;
    window->okButton_ = parts.okButton;
    return root;
}

}  // namespace Ornavel::UI::Window
