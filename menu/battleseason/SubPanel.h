#pragma once
// The header above the ladder that follows the scroll: it stays put while the content is at its
// start and slides up with the first part of the list, by its own height at most.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/math/Vector2.h"

namespace Engine {
class RectTransform;
class ScrollRect;
}  // namespace Engine

namespace Ornavel::Menu::BattleSeason {

class SubPanel : public Engine::Behaviour {
public:
    void UpdateContent();

    Engine::ScrollRect* GetScrollRect() const { return scrollRect_.Get(); }
    Engine::RectTransform* SelfRT() const { return selfRT_.Get(); }

    // The header over `scrollRect`, a child of `parent`.
    static SubPanel* Create(Engine::GameObject* parent, Engine::ScrollRect* scrollRect, float height);

protected:
    void Awake() override;

private:
    void ScrollRect_OnValueChanged(Engine::Vector2 value);

    Engine::Ref<Engine::ScrollRect> scrollRect_;
    Engine::Ref<Engine::RectTransform> selfRT_;
    // Set in the template; nothing reads it.
    Engine::Ref<Engine::RectTransform> shadowRT_;
};

}  // namespace Ornavel::Menu::BattleSeason
