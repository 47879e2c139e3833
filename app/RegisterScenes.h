#pragma once

namespace Ornavel::Core {

// Registers the builder of the permanent scene Main (build index 0) with the engine: the tick
// hub first, so that its frame events come before every other Update, then the statistics
// mirror and the play sessions, which must listen before anyone else, then the boot object,
// then the window layer (camera, canvas, window manager); the window templates are registered
// first, since the window manager takes them when it wakes.
// The managers that must outlive every scene and be enabled before start-up needs them are
// placed here. Call once after the engine was reset.
void RegisterScenes();

}  // namespace Ornavel::Core
