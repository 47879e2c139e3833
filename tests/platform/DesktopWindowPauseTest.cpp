/*
 * Feeds SDL window events to a desktop window and checks when the application is paused, resumed
 * or asked to quit. Push only puts an event into SDL's queue; PumpEvents makes the window read it,
 * and a recorder behaviour notes each pause message that reaches the scene. Events must therefore
 * be pushed, pumped and only then compared.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Application.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "platform/desktop/DesktopWindow.h"

namespace {

// Keeps the pause messages in order, so repeated messages show up as well as the final state.
class PauseRecorder : public Engine::Behaviour {
public:
    std::vector<bool> calls;

protected:
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

class DesktopWindowPauseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before the window is opened, because SDL picks its video driver when video
        // is initialised. This driver needs no display, and the 1 replaces a value already in the
        // environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        Platform::DesktopWindow::Settings settings;
        settings.sound = false;
        window_ = Platform::DesktopWindow::Open(settings, error);
        ASSERT_NE(window_, nullptr) << error;
        // Whatever the driver said about the new window is not this test's.
        window_->PumpEvents();
        recorder_ = Engine::GameObject::Create("Recorder")->AddComponent<PauseRecorder>();
    }

    void Push(SDL_WindowEventID what, unsigned windowId) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(what);
        event.window.windowID = windowId;
        // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative value on an error, so anything but 1 means that the window will not see it.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // Declared first, so it is there before SetUp opens the window and is destroyed after the
    // window.
    Engine::HeadlessRunner runner_;
    std::unique_ptr<Platform::DesktopWindow> window_;
    PauseRecorder* recorder_ = nullptr;
};

TEST_F(DesktopWindowPauseTest, FocusLossAndMinimisingPauseTheApplicationOnceAndTheirEndResumesIt) {
    struct Case {
        const char* name;
        std::vector<SDL_WindowEventID> events;
        std::vector<bool> calls;
    };
    // The window counts as away while it is minimised or without focus, and only changes of that
    // state are reported. In the fifth case minimising reports true, losing the focus adds
    // nothing, restoring is not enough while the focus is missing, and regaining it reports false.
    const std::vector<Case> cases = {
        {"focus lost", {SDL_WINDOWEVENT_FOCUS_LOST}, {true}},
        {"focus lost and back", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, {true, false}},
        {"minimised and restored", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, {true, false}},
        {"minimised, then maximised", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED}, {true, false}},
        {"minimising takes the focus too: one pause, and back only with both",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED,
          SDL_WINDOWEVENT_FOCUS_GAINED},
         {true, false}},
        {"restored without the focus stays away",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
         {true}},
        {"the focus twice", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST}, {true}},
        {"coming back without having left", {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_RESTORED}, {}},
        {"other window events", {SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_ENTER}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Back in front from the case before.
        Push(SDL_WINDOWEVENT_RESTORED, window_->Id());
        // Both events are needed, since a case may have ended minimised, without focus, or both.
        Push(SDL_WINDOWEVENT_FOCUS_GAINED, window_->Id());
        window_->PumpEvents();
        // Cleared after the pump, so the resume that the two events above may cause is not counted
        // in this case.
        recorder_->calls.clear();

        for (SDL_WindowEventID what : test.events) {
            Push(what, window_->Id());
        }
        window_->PumpEvents();
        runner_.Step();
        EXPECT_EQ(recorder_->calls, test.calls);
        // With no expected calls the application was never away and is not paused; otherwise the
        // last expected call gives the state.
        EXPECT_EQ(Engine::Application::IsPaused(), !test.calls.empty() && test.calls.back());
    }
}

TEST_F(DesktopWindowPauseTest, AnotherWindowsEventsAndClosingAreNotAPause) {
    // One more than this window's id stands for a different window, whose events must be ignored.
    Push(SDL_WINDOWEVENT_FOCUS_LOST, window_->Id() + 1);
    Push(SDL_WINDOWEVENT_MINIMIZED, window_->Id() + 1);
    window_->PumpEvents();
    EXPECT_TRUE(recorder_->calls.empty());
    EXPECT_FALSE(Engine::Application::IsQuitRequested());

    Push(SDL_WINDOWEVENT_CLOSE, window_->Id());
    window_->PumpEvents();
    EXPECT_TRUE(recorder_->calls.empty());
    // Closing goes a separate way: it sets the quit request and sends no pause message.
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
}

}  // namespace
