/*
 * Drives a reward cell through three stages: Init loads the reward view hidden, Show reveals it
 * with the cell's clip, and SetCount runs a coroutine that ticks the amount up. The animator's
 * enabled state doubles as the "still popping in" flag that EndGamePanel polls, while the count
 * runs separately and remembers its last finished value. SetParts has to come before Init, which
 * loads the view under the container. The ads variant reuses these stages but leaves counting out
 * of Show.
 */
#include "game/hud/AnimationReceivedItemView.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/ObjectPool.h"
#include "core/localization/Localization.h"
#include "data/stuff/ReceivedItemResources.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"
#include "engine/loop/Waits.h"
#include "engine/animation/Animator.h"
#include "engine/ui/canvas/Image.h"
#include "game/hud/Clips.h"
#include "ui/views/ReceivedItemView.h"

namespace Ornavel::Game::UI {

AnimationReceivedItemView::AnimationReceivedItemView() {
    RegisterAnimationEvent("OnEndShowAnimation", [this] { OnEndShowAnimation(); });
}

void AnimationReceivedItemView::SetParts(Engine::Animator* animator, Engine::Transform* container,
                                         Engine::GameObject* sparkleTemplate) {
    animator_ = animator;
    container_ = container;
    sparkleTemplate_ = sparkleTemplate;
}

bool AnimationReceivedItemView::IsAnimated() const {
    const Engine::Animator* animator = animator_.Get();
    return animator != nullptr && animator->IsEnabled();
}

// A null item leaves the cell without a reward view; Show then plays the clip alone and starts no
// count.
void AnimationReceivedItemView::Init(std::shared_ptr<ReceivedItem> item) {
    receivedItem_ = std::move(item);
    if (Engine::Animator* animator = animator_.Get()) {
        animator->SetEnabled(false);
    }
    if (!receivedItem_) {
        return;
    }
    receivedItemView_ = ReceivedItemResources::LoadReceivedItemView(*receivedItem_, container_.Get());
    if (receivedItemView_) {
        receivedItemView_->GetGameObject()->SetActive(false);
    }
}

void AnimationReceivedItemView::PlayShow() {
    if (receivedItemView_) {
        receivedItemView_->GetGameObject()->SetActive(true);
    }
    PlayFromStart(animator_.Get(), "ShowAnimation");
}

void AnimationReceivedItemView::Show() {
    PlayShow();
    if (receivedItem_ && receivedItem_->Count() > 0) {
        // The qualified name bypasses virtual dispatch, so an override of SetCount in a subclass
        // does not run during the reveal.
        AnimationReceivedItemView::SetCount(receivedItem_->Count());
    }
}

void AnimationReceivedItemView::SetCount(int value) {
    if (value == beforeCount_) {
        return;
    }
    StopRoutine(countUp_);
    // A count stopped in mid-pulse leaves the container enlarged, so its scale is put back before
    // the next one starts.
    if (container_) {
        container_->SetLocalScale(Engine::Vector3::One());
    }
    countUp_ = StartRoutine(CountUp(beforeCount_, value));
}

// Must be reached through the clip's end event: disabling the animator is what turns IsAnimated
// false and lets the panel go on to the next cell.
void AnimationReceivedItemView::OnEndShowAnimation() {
    if (Engine::Animator* animator = animator_.Get()) {
        animator->SetEnabled(false);
    }
    onShowed.Raise();
}

Engine::Routine AnimationReceivedItemView::CountUp(int from, int to) {
    const int difference = to - from;
    // From 0 to 13 this gives 5 steps of 2 with remainder 3, which the first tick absorbs: 5, 7,
    // 9, 11, 13. A small rise from 4 to 7 takes 3 steps of 1. A drop gives 0 steps, which also
    // avoids the division, and the final value is set at once.
    const int steps = std::max(0, std::min(difference, kMaxSteps));
    const int step = steps > 0 ? difference / steps : 0;
    const int remainder = difference - step * steps;
    for (int k = 0; k < steps; ++k) {
        if (Core::AudioManager* audio = Core::AudioManager::Instance()) {
            audio->PlaySound(kTickSound);
        }
        if (receivedItemView_) {
            receivedItemView_->SetCount(from + remainder + (k + 1) * step);
        }
        if (k % 3 == 0 && sparkleTemplate_) {
            Core::ObjectPool::Spawn(sparkleTemplate_.Get(), GetTransform(), Engine::Vector3(),
                                    sparkleTemplate_->GetTransform()->LocalScale());
        }
        co_await Pulse();
    }
    if (receivedItemView_) {
        receivedItemView_->SetCount(to);
    }
    beforeCount_ = to;
}

Engine::Routine AnimationReceivedItemView::Pulse() {
    float factor = 0.0f;
    // Growth takes about 0.1 s at speed 10, whatever the frame rate; then the scale snaps back to
    // 1 rather than shrinking gradually.
    while (factor < 1.0f) {
        if (container_) {
            const float scale = 1.0f + (kPulseScale - 1.0f) * factor;
            container_->SetLocalScale({scale, scale, scale});
        }
        co_await Engine::NextFrame();
        factor += kPulseSpeed * Engine::Time::DeltaTime();
    }
    if (container_) {
        container_->SetLocalScale(Engine::Vector3::One());
    }
}

void AnimationAdsReceivedItemView::SetAdsParts(Engine::GameObject* adsIcon,
                                               std::shared_ptr<const Engine::Sprite> bgSprite) {
    adsIcon_ = adsIcon;
    bgSprite_ = std::move(bgSprite);
}

void AnimationAdsReceivedItemView::Init(std::shared_ptr<ReceivedItem> item) {
    AnimationReceivedItemView::Init(std::move(item));
    if (Ornavel::UI::ReceivedItemView* view = GetReceivedItemView()) {
        if (Engine::Image* bg = view->BgImage()) {
            bg->SetSprite(bgSprite_);
        }
        view->SetName(Core::Localization::Instance()->Get("game_award_received_extra_rewards"));
        // The view was made showing the item's amount; the extra reward has none until doubled.
        view->SetCount(0);
    }
    if (Engine::GameObject* icon = adsIcon_.Get()) {
        icon->SetActive(true);
        icon->GetTransform()->SetAsLastSibling();
    }
}

void AnimationAdsReceivedItemView::Show() {
    PlayShow();
}

// The mark goes even when value equals the last count and the base call returns early.
void AnimationAdsReceivedItemView::SetCount(int value) {
    if (Engine::GameObject* icon = adsIcon_.Get()) {
        icon->SetActive(false);
    }
    AnimationReceivedItemView::SetCount(value);
}

}  // namespace Ornavel::Game::UI
