#pragma once
// Sits on an inner draggable list inside an outer scroll view and hands the drags that run along
// the outer view's direction to it: a drag whose first movement is more horizontal than vertical
// goes to a horizontal outer view, a more vertical one to a vertical outer view (ties stay with
// the inner list). The inner list's own handlers on the same object still receive every drag;
// this only adds the forwarding. Without `parentScrollRect` it forwards nothing and warns once at
// its start hook. A behaviour owned by its object; its handlers run inside the event system.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"

namespace Ornavel::UI {

class NestedObject : public Engine::Behaviour,
                     public Engine::IInitializePotentialDragHandler,
                     public Engine::IBeginDragHandler,
                     public Engine::IDragHandler,
                     public Engine::IEndDragHandler {
public:
    Engine::ScrollRect* ParentScrollRect() const { return parentScrollRect_.Get(); }
    void SetParentScrollRect(Engine::ScrollRect* scrollRect) { parentScrollRect_ = scrollRect; }
    // The current drag belongs to the outer view.
    bool RouteToParent() const { return routeToParent_; }

    void OnInitializePotentialDrag(Engine::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    Engine::Ref<Engine::ScrollRect> parentScrollRect_;
    bool routeToParent_ = false;
};

}  // namespace Ornavel::UI
