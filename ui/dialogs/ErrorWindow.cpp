/*
 * Fills the error dialog and, for a positive time-out, locks its OK button behind a countdown. The
 * overload that takes a code only looks up texts and hands them to the overload that takes a
 * title, which does the work. The countdown belongs to `timer_`, and a new Show, Hide and
 * OnDestroy each drop it through CancelTimer, so a window has at most one.
 */
#include "ui/dialogs/ErrorWindow.h"

#include "base/DateTime.h"
#include "base/Log.h"
#include "core/localization/Localization.h"
#include "core/time/Timer.h"
#include "data/DataManager.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/text/Text.h"
#include "ui/windowing/WindowTemplate.h"

namespace Ornavel::UI::Window {

// The constructor and destructor are defined here, where Core::Timer is a complete type; the
// header only declares it, and unique_ptr needs the full type to delete it.
ErrorWindow::ErrorWindow() = default;
ErrorWindow::~ErrorWindow() = default;

void ErrorWindow::Show(bool /*animation*/) {
    Base::Log::Warning("ErrorWindow", "Use another Show");
}

// The server's text is not shown: players read the localized text of the code.
void ErrorWindow::Show(int code, const std::string& /*message*/, float timeout, bool animation) {
    const Core::Localization* localization = Core::Localization::Instance();
    // Code 404 fills the title text with 404 and takes the message from the key "error_404".
    Show(localization->Get("window_error_code_title", code),
         localization->Get("error_" + std::to_string(code)), timeout, animation);
}

void ErrorWindow::Show(const std::string& title, const std::string& message, float timeout, bool animation) {
    // The base is named explicitly because this class's own Show(bool) only logs a warning.
    BaseWindow::Show(animation);
    const Core::Localization* localization = Core::Localization::Instance();
    if (Engine::Text* text = titleText_.Get()) {
        text->SetText(title);
    }
    if (Engine::Text* text = messageText_.Get()) {
        text->SetText(message);
    }
    if (Engine::Text* text = versionText_.Get()) {
        const std::shared_ptr<Ornavel::UserInfo>& userInfo = DataManager::Instance()->UserInfo();
        const std::string alias = userInfo ? userInfo->Alias : std::string();
        text->SetText(localization->Get("settings_version", alias, Engine::Application::Version()) + " " +
                      Base::DateTime::UtcNow().ToString(localization->Get("date_time_format")));
    }

    // This comes before the branch because a countdown left from an earlier Show would go on
    // locking and relabelling the button of the new error.
    CancelTimer();
    if (timeout > 0.0f) {
        // The callbacks hold a Ref and test it on each call, since the window may be gone by then.
        const Engine::Ref<ErrorWindow> self(this);
        auto onEverySecond = [self](float passedTime, float totalTime) {
            if (!self) {
                return;
            }
            if (Engine::Button* button = self->okButton_.Get()) {
                button->SetInteractable(false);
            }
            if (Engine::Text* text = self->okButtonText_.Get()) {
                // With a total of 10 seconds and 3 passed, the label gets 7.
                text->SetText(
                    Core::Localization::Instance()->Get("button_repeat_timeout", totalTime - passedTime));
            }
        };
        auto onComplete = [self] {
            if (!self) {
                return;
            }
            if (Engine::Button* button = self->okButton_.Get()) {
                button->SetInteractable(true);
            }
            if (Engine::Text* text = self->okButtonText_.Get()) {
                text->SetText(Core::Localization::Instance()->Get("button_repeat"));
            }
        };
        timer_ = std::make_unique<Core::Timer>(timeout, onComplete, nullptr, onEverySecond, false, true);
        timer_->Start();
    } else {
        // A countdown dropped above may have left the button locked and labelled with seconds, so
        // both are reset here.
        if (Engine::Button* button = okButton_.Get()) {
            button->SetInteractable(true);
        }
        if (Engine::Text* text = okButtonText_.Get()) {
            text->SetText(localization->Get("button_ok"));
        }
    }
}

void ErrorWindow::Hide(bool animation) {
    // The countdown stops before the base starts hiding, so it cannot change the button during the
    // hide animation.
    CancelTimer();
    DefaultAnimationWindow::Hide(animation);
}

void ErrorWindow::OnDestroy() {
    CancelTimer();
    DefaultAnimationWindow::OnDestroy();
}

void ErrorWindow::CancelTimer() {
    timer_.reset();
}

Engine::GameObject* ErrorWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("ErrorWindow");
    auto* window = root->AddComponent<ErrorWindow>();
    Engine::GameObject* panelObject = WindowTemplate::DressDialog(window, {900.0f, 720.0f});
    window->titleText_ =
        WindowTemplate::CreateLabel(panelObject, "TitleText", {820.0f, 90.0f}, {0.0f, 280.0f}, 48);
    window->messageText_ =
        WindowTemplate::CreateLabel(panelObject, "MessageText", {820.0f, 320.0f}, {0.0f, 60.0f}, 36);
    window->versionText_ =
        WindowTemplate::CreateLabel(panelObject, "VersionText", {820.0f, 50.0f}, {0.0f, -160.0f}, 24);
    Engine::Button* ok =
        WindowTemplate::CreateButton(panelObject, "OkButton", "", {420.0f, 120.0f}, {0.0f, -270.0f});
    window->okButton_ = ok;
    window->okButtonText_ = WindowTemplate::LabelOf(ok);
    // This class subscribes no click handler to OK; registering it as a close button is what makes
    // a press count.
    window->AddCloseButton(ok);
    return root;
}

}  // namespace Ornavel::UI::Window
