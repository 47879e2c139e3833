#pragma once
// The desktop's window onto the game: it shows the frames a `SoftwareCanvasRenderer` drew,
// scaled to fit and letterboxed, and turns the window's input into the engine's: the left mouse
// button is touch 0 (press, drag, release), Escape is the back key, and closing the window quits
// as the application's own quit does. Losing the focus or being minimised sends the application
// to the background (`Engine::Application::NotifyPause(true)`), and having the focus back while
// not minimised brings it back, one notification per change. While the window is open the
// engine's sounds play on the sound device (a `DesktopAudioOutput`) when one can be opened;
// without one they stay silent, with a warning. SDL stays behind this header.
//
//   auto window = Platform::DesktopWindow::Open({540, 960}, error);
//   window->PumpEvents();   // before a frame
//   window->Present(frame); // after it was drawn
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Vector2.h"

namespace Platform {

class SoftwareCanvasRenderer;

class DesktopWindow {
public:
    struct Settings {
        int width = 540;
        int height = 960;
        std::string title = "Ornavel";
        // Plays the engine's sounds while the window is open.
        bool sound = true;
    };

    // Whether a display is there to open a window on.
    static bool DisplayAvailable();
    // Null, with the reason, when no window can be made (no display, no video driver).
    static std::unique_ptr<DesktopWindow> Open(const Settings& settings, std::string& error);

    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Hands the events that came since the last call to the engine's input.
    void PumpEvents();
    void Present(const SoftwareCanvasRenderer& frame);

    // The screen point under a window pixel (the screen has the engine's screen size, origin at
    // the lower left); nothing on the letterbox bars.
    std::optional<Engine::Vector2> WindowToScreen(int x, int y) const;
    // SDL's id of the window, for events sent to it.
    unsigned Id() const;
    // The SDL_Window, for a renderer that draws on the window itself.
    void* NativeHandle() const;

private:
    struct Impl;
    explicit DesktopWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace Platform
