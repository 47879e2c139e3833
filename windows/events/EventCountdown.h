#pragma once
// The countdown of the battle event windows: "time_left" with the time to the event's end, once
// at the start and then every second, on unscaled time; at the end the window closes itself
// through its close-button path.
#include <memory>

#include "base/DateTime.h"
#include "core/time/Timer.h"
#include "engine/scene/Ref.h"
#include "engine/ui/text/Text.h"
#include "ui/windowing/BaseWindow.h"

namespace Ornavel::UI::Window {

std::unique_ptr<Core::Timer> StartBattleEventCountdown(BaseWindow* window,
                                                       const Engine::Ref<Engine::Text>& text,
                                                       Base::DateTime endDate);

}  // namespace Ornavel::UI::Window
