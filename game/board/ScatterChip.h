#pragma once
// The Scatter buff chip: while its object is enabled it shows the base kinds' pictures one after
// the other on its sprite renderer, each for about 1 / `speed` seconds of game time, from the
// first again after the last. Disabling it (back to the pool, deleted) stops the cycle, so a chip
// taken from the pool again starts at the first picture.
#include <memory>
#include <utility>
#include <vector>

#include "engine/loop/RoutineHandle.h"
#include "engine/assets/Sprite.h"
#include "game/board/Chip.h"

namespace Ornavel::Game {

class ScatterChip : public Chip {
public:
    const std::vector<std::shared_ptr<const Engine::Sprite>>& BaseChipSprites() const {
        return baseChipSprites_;
    }
    void SetBaseChipSprites(std::vector<std::shared_ptr<const Engine::Sprite>> sprites) {
        baseChipSprites_ = std::move(sprites);
    }
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    bool IsAnimating() const { return !animationCoroutine_.IsDone(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine AnimationCoroutine();

    std::vector<std::shared_ptr<const Engine::Sprite>> baseChipSprites_;
    float speed_ = 5.0f;
    Engine::RoutineHandle animationCoroutine_;
};

}  // namespace Ornavel::Game
