/*
 * Loads the error window, wires its close button, shows it and then checks once a frame until it
 * is gone or inactive. When no window can be had, a timed wait takes its place.
 */
#include "menu/shell/ServerErrorStep.h"

#include "engine/scene/Ref.h"
#include "engine/loop/Waits.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/windowing/WindowManager.h"

namespace Ornavel::Menu {

Engine::Routine ShowServerError(int code, std::string message, float timeout) {
    using UI::Window::ErrorWindow;
    UI::Window::WindowManager* manager = UI::Window::WindowManager::Existing();
    const Engine::Ref<ErrorWindow> window(manager != nullptr ? manager->LoadWindow<ErrorWindow>() : nullptr);
    if (!window) {
        // With the default of zero there is nothing to wait for and the step ends at once.
        if (timeout > 0.0f) {
            co_await Engine::WaitSecondsRealtime(timeout);
        }
        co_return;
    }
    window->SubscribeCloseButtonClicked([window] {
        if (window) {
            window->Hide(false);
        }
    });
    window->Show(code, message, timeout, false);
    while (window && window->IsActive()) {
        co_await Engine::NextFrame();
    }
}

}  // namespace Ornavel::Menu
