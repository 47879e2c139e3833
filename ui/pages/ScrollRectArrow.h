#pragma once
// A hint arrow that is visible only while more content lies in its direction: it follows the
// watched view's value changes from its start hook on and shows its own object exactly when the
// content is at least as large as the viewport along the arrow's axis and the normalised
// position is more than `delta` away from that end. A behaviour on the arrow's object; it keeps
// listening while its object is hidden.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"

namespace Ornavel::UI {

class ScrollRectArrow : public Engine::Behaviour {
public:
    enum class E_Orientation { MinHorizontal = 0, MaxHorizontal = 1, MinVertical = 2, MaxVertical = 3 };

    Engine::ScrollRect* GetScrollRect() const { return scrollRect_.Get(); }
    void SetScrollRect(Engine::ScrollRect* scrollRect) { scrollRect_ = scrollRect; }
    E_Orientation Orientation() const { return orientation_; }
    void SetOrientation(E_Orientation orientation) { orientation_ = orientation; }
    float Delta() const { return delta_; }
    void SetDelta(float delta) { delta_ = delta; }

protected:
    void Start() override;

private:
    void ScrollRect_OnValueChanged(Engine::Vector2 position);

    Engine::Ref<Engine::ScrollRect> scrollRect_;
    E_Orientation orientation_ = E_Orientation::MinHorizontal;
    float delta_ = 0.01f;
};

}  // namespace Ornavel::UI
