#pragma once
// The home page's piggy bank button: the fill count, the bank's skin (rubies shown from the
// buyable fill on) and the time left. The match reward hand-over aims its flying rubies at it;
// each arriving ruby moves the count on with a tick and the fill animation, and the skin follows
// at the next refresh. When the countdown ends the button hides itself and says so.
#include <memory>
#include <string>

#include "base/DateTime.h"
#include "core/time/Timer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "menu/flyingitems/IFlyingItemTargetView.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class SkeletonAnimation;
class Text;
}  // namespace Engine

namespace Ornavel {
class PiggyBank;
}  // namespace Ornavel

namespace Ornavel::Menu {

class PiggyBankView : public Engine::Behaviour,
                      public Engine::AnimationEventReceiver,
                      public FlyingItemsSystem::IFlyingItemTargetView {
public:
    static constexpr const char* kClickSound = "Sounds/Click";
    static constexpr const char* kTickSound = "Sounds/Tick";
    static constexpr const char* kChangeRubiesAnimation = "ChangeRubiesAnimation";
    static constexpr const char* kControllerPath = "Animators/Menu/PiggyBankView";
    static constexpr const char* kSkeletonPath = "Skeletons/PiggyBankButton";
    static constexpr const char* kEmptySkinName = "without_ruby";
    static constexpr const char* kFullSkinName = "with_ruby";

    Engine::Event<> onClicked;
    Engine::Event<> onTimerCompleted;

    PiggyBankView();

    void SetParts(Engine::SkeletonAnimation* skeletonGraphic, Engine::Animator* animator,
                  Engine::Button* button, Engine::Text* countText, Engine::Text* timeText);

    void Init(std::shared_ptr<PiggyBank> piggyBank);
    void UpdateContent();
    void Show();
    void Hide();
    void SetProgress(int value);
    void UpdateSkin();
    void StartTimer(Base::DateTime endDateTime);

    void StartChangeAnimation(int stepValue) override;
    void OnEndChangeRubiesAnimation();

    Engine::Button* GetButton() const { return button_.Get(); }
    Engine::Text* CountText() const { return countText_.Get(); }
    Engine::Text* TimeText() const { return timeText_.Get(); }
    Engine::SkeletonAnimation* SkeletonGraphic() const { return skeletonGraphic_.Get(); }
    Engine::Animator* GetAnimator() const { return animator_.Get(); }
    const std::shared_ptr<PiggyBank>& GetPiggyBank() const { return piggyBank_; }
    int CurrentValue() const { return currentValue_; }
    const Core::Timer* CountdownTimer() const { return timer_.get(); }

    // Builds the view under `parent` as "PiggyBankView".
    static PiggyBankView* Create(Engine::GameObject* parent, Engine::Vector2 position);

protected:
    void Start() override;
    void OnDisable() override;

private:
    void Button_OnClick();
    void CancelTimer();
    Engine::Routine ShowChangeRubies(int step);

    Engine::Ref<Engine::SkeletonAnimation> skeletonGraphic_;
    std::string idleAnimation_ = "idle";
    std::string fillAnimation_ = "fill";
    Engine::Ref<Engine::Animator> animator_;
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::Text> countText_;
    Engine::Ref<Engine::Text> timeText_;
    std::unique_ptr<Core::Timer> timer_;
    std::shared_ptr<PiggyBank> piggyBank_;
    int currentValue_ = 0;
    int changeRubiesHash_;
};

}  // namespace Ornavel::Menu
