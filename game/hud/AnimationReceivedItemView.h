#pragma once
// The end panel's reward cells. A cell pops in with its clip and counts its amount up in at most
// five ticks, each with a small pulse of the cell and, at the first and fourth tick, a sparkle;
// after the ad doubling it counts on from the amount it shows to the new one. The cell for an
// extra reward carries an ad mark and shows no amount until the doubling.
#include <memory>

#include "data/stuff/ReceivedItem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/loop/RoutineHandle.h"
#include "engine/assets/Sprite.h"
#include "engine/animation/AnimationEventReceiver.h"

namespace Engine {
class Animator;
class GameObject;
class Transform;
}  // namespace Engine

namespace Ornavel::UI {
class ReceivedItemView;
}

namespace Ornavel::Game::UI {

class AnimationReceivedItemView : public Engine::Behaviour, public Engine::AnimationEventReceiver {
public:
    static constexpr int kMaxSteps = 5;
    static constexpr float kPulseSpeed = 10.0f;
    static constexpr float kPulseScale = 1.2f;
    static constexpr const char* kTickSound = "Sounds/Tick";

    Engine::Event<> onShowed;

    AnimationReceivedItemView();
    virtual void Init(std::shared_ptr<ReceivedItem> item);
    virtual void Show();
    // Counts up from the amount shown last to value; the same value does nothing.
    virtual void SetCount(int value);
    void OnEndShowAnimation();

    bool IsAnimated() const;
    bool IsCounting() const { return !countUp_.IsDone(); }
    const std::shared_ptr<ReceivedItem>& GetReceivedItem() const { return receivedItem_; }
    Ornavel::UI::ReceivedItemView* GetReceivedItemView() const { return receivedItemView_.Get(); }
    int BeforeCount() const { return beforeCount_; }

    void SetParts(Engine::Animator* animator, Engine::Transform* container,
                  Engine::GameObject* sparkleTemplate);
    Engine::Transform* Container() const { return container_.Get(); }
    Engine::GameObject* SparkleTemplate() const { return sparkleTemplate_.Get(); }

protected:
    // Shows the reward view and plays the cell's clip from its start.
    void PlayShow();

private:
    Engine::Routine CountUp(int from, int to);
    Engine::Routine Pulse();

    Engine::Ref<Engine::GameObject> sparkleTemplate_;
    Engine::Ref<Engine::Animator> animator_;
    Engine::Ref<Engine::Transform> container_;
    Engine::Ref<Ornavel::UI::ReceivedItemView> receivedItemView_;
    int beforeCount_ = 0;
    std::shared_ptr<ReceivedItem> receivedItem_;
    Engine::RoutineHandle countUp_;
};

class AnimationAdsReceivedItemView : public AnimationReceivedItemView {
public:
    void Init(std::shared_ptr<ReceivedItem> item) override;
    // Pops in without counting: the amount comes with the doubling.
    void Show() override;
    // Drops the ad mark, then counts up.
    void SetCount(int value) override;

    Engine::GameObject* AdsIcon() const { return adsIcon_.Get(); }
    void SetAdsParts(Engine::GameObject* adsIcon, std::shared_ptr<const Engine::Sprite> bgSprite);

private:
    Engine::Ref<Engine::GameObject> adsIcon_;
    std::shared_ptr<const Engine::Sprite> bgSprite_;
};

}  // namespace Ornavel::Game::UI
