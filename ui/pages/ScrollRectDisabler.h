#pragma once
// Switches a scroll view off when its content fits inside it along the axis it scrolls, and on
// otherwise (also when it scrolls along neither axis). Evaluated when enabled and at the start
// hook only; later content changes are not followed.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"

namespace Ornavel::UI {

class ScrollRectDisabler : public Engine::Behaviour {
public:
    Engine::ScrollRect* GetScrollRect() const { return scrollRect_.Get(); }
    void SetScrollRect(Engine::ScrollRect* scrollRect) { scrollRect_ = scrollRect; }

protected:
    void OnEnable() override;
    void Start() override;

private:
    void Evaluate();

    Engine::Ref<Engine::ScrollRect> scrollRect_;
};

}  // namespace Ornavel::UI
