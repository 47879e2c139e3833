/*
 * Builds a summary cell in two steps: `CreateTemplate` makes an empty root with an animator, and
 * `Set` later loads the view that suits the item beneath it.
 */
#include "windows/chest/SmallAnimationReceivedItemView.h"

#include "data/stuff/ReceivedItemResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/RectTransform.h"
#include "ui/windowing/WindowTemplate.h"
#include "ui/views/ReceivedItemView.h"

namespace Ornavel::UI::Window::OpenChest {

namespace {
constexpr const char* kControllerPath = "Animators/OpenChest/SmallAnimationReceivedItemView";
}  // namespace

void SmallAnimationReceivedItemView::Set(const std::shared_ptr<ReceivedItem>& receivedItem) {
    BaseSmallAnimationReceivedItemView::Set(receivedItem);
    // A null item still reaches the base class, but no view is loaded and the cell stays empty.
    if (receivedItem) {
        ReceivedItemResources::LoadReceivedItemView(*receivedItem, GetGameObject()->GetTransform());
    }
}

Engine::GameObject* SmallAnimationReceivedItemView::CreateTemplate() {
    Engine::GameObject* root =
        Engine::GameObject::CreateWith<Engine::RectTransform>("SmallAnimationReceivedItemView");
    static_cast<Engine::RectTransform*>(root->GetTransform())->SetSizeDelta({260.0f, 320.0f});
    auto* view = root->AddComponent<SmallAnimationReceivedItemView>();
    // The template holds no labels or icon of its own; it only hands the animator to the base
    // class.
    view->SetAnimator(WindowTemplate::AddAnimator(root, kControllerPath));
    return root;
}

}  // namespace Ornavel::UI::Window::OpenChest
