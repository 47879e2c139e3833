/*
 * Adds a Skip button to the Next-button hint. Awake connects it, a click plays the sound and
 * raises onSkipButtonClicked, and Hide clears that event's subscribers, so a listener has to
 * subscribe again for each showing.
 */
#include "tutorial/steps/StartOrSkipStep.h"

#include "core/AudioManager.h"
#include "engine/ui/widgets/Button.h"

namespace Ornavel::Tutorial::Steps {

void StartOrSkipStep::SetSkipButton(Engine::Button* button) {
    skipButton_ = button;
}

void StartOrSkipStep::Awake() {
    WithNextButtonStep::Awake();
    if (Engine::Button* button = skipButton_.Get()) {
        button->onClick.Subscribe(this, &StartOrSkipStep::SkipButton_OnClick);
    }
}

void StartOrSkipStep::SkipButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onSkipButtonClicked.Raise();
}

void StartOrSkipStep::Hide(bool withAnimation) {
    WithNextButtonStep::Hide(withAnimation);
    onSkipButtonClicked.Clear();
}

}  // namespace Ornavel::Tutorial::Steps
