/*
 * Turns taps on the Next button into onNextButtonClicked. Awake subscribes to the button, so
 * SetNextButton must come before the first show.
 */
#include "tutorial/steps/WithNextButtonStep.h"

#include "core/AudioManager.h"
#include "engine/ui/widgets/Button.h"

namespace Ornavel::Tutorial::Steps {

void WithNextButtonStep::SetNextButton(Engine::Button* button) {
    nextButton_ = button;
}

void WithNextButtonStep::Awake() {
    Step::Awake();
    if (Engine::Button* button = nextButton_.Get()) {
        button->onClick.Subscribe(this, &WithNextButtonStep::NextButton_OnClick);
    }
}

void WithNextButtonStep::NextButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onNextButtonClicked.Raise();
}

void WithNextButtonStep::Hide(bool withAnimation) {
    // An animated hide only starts here, so the handlers are dropped while the clip is still
    // playing.
    Step::Hide(withAnimation);
    onNextButtonClicked.Clear();
}

}  // namespace Ornavel::Tutorial::Steps
