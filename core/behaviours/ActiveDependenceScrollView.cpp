/*
 * Takes one measurement per request, in a routine, and writes the result to the target's active
 * state. Nothing polls the sizes, so content that changes later needs another UpdateContent call.
 */
#include "core/behaviours/ActiveDependenceScrollView.h"

#include "engine/scene/GameObject.h"
#include "engine/loop/Waits.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"

namespace Ornavel::Core {

void ActiveDependenceScrollView::OnEnable() {
    UpdateContent();
}

void ActiveDependenceScrollView::UpdateContent() {
    // A request made while this is inactive is dropped; OnEnable makes a new one.
    if (IsActiveAndEnabled()) {
        StartRoutine(UpdatingContent());
    }
}

Engine::Routine ActiveDependenceScrollView::UpdatingContent() {
    co_await Engine::NextFrame{};
    // Both references are read after the wait, as either may have been cleared or replaced during
    // that frame.
    const Engine::ScrollRect* view = scrollRect_.Get();
    Engine::GameObject* target = activeGO_.Get();
    if (view == nullptr || target == nullptr || view->Content() == nullptr || view->ViewRect() == nullptr) {
        co_return;
    }
    // Equal heights hide the target.
    target->SetActive(view->Content()->GetRect().height > view->ViewRect()->GetRect().height);
}

}  // namespace Ornavel::Core
