#pragma once
// The error window of a refused menu request: the server's code (and message) with no time-out
// and no animation, closed by its button without animation. The step ends once the window is no
// longer active, so the caller's error continuation runs after the player has read it.
#include <string>

#include "engine/Routine.h"

namespace Ornavel::Menu {

Engine::Routine ShowServerError(int code, std::string message);

}  // namespace Ornavel::Menu
