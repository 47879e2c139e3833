#pragma once
// An empty component left on test scenes of the windows.
#include "engine/scene/Behaviour.h"

namespace Ornavel::Tests {

class WindowTest : public Engine::Behaviour {};

}  // namespace Ornavel::Tests
