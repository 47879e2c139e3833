#pragma once
// The nickname panel of the start screen: pre-filled with the server's name when that obeys the
// nickname rule, its OK button usable only while the entered text obeys it. The step that opens
// the panel owns `onOkButtonClicked` until `Hide`.
#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Color.h"
#include "engine/ui/widgets/InputField.h"

namespace Ornavel::Start {

class InputNicknameView : public Engine::Behaviour {
public:
    std::function<void()> onOkButtonClicked;

    void SetViews(Engine::InputField* inputField, Engine::Button* okButton);

    void Show(const std::string& nickname);
    void Hide();
    void CheckInputText();
    std::string InputText() const;

    Engine::InputField* InputField() const { return inputField_.Get(); }
    Engine::Button* OkButton() const { return okButton_.Get(); }

    static constexpr Engine::Color kNormalColor = Engine::Color::FromBytes(0, 0, 0);
    static constexpr Engine::Color kErrorColor = Engine::Color::FromBytes(165, 32, 32);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void InputField_OnValueChanged(const std::string& value);
    void OkButton_OnClick();
    void Bind();

    Engine::Ref<Engine::InputField> inputField_;
    Engine::Ref<Engine::Button> okButton_;
    Engine::EventToken valueChangedToken_{};
    Engine::EventToken clickToken_{};
    bool bound_ = false;
};

}  // namespace Ornavel::Start
