/*
 * Flies a pooled trail object between two points and hands it back to the pool. Show resets
 * position, colours and streak and starts the single flight routine, which moves the object,
 * reports the arrival and recycles it.
 */
#include "game/board/CollectionEffect.h"

#include <algorithm>
#include <string>

#include "base/Log.h"
#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"
#include "engine/loop/Waits.h"
#include "engine/animation/TrailRenderer.h"

namespace Ornavel::Game {

void CollectionEffect::Awake() {
    // A trail given through SetTrail beforehand is kept.
    if (!trailRenderer_) {
        trailRenderer_ = GetGameObject()->GetComponentInChildren<Engine::TrailRenderer>();
    }
}

void CollectionEffect::SetTrail(Engine::TrailRenderer* trail) {
    trailRenderer_ = trail;
}

void CollectionEffect::Show(Engine::Vector3 startPosition, Engine::Vector3 endPosition, int gradientIndex) {
    GetTransform()->SetPosition(startPosition);
    GetGameObject()->SetActive(true);
    startPosition_ = startPosition;
    endPosition_ = endPosition;
    currPosition_ = startPosition;
    if (Engine::TrailRenderer* trail = trailRenderer_.Get()) {
        if (gradientIndex >= 0 && gradientIndex < static_cast<int>(gradients_.size())) {
            trail->SetColorGradient(gradients_[static_cast<std::size_t>(gradientIndex)]);
        } else {
            Base::Log::Warning("CollectionEffect", "No gradient " + std::to_string(gradientIndex));
        }
        // A pooled effect starts far from where it last ended; no streak joins the two.
        trail->Clear();
    }
    // Without the stop, two routines would move one object and the older one would recycle it in
    // mid-flight.
    StopRoutine(track_);
    track_ = StartRoutine(TrackCoroutine());
}

Engine::Routine CollectionEffect::TrackCoroutine() {
    float f = 0.0f;
    while (f < 1.0f) {
        // At 60 frames per second f grows by about 0.033 a frame; the clamp makes the last
        // position exactly the end point.
        f = std::min(f + 2.0f * Engine::Time::UnscaledDeltaTime(), 1.0f);
        currPosition_ = Engine::Vector3::Slerp(startPosition_, endPosition_, f);
        GetTransform()->SetPosition(currPosition_);
        co_await Engine::NextFrame();
    }
    if (onTrackEnded) {
        // The callback may set a new callback or recycle the effect; it runs from a copy.
        const std::function<void()> callback = onTrackEnded;
        callback();
    }
    // Looked up after the callback, which may have changed it. With no trail the wait is zero
    // seconds.
    const Engine::TrailRenderer* trail = trailRenderer_.Get();
    const float fadeTime = trail != nullptr ? trail->Time() : 0.0f;
    co_await Engine::WaitSecondsRealtime(fadeTime);
    Core::ObjectPool::Recycle(GetGameObject());
}

}  // namespace Ornavel::Game
