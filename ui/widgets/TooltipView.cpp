/*
 * Fills in the text of a tooltip and works out where its panel and arrow go. Show sets the text
 * before calling ApplyTransform, because the panel's height follows from it. Placement then runs
 * in two steps: the vertical side is chosen first, then the panel is moved sideways if it would
 * leave the screen.
 */
#include "ui/widgets/TooltipView.h"

#include <cmath>

#include "core/behaviours/RectTransformExtensions.h"
#include "core/behaviours/ScreenInfo.h"
#include "core/localization/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Screen.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "ui/widgets/Arrow.h"

namespace Ornavel::UI {

void TooltipView::SetParts(Arrow* arrow, Engine::RectTransform* panelTransform,
                           Engine::Text* descriptionText) {
    arrow_ = arrow;
    panelTransform_ = panelTransform;
    descriptionText_ = descriptionText;
}

void TooltipView::Show(Engine::Vector3 targetPosition, Engine::Vector2 targetSize, float width,
                       const std::string& localizationKey) {
    if (Engine::Text* text = descriptionText_.Get()) {
        text->SetText(Core::Localization::Instance()->Get(localizationKey));
    }
    ApplyTransform(targetPosition, targetSize, width);
}

void TooltipView::Hide() {
    Engine::Destroy(GetGameObject());
}

void TooltipView::ApplyTransform(Engine::Vector3 targetPosition, Engine::Vector2 targetSize, float width) {
    Engine::RectTransform* panel = panelTransform_.Get();
    Arrow* arrow = arrow_.Get();
    if (panel == nullptr || arrow == nullptr) {
        return;
    }
    const float scale = Core::ScreenInfo::Instance()->ScreenScale();
    // Screen pixels become design units: a height of 1080 at scale 1.5 gives 720, so the edges lie
    // at 360 and -360.
    const float halfHeight = static_cast<float>(Engine::Screen::Height()) / scale * 0.5f;
    const float halfWidth = static_cast<float>(Engine::Screen::Width()) / scale * 0.5f;
    const float x = targetPosition.x;
    const float y = targetPosition.y;
    const float z = targetPosition.z;
    const float h = targetSize.y;

    // The height of 0 is only a start value; the forced layout replaces it, and the size must not
    // be read before that.
    panel->SetSizeDelta({width, 0.0f});
    Core::RectTransformExtensions::ForceUpdateLayout(panel);
    const Engine::Vector2 panelSize = panel->Size();
    const float p = panelSize.y;

    float panelY = 0.0f;
    // With a half height of 360, a target at y -250 and a panel 150 high, 250 + 150 = 400 is past
    // the edge, so the panel goes above.
    if (y < 0.0f && std::fabs(y) + p > halfHeight) {
        arrow->Set(Arrow::E_Direction::Down, {x, y});
        // Half the target, the arrow and half the panel are stacked up: with a target 60 high and
        // an arrow of 20, -250 + 30 + 20 + 75 = -125.
        panelY = y + h * 0.5f + arrow->Size().y + p * 0.5f;
    } else {
        arrow->Set(Arrow::E_Direction::Up, {x, y});
        panelY = y - h * 0.5f - arrow->Size().y - p * 0.5f;
    }
    panel->SetPosition({x, panelY, z});

    const float reach = std::fabs(x) + panelSize.x * 0.5f;
    if (reach > halfWidth) {
        // With a half width of 640, x 500 and a panel 400 wide, the reach is 700, the shift 60,
        // and the panel moves to x 440.
        const float shift = reach - halfWidth;
        panel->SetPosition({x > 0.0f ? x - shift : x + shift, panelY, 0.0f});
        Engine::Transform* arrowTransform = arrow->GetTransform();
        // Only the panel shifts; the arrow is put at the target's x with its own height kept.
        arrowTransform->SetPosition({x, arrowTransform->Position().y, 0.0f});
    }
}

}  // namespace Ornavel::UI
