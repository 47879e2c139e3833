#pragma once
// The one gate through which the game reads keys. The tutorial closes it while a step is shown,
// so that the back key (reported as Escape) and other keys cannot disturb the step; every reader
// of keys (the window manager, the menu, the tooltip manager) asks here instead of the engine.
// Process-wide, main thread only.
#include "engine/loop/KeyCode.h"

namespace Ornavel::Core {

class InputHandler {
public:
    static bool Enabled() { return enabled_; }
    static void SetEnabled(bool value) { enabled_ = value; }

    // The engine's key-up (key-down) state of this frame while the gate is open, else false.
    static bool GetKeyUp(Engine::KeyCode keyCode);
    static bool GetKeyDown(Engine::KeyCode keyCode);

private:
    static inline bool enabled_ = true;
};

}  // namespace Ornavel::Core
