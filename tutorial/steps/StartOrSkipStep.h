#pragma once
// A first hint that offers to skip the tutorial beside its Next button. No script shows it yet.
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "tutorial/steps/WithNextButtonStep.h"

namespace Ornavel::Tutorial::Steps {

class StartOrSkipStep : public WithNextButtonStep {
public:
    Engine::Event<> onSkipButtonClicked;

    void Hide(bool withAnimation) override;
    void SkipButton_OnClick();

    Engine::Button* SkipButton() const { return skipButton_.Get(); }
    void SetSkipButton(Engine::Button* button);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Button> skipButton_;
};

}  // namespace Ornavel::Tutorial::Steps
