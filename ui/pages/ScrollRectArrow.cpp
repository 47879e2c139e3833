/*
 * Turns a scroll view's reported position into the shown or hidden state of the arrow's own
 * object. Start subscribes to the value changes and then runs the handler once by hand, so the
 * arrow is right before the first scroll. The handler reads the sizes afresh on each call.
 */
#include "ui/pages/ScrollRectArrow.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Ornavel::UI {

void ScrollRectArrow::Start() {
    Engine::ScrollRect* view = scrollRect_.Get();
    if (view == nullptr) {
        return;
    }
    view->onValueChanged.Subscribe(this, &ScrollRectArrow::ScrollRect_OnValueChanged);
    ScrollRect_OnValueChanged(view->NormalizedPosition());
}

void ScrollRectArrow::ScrollRect_OnValueChanged(Engine::Vector2 position) {
    const Engine::ScrollRect* view = scrollRect_.Get();
    const Engine::RectTransform* content = view != nullptr ? view->Content() : nullptr;
    const Engine::RectTransform* viewport = view != nullptr ? view->ViewRect() : nullptr;
    // With the view, its content or its viewport absent, the object keeps its last active state.
    if (content == nullptr || viewport == nullptr) {
        return;
    }
    const bool horizontal =
        orientation_ == E_Orientation::MinHorizontal || orientation_ == E_Orientation::MaxHorizontal;
    const float contentSize = horizontal ? content->GetRect().width : content->GetRect().height;
    const float viewportSize = horizontal ? viewport->GetRect().width : viewport->GetRect().height;
    bool visible = false;
    switch (orientation_) {
        case E_Orientation::MinHorizontal:
            visible = position.x > delta_;
            break;
        case E_Orientation::MaxHorizontal:
            // With a delta of 0.01 the limit is 0.99, so 0.5 shows the arrow and 0.995 hides it.
            visible = position.x < 1.0f - delta_;
            break;
        case E_Orientation::MinVertical:
            visible = position.y > delta_;
            break;
        case E_Orientation::MaxVertical:
            visible = position.y < 1.0f - delta_;
            break;
    }
    // The position alone could still show an arrow over content smaller than the viewport, so the
    // size test is needed too.
    GetGameObject()->SetActive(contentSize >= viewportSize && visible);
}

}  // namespace Ornavel::UI
