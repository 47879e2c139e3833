/*
 * Cycles the chip's sprite through a list of pictures in a coroutine started by OnEnable and
 * stopped by OnDisable; the handle they share keeps a second cycle from starting beside a running
 * one.
 */
#include "game/board/ScatterChip.h"

#include "engine/loop/Time.h"
#include "engine/loop/Waits.h"
#include "game/board/SpriteRenderer.h"

namespace Ornavel::Game {

void ScatterChip::OnEnable() {
    if (animationCoroutine_.IsDone()) {
        animationCoroutine_ = StartRoutine(AnimationCoroutine());
    }
}

void ScatterChip::OnDisable() {
    StopRoutine(animationCoroutine_);
    animationCoroutine_ = {};
}

Engine::Routine ScatterChip::AnimationCoroutine() {
    std::size_t index = 0;
    // Without pictures there is nothing to cycle, and a cycle that never waits would hang.
    while (!baseChipSprites_.empty()) {
        // Tested at the start of each round, so the index is still valid when a shorter list was
        // set during the wait.
        if (index >= baseChipSprites_.size()) {
            index = 0;
        }
        if (SpriteRenderer* renderer = design_.spriteRenderer.Get()) {
            renderer->SetSprite(baseChipSprites_[index]);
        }
        float progress = 0.0f;
        while (progress < 1.0f) {
            progress += Engine::Time::DeltaTime() * speed_;
            co_await Engine::NextFrame();
        }
        ++index;
    }
}

}  // namespace Ornavel::Game
