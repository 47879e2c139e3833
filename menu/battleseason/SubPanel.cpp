/*
 * Shifts a header by the scroll content's offset, limited to the header's own height. It runs once
 * on Awake and again on each scroll change, and computes the place afresh from the content instead
 * of adding up steps, so extra calls do no harm.
 */
#include "menu/battleseason/SubPanel.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/canvas/UiBuilder.h"

namespace Ornavel::Menu::BattleSeason {

void SubPanel::Awake() {
    if (Engine::ScrollRect* scroll = scrollRect_.Get()) {
        scroll->onValueChanged.Subscribe(this, &SubPanel::ScrollRect_OnValueChanged);
    }
    UpdateContent();
}

void SubPanel::ScrollRect_OnValueChanged(Engine::Vector2 /*value*/) {
    UpdateContent();
}

void SubPanel::UpdateContent() {
    const Engine::ScrollRect* scroll = scrollRect_.Get();
    Engine::RectTransform* self = selfRT_.Get();
    if (scroll == nullptr || self == nullptr || scroll->Content() == nullptr) {
        return;
    }
    const float c = scroll->Content()->AnchoredPosition().y;
    // std::clamp needs a non-negative height; a collapsed header stays at 0.
    const float height = std::max(0.0f, self->GetRect().height);
    // For a height of 200, an offset of -30 gives 0, 120 gives 120 and 500 gives 200.
    self->SetAnchoredPosition({0.0f, std::clamp(c, 0.0f, height)});
}

SubPanel* SubPanel::Create(Engine::GameObject* parent, Engine::ScrollRect* scrollRect, float height) {
    Engine::RectTransform* rect = Engine::UiBuilder::CreateRect(parent, "SubPanel", {1080.0f, height});
    // The anchors span the parent's top edge, so the zero width delta below means the parent's
    // full width. With the pivot at the top, y = 0 sits flush with that edge.
    rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta({0.0f, height});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    auto* panel = rect->GetGameObject()->AddComponent<SubPanel>();
    panel->scrollRect_ = scrollRect;
    panel->selfRT_ = rect;
    // For a height of 200 the shadow's centre is at -115, so its 30 units start right at the
    // header's bottom edge.
    Engine::Image* shadow =
        Engine::UiBuilder::CreatePanel(rect->GetGameObject(), "Shadow", {1080.0f, 30.0f},
                                       Engine::Color(0.0f, 0.0f, 0.0f, 0.3f), {0.0f, -height * 0.5f - 15.0f});
    shadow->SetRaycastTarget(false);
    panel->shadowRT_ = shadow->GetRectTransform();
    return panel;
}

}  // namespace Ornavel::Menu::BattleSeason
