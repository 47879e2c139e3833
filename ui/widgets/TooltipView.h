#pragma once
// A text panel with an arrow, placed above or below the button it explains and kept on screen.
// Positions are in the canvas's world space: origin at the screen centre, one unit per design
// pixel.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class RectTransform;
class Text;
}  // namespace Engine

namespace Ornavel::UI {

class Arrow;

class TooltipView : public Engine::Behaviour {
public:
    void Show(Engine::Vector3 targetPosition, Engine::Vector2 targetSize, float width,
              const std::string& localizationKey);
    // Destroys the tooltip's scene object.
    void Hide();
    // The panel takes `width` and the height of its text, goes below the target unless it is in
    // the lower half and the panel would reach past the bottom edge, and is moved toward the
    // centre when it would reach past a side; the arrow keeps pointing at the target. The
    // target's width is not used.
    void ApplyTransform(Engine::Vector3 targetPosition, Engine::Vector2 targetSize, float width);

    void SetParts(Arrow* arrow, Engine::RectTransform* panelTransform, Engine::Text* descriptionText);
    Arrow* GetArrow() const { return arrow_.Get(); }
    Engine::RectTransform* PanelTransform() const { return panelTransform_.Get(); }
    Engine::Text* DescriptionText() const { return descriptionText_.Get(); }

private:
    Engine::Ref<Arrow> arrow_;
    Engine::Ref<Engine::RectTransform> panelTransform_;
    Engine::Ref<Engine::Text> descriptionText_;
};

}  // namespace Ornavel::UI
