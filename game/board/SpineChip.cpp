#include "game/board/SpineChip.h"

#include <memory>

#include "core/ObjectPool.h"
#include "engine/scene/Transform.h"
#include "engine/loop/Waits.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/TrackEntry.h"

namespace Ornavel::Game {

void SpineChip::ApplyNormal() {
    Chip::ApplyNormal();
    if (Engine::GameObject* bg = spineDesign_.bgGO.Get()) {
        bg->SetActive(true);
    }
    if (Engine::SkeletonAnimation* skeleton = spineDesign_.skeletonAnimation.Get()) {
        skeleton->SetAnimation(0, spineDesign_.showAnimation, true);
    }
}

void SpineChip::PlayDelete() {
    if (Engine::GameObject* bg = spineDesign_.bgGO.Get()) {
        bg->SetActive(false);
    }
    if (design_.deleteTemplate) {
        Engine::Transform* transform = GetTransform();
        Core::ObjectPool::Spawn(design_.deleteTemplate->GetRoot(), transform->GetParent(),
                                transform->LocalPosition());
    }
    SetChipStatus(E_ChipStatus::Delete);
    // A refused start (the chip off the scene) must not leave the chip out of its pool for good.
    if (!StartRoutine(DeleteAnimation())) {
        OnEndAnimationDelete();
    }
}

Engine::Routine SpineChip::DeleteAnimation() {
    std::shared_ptr<Engine::TrackEntry> entry;
    if (Engine::SkeletonAnimation* skeleton = spineDesign_.skeletonAnimation.Get()) {
        entry = skeleton->SetAnimation(0, spineDesign_.deleteAnimation, false);
    }
    // An entry that ends without completing (its skeleton destroyed or given another animation)
    // is waited for no longer.
    while (entry && !entry->IsComplete() && !entry->HasEnded() && spineDesign_.skeletonAnimation) {
        co_await Engine::NextFrame();
    }
    OnEndAnimationDelete();
}

}  // namespace Ornavel::Game
