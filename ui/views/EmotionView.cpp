/*
 * Queues both clips in one call, so no later callback has to start the idle; with no skeleton
 * bound, showing only logs.
 */
#include "ui/views/EmotionView.h"

#include "base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/animation/SkeletonAnimation.h"

namespace Ornavel::UI {

void EmotionView::SetSkeletonGraphic(Engine::SkeletonAnimation* skeleton) {
    skeletonGraphic_ = skeleton;
}

void EmotionView::Show() {
    Engine::SkeletonAnimation* skeleton = skeletonGraphic_.Get();
    if (skeleton == nullptr) {
        Base::Log::Warning("EmotionView", "No skeleton to show on " + GetGameObject()->Name());
        return;
    }
    // SetAnimation replaces what the track is playing, so a repeated Show starts over.
    skeleton->SetAnimation(0, showAnimation_, false);
    skeleton->AddAnimation(0, idleAnimation_, true, 0.0f);
}

void EmotionView::Hide() {
    Engine::Destroy(GetGameObject());
}

}  // namespace Ornavel::UI
