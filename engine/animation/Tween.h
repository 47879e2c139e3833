#pragma once
// Tweens: a property of a target moved from its value when the tween begins to a target value
// over a duration, with an ease, on scaled time (paused by a time scale of 0) or unscaled time,
// after an optional delay, with an optional completion callback. The tween lives in the
// TweenRunner of the target's object: destroying the object (or the target component) ends it
// silently, without the callback. A `Tween` handle is a weak handle: it reads inactive once the
// tween ended or its object is gone, and every call on it is then harmless.
//
//   Tween::Fade(image, 0.0f, 0.3f).SetEase(Ease::InQuad).OnComplete([ref] { ... });
#include <cstdint>
#include <functional>

#include "engine/scene/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/animation/Ease.h"
#include "engine/animation/TweenRunner.h"
#include "engine/ui/canvas/Color.h"

namespace Engine {

class CanvasGroup;
class Component;
class Graphic;
class RectTransform;
class Transform;
struct TweenAccess;

class Tween {
public:
    Tween() = default;

    static Tween MoveLocal(Transform* target, Vector3 to, float duration);
    static Tween Move(Transform* target, Vector3 worldTo, float duration);
    static Tween AnchorPosition(RectTransform* target, Vector2 to, float duration);
    static Tween Scale(Transform* target, Vector3 to, float duration);
    // The graphic's colour alpha, or a canvas group's alpha.
    static Tween Fade(Graphic* target, float alpha, float duration);
    static Tween Fade(CanvasGroup* target, float alpha, float duration);
    static Tween ColorTo(Graphic* target, Color to, float duration);
    // Any value: `setter` gets from..to. The tween lives on `owner`'s object and ends with it.
    static Tween Value(Component* owner, float from, float to, float duration,
                       std::function<void(float)> setter);
    // Ends every tween on the object, with their completions when `complete`.
    static void KillAll(GameObject* object, bool complete = false);

    Tween& SetEase(Ease ease);
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetDelay(float seconds);
    Tween& OnComplete(std::function<void()> callback);
    // Ends the tween; with `complete` it jumps to the end value and runs the completion first.
    void Kill(bool complete = false);
    bool IsActive() const;

private:
    friend struct TweenAccess;

    Tween(TweenRunner* runner, std::uint64_t id) : runner_(runner), id_(id) {}
    std::shared_ptr<TweenRunner::Entry> Entry() const;

    Ref<TweenRunner> runner_;
    std::uint64_t id_ = 0;
};

}  // namespace Engine
