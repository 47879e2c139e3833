/*
 * Joins a shared flag with the engine's key state. Key changes while the flag is off are not
 * stored, so opening the gate does not replay them.
 */
#include "core/behaviours/InputHandler.h"

#include "engine/loop/Input.h"

namespace Ornavel::Core {

bool InputHandler::GetKeyUp(Engine::KeyCode keyCode) {
    return enabled_ && Engine::Input::GetKeyUp(keyCode);
}

bool InputHandler::GetKeyDown(Engine::KeyCode keyCode) {
    return enabled_ && Engine::Input::GetKeyDown(keyCode);
}

}  // namespace Ornavel::Core
