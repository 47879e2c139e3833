#pragma once
// The error window of a refused menu request: the server's code (and message), shown and closed
// by its button without animation. The step ends once the window is no longer active, so the
// caller's error continuation runs after the player has read it. A time-out locks the button for
// that long; without a window manager the step still waits it out, so a request that is sent
// again after the window is never repeated at frame rate.
#include <string>

#include "engine/loop/Routine.h"

namespace Ornavel::Menu {

Engine::Routine ShowServerError(int code, std::string message, float timeout = 0.0f);

}  // namespace Ornavel::Menu
