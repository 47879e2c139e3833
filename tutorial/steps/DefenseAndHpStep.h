#pragma once
// The hint on the opponent's defence and hit points, with a hit-point number. Its plain show
// only logs "Use another Show" and leaves the view hidden.
#include "engine/scene/Ref.h"
#include "tutorial/steps/WithNextButtonStep.h"

namespace Engine {
class Text;
}

namespace Ornavel::Tutorial::Steps {

class DefenseAndHpStep : public WithNextButtonStep {
public:
    void Show(bool withAnimation) override;
    void Show(int hp, bool withAnimation);

    Engine::Text* HpText() const { return hpText_.Get(); }
    void SetHpText(Engine::Text* hpText);

private:
    Engine::Ref<Engine::Text> hpText_;
};

}  // namespace Ornavel::Tutorial::Steps
