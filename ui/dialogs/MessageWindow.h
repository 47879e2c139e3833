#pragma once
// A title and a message with an OK and a cancel button, each shown only when the opener listens
// to it: subscribe to `onOkButtonClicked` and to this window's own `onCloseButtonClicked` before
// `Show`. The cancel button is a close button; it and the back key raise the window's own close
// event, the OK button raises `onOkButtonClicked`, each after the click sound. Neither hides the
// window; the opener's handlers do. A window with neither subscriber shows no buttons and cannot
// be closed by the player.
#include <functional>
#include <string>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Ornavel::UI::Window {

class MessageWindow : public DefaultAnimationWindow {
public:
    Engine::Event<> onOkButtonClicked;
    // Replaces the base class's close event. Cleared with `onOkButtonClicked` when a hide starts,
    // since the base clears only its own and the hide animation leaves time for a second tap.
    Engine::Event<> onCloseButtonClicked;

    Engine::EventToken SubscribeCloseButtonClicked(std::function<void()> listener) override;
    bool UnsubscribeCloseButtonClicked(Engine::EventToken token) override;

    // Refused with the warning "Use another Show": this window needs its content.
    void Show(bool animation) override;
    void Show(const std::string& title, const std::string& message, bool animation);
    void Hide(bool animation) override;
    void CloseButton_OnClick() override;

    Engine::Text* TitleText() const { return titleText_.Get(); }
    Engine::Text* MessageText() const { return messageText_.Get(); }
    Engine::Button* OkButton() const { return okButton_.Get(); }
    Engine::Button* CancelButton() const { return cancelButton_.Get(); }

    // The template "Windows/MessageWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    void OkButton_OnClick();

    Engine::Ref<Engine::Text> titleText_;
    Engine::Ref<Engine::Text> messageText_;
    Engine::Ref<Engine::Button> okButton_;
    Engine::Ref<Engine::Button> cancelButton_;
};

}  // namespace Ornavel::UI::Window
