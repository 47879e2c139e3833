#include "engine/loop/RealtimeRunner.h"

#include <chrono>
#include <cstdint>

#include "engine/loop/Application.h"
#include "engine/loop/Loop.h"
#include "engine/math/Random.h"

namespace Engine {

RealtimeRunner::RealtimeRunner() {
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    Random::InitState(static_cast<std::uint32_t>(now ^ (now >> 32)));
}

long long RealtimeRunner::Run(const std::function<bool()>& keepRunning) {
    using Clock = std::chrono::steady_clock;
    long long frames = 0;
    Clock::time_point previous = Clock::now();
    Clock::time_point next = previous;
    bool first = true;
    while (!Application::IsQuitRequested() && (!keepRunning || keepRunning())) {
        const int rate = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60;
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        const Clock::time_point now = Clock::now();
        const float dt =
            first ? static_cast<float>(1.0 / rate) : std::chrono::duration<float>(now - previous).count();
        first = false;
        previous = now;
        Loop::Step(dt);
        ++frames;
        next += period;
        const Clock::time_point after = Clock::now();
        if (next < after) {
            // Behind schedule (a long frame): start the next one at once and pace from there.
            next = after;
        } else if (Loop::WaitUntil(next)) {
            // The time to the next frame goes to the platform's idle wait (the network's sockets);
            // a reply that finished meanwhile starts the next frame at once, which delivers it,
            // and the pacing goes on from there. The frame's time is still the time measured.
            next = Clock::now();
        }
    }
    return frames;
}

}  // namespace Engine
