#pragma once
// The countdowns and late close buttons the offer and season windows share. A countdown runs
// an unscaled, unlooped timer of the seconds from the server clock now to the end date: it calls
// `onSecond` with the seconds left at its start and then about once a second, and `onComplete`
// when they have run out (on the first tick for an end already past). The timer belongs to the
// window that keeps the returned pointer; dropping it cancels the countdown.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "core/time/Timer.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Ornavel::UI::Window {

class BaseWindow;

class OfferCountdown {
public:
    static constexpr float kLateCloseButtonsDelay = 1.5f;

    static std::unique_ptr<Core::Timer> Start(Base::DateTime endDate,
                                              std::function<void(float secondsLeft)> onSecond,
                                              std::function<void()> onComplete);
    // The usual countdown of a window: the localized `key` with the time left as {0} in `text`
    // each second, and the window closing itself through its close path at zero.
    static std::unique_ptr<Core::Timer> StartClosing(BaseWindow* window, Base::DateTime endDate,
                                                     Engine::Text* text, std::string_view key);
    // The text of `key` with the time left as {0}, formatted as the countdowns write it.
    static std::string LeftText(std::string_view key, float secondsLeft);

    // Switches every close button of the window's list on or off.
    static void SetCloseButtonsShown(const BaseWindow& window, bool shown);
    // Waits `seconds` of game time, then shows the buttons; stops with the window that runs it.
    static Engine::Routine ShowLater(std::vector<Engine::Ref<Engine::Button>> buttons, float seconds);
};

}  // namespace Ornavel::UI::Window
