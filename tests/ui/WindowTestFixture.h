#pragma once
// Shared pieces of the window and dialog tests: the real scene Main (boot object, tick hub and
// window layer from its own builder) over a fresh preference store, a text table of the
// dialogs' keys, a registered click sound, and a log of events with the frame they came in.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/CoreFixture.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "core/behaviours/InputHandler.h"
#include "core/localization/Localization.h"
#include "app/RegisterScenes.h"
#include "core/boot/ServerConfig.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/Input.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/loop/Time.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/HeadlessAudioOutput.h"
#include "ui/windowing/BaseWindow.h"
#include "ui/windowing/WindowManager.h"
#include "support/DataStoreReset.h"

namespace WindowTest {

// Patterns chosen so each placeholder's value is visible in the result.
inline constexpr const char* kTexts =
    "window_error_code_title ~ Error {0}\n"
    "error_404 ~ Nothing was found\n"
    "settings_version ~ Player {0}, version {1}\n"
    "date_time_format ~ yyyy\n"
    "button_repeat_timeout ~ Repeat in {0:0}\n"
    "button_repeat ~ Repeat\n"
    "button_ok ~ OK\n"
    "button_cancel ~ Cancel\n"
    "loading ~ Loading...\n";

// Names what happened and in which frame, in order.
class EventLog {
public:
    struct Entry {
        std::string what;
        std::int64_t frame = 0;
        bool operator==(const Entry&) const = default;
    };

    void Add(std::string what) { entries_.push_back({std::move(what), Engine::Time::FrameCount()}); }
    std::function<void()> Recorder(std::string what) {
        return [this, what = std::move(what)] { Add(what); };
    }
    // Records the four lifecycle events of a window under `name`.
    void Watch(Ornavel::UI::Window::BaseWindow* window, const std::string& name) {
        window->onShowed.Subscribe([this, name](auto*) { Add(name + " showed"); });
        window->onAfterShowed.Subscribe([this, name](auto*) { Add(name + " after showed"); });
        window->onBeforeHided.Subscribe([this, name](auto*) { Add(name + " before hided"); });
        window->onHided.Subscribe([this, name](auto*) { Add(name + " hided"); });
    }

    const std::vector<Entry>& Entries() const { return entries_; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Entry& entry : entries_) {
            names.push_back(entry.what);
        }
        return names;
    }
    // The frame of the first entry with that name; -1 when there is none.
    std::int64_t FrameOf(const std::string& what) const {
        for (const Entry& entry : entries_) {
            if (entry.what == what) {
                return entry.frame;
            }
        }
        return -1;
    }
    std::int64_t LastFrameOf(const std::string& what) const {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->what == what) {
                return it->frame;
            }
        }
        return -1;
    }
    int Count(const std::string& what) const {
        int count = 0;
        for (const Entry& entry : entries_) {
            count += entry.what == what ? 1 : 0;
        }
        return count;
    }

private:
    std::vector<Entry> entries_;
};

// The scene Main loaded by its own builder and started, the dialogs' texts set.
class MainScene : public ::testing::Test {
protected:
    using WindowManager = Ornavel::UI::Window::WindowManager;

    void SetUp() override {
        TestSupport::ForgetPlayerData();
        Ornavel::Core::ServerConfig::Unload();
        Ornavel::Core::RegisterScenes();
        // Main's boot object loads Start; the boot dialogue there has tests of its own, so here
        // the scene is empty and sends nothing.
        Engine::SceneManager::RegisterScene(static_cast<int>(Ornavel::Core::E_SceneBuildIndex::Start), "Start",
                                            [](Engine::Scene&) {});
        Engine::Resources::RegisterAudioClip("Sounds/Click", 0.1f);
        RegisterExtras();
        Engine::SceneManager::LoadScene(static_cast<int>(Ornavel::Core::E_SceneBuildIndex::Main));
        // Main loads at the end of the first frame; its boot object starts in the second.
        runner.RunFrames(2);
        Ornavel::Core::Localization::Instance()->SetLanguage("EN", kTexts);
        ASSERT_NE(Manager(), nullptr);
    }
    void TearDown() override { Ornavel::Core::InputHandler::SetEnabled(true); }

    // Templates and scenes of the test itself; they must exist before the window manager wakes.
    virtual void RegisterExtras() {}

    static WindowManager* Manager() { return WindowManager::Existing(); }
    static Engine::HeadlessAudioOutput& Audio() { return *Engine::AudioOutput::Headless(); }
    static int Clicks() { return Audio().CountPlayed("Click"); }

    // A back-key tap, seen by the frame that follows.
    void PressBackKey() {
        Engine::Input::InjectKeyTap(Engine::KeyCode::Escape);
        runner.Step();
    }

    Engine::HeadlessRunner runner;
    CoreTest::PreferencesScope preferences;
};

}  // namespace WindowTest
