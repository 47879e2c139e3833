#pragma once
// Shows one tooltip at a time under its canvas; any tap or the back key closes it (both read
// through the input gate, so they do nothing while the tutorial holds input). Placed in the
// scene with its canvas and template: one created on first use has neither and shows nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "core/scenes/SingletonComponent.h"
#include "engine/scene/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Template;
class Transform;
}  // namespace Engine

namespace Ornavel::UI {

class TooltipView;

class TooltipManager : public Core::SingletonComponent<TooltipManager> {
public:
    // Replaces the open tooltip, if any, with a new one from the template.
    void ShowTooltip(Engine::Vector3 targetPosition, Engine::Vector2 targetSize, float width,
                     const std::string& localizationKey);

    TooltipView* CurrentTooltipView() const { return currentTooltipView_.Get(); }
    void SetCanvas(Engine::Transform* canvas) { canvas_ = canvas; }
    void SetTooltipViewTemplate(std::shared_ptr<const Engine::Template> tooltipViewTemplate);

protected:
    void Update() override;

private:
    void HideTooltip();

    Engine::Ref<Engine::Transform> canvas_;
    std::shared_ptr<const Engine::Template> tooltipViewTemplate_;
    Engine::Ref<TooltipView> currentTooltipView_;
    // A press and the click that opens a tooltip can come in the same frame; the press came
    // first, so it closes only a tooltip opened in an earlier frame.
    std::int64_t shownFrame_ = -1;
};

}  // namespace Ornavel::UI
