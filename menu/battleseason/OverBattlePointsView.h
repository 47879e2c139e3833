#pragma once
// The points collected beyond the last level, at the end of the ladder; they are paid in gold
// when the season ends, so both the points and the gold read the surplus. Hidden without one.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Ornavel::Menu::BattleSeason {

class OverBattlePointsView : public Engine::Behaviour {
public:
    void Init(int lastTargetPoints) { lastTargetPoints_ = lastTargetPoints; }
    void UpdateContent(int battlePoints);

    Engine::GameObject* SwapPanel() const { return swapPanel_.Get(); }
    Engine::Text* BpText() const { return bpText_.Get(); }
    Engine::Text* GoldText() const { return goldText_.Get(); }

    static OverBattlePointsView* Create(Engine::GameObject* parent);

private:
    Engine::Ref<Engine::GameObject> swapPanel_;
    Engine::Ref<Engine::Text> bpText_;
    Engine::Ref<Engine::Text> goldText_;
    int lastTargetPoints_ = 0;
};

}  // namespace Ornavel::Menu::BattleSeason
