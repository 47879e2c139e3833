/*
 * Switches a reward item between a static icon and a skeletal figure, showing one and hiding the
 * other. SetStatus makes the choice and starts the matching looped animation, while Set touches
 * only the count. CreateTemplate assembles the object in the state that the default status
 * describes, so a new item needs no SetStatus call before it is shown.
 */
#include "menu/battleevents/AnimationReceivedItemView.h"

#include "engine/scene/GameObject.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonData.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/look/Look.h"

namespace Ornavel::Menu::BattleEvents {

void AnimationReceivedItemView::Set(const ReceivedItem& receivedItem) {
    SetCount(receivedItem.Count());
}

void AnimationReceivedItemView::SetSkeletonGraphic(Engine::SkeletonAnimation* skeleton) {
    skeletonGraphic_ = skeleton;
}

// Either part may be missing and is then skipped, but the status is recorded regardless. Nothing
// is skipped for an unchanged value: a second call with Idle sets the idle animation again.
void AnimationReceivedItemView::SetStatus(E_Status value) {
    status_ = value;
    Engine::Image* icon = IconImage();
    Engine::SkeletonAnimation* skeleton = skeletonGraphic_.Get();
    switch (value) {
        case E_Status::WithoutAnimation:
            if (icon != nullptr) {
                icon->GetGameObject()->SetActive(true);
            }
            if (skeleton != nullptr) {
                skeleton->GetGameObject()->SetActive(false);
            }
            break;
        // Idle and Jump share this branch because they differ only in the animation name chosen
        // below.
        case E_Status::Idle:
        case E_Status::Jump:
            if (icon != nullptr) {
                icon->GetGameObject()->SetActive(false);
            }
            if (skeleton != nullptr) {
                skeleton->GetGameObject()->SetActive(true);
                // The names are read at this moment, so SetIdleAnimation or SetJumpAnimation
                // called later has no effect on a running figure until the next SetStatus.
                skeleton->SetAnimation(0, value == E_Status::Idle ? idleAnimation_ : jumpAnimation_, true);
            }
            break;
    }
}

Engine::GameObject* AnimationReceivedItemView::CreateTemplate(const std::string& name) {
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>(name);
    root->GetComponent<Engine::RectTransform>()->SetSizeDelta({200.0f, 200.0f});
    Engine::Image* icon =
        Engine::UiBuilder::CreatePanel(root, "IconImage", {160.0f, 160.0f}, Engine::Color::White());
    icon->SetRaycastTarget(false);
    Engine::RectTransform* figure = Engine::UiBuilder::CreateRect(root, "SkeletonGraphic", {200.0f, 200.0f});
    auto* skeleton = figure->GetGameObject()->AddComponent<Engine::SkeletonAnimation>();
    skeleton->SetSkeletonData(Engine::SkeletonData::Load("Skeletons/BattleEventRewardItem"));
    // Hidden to agree with the initial WithoutAnimation status, in which the icon is the visible
    // part.
    figure->GetGameObject()->SetActive(false);
    // The count stands under the reward's picture, over its shine: it reads on a plate.
    Engine::Text* count = Engine::UiBuilder::CreateText(root, "CountText", "", {150.0f, 56.0f}, 36);
    count->GetRectTransform()->SetAnchoredPosition({0.0f, -80.0f});
    UI::Look::AddPlate(count, 2.0f);
    auto* view = root->AddComponent<AnimationReceivedItemView>();
    // The first two parts of the base view are not used by this template and are passed as null.
    view->SetParts(nullptr, nullptr, icon, count);
    view->SetSkeletonGraphic(skeleton);
    return root;
}

}  // namespace Ornavel::Menu::BattleEvents
