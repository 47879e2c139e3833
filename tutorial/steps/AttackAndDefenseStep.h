#pragma once
// The hint on the round's score: the attack and defence the player collected. Its plain show
// only logs "Use another Show" and leaves the view hidden.
#include "engine/scene/Ref.h"
#include "tutorial/steps/WithNextButtonStep.h"

namespace Engine {
class Text;
}

namespace Ornavel::Tutorial::Steps {

class AttackAndDefenseStep : public WithNextButtonStep {
public:
    void Show(bool withAnimation) override;
    void Show(int attack, int defense, bool withAnimation);

    Engine::Text* AttackText() const { return attackText_.Get(); }
    Engine::Text* DefenseText() const { return defenseText_.Get(); }
    void SetParts(Engine::Text* attackText, Engine::Text* defenseText);

private:
    Engine::Ref<Engine::Text> attackText_;
    Engine::Ref<Engine::Text> defenseText_;
};

}  // namespace Ornavel::Tutorial::Steps
