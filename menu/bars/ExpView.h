#pragma once
// The player's level and the progress within it. Each arriving experience icon bumps the numbers
// by its share with a tick and a short clip; the progress part fades in for the first and out
// after the last clip has ended.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "menu/flyingitems/IFlyingItemTargetView.h"

namespace Engine {
class Animator;
class GameObject;
class Text;
class Transform;
}  // namespace Engine

namespace Ornavel::UI {
class ProgressFillView;
class ShowAndHideTransiter;
}  // namespace Ornavel::UI

namespace Ornavel::Menu {

class ExpView : public Engine::Behaviour,
                public Engine::AnimationEventReceiver,
                public FlyingItemsSystem::IFlyingItemTargetView {
public:
    static constexpr const char* kChangeExpAnimation = "ChangeExpAnimation";
    static constexpr const char* kTickSound = "Sounds/Tick";
    static constexpr const char* kControllerPath = "Animators/Menu/ExpView";

    ExpView();

    void SetParts(Engine::Animator* animator, Engine::Text* levelText, Engine::Text* expText,
                  UI::ProgressFillView* expProgressFillView, UI::ShowAndHideTransiter* expProgressTransiter);
    Engine::Animator* GetAnimator() const { return animator_.Get(); }
    Engine::Text* LevelText() const { return levelText_.Get(); }
    Engine::Text* ExpText() const { return expText_.Get(); }
    UI::ProgressFillView* ExpProgressFillView() const { return expProgressFillView_.Get(); }
    UI::ShowAndHideTransiter* ExpProgressTransiter() const { return expProgressTransiter_.Get(); }
    int CurrentValue() const { return currentValue_; }

    void Set(int value);
    void StartChangeAnimation(int stepValue) override;
    // Where the experience icons fly to.
    Engine::Transform* GetExpLvlTransform() const;
    void OnEndChangeExpAnimation();

    // Builds the view under `parent` as "ExpView".
    static ExpView* Create(Engine::GameObject* parent);

protected:
    void Start() override;

private:
    Engine::Routine ShowChangeExp(int step);

    Engine::Ref<Engine::Animator> animator_;
    Engine::Ref<Engine::Text> levelText_;
    Engine::Ref<Engine::Text> expText_;
    Engine::Ref<UI::ProgressFillView> expProgressFillView_;
    Engine::Ref<UI::ShowAndHideTransiter> expProgressTransiter_;
    int changeExpHash_;
    int currentValue_ = 0;
};

}  // namespace Ornavel::Menu
