#pragma once
// A generic single-line text input: a title, a field and an OK button. The field starts with the
// current value when it matches the expression, else empty. OK can be pressed only when the
// field's text differs from the current value and matches the expression (a search anywhere in
// the text, so an expression meant for the whole text carries its own anchors); a text that does
// not match is shown in the error colour. The nickname rule's text (USER_NICKNAME_REGEX) is
// checked by NicknameRule rather than read as an expression. The OK button raises
// `onOkButtonClicked` after the click sound and does not hide the window; the opener reads
// `InputText()` and hides it.
#include <memory>
#include <string>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/canvas/Color.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class InputField;
class Text;
}  // namespace Engine

namespace Ornavel::UI::Window {

class InputWindow : public DefaultAnimationWindow {
public:
    Engine::Event<> onOkButtonClicked;

    InputWindow();
    ~InputWindow() override;

    // Refused with the warning "Use another Show": this window needs its content.
    void Show(bool animation) override;
    // An expression that does not compile matches nothing (with a warning), so OK stays locked.
    void Show(const std::string& title, const std::string& currText, const std::string& regex,
              bool animation);
    void Hide(bool animation) override;

    // The field's current text.
    std::string InputText() const;

    Engine::Text* TitleText() const { return titleText_.Get(); }
    Engine::InputField* GetInputField() const { return inputField_.Get(); }
    Engine::Button* OkButton() const { return okButton_.Get(); }
    Engine::Color NormalColor() const { return normalColor_; }
    Engine::Color ErrorColor() const { return errorColor_; }

    // The template "Windows/InputWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    class Expression;

    void InputField_OnValueChanged(const std::string& text);
    void CheckText();
    void OkButton_OnClick();

    Engine::Ref<Engine::Text> titleText_;
    Engine::Ref<Engine::InputField> inputField_;
    Engine::Ref<Engine::Button> okButton_;
    std::string currText_;
    std::unique_ptr<Expression> regex_;
    // White on the field's dark fill; the error red reads on it too (6.2:1).
    Engine::Color normalColor_ = Engine::Color::FromBytes(255, 255, 255, 255);
    Engine::Color errorColor_ = Engine::Color::FromBytes(255, 107, 97, 255);
};

}  // namespace Ornavel::UI::Window
