#pragma once
// An empty component that scenes keep as the anchor of development tools.
#include "engine/scene/Behaviour.h"

namespace Ornavel::Core {

class DebugController : public Engine::Behaviour {};

}  // namespace Ornavel::Core
