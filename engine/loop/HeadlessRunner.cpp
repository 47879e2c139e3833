/*
 * Steps the engine by a chosen frame length in place of a real clock. A runner holds just that
 * length; the state it moves along is process-wide and goes through Loop::Step. The constructor
 * and the destructor both reset the engine.
 */
#include "engine/loop/HeadlessRunner.h"

#include "base/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/loop/EveryFrame.h"

namespace Engine {

namespace {
int liveRunners = 0;
}  // namespace

HeadlessRunner::HeadlessRunner(float frameSeconds) : frameSeconds_(frameSeconds) {
    if (++liveRunners > 1) {
        Base::Log::Warning("HeadlessRunner", "a second runner resets the engine under the first one");
    }
    Loop::Reset();
}

HeadlessRunner::~HeadlessRunner() {
    --liveRunners;
    Loop::Reset();
}

ENGINE_EVERY_FRAME void HeadlessRunner::Step() {
    Loop::Step(frameSeconds_);
}

void HeadlessRunner::Step(float seconds) {
    Loop::Step(seconds);
}

void HeadlessRunner::RunFrames(int count) {
    RunFrames(count, frameSeconds_);
}

void HeadlessRunner::RunFrames(int count, float seconds) {
    for (int i = 0; i < count; ++i) {
        Loop::Step(seconds);
    }
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    if (condition()) {
        return true;
    }
    // A maxFrames of 0 or less leaves just the check above; with 3 the condition is asked up to
    // four times.
    for (int i = 0; i < maxFrames; ++i) {
        Loop::Step(frameSeconds_);
        if (condition()) {
            return true;
        }
    }
    return false;
}

void HeadlessRunner::RunSeconds(float seconds) {
    // The margin absorbs rounding in the summed clock: 0.1 seconds at 1/60 takes 6 frames, where a
    // sum a hair short would cost a seventh.
    const double until = Time::UnscaledTime() + static_cast<double>(seconds) - 1e-5;
    // A frame of no length does not move the clock, so the loop below would not end.
    if (frameSeconds_ <= 0.0f) {
        return;
    }
    while (Time::UnscaledTime() < until) {
        Loop::Step(frameSeconds_);
    }
}

void HeadlessRunner::Pause() {
    Application::NotifyPause(true);
}

void HeadlessRunner::Resume() {
    Application::NotifyPause(false);
}

std::int64_t HeadlessRunner::FrameCount() const {
    return Time::FrameCount();
}

}  // namespace Engine
