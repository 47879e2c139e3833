#pragma once
// Drives the engine with a fake clock: every frame lasts the given number of seconds, so tests
// and benchmarks are deterministic. Construct one per test: it resets the engine on construction
// and again on destruction, so nothing leaks from one test into the next (register templates,
// scenes and hooks after constructing it). Only one may exist at a time.
//
//   Engine::HeadlessRunner runner;            // 60 frames per second
//   Engine::SceneManager::LoadScene(0);
//   runner.RunFrames(1);
//   ASSERT_TRUE(runner.RunUntil([&] { return window->IsActive(); }, 600));
#include <cstdint>
#include <functional>

namespace Engine {

class HeadlessRunner {
public:
    static constexpr float kDefaultFrameSeconds = 1.0f / 60.0f;

    explicit HeadlessRunner(float frameSeconds = kDefaultFrameSeconds);
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    float FrameSeconds() const { return frameSeconds_; }
    void SetFrameSeconds(float seconds) { frameSeconds_ = seconds; }

    void Step();
    void Step(float seconds);
    void RunFrames(int count);
    void RunFrames(int count, float seconds);
    // Steps frames until the condition holds, checking before the first and after every frame;
    // false when it still does not hold after `maxFrames` frames.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);
    // Steps whole frames until at least this many seconds of unscaled time have passed.
    void RunSeconds(float seconds);

    // The application goes to the background (OnApplicationPause(true)) and comes back.
    void Pause();
    void Resume();

    std::int64_t FrameCount() const;

private:
    float frameSeconds_;
};

}  // namespace Engine
