#pragma once
// A chip drawn by a skeleton: it loops its show animation while on the board (with an optional
// background object behind it) and, when deleted, stays visible while its delete animation
// plays once, going back to the pool only when that animation completes. The cell still refers
// to it for the half second of the deletion either way.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/loop/RoutineHandle.h"
#include "game/board/Chip.h"

namespace Engine {
class SkeletonAnimation;
}  // namespace Engine

namespace Ornavel::Game {

class SpineChip : public Chip {
public:
    // What a skeletal chip template sets besides the chip's own design.
    struct SpineDesign {
        Engine::Ref<Engine::GameObject> bgGO;
        Engine::Ref<Engine::SkeletonAnimation> skeletonAnimation;
        std::string showAnimation;
        std::string deleteAnimation;
    };

    const SpineDesign& GetSpineDesign() const { return spineDesign_; }
    void SetSpineDesign(SpineDesign design) { spineDesign_ = std::move(design); }

    // The chip's normal look, the background shown, the show animation looping on track 0.
    void ApplyNormal() override;
    // The background hidden, the deletion effect where the chip stands, status Delete, then the
    // delete animation. Without a skeleton or a delete animation to play, the chip goes back
    // to the pool at once, as a plain chip does.
    void PlayDelete() override;

private:
    Engine::Routine DeleteAnimation();

    SpineDesign spineDesign_;
};

}  // namespace Ornavel::Game
