#pragma once
// The window templates of the services' own windows (the developer's ads window), registered under
// "Windows/<type name>" from each window class's own factory, beside the generic dialogs and the
// game's dialogs. Called by the boot's registration before the scene Main loads.
#include <tuple>

#include "services/ads/DebugWindow.h"

namespace Ornavel::UI {

using ServiceWindowTypes = std::tuple<Window::DebugWindow>;

void RegisterServiceWindowTemplates();

}  // namespace Ornavel::UI
