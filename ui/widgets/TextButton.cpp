/*
 * Keeps a label's colour in step with the button's state: each transition runs the base button's
 * own first, then writes the matching entry of the text table to the label. The label is resolved
 * before the base class's enabling, so a transition started there already finds it.
 */
#include "ui/widgets/TextButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/text/Text.h"

namespace Ornavel::UI {

using Engine::Color;
using Engine::ColorBlock;

ColorBlock TextButton::DefaultTextColorBlock() {
    ColorBlock block;
    block.normalColor = Color::White();
    block.highlightedColor = Color::White();
    block.pressedColor = Color::White();
    block.selectedColor = Color::White();
    block.disabledColor = Color::FromBytes(53, 53, 53, 255);
    block.colorMultiplier = 0.0f;
    block.fadeDuration = 0.0f;
    return block;
}

void TextButton::OnEnable() {
    if (text_.Get() == nullptr) {
        Engine::GameObject* object = GetGameObject();
        // Ends at the first child that yields a label.
        for (int i = 0; i < object->GetChildCount() && text_.Get() == nullptr; ++i) {
            text_ = object->GetChild(i)->GetComponentInChildren<Engine::Text>();
        }
    }
    ColorButton::OnEnable();
}

void TextButton::DoStateTransition(SelectionState state, bool instant) {
    ColorButton::DoStateTransition(state, instant);
    if (GetGameObject() == nullptr || !GetGameObject()->IsActiveInHierarchy()) {
        return;
    }
    // The colour is set at once, whatever `instant` says.
    if (Engine::Text* text = text_.Get()) {
        text->SetColor(ColorOf(textColorBlock_, state));
    }
}

}  // namespace Ornavel::UI
