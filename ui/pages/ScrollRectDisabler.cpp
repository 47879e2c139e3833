/*
 * Compares the content with the viewport and sets the view's enabled flag from the result, afresh
 * at each of the two hooks.
 */
#include "ui/pages/ScrollRectDisabler.h"

#include "engine/ui/canvas/RectTransform.h"

namespace Ornavel::UI {

void ScrollRectDisabler::OnEnable() {
    Evaluate();
}

void ScrollRectDisabler::Start() {
    Evaluate();
}

void ScrollRectDisabler::Evaluate() {
    Engine::ScrollRect* view = scrollRect_.Get();
    const Engine::RectTransform* content = view != nullptr ? view->Content() : nullptr;
    const Engine::RectTransform* viewport = view != nullptr ? view->ViewRect() : nullptr;
    if (content == nullptr || viewport == nullptr) {
        return;
    }
    const Engine::Rect contentRect = content->GetRect();
    const Engine::Rect viewRect = viewport->GetRect();
    // One scrolled axis that fits is enough, and equal sizes count as fitting: 400 wide content in
    // a 400 wide viewport disables the view.
    const bool fits = (view->Horizontal() && viewRect.width >= contentRect.width) ||
                      (view->Vertical() && viewRect.height >= contentRect.height);
    view->SetEnabled(!fits);
}

}  // namespace Ornavel::UI
