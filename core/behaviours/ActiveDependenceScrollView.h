#pragma once
// Shows an object (a "scroll for more" hint, a scroll bar) only while a scroll view's content is
// taller than its viewport. It decides one frame after it is enabled or asked by
// `UpdateContent`, so the layout of that frame has sized the content first.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"

namespace Ornavel::Core {

class ActiveDependenceScrollView : public Engine::Behaviour {
public:
    Engine::ScrollRect* GetScrollRect() const { return scrollRect_.Get(); }
    void SetScrollRect(Engine::ScrollRect* scrollRect) { scrollRect_ = scrollRect; }
    Engine::GameObject* ActiveGO() const { return activeGO_.Get(); }
    void SetActiveGO(Engine::GameObject* object) { activeGO_ = object; }

    void UpdateContent();

protected:
    void OnEnable() override;

private:
    Engine::Routine UpdatingContent();

    Engine::Ref<Engine::ScrollRect> scrollRect_;
    Engine::Ref<Engine::GameObject> activeGO_;
};

}  // namespace Ornavel::Core
