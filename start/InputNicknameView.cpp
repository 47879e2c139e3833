/*
 * Keeps the text colour and the OK button in step with NicknameRule while the player types. Show
 * fills the field and checks it, each edit checks it again through the value-changed event, and a
 * click is passed on to `onOkButtonClicked`. Bind connects the events once, from whichever of
 * Start and Show comes first, so SetViews has to be called before both. Hide drops the callback,
 * so it must be set again for another showing.
 */
#include "start/InputNicknameView.h"

#include "core/AudioManager.h"
#include "core/boot/NicknameRule.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/text/Text.h"

namespace Ornavel::Start {

void InputNicknameView::SetViews(Engine::InputField* inputField, Engine::Button* okButton) {
    inputField_ = inputField;
    okButton_ = okButton;
}

void InputNicknameView::Start() {
    Bind();
}

// Bound on the first Show as well: the boot may open the panel before its Start ran.
void InputNicknameView::Bind() {
    if (bound_) {
        return;
    }
    bound_ = true;
    if (inputField_) {
        valueChangedToken_ = inputField_->onValueChanged.Subscribe(
            [this](const std::string& value) { InputField_OnValueChanged(value); });
    }
    if (okButton_) {
        clickToken_ = okButton_->onClick.Subscribe([this] { OkButton_OnClick(); });
    }
}

void InputNicknameView::OnDestroy() {
    if (inputField_) {
        inputField_->onValueChanged.Unsubscribe(valueChangedToken_);
    }
    if (okButton_) {
        okButton_->onClick.Unsubscribe(clickToken_);
    }
}

void InputNicknameView::Show(const std::string& nickname) {
    GetGameObject()->SetActive(true);
    Bind();
    if (inputField_) {
        // A nickname that breaks the rule is replaced by an empty field. The text is set without
        // raising the value-changed event, which is why the check below is called directly.
        inputField_->SetTextWithoutNotify(Core::NicknameRule::IsValid(nickname) ? nickname : std::string());
    }
    CheckInputText();
}

void InputNicknameView::Hide() {
    onOkButtonClicked = nullptr;
    GetGameObject()->SetActive(false);
}

std::string InputNicknameView::InputText() const {
    return inputField_ ? inputField_->GetText() : std::string();
}

void InputNicknameView::CheckInputText() {
    const bool valid = Core::NicknameRule::IsValid(InputText());
    if (inputField_ && inputField_->TextComponent() != nullptr) {
        inputField_->TextComponent()->SetColor(valid ? kNormalColor : kErrorColor);
    }
    if (okButton_) {
        okButton_->SetInteractable(valid);
    }
}

void InputNicknameView::InputField_OnValueChanged(const std::string&) {
    CheckInputText();
}

void InputNicknameView::OkButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound("Sounds/Click");
    if (onOkButtonClicked) {
        onOkButtonClicked();
    }
}

}  // namespace Ornavel::Start
