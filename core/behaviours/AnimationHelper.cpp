/*
 * Binds four event names to handlers at construction. The handlers share one signal, and three of
 * them go on to end the object's use in their own way.
 */
#include "core/behaviours/AnimationHelper.h"

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"

namespace Ornavel::Core {

AnimationHelper::AnimationHelper() {
    // The strings are the names that the animation events carry, so renaming a method must leave
    // its string unchanged.
    RegisterAnimationEvent("OnAnimationEnd", std::function<void()>([this] { OnAnimationEnd(); }));
    RegisterAnimationEvent("Destroy", std::function<void()>([this] { Destroy(); }));
    RegisterAnimationEvent("Recycle", std::function<void()>([this] { Recycle(); }));
    RegisterAnimationEvent("Disable", std::function<void()>([this] { Disable(); }));
}

void AnimationHelper::OnAnimationEnd() {
    onAnimationEnded.Raise();
}

void AnimationHelper::Destroy() {
    // Raised first, so that listeners run before the object is given up; Recycle and Disable keep
    // the same order.
    onAnimationEnded.Raise();
    Engine::Destroy(GetGameObject());
}

void AnimationHelper::Recycle() {
    onAnimationEnded.Raise();
    ObjectPool::Recycle(GetGameObject());
}

void AnimationHelper::Disable() {
    onAnimationEnded.Raise();
    GetGameObject()->SetActive(false);
}

}  // namespace Ornavel::Core
