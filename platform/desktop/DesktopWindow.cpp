/*
 * Places a frame in a resizable window and carries SDL's events into the engine. Open starts SDL's
 * video, makes the window and installs the sound output, and the Impl's destructor undoes those
 * steps in reverse. PumpEvents feeds pointer, key and focus changes to Engine::Input and
 * Engine::Application, while Present copies a drawn frame to the window. Both directions share
 * PlaceFrame, so a click lands on what is shown under it as long as the frame has the proportions
 * of Engine::Screen.
 */
#include "platform/desktop/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "base/Log.h"
#include "engine/audio/AudioOutput.h"
#include "engine/loop/Application.h"
#include "engine/loop/Input.h"
#include "engine/loop/KeyCode.h"
#include "engine/loop/Screen.h"
#include "platform/desktop/DesktopAudioOutput.h"
#include "platform/desktop/SoftwareCanvasRenderer.h"

namespace Platform {

namespace {

// Where the frame lies in a window of that size: scaled to fit whole, centred.
struct Placement {
    float scale = 1.0f;
    float left = 0.0f;
    float top = 0.0f;
};

Placement PlaceFrame(int windowWidth, int windowHeight, int frameWidth, int frameHeight) {
    Placement placement;
    if (frameWidth < 1 || frameHeight < 1) {
        return placement;
    }
    placement.scale = std::min(static_cast<float>(windowWidth) / static_cast<float>(frameWidth),
                               static_cast<float>(windowHeight) / static_cast<float>(frameHeight));
    placement.left =
        (static_cast<float>(windowWidth) - static_cast<float>(frameWidth) * placement.scale) / 2.0f;
    placement.top =
        (static_cast<float>(windowHeight) - static_cast<float>(frameHeight) * placement.scale) / 2.0f;
    return placement;
}

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

struct DesktopWindow::Impl {
    SDL_Window* window = nullptr;
    // The left button went down on the frame, so its moves and release are the touch's.
    bool pressed = false;
    // The window's state as its events told it, and whether the application was told it is in
    // the background.
    bool unfocused = false;
    bool minimised = false;
    bool reportedPause = false;
    // The output installed while the window is open.
    std::shared_ptr<DesktopAudioOutput> sound;

    // The engine's output is reset only if it is still this window's, so one installed later by
    // someone else stays. The window goes before the video subsystem it belongs to.
    ~Impl() {
        if (sound && &Engine::AudioOutput::Get() == sound.get()) {
            Engine::AudioOutput::Reset();
        }
        sound.reset();
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    Placement Current() const {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        return PlaceFrame(width, height, Engine::Screen::Width(), Engine::Screen::Height());
    }

    // The inverse of PlaceFrame's placement. Half a pixel is added to take the pixel's centre, and
    // y is turned over because the engine counts upwards: at scale 1 without bars on a 960 high
    // screen, window row 0 becomes y 959.5.
    Engine::Vector2 ToScreen(const Placement& placement, int x, int y) const {
        const float frameX = (static_cast<float>(x) + 0.5f - placement.left) / placement.scale;
        const float frameY = (static_cast<float>(y) + 0.5f - placement.top) / placement.scale;
        return {frameX, static_cast<float>(Engine::Screen::Height()) - frameY};
    }

    bool OnFrame(Engine::Vector2 point) const {
        return point.x >= 0.0f && point.y >= 0.0f && point.x < static_cast<float>(Engine::Screen::Width()) &&
               point.y < static_cast<float>(Engine::Screen::Height());
    }

    // Tells the application when the window's state moves it to the background or back.
    void ReportPause() {
        // Minimising usually brings a focus loss too, so the two states are joined before
        // comparing. Focus lost, minimised, restored, focus gained gives one pause at the first
        // event and one resume at the last.
        const bool away = unfocused || minimised;
        if (away != reportedPause) {
            reportedPause = away;
            Engine::Application::NotifyPause(away);
        }
    }

    void OnWindowEvent(const SDL_WindowEvent& event) {
        switch (event.event) {
            case SDL_WINDOWEVENT_CLOSE:
                Engine::Application::Quit();
                return;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                unfocused = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                unfocused = false;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                minimised = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                minimised = false;
                break;
            default:
                // Events that change neither state leave before ReportPause.
                return;
        }
        ReportPause();
    }

    // A drag that leaves the frame goes on along its edge, so its release is never lost.
    static Engine::Vector2 Clamped(Engine::Vector2 point) {
        // The upper bound is the last whole pixel, which OnFrame still accepts. std::clamp needs a
        // screen of at least 1 by 1.
        return {std::clamp(point.x, 0.0f, static_cast<float>(Engine::Screen::Width() - 1)),
                std::clamp(point.y, 0.0f, static_cast<float>(Engine::Screen::Height() - 1))};
    }
};

bool DesktopWindow::DisplayAvailable() {
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("SDL_VIDEODRIVER");
}

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const Settings& settings, std::string& error) {
    if (settings.width < 1 || settings.height < 1) {
        error = "the window needs a size of at least 1 by 1";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    // Made straight after the subsystem starts, so a failure below also runs ~Impl and gives the
    // subsystem back.
    auto impl = std::make_unique<Impl>();
    impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    settings.width, settings.height, SDL_WINDOW_RESIZABLE);
    if (impl->window == nullptr) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    if (settings.sound) {
        std::string problem;
        // A missing sound device does not fail the window: the reason goes to the log and the
        // caller's error is left alone.
        impl->sound = DesktopAudioOutput::Open(problem);
        if (impl->sound) {
            Engine::AudioOutput::Set(impl->sound);
        } else {
            Base::Log::Warning("DesktopWindow", problem + "; the game plays without sound");
        }
    }
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(std::move(impl)));
}

DesktopWindow::DesktopWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here, where Impl is complete, because the unique_ptr must be able to delete it.
DesktopWindow::~DesktopWindow() = default;

unsigned DesktopWindow::Id() const {
    return SDL_GetWindowID(impl_->window);
}

std::optional<Engine::Vector2> DesktopWindow::WindowToScreen(int x, int y) const {
    // The placement is worked out anew on each call, so a resize needs no bookkeeping.
    const Engine::Vector2 point = impl_->ToScreen(impl_->Current(), x, y);
    if (!impl_->OnFrame(point)) {
        return std::nullopt;
    }
    return point;
}

void DesktopWindow::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                Engine::Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                // Events for other windows of the process must not pause or quit the application.
                if (event.window.windowID == Id()) {
                    impl_->OnWindowEvent(event.window);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT && !impl_->pressed) {
                    // A press on the bars leaves pressed false, so the moves and the release that
                    // follow it are ignored as well.
                    if (const auto point = WindowToScreen(event.button.x, event.button.y)) {
                        impl_->pressed = true;
                        Engine::Input::InjectPointerDown(*point);
                    }
                }
                break;
            case SDL_MOUSEMOTION:
                if (impl_->pressed) {
                    Engine::Input::InjectPointerMove(
                        Impl::Clamped(impl_->ToScreen(impl_->Current(), event.motion.x, event.motion.y)));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && impl_->pressed) {
                    impl_->pressed = false;
                    Engine::Input::InjectPointerUp(
                        Impl::Clamped(impl_->ToScreen(impl_->Current(), event.button.x, event.button.y)));
                }
                break;
            case SDL_KEYDOWN:
                // The system repeats a held key; only the first event counts as a press of the
                // back key.
                if (event.key.keysym.sym == SDLK_ESCAPE && event.key.repeat == 0) {
                    Engine::Input::InjectKeyDown(Engine::KeyCode::Escape);
                }
                break;
            case SDL_KEYUP:
                if (event.key.keysym.sym == SDLK_ESCAPE) {
                    Engine::Input::InjectKeyUp(Engine::KeyCode::Escape);
                }
                break;
            default:
                break;
        }
    }
}

// The window stays owned by this object. A renderer made on it should be destroyed first.
void* DesktopWindow::NativeHandle() const {
    return impl_->window;
}

void DesktopWindow::Present(const SoftwareCanvasRenderer& frame) {
    // SDL does not allow a window's surface to be used together with a renderer on that window, so
    // this path must return before the surface is asked for.
    if (frame.OnWindow()) {
        // The frame was drawn on the window's own renderer: it shows it there.
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(impl_->window, &width, &height);
        const Placement placement = PlaceFrame(width, height, frame.Width(), frame.Height());
        frame.PresentOnWindow(static_cast<int>(placement.left), static_cast<int>(placement.top),
                              static_cast<int>(static_cast<float>(frame.Width()) * placement.scale),
                              static_cast<int>(static_cast<float>(frame.Height()) * placement.scale));
        return;
    }
    // Asked for on every call, because a resize makes the earlier surface invalid.
    SDL_Surface* target = SDL_GetWindowSurface(impl_->window);
    auto* source = static_cast<SDL_Surface*>(frame.Surface());
    if (target == nullptr || source == nullptr) {
        return;
    }
    // The bars are painted too, or they would keep pixels from an earlier placement.
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    const Placement placement = PlaceFrame(target->w, target->h, source->w, source->h);
    SDL_Rect place{static_cast<int>(placement.left), static_cast<int>(placement.top),
                   static_cast<int>(static_cast<float>(source->w) * placement.scale),
                   static_cast<int>(static_cast<float>(source->h) * placement.scale)};
    SDL_BlitScaled(source, nullptr, target, &place);
    SDL_UpdateWindowSurface(impl_->window);
}

}  // namespace Platform
