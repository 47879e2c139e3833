#pragma once
// The summary of an ended season: its number and name, the points, the rewards received of all,
// and the points over the last level with the gold they bring (one per point). The effect object
// comes on when the show animation ends.
#include "engine/scene/Ref.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Ornavel {
class BattleSeasonFinish;
}  // namespace Ornavel

namespace Ornavel::UI::Window {

class BattleSeasonFinishWindow : public DefaultAnimationWindow {
public:
    // Refused with the warning "Use another Show": this window needs its season.
    void Show(bool animation) override;
    void Show(const BattleSeasonFinish& battleSeasonFinish, bool animation);
    void OnEndShowAnimation() override;

    Engine::Text* NumberText() const { return numberText_.Get(); }
    Engine::Text* NameText() const { return nameText_.Get(); }
    Engine::Text* TotalBPText() const { return totalBPText_.Get(); }
    Engine::Text* RewardsText() const { return rewardsText_.Get(); }
    Engine::Text* OverBPText() const { return overBPText_.Get(); }
    Engine::Text* GoldText() const { return goldText_.Get(); }
    Engine::GameObject* ParticleGO() const { return particleGO_.Get(); }

    // The template "Windows/BattleSeasonFinishWindow".
    static Engine::GameObject* CreateTemplate();

private:
    Engine::Ref<Engine::Text> numberText_;
    Engine::Ref<Engine::Text> nameText_;
    Engine::Ref<Engine::Text> totalBPText_;
    Engine::Ref<Engine::Text> rewardsText_;
    Engine::Ref<Engine::Text> overBPText_;
    Engine::Ref<Engine::Text> goldText_;
    Engine::Ref<Engine::GameObject> particleGO_;
};

}  // namespace Ornavel::UI::Window
