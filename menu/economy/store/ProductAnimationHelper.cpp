/*
 * Starts two animations on one skeleton track in Awake, so SetParts must have run by then; without
 * a skeleton nothing plays.
 */
#include "menu/economy/store/ProductAnimationHelper.h"

#include <utility>

#include "engine/animation/SkeletonAnimation.h"

namespace Ornavel::UI {

void ProductAnimationHelper::SetParts(Engine::SkeletonAnimation* skeletonGraphic, std::string showAnimation,
                                      std::string idleAnimation) {
    skeletonGraphic_ = skeletonGraphic;
    showAnimation_ = std::move(showAnimation);
    idleAnimation_ = std::move(idleAnimation);
}

void ProductAnimationHelper::Awake() {
    Engine::SkeletonAnimation* skeleton = skeletonGraphic_.Get();
    if (skeleton == nullptr) {
        return;
    }
    skeleton->SetAnimation(0, showAnimation_, false);
    // Queued on the same track, so it follows the entry animation; a second SetAnimation would cut
    // that off.
    skeleton->AddAnimation(0, idleAnimation_, true, 0.0f);
}

}  // namespace Ornavel::UI
