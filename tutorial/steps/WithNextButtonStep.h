#pragma once
// A hint view with a Next button. The step machine subscribes to `onNextButtonClicked` before it
// shows the view; every hide drops those subscribers, so a view shown again gets fresh handlers
// and a Next tap during or after a hide only plays the click sound.
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "tutorial/steps/Step.h"

namespace Engine {
class Button;
}

namespace Ornavel::Tutorial::Steps {

class WithNextButtonStep : public Step {
public:
    static constexpr std::string_view kClickSound = "Sounds/Click";

    Engine::Event<> onNextButtonClicked;

    void Hide(bool withAnimation) override;
    void NextButton_OnClick();

    Engine::Button* NextButton() const { return nextButton_.Get(); }
    void SetNextButton(Engine::Button* button);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Button> nextButton_;
};

}  // namespace Ornavel::Tutorial::Steps
