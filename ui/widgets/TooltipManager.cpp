/*
 * Owns the life of the open tooltip. ShowTooltip closes the old view, instantiates a new one under
 * the canvas and records the frame; Update then watches for input that closes it. The view is held
 * by Ref, so one destroyed elsewhere simply reads as null.
 */
#include "ui/widgets/TooltipManager.h"

#include "base/Log.h"
#include "core/behaviours/InputHandler.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Input.h"
#include "engine/scene/Template.h"
#include "engine/loop/Time.h"
#include "ui/widgets/TooltipView.h"

namespace Ornavel::UI {

void TooltipManager::SetTooltipViewTemplate(std::shared_ptr<const Engine::Template> tooltipViewTemplate) {
    tooltipViewTemplate_ = std::move(tooltipViewTemplate);
}

void TooltipManager::ShowTooltip(Engine::Vector3 targetPosition, Engine::Vector2 targetSize, float width,
                                 const std::string& localizationKey) {
    // Comes before the checks, so the old tooltip closes even when no new one can be made.
    HideTooltip();
    Engine::Transform* canvas = canvas_.Get();
    if (!tooltipViewTemplate_ || canvas == nullptr) {
        Base::Log::Warning("TooltipManager",
                           "No canvas or tooltip template: the manager must be placed in the scene");
        return;
    }
    TooltipView* view = tooltipViewTemplate_->Instantiate<TooltipView>(canvas->GetGameObject());
    if (view == nullptr) {
        Base::Log::Warning("TooltipManager", "The tooltip template has no TooltipView");
        return;
    }
    currentTooltipView_ = view;
    // Opened in frame 100, the tooltip ignores input in frame 100 and can be closed from frame 101
    // on.
    shownFrame_ = Engine::Time::FrameCount();
    view->Show(targetPosition, targetSize, width, localizationKey);
}

void TooltipManager::HideTooltip() {
    if (TooltipView* view = currentTooltipView_.Get()) {
        view->Hide();
    }
    currentTooltipView_.Reset();
}

void TooltipManager::Update() {
    if (currentTooltipView_.Get() == nullptr || shownFrame_ == Engine::Time::FrameCount()) {
        return;
    }
    // The mouse read does not pass through InputHandler, hence the explicit gate; the key read
    // below does.
    const bool tap = Core::InputHandler::Enabled() && Engine::Input::GetMouseButtonDown(0);
    if (tap || Core::InputHandler::GetKeyDown(Engine::KeyCode::Escape)) {
        HideTooltip();
    }
}

}  // namespace Ornavel::UI
