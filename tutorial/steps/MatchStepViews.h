#pragma once
// The hint views of the tutorial match, built into the tutorial layer's container of hint views
// and handed to the step machine by step type. Each is hidden until the match script shows it:
// a speech cloud with its localized text, a Next button where the script closes it by one, a
// pointing hand on the hints that ask for a swap, and 0.3-second show and hide clips.
#include <string_view>

#include "tutorial/E_StepType.h"

namespace Engine {
class GameObject;
}

namespace Ornavel::Tutorial {
class TutorialProcess;
}

namespace Ornavel::Tutorial::Steps {

inline constexpr float kMatchHintClipSeconds = 0.3f;

// The localized key of a match hint's cloud text; empty for a step without a view.
std::string_view MatchHintTextKey(E_StepType stepType);

void BuildMatchStepViews(TutorialProcess& process, Engine::GameObject* container);

}  // namespace Ornavel::Tutorial::Steps
