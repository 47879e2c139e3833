/*
 * Turns a click on the neighbouring button component into a tooltip request. Start subscribes,
 * OnDestroy unsubscribes with the kept token, and the hint is read at click time, so SetHint may
 * be called after Start.
 */
#include "ui/widgets/TooltipButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/RectTransform.h"
#include "ui/widgets/TooltipManager.h"

namespace Ornavel::UI {

void TooltipButton::SetHint(float hintWidth, std::string hintLocalizationKey) {
    hintWidth_ = hintWidth;
    hintLocalizationKey_ = std::move(hintLocalizationKey);
}

void TooltipButton::Start() {
    auto* button = GetComponent<Engine::Button>();
    // Without a button, `button_` stays empty and OnDestroy has nothing to undo.
    if (button == nullptr) {
        return;
    }
    button_ = button;
    // The handler holds a Ref instead of a bare `this`, so a click after this component is gone
    // does nothing.
    clickToken_ = button->onClick.Subscribe([self = Engine::Ref<TooltipButton>(this)] {
        if (TooltipButton* live = self.Get()) {
            live->OnClick();
        }
    });
}

void TooltipButton::OnDestroy() {
    if (Engine::Button* button = button_.Get()) {
        button->onClick.Unsubscribe(clickToken_);
    }
}

void TooltipButton::OnClick() {
    Engine::RectTransform* rect = Engine::RectTransform::Of(GetGameObject());
    const Engine::Vector2 size = rect != nullptr ? rect->Size() : Engine::Vector2{};
    TooltipManager::Instance()->ShowTooltip(GetTransform()->Position(), size, hintWidth_,
                                            hintLocalizationKey_);
}

}  // namespace Ornavel::UI
