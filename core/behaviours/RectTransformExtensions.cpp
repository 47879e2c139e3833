/*
 * Runs the layout steps of a subtree by hand, from the leaves up, and turns screen areas and
 * margins into anchors and offsets. Each single-edge setter rewrites one coordinate of an offset
 * pair and keeps the other, so the four can be called in any order.
 */
#include "core/behaviours/RectTransformExtensions.h"

#include "engine/scene/GameObject.h"
#include "engine/loop/Screen.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Ornavel::Core {

void RectTransformExtensions::UpdateLayout(Engine::RectTransform* rect) {
    if (rect == nullptr || rect->IsDestroyed()) {
        return;
    }
    Engine::GameObject* object = rect->GetGameObject();
    // Children go first, so that a parent is measured with their new sizes. A child without a
    // RectTransform is skipped together with everything below it.
    for (int i = 0; i < object->GetChildCount(); ++i) {
        if (auto* child = dynamic_cast<Engine::RectTransform*>(object->GetChild(i)->GetTransform())) {
            UpdateLayout(child);
        }
    }
    for (Engine::LayoutGroup* group : object->GetComponents<Engine::LayoutGroup>()) {
        Engine::ILayoutElement& element = *group;
        element.CalculateLayoutInputVertical();
        element.CalculateLayoutInputHorizontal();
    }
    // Fitters run after the groups, so that they size the rectangle from the layout input just
    // calculated.
    for (Engine::ContentSizeFitter* fitter : object->GetComponents<Engine::ContentSizeFitter>()) {
        fitter->SetLayoutVertical();
        fitter->SetLayoutHorizontal();
    }
}

void RectTransformExtensions::ForceUpdateLayout(Engine::RectTransform* rect) {
    // This updates all canvases, even when the rectangle is null, so it costs more than
    // UpdateLayout alone.
    Engine::Canvas::ForceUpdateCanvases();
    UpdateLayout(rect);
}

void RectTransformExtensions::ApplySafeArea(Engine::RectTransform* rect, Engine::Rect area) {
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    // A screen without a size would mean dividing by zero, so the anchors stay as they were.
    if (rect == nullptr || width <= 0.0f || height <= 0.0f) {
        return;
    }
    // On a 1080 by 2400 screen, an area at y 100 with height 2200 gives vertical anchors 100 /
    // 2400 = 0.042 and 2300 / 2400 = 0.958. The offsets are not touched.
    rect->SetAnchorMin({area.x / width, area.y / height});
    rect->SetAnchorMax({(area.x + area.width) / width, (area.y + area.height) / height});
}

// The rectangle's edges become the margins: x 10, y 20, width 30, height 40 gives left 10, right
// 40, top 60, bottom 20.
void RectTransformExtensions::SetMargin(Engine::RectTransform* rect, Engine::Rect margin) {
    SetMargin(rect, margin.x, margin.x + margin.width, margin.y + margin.height, margin.y);
}

void RectTransformExtensions::SetMargin(Engine::RectTransform* rect, float left, float right, float top,
                                        float bottom) {
    SetLeft(rect, left);
    SetRight(rect, right);
    SetTop(rect, top);
    SetBottom(rect, bottom);
}

void RectTransformExtensions::SetLeft(Engine::RectTransform* rect, float left) {
    if (rect != nullptr) {
        rect->SetOffsetMin({left, rect->OffsetMin().y});
    }
}

void RectTransformExtensions::SetRight(Engine::RectTransform* rect, float right) {
    if (rect != nullptr) {
        // Negated because a positive margin moves this edge inward: a right margin of 40 is stored
        // as −40. SetTop does the same on y.
        rect->SetOffsetMax({-right, rect->OffsetMax().y});
    }
}

void RectTransformExtensions::SetTop(Engine::RectTransform* rect, float top) {
    if (rect != nullptr) {
        rect->SetOffsetMax({rect->OffsetMax().x, -top});
    }
}

void RectTransformExtensions::SetBottom(Engine::RectTransform* rect, float bottom) {
    if (rect != nullptr) {
        rect->SetOffsetMin({rect->OffsetMin().x, bottom});
    }
}

}  // namespace Ornavel::Core
