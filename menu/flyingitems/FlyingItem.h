#pragma once
// One flying reward icon: it pops up toward its start point while fading in, then flies along
// its curve to the target and reports its share on arrival, after which it is destroyed. Both
// phases advance by the engine's fixed step times a speed drawn per icon, so the icons of one
// gain arrive one after the other.
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/animation/AnimationCurve.h"

namespace Engine {
class GameObject;
class Image;
class Transform;
}  // namespace Engine

namespace Ornavel {
class ReceivedItem;
}  // namespace Ornavel

namespace Ornavel::Menu::FlyingItemsSystem {

class FlyingItem : public Engine::Behaviour {
public:
    static constexpr float kMaxSpawnDelay = 0.5f;
    static constexpr float kFadeInDivisor = 2.5f;

    // Raised with the icon's share when it arrives.
    Engine::Event<int> onRouteFinished;

    void SetIcon(Engine::Image* icon);
    Engine::Image* Icon() const;
    void SetFlyAnimationCurve(Engine::AnimationCurve curve) { flyAnimationCurve_ = std::move(curve); }
    void SetSpawnSpeeds(float minSpeed, float maxSpeed) {
        minSpawnSpeed_ = minSpeed;
        maxSpawnSpeed_ = maxSpeed;
    }
    void SetSpawnLength(float length) { spawnLength_ = length; }
    void SetFlySpeeds(float minSpeed, float maxSpeed) {
        minFlySpeed_ = minSpeed;
        maxFlySpeed_ = maxSpeed;
    }
    float MinSpawnSpeed() const { return minSpawnSpeed_; }
    float MaxSpawnSpeed() const { return maxSpawnSpeed_; }
    float SpawnLength() const { return spawnLength_; }
    float MinFlySpeed() const { return minFlySpeed_; }
    float MaxFlySpeed() const { return maxFlySpeed_; }
    int Value() const { return value_; }
    Engine::Vector3 StartPosition() const { return startPosition_; }
    Engine::Vector3 TargetPosition() const { return targetPosition_; }

    // Stores the three values, gives a rank-point icon the cup of the player's current rank and
    // starts the flight.
    void Show(Engine::Vector3 startPosition, Engine::Vector3 targetPosition, int value,
              const std::shared_ptr<Ornavel::ReceivedItem>& receivedItem);
    // Reports the share, then hands the icon to the pool, which destroys it.
    void FinishRoute();

    // The built-in icon templates the match reward hand-over flies.
    static void RegisterTemplates();
    // An icon template: a picture of that size with the component on its root.
    static Engine::GameObject* CreateTemplate(const char* name, float width, float height);

protected:
    void Awake() override;

private:
    Engine::Routine StartAnimation();
    Engine::Routine SpawnAnimation();
    Engine::Routine FlyAnimation();
    float Fraction(float progress) const;

    Engine::Ref<Engine::Image> icon_;
    Engine::AnimationCurve flyAnimationCurve_ = Engine::AnimationCurve::EaseInOut();
    float minSpawnSpeed_ = 1.6f;
    float maxSpawnSpeed_ = 2.0f;
    float spawnLength_ = 0.3f;
    float minFlySpeed_ = 1.0f;
    float maxFlySpeed_ = 2.4f;
    int value_ = 0;
    Engine::Ref<Engine::Transform> selfTransform_;
    Engine::Vector3 startPosition_;
    Engine::Vector3 targetPosition_;
};

}  // namespace Ornavel::Menu::FlyingItemsSystem
