/*
 * Paints a button's target graphic straight from a colour table when its interaction state
 * changes. OnEnable makes sure there is a graphic, DoStateTransition receives the new state, and
 * ColorOf looks up the colour to set.
 */
#include "ui/widgets/ColorButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Image.h"

namespace Ornavel::UI {

using Engine::Color;
using Engine::ColorBlock;

ColorBlock ColorButton::DefaultImageColorBlock() {
    ColorBlock block;
    block.normalColor = Color::FromBytes(43, 130, 224, 255);
    block.highlightedColor = Color::FromBytes(43, 130, 224, 255);
    block.pressedColor = Color::FromBytes(34, 101, 174, 255);
    block.selectedColor = Color::FromBytes(43, 130, 224, 255);
    block.disabledColor = Color::FromBytes(109, 109, 109, 255);
    // The transition here reads only the five colours, so a zero multiplier does not blacken the
    // image.
    block.colorMultiplier = 0.0f;
    block.fadeDuration = 0.0f;
    return block;
}

Color ColorButton::ColorOf(const ColorBlock& block, SelectionState state) {
    switch (state) {
        case SelectionState::Highlighted:
            return block.highlightedColor;
        case SelectionState::Pressed:
            return block.pressedColor;
        case SelectionState::Selected:
            return block.selectedColor;
        case SelectionState::Disabled:
            return block.disabledColor;
        case SelectionState::Normal:
            break;
    }
    return block.normalColor;
}

// The graphic is settled before the base hook, so a state change made in that hook already finds
// it.
void ColorButton::OnEnable() {
    if (TargetGraphic() == nullptr) {
        if (auto* image = GetComponent<Engine::Image>()) {
            SetTargetGraphic(image);
        }
    }
    Button::OnEnable();
}

void ColorButton::DoStateTransition(SelectionState state, bool /*instant*/) {
    // A change that arrives while the object is inactive is dropped, not stored.
    if (GetGameObject() == nullptr || !GetGameObject()->IsActiveInHierarchy()) {
        return;
    }
    if (Engine::Graphic* graphic = TargetGraphic()) {
        graphic->SetColor(ColorOf(imageColorBlock_, state));
    }
}

}  // namespace Ornavel::UI
