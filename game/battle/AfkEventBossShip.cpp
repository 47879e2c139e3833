/*
 * Shows a boss ship in battle through one skeleton, whose attack animation decides when its blow
 * lands. SetDesign has to run before Init, which places the ship and looks for the hit event in
 * the attack animation. Each shot then reports its blow by one of three routes: at the hit event,
 * at the end of an attack without that event, or at once when the attack cannot start.
 */
#include "game/battle/AfkEventBossShip.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/scene/Transform.h"
#include "engine/animation/SkeletonAnimation.h"

namespace Ornavel::Game::Battle {

namespace {

constexpr const char* kLogTag = "AfkEventBossShip";

}  // namespace

void AfkEventBossShip::SetDesign(const Design& design) {
    skeleton_ = design.skeleton;
    idleAnimation_ = design.idleAnimation;
    hitAnimation_ = design.hitAnimation;
    attackAnimation_ = design.attackAnimation;
    loseAnimation_ = design.loseAnimation;
    hitEventName_ = design.hitEventName;
    startPosition_ = design.startPosition;
}

void AfkEventBossShip::Init(int shipTypeId, int skinTypeId, int shellTypeId, int maxHp, bool isLeftPosition) {
    BaseShip::Init(shipTypeId, skinTypeId, shellTypeId, maxHp, isLeftPosition);
    Engine::Transform* transform = GetTransform();
    if (isLeftPosition) {
        // The design describes the right-hand ship. On the left, x changes sign and the scale
        // flips the picture, so a start position of (3, 1, 0) becomes (-3, 1, 0).
        transform->SetLocalPosition({-startPosition_.x, startPosition_.y, startPosition_.z});
        transform->SetLocalScale({-1.0f, 1.0f, 1.0f});
    } else {
        transform->SetLocalPosition(startPosition_);
        transform->SetLocalScale(Engine::Vector3::One());
    }
    Engine::SkeletonAnimation* skeleton = skeleton_.Get();
    // Reset before the early return, so a repeated Init does not keep the answer found for an
    // earlier design.
    hasHitEvent_ = false;
    if (skeleton == nullptr) {
        Base::Log::Warning(kLogTag, "No skeleton: the blow lands when the attack starts");
        return;
    }
    skeleton->SetAnimation(0, idleAnimation_, true);
    // Skeleton data is read only from a valid skeleton; an invalid one is treated like a missing
    // attack animation.
    const Engine::SkeletonAnimationData* attack =
        skeleton->IsValid() ? skeleton->GetSkeletonData()->FindAnimation(attackAnimation_) : nullptr;
    if (attack != nullptr) {
        hasHitEvent_ = std::any_of(
            attack->events.begin(), attack->events.end(),
            [this](const Engine::SkeletonEventData& event) { return event.name == hitEventName_; });
        if (!hasHitEvent_) {
            Base::Log::Warning(kLogTag, "Attack animation " + attackAnimation_ + " has no event " +
                                            hitEventName_ + ": the blow lands at its end");
        }
    } else {
        Base::Log::Warning(
            kLogTag, "No attack animation " + attackAnimation_ + ": the blow lands when the attack starts");
    }
    // Init may run again for the same ship, and the flag keeps the handlers from being subscribed
    // twice. It stays false when there was no skeleton, so a later Init can still subscribe.
    if (!subscribed_) {
        skeleton->onEvent.Subscribe(this, &AfkEventBossShip::Skeleton_OnEvent);
        skeleton->onComplete.Subscribe(this, &AfkEventBossShip::Skeleton_OnComplete);
        subscribed_ = true;
    }
}

void AfkEventBossShip::Skeleton_OnEvent(const Engine::TrackEntry&, const Engine::SkeletonEventData& event) {
    if (event.name == hitEventName_) {
        OnShootAnimationEnded(false);
    }
}

void AfkEventBossShip::Skeleton_OnComplete(const Engine::TrackEntry& entry) {
    // Idle and hit animations complete through this handler too, hence the name test. The flag
    // keeps an attack that has a hit event from reporting its blow a second time at its end.
    if (!hasHitEvent_ && entry.AnimationName() == attackAnimation_) {
        OnShootAnimationEnded(false);
    }
}

void AfkEventBossShip::ShowReceiveDamage() {
    if (Engine::SkeletonAnimation* skeleton = skeleton_.Get()) {
        skeleton->SetAnimation(0, hitAnimation_, false);
        // Queued on the same track, so the ship goes back to its idle loop after the hit
        // animation.
        skeleton->AddAnimation(0, idleAnimation_, true, 0.0f);
    }
}

void AfkEventBossShip::ShowShoot(bool) {
    Engine::SkeletonAnimation* skeleton = skeleton_.Get();
    // If the attack did not start, neither skeleton handler would ever report this shot, so it is
    // reported here at once.
    if (skeleton == nullptr || skeleton->SetAnimation(0, attackAnimation_, false) == nullptr) {
        OnShootAnimationEnded(false);
        return;
    }
    skeleton->AddAnimation(0, idleAnimation_, true, 0.0f);
}

void AfkEventBossShip::ShowLose() {
    if (Engine::SkeletonAnimation* skeleton = skeleton_.Get()) {
        // No idle is queued after this one, unlike after a hit or a shot, so the beaten ship does
        // not return to its idle loop.
        skeleton->SetAnimation(0, loseAnimation_, false);
    }
}

}  // namespace Ornavel::Game::Battle
