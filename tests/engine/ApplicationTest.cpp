/*
 * Exercises the static engine services for screen, application and random numbers. Their state is
 * not held by the tests, so each test first constructs a runner and expects known starting values
 * from it: a 1080 by 1920 screen, a frame rate of 60 and the same random sequence. The tests then
 * change the state through the static setters and read it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "Probe.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/Loop.h"
#include "engine/math/Random.h"
#include "engine/loop/RealtimeRunner.h"
#include "engine/loop/Screen.h"

namespace EngineTest {
namespace {

using Engine::Application;
using Engine::Random;
using Engine::Screen;

TEST(Screen, StartsAtTheDesignSizeAndANewSizeResetsTheSafeArea) {
    Engine::HeadlessRunner runner;
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_EQ(Screen::Orientation(), Engine::ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::SafeArea(), (Engine::Rect{0, 0, 1080, 1920}));
    // An area smaller than the screen, so that the check after SetSize can tell a reset from a
    // value left alone.
    Screen::SetSafeArea({0, 80, 1080, 1760});
    Screen::SetSize(720, 1280);
    EXPECT_EQ(Screen::SafeArea(), (Engine::Rect{0, 0, 720, 1280}));
    Screen::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
    EXPECT_EQ(Screen::SleepTimeout(), -1);

    // A width of 0 is refused: the size stays at 720 and one log entry appears. The capture starts
    // here so that earlier output isn't counted.
    LogCapture capture;
    Screen::SetSize(0, 100);
    EXPECT_EQ(Screen::Width(), 720);
    EXPECT_EQ(capture.Count(), 1u);
}

TEST(Application, OpenUrlIsRecordedAndForwardedAndQuitStopsTheRealtimeRunner) {
    Engine::HeadlessRunner headless;
    std::vector<std::string> forwarded;
    // Opened before a handler is set, so this address is recorded but not forwarded; the second
    // one is both.
    Application::OpenURL("https://example.invalid/a");
    Application::SetOpenUrlHandler([&](const std::string& url) { forwarded.push_back(url); });
    Application::OpenURL("mailto:support@example.invalid");
    EXPECT_EQ(Application::OpenedUrls(),
              (std::vector<std::string>{"https://example.invalid/a", "mailto:support@example.invalid"}));
    EXPECT_EQ(forwarded, (std::vector<std::string>{"mailto:support@example.invalid"}));

    // Pacing itself is not asserted (no timed tests); only that Quit ends the run after its frame.
    Application::SetTargetFrameRate(1000);
    int frames = 0;
    bool handlerCalled = false;
    Application::SetQuitHandler([&] { handlerCalled = true; });
    // Quit is called at the start of the third frame, and that frame still completes, so Run
    // reports 3 frames and not 2.
    Engine::Loop::AddFrameStartHook([&] {
        if (++frames == 3) {
            Application::Quit();
        }
    });
    EXPECT_EQ(Engine::RealtimeRunner().Run(), 3);
    EXPECT_TRUE(handlerCalled);
    EXPECT_TRUE(Application::IsQuitRequested());
}

TEST(Application, SettingsAndTheLanguageFromTheEnvironment) {
    Engine::HeadlessRunner runner;
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    Application::SetPersistentDataPath("/tmp/data");
    EXPECT_EQ(Application::PersistentDataPath(), "/tmp/data");
    Application::SetPlatform(Engine::RuntimePlatform::Android);
    EXPECT_EQ(static_cast<int>(Application::Platform()), 11);
    EXPECT_EQ(Application::PlatformName(), "Android");

    const char* saved = std::getenv("LANGUAGE");
    // Copied into a string because a later setenv may invalidate the pointer that getenv returned.
    const std::string savedValue = saved != nullptr ? saved : "";
    ::setenv("LANGUAGE", "pt_BR.UTF-8", 1);
    EXPECT_EQ(Application::GetSystemLanguage(), Engine::SystemLanguage::Portuguese);
    // The environment still says pt_BR at this point, so reading German shows that an explicit
    // language wins over it.
    Application::SetSystemLanguage(Engine::SystemLanguage::German);
    EXPECT_EQ(Application::GetSystemLanguage(), Engine::SystemLanguage::German);
    // A null pointer means the variable did not exist, which savedValue alone can't tell from an
    // empty one; in that case it is removed again.
    if (saved != nullptr) {
        ::setenv("LANGUAGE", savedValue.c_str(), 1);
    } else {
        ::unsetenv("LANGUAGE");
    }
}

TEST(Random, TheSameSeedGivesTheSameSequenceWithinTheStatedBounds) {
    Engine::HeadlessRunner runner;
    Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 16; ++i) {
        first.push_back(Random::Value());
    }
    Random::InitState(42);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(Random::Value(), first[static_cast<std::size_t>(i)]);
    }

    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper bound, so -2 to 3 gives the five values -2 to 2.
        // The float range below may return its upper bound.
        const int value = Random::Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        seen.insert(value);
        const float f = Random::Range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
        const Engine::Vector2 p = Random::InsideUnitCircle();
        // The small margin allows for rounding when a point on the rim is squared and summed.
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f + 1e-6f);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Equal or reversed bounds give the first argument back.
    EXPECT_EQ(Random::Range(5, 1), 5);
}

TEST(Random, EachRunnerStartsFromTheSameSequence) {
    float first = 0.0f;
    {
        Engine::HeadlessRunner runner;
        first = Random::Value();
        // An extra draw moves the sequence on, so state carried over to the next runner would show
        // up as a different first value.
        Random::Value();
    }
    Engine::HeadlessRunner runner;
    EXPECT_EQ(Random::Value(), first);
}

}  // namespace
}  // namespace EngineTest
