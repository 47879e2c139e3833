#pragma once
// The boss of a battle event: a skeletal figure on the right side that idles, flinches at the
// player's hits, strikes and sinks by its animations. Its blow lands at the attack animation's
// event named `hitEventName`, which the boss reports as a landed shot. The skeleton is checked
// when the boss is initialised: an attack animation without that event (or a skeleton without
// the attack) would leave the battle waiting for ever, so the blow then lands when the attack
// animation completes, or at once when it cannot play, with a warning.
#include <string>

#include "engine/scene/Ref.h"
#include "engine/math/Vector3.h"
#include "game/battle/BaseShip.h"

namespace Engine {
class SkeletonAnimation;
class TrackEntry;
struct SkeletonEventData;
}  // namespace Engine

namespace Ornavel::Game::Battle {

class AfkEventBossShip : public BaseShip {
public:
    struct Design {
        Engine::SkeletonAnimation* skeleton = nullptr;
        std::string idleAnimation;
        std::string hitAnimation;
        std::string attackAnimation;
        std::string loseAnimation;
        std::string hitEventName;
        Engine::Vector3 startPosition;
    };

    void SetDesign(const Design& design);

    void Init(int shipTypeId, int skinTypeId, int shellTypeId, int maxHp, bool isLeftPosition) override;
    void ShowReceiveDamage() override;
    void ShowShoot(bool withMiss) override;
    void ShowLose() override;

    Engine::SkeletonAnimation* Skeleton() const { return skeleton_.Get(); }
    // The attack animation carries the hit event; false before Init.
    bool HasHitEvent() const { return hasHitEvent_; }

private:
    void Skeleton_OnEvent(const Engine::TrackEntry& entry, const Engine::SkeletonEventData& event);
    void Skeleton_OnComplete(const Engine::TrackEntry& entry);

    Engine::Ref<Engine::SkeletonAnimation> skeleton_;
    std::string idleAnimation_;
    std::string hitAnimation_;
    std::string attackAnimation_;
    std::string loseAnimation_;
    std::string hitEventName_;
    Engine::Vector3 startPosition_;
    bool hasHitEvent_ = false;
    bool subscribed_ = false;
};

}  // namespace Ornavel::Game::Battle
