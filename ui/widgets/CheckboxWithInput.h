#pragma once
// A tick box with a free-text field: an edit that ends with some text runs the box's click action,
// so the owner ticks the box when the player writes something. Finished edits do nothing until an
// action has been given with `CustomAddListener`.
#include <functional>
#include <string>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/Checkbox.h"

namespace Engine {
class InputField;
}  // namespace Engine

namespace Ornavel::UI {

class CheckboxWithInput : public Checkbox {
public:
    void CustomAddListener(std::function<void()> action) override;
    // The field's text; empty without a field.
    std::string GetInputTextValue() const;

    void SetInputField(Engine::InputField* inputField) { inputField_ = inputField; }
    Engine::InputField* InputField() const { return inputField_.Get(); }

protected:
    void OnDestroy() override;

private:
    void OnEndEdit(const std::string& text);

    Engine::Ref<Engine::InputField> inputField_;
    std::function<void()> onClick_;
    Engine::EventToken endEditToken_;
};

}  // namespace Ornavel::UI
