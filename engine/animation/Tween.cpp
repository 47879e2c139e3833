/*
 * Builds tweens as pairs of closures, one capturing the start value and one writing a blended
 * value, and stores them in the TweenRunner on the target's object. The factories differ only in
 * the getter, setter and blend they pass to Make, which returns a handle made of the runner and an
 * id. Chained setters look the live entry up by that id and edit it in place, so they apply even
 * though the entry is already registered. Once the runner or entry is gone, the lookup yields null
 * and the calls do nothing.
 */
#include "engine/animation/Tween.h"

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Engine {

namespace {

// Returns an empty handle when the target is null or destroyed, or when no runner can be had. The
// closures hold a Ref instead of the raw pointer because the target component can go while the
// runner lives on; their false result tells the runner to finish the entry without its callback.
template <class T, class V, class Get, class Set, class Mix>
Tween Make(T* target, V to, float duration, Get get, Set set, Mix mix,
           Tween (*wrap)(TweenRunner*, std::uint64_t)) {
    if (target == nullptr || target->IsDestroyed()) {
        return {};
    }
    TweenRunner* runner = TweenRunner::For(target->GetGameObject());
    if (runner == nullptr) {
        return {};
    }
    Ref<T> handle(target);
    // Both closures share this one value: begin fills it when the tween first plays, after any
    // delay, and apply reads it every step. Captured by value, each closure would have its own
    // copy and apply would never see the start.
    auto from = std::make_shared<V>();
    auto entry = runner->Add(
        duration,
        [handle, from, get] {
            T* alive = handle.Get();
            if (alive == nullptr) {
                return false;
            }
            *from = get(*alive);
            return true;
        },
        [handle, from, to, set, mix](float t) {
            T* alive = handle.Get();
            if (alive == nullptr) {
                return false;
            }
            set(*alive, mix(*from, to, t));
            return true;
        });
    return wrap(runner, entry->id);
}

// Unclamped blends, so overshooting eases (back) overshoot.
Vector3 Mix3(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
Vector2 Mix2(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
float Mix1(float a, float b, float t) {
    return a + (b - a) * t;
}
Color MixColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// Tween's id constructor is private and Make is a free function, so this friend passes it a way to
// build handles. It is only declared here and defined further down.
struct TweenAccess {
    static Tween Wrap(TweenRunner* runner, std::uint64_t id);
};

Tween Tween::MoveLocal(Transform* target, Vector3 to, float duration) {
    return Make(
        target, to, duration, [](Transform& t) { return t.LocalPosition(); },
        [](Transform& t, Vector3 v) { t.SetLocalPosition(v); }, Mix3, &TweenAccess::Wrap);
}

Tween Tween::Move(Transform* target, Vector3 worldTo, float duration) {
    return Make(
        target, worldTo, duration, [](Transform& t) { return t.Position(); },
        [](Transform& t, Vector3 v) { t.SetPosition(v); }, Mix3, &TweenAccess::Wrap);
}

Tween Tween::AnchorPosition(RectTransform* target, Vector2 to, float duration) {
    return Make(
        target, to, duration, [](RectTransform& t) { return t.AnchoredPosition(); },
        [](RectTransform& t, Vector2 v) { t.SetAnchoredPosition(v); }, Mix2, &TweenAccess::Wrap);
}

Tween Tween::Scale(Transform* target, Vector3 to, float duration) {
    return Make(
        target, to, duration, [](Transform& t) { return t.LocalScale(); },
        [](Transform& t, Vector3 v) { t.SetLocalScale(v); }, Mix3, &TweenAccess::Wrap);
}

// The setter re-reads the colour at each step and replaces just its alpha, so red, green and blue
// changed by other code during the fade are kept.
Tween Tween::Fade(Graphic* target, float alpha, float duration) {
    return Make(
        target, alpha, duration, [](Graphic& g) { return g.GetColor().a; },
        [](Graphic& g, float a) { g.SetColor(g.GetColor().WithAlpha(a)); }, Mix1, &TweenAccess::Wrap);
}

Tween Tween::Fade(CanvasGroup* target, float alpha, float duration) {
    return Make(
        target, alpha, duration, [](CanvasGroup& g) { return g.Alpha(); },
        [](CanvasGroup& g, float a) { g.SetAlpha(a); }, Mix1, &TweenAccess::Wrap);
}

Tween Tween::ColorTo(Graphic* target, Color to, float duration) {
    return Make(
        target, to, duration, [](Graphic& g) { return g.GetColor(); },
        [](Graphic& g, Color c) { g.SetColor(c); }, MixColor, &TweenAccess::Wrap);
}

// The start value is the given number instead of something read from the owner, which only
// supplies the runner and the lifetime. An empty setter still lets the tween run its time and
// complete.
Tween Tween::Value(Component* owner, float from, float to, float duration,
                   std::function<void(float)> setter) {
    return Make(
        owner, to, duration, [from](Component&) { return from; },
        [setter = std::move(setter)](Component&, float v) {
            if (setter) {
                setter(v);
            }
        },
        Mix1, &TweenAccess::Wrap);
}

// Looks the runner up directly and not through TweenRunner::For, which would add one to an object
// that has no tweens.
void Tween::KillAll(GameObject* object, bool complete) {
    if (object == nullptr) {
        return;
    }
    if (auto* runner = object->GetComponent<TweenRunner>()) {
        runner->KillAll(complete);
    }
}

Tween TweenAccess::Wrap(TweenRunner* runner, std::uint64_t id) {
    return Tween(runner, id);
}

std::shared_ptr<TweenRunner::Entry> Tween::Entry() const {
    TweenRunner* runner = runner_.Get();
    return runner != nullptr ? runner->Find(id_) : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto entry = Entry()) {
        entry->ease = ease;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto entry = Entry()) {
        entry->unscaled = unscaled;
    }
    return *this;
}

// Replaces whatever delay remains. The runner tests the delay before anything else, so setting one
// on a tween already playing holds it where it is until the delay runs out.
Tween& Tween::SetDelay(float seconds) {
    if (auto entry = Entry()) {
        entry->delay = seconds;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto entry = Entry()) {
        entry->onComplete = std::move(callback);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (TweenRunner* runner = runner_.Get()) {
        runner->Kill(id_, complete);
    }
}

bool Tween::IsActive() const {
    return Entry() != nullptr;
}

}  // namespace Engine
