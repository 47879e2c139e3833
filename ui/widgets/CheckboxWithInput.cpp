#include "ui/widgets/CheckboxWithInput.h"

#include "engine/ui/widgets/InputField.h"

namespace Ornavel::UI {

void CheckboxWithInput::CustomAddListener(std::function<void()> action) {
    Checkbox::CustomAddListener(action);
    onClick_ = std::move(action);
    Engine::InputField* field = inputField_.Get();
    // One end-of-edit listener runs whichever action was given last.
    if (field != nullptr && !endEditToken_) {
        endEditToken_ = field->onEndEdit.Subscribe(
            [self = Engine::Ref<CheckboxWithInput>(this)](const std::string& text) {
                if (CheckboxWithInput* live = self.Get()) {
                    live->OnEndEdit(text);
                }
            });
    }
}

void CheckboxWithInput::OnEndEdit(const std::string& text) {
    if (!text.empty() && onClick_) {
        // A copy, since the action may destroy the box and with it the remembered one.
        std::function<void()> action = onClick_;
        action();
    }
}

std::string CheckboxWithInput::GetInputTextValue() const {
    const Engine::InputField* field = inputField_.Get();
    return field != nullptr ? field->GetText() : std::string();
}

void CheckboxWithInput::OnDestroy() {
    Checkbox::OnDestroy();
    if (Engine::InputField* field = inputField_.Get()) {
        field->onEndEdit.Unsubscribe(endEditToken_);
    }
    endEditToken_ = {};
    onClick_ = nullptr;
}

}  // namespace Ornavel::UI
