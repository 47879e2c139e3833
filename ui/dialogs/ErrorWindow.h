#pragma once
// The error dialog of every failed request. Its OK button is one of its close buttons: pressing
// it (or the back key) raises the close event that the opener handles; the window never retries
// anything itself. With a time-out the OK button stays locked while a countdown on unscaled time
// runs, labelled with the remaining seconds; that is the minimum pause between two attempts.
// Hiding or destroying the window cancels the countdown.
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Ornavel::Core {
class Timer;
}

namespace Ornavel::UI::Window {

class ErrorWindow : public DefaultAnimationWindow {
public:
    ErrorWindow();
    ~ErrorWindow() override;

    // Refused with the warning "Use another Show": this window needs its content.
    void Show(bool animation) override;
    // The error of a server response code: titled with "window_error_code_title" and the code,
    // the text of "error_" + code. The server's own `message` is not shown.
    void Show(int code, const std::string& message, float timeout, bool animation);
    void Show(const std::string& title, const std::string& message, float timeout, bool animation);
    void Hide(bool animation) override;

    Engine::Text* TitleText() const { return titleText_.Get(); }
    Engine::Text* MessageText() const { return messageText_.Get(); }
    Engine::Text* VersionText() const { return versionText_.Get(); }
    Engine::Button* OkButton() const { return okButton_.Get(); }
    Engine::Text* OkButtonText() const { return okButtonText_.Get(); }
    // The running countdown, or null.
    const Core::Timer* GetTimer() const { return timer_.get(); }

    // The template "Windows/ErrorWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void OnDestroy() override;

private:
    void CancelTimer();

    Engine::Ref<Engine::Text> titleText_;
    Engine::Ref<Engine::Text> messageText_;
    Engine::Ref<Engine::Text> versionText_;
    Engine::Ref<Engine::Button> okButton_;
    Engine::Ref<Engine::Text> okButtonText_;
    std::unique_ptr<Core::Timer> timer_;
};

}  // namespace Ornavel::UI::Window
