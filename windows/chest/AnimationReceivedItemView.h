#pragma once
// The count-up card: the item's view, its name and group, and the amount of its kind the player
// owns, counted up by the chest's amount in at most ten ticks of 0.1 s (scaled game time), each
// with "Sounds/Tick" and the "ChangeAnimation" pulse. The owned amount is read at `Set`, before
// the chest is booked, so two lines of one stuff both count from what was owned before the chest.
#include <cstdint>
#include <memory>

#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/loop/RoutineHandle.h"
#include "windows/chest/BaseAnimationReceivedItemView.h"

namespace Engine {
class Animator;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace Engine

namespace Ornavel::UI::Window::OpenChest {

class AnimationReceivedItemView : public BaseAnimationReceivedItemView {
public:
    static constexpr const char* kTemplatePath = "OpenChest/AnimationReceivedItemView";
    static constexpr const char* kChangeAnimation = "ChangeAnimation";
    static constexpr const char* kTickSound = "Sounds/Tick";
    static constexpr float kTickSeconds = 0.1f;

    AnimationReceivedItemView();

    void Set(const std::shared_ptr<ReceivedItem>& receivedItem) override;
    void StartAnimation() override;
    // Stops the count-up and shows the owned amount plus the whole chest amount.
    void EndAnimation() override;

    Engine::Animator* GetAnimator() const { return animator_.Get(); }
    Engine::Transform* Container() const { return container_.Get(); }
    Engine::Text* NameText() const { return nameText_.Get(); }
    Engine::Text* GroupText() const { return groupText_.Get(); }
    Engine::Text* TotalValueText() const { return totalValueText_.Get(); }
    Engine::Image* TotalIconImage() const { return totalIconImage_.Get(); }
    bool IsCounting() const {
        return static_cast<bool>(animationCoroutine_) && !animationCoroutine_.IsDone();
    }

    static Engine::GameObject* CreateTemplate();

private:
    Engine::Routine CountUp();
    // The sum in 64 bits: an owned amount near the 32-bit limit plus a chest must not wrap.
    void ShowTotal(std::int64_t added);

    Engine::Ref<Engine::Animator> animator_;
    Engine::Ref<Engine::Transform> container_;
    Engine::Ref<Engine::Text> nameText_;
    Engine::Ref<Engine::Text> groupText_;
    Engine::Ref<Engine::Text> totalValueText_;
    Engine::Ref<Engine::Image> totalIconImage_;
    int changeHash_;
    Engine::RoutineHandle animationCoroutine_;
    int totalCount_ = 0;
    int count_ = 0;
};

}  // namespace Ornavel::UI::Window::OpenChest
