/*
 * Drives track 0 of one skeleton with two animations: idle loops from `Awake`, and a receive
 * request takes its place once. `CreateTemplate` wires the skeleton that both need; without one,
 * both do nothing.
 */
#include "ui/views/TeamIconView.h"

#include "engine/scene/GameObject.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonData.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Ornavel::Menu::BattleEvents {

void TeamIconView::SetSkeletonGraphic(Engine::SkeletonAnimation* skeleton) {
    skeletonGraphic_ = skeleton;
}

void TeamIconView::Awake() {
    if (Engine::SkeletonAnimation* skeleton = skeletonGraphic_.Get()) {
        skeleton->SetAnimation(0, idleAnimation_, true);
    }
}

void TeamIconView::ShowReceiveAnimation() {
    Engine::SkeletonAnimation* skeleton = skeletonGraphic_.Get();
    if (skeleton == nullptr) {
        return;
    }
    skeleton->SetAnimation(0, receiveAnimation_, false);
    // Queued behind the one-shot on the same track with no extra delay. Without this line the
    // emblem would not return to idling by itself after the receive animation.
    skeleton->AddAnimation(0, idleAnimation_, true, 0.0f);
}

Engine::GameObject* TeamIconView::CreateTemplate() {
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("TeamIconView");
    root->GetComponent<Engine::RectTransform>()->SetSizeDelta({120.0f, 120.0f});
    auto* skeleton = root->AddComponent<Engine::SkeletonAnimation>();
    skeleton->SetSkeletonData(Engine::SkeletonData::Load("Skeletons/BattleEventTeamIcon"));
    root->AddComponent<TeamIconView>()->SetSkeletonGraphic(skeleton);
    return root;
}

}  // namespace Ornavel::Menu::BattleEvents
