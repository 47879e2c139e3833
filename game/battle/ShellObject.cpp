/*
 * Flies one shell copy as a routine. Shoot replaces any running flight, Flight mirrors the copy,
 * spawns the flash and trail and advances a progress value from 0 to 1, and Place turns that value
 * into a point on the arc. On arrival the trail is detached first, then the listeners run, and
 * only then does the copy leave the scene.
 */
#include "game/battle/ShellObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"
#include "engine/loop/Waits.h"

namespace Ornavel::Game {

namespace {

constexpr Engine::Vector3 kMirrored{-1.0f, 1.0f, 1.0f};

}  // namespace

void ShellObject::Shoot(bool isLeftPosition, bool isMiss, Engine::Vector3 fromPosition,
                        Engine::Vector3 toPosition) {
    StopAllRoutines();
    StartRoutine(Flight(isLeftPosition, isMiss, fromPosition, toPosition));
}

void ShellObject::Place(float t, bool isLeftPosition, Engine::Vector3 from, Engine::Vector3 to) {
    Engine::Transform* transform = GetTransform();
    Engine::Vector3 position = Engine::Vector3::Lerp(from, to, t);
    // The sine is 0 at both ends and 1 halfway, so at t = 0.5 the default modifier lifts the shell
    // 0.2 above the straight line.
    position.y += std::sin(t * std::numbers::pi_v<float>) * heighModifier_;
    if (turnToDirection_) {
        // The direction is taken from the place of the previous frame, so this must run before the
        // new position is set.
        const Engine::Vector3 step = position - transform->LocalPosition();
        const float angle = std::atan2(step.y, step.x) * 180.0f / std::numbers::pi_v<float>;
        // A right-hand shell is mirrored in x: flying straight left gives 180 degrees, which
        // becomes -360, an unturned picture.
        transform->SetLocalRotation(isLeftPosition ? angle : -(angle + 180.0f));
    }
    transform->SetLocalPosition(position);
}

Engine::Routine ShellObject::Flight(bool isLeftPosition, bool isMiss, Engine::Vector3 from,
                                    Engine::Vector3 to) {
    Engine::Transform* transform = GetTransform();
    Engine::Transform* parent = transform->GetParent();
    Engine::Vector3 scale = transform->LocalScale();
    // Taking the absolute value first keeps a reused copy from flipping back when its scale is
    // already negative.
    scale.x = isLeftPosition ? std::abs(scale.x) : -std::abs(scale.x);
    transform->SetLocalScale(scale);
    if (Engine::GameObject* flash = flashTemplate_.Get()) {
        Core::ObjectPool::Spawn(flash, parent, from, kMirrored);
    }
    Engine::Ref<Engine::GameObject> trail;
    if (Engine::GameObject* trailTemplate = trailTemplate_.Get()) {
        trail = Core::ObjectPool::Spawn(trailTemplate, transform);
    }
    float t = 0.0f;
    Place(t, isLeftPosition, from, to);
    co_await Engine::NextFrame();
    while (true) {
        t += Engine::Time::DeltaTime() * speed_;
        // The step that reaches 1 is not placed; the burst below uses the exact end point instead.
        if (t >= 1.0f) {
            break;
        }
        Place(t, isLeftPosition, from, to);
        co_await Engine::NextFrame();
    }
    if (!isMiss) {
        if (Engine::GameObject* hit = hitTemplate_.Get()) {
            Core::ObjectPool::Spawn(hit, parent, to, isLeftPosition ? Engine::Vector3::One() : kMirrored);
        }
    }
    // The trail is a child of the shell and would leave with it. The parent is checked because the
    // trail may have been moved elsewhere during the flight.
    if (Engine::GameObject* trailCopy = trail.Get();
        trailCopy != nullptr && trailCopy->GetParent() == GetGameObject()) {
        trailCopy->SetParent(parent != nullptr ? parent->GetGameObject() : nullptr, true);
    }
    // A listener may recycle or destroy this shell; nothing of it is touched after the raise but
    // through a handle.
    const Engine::Ref<Engine::GameObject> self = GetGameObject();
    onAnimationEnded.RaiseAndClear();
    Engine::GameObject* object = self.Get();
    if (object == nullptr) {
        co_return;
    }
    if (Core::ObjectPool::IsSpawned(object)) {
        Core::ObjectPool::Recycle(object);
    } else if (object->IsActiveSelf()) {
        // A copy made without the pool (or parked by a listener, which leaves it inactive).
        Engine::Destroy(object);
    }
}

}  // namespace Ornavel::Game
