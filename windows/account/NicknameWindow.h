#pragma once
// The nickname dialog: the player types a name, which is checked against the nickname rule on
// every change (OK is usable only while it holds); OK sends it to the game server behind a
// loading window. A refusal shows the error window and leaves the dialog open with its text for
// another try; an accepted name is confirmed in a message window, and only after that
// confirmation `onNicknameChanged` reports the name that was sent. OK with the unchanged name the
// dialog was opened with sends nothing and closes through the close path. `Hide` drops the
// subscribers of `onNicknameChanged`.
#include <optional>
#include <string>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/loop/RoutineHandle.h"
#include "engine/ui/canvas/Color.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class InputField;
}  // namespace Engine

namespace Ornavel::UI::Window {

class NicknameWindow : public DefaultAnimationWindow {
public:
    // The name the server accepted.
    Engine::Event<const std::string&> onNicknameChanged;

    // Refused with the warning "Use another Show": this window needs the current name.
    void Show(bool animation) override;
    // The field starts with `defaultNickname` when it obeys the rule, else empty.
    void Show(const std::string& defaultNickname, bool animation);
    void Hide(bool animation) override;

    // The field's current text.
    std::string InputText() const;
    const std::string& DefaultNickname() const { return defaultNickname_; }
    // A name is being sent or its answer is on screen.
    bool IsSending() const;

    Engine::InputField* GetInputField() const { return inputField_.Get(); }
    Engine::Button* OkButton() const { return okButton_.Get(); }
    Engine::Color NormalColor() const { return normalColor_; }
    Engine::Color ErrorColor() const { return errorColor_; }

    // The template "Windows/NicknameWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    void InputField_OnValueChanged(const std::string& text);
    void CheckInputText();
    void OkButton_OnClick();
    Engine::Routine SendNickname(std::string nickname);

    Engine::Ref<Engine::InputField> inputField_;
    Engine::Ref<Engine::Button> okButton_;
    std::string defaultNickname_;
    // White on the field's dark fill; the error red reads on it too (6.2:1).
    Engine::Color normalColor_ = Engine::Color::FromBytes(255, 255, 255, 255);
    Engine::Color errorColor_ = Engine::Color::FromBytes(255, 107, 97, 255);
    std::optional<Engine::RoutineHandle> sendRoutine_;
};

}  // namespace Ornavel::UI::Window
