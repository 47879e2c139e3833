#pragma once
// Frames stepped while real transfers to a loopback server progress: a short sleep between
// frames gives the server's threads and the sockets time, and a wall-clock limit stops a test
// whose answer never comes.
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "engine/loop/HeadlessRunner.h"

namespace TestSupport {

// Steps frames (of `frameSeconds`, else the runner's own frame time) until the condition holds;
// false when it still does not after `limit` of wall-clock time.
inline bool RunUntilTransferred(Engine::HeadlessRunner& runner, const std::function<bool()>& condition,
                                std::chrono::milliseconds limit = std::chrono::seconds(10),
                                std::optional<float> frameSeconds = std::nullopt) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        if (frameSeconds) {
            runner.Step(*frameSeconds);
        } else {
            runner.Step();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A few more frames with a short sleep between them, so that anything that would still follow
// (a request sent, its answer taken) has happened before a test counts.
inline void SettleTransfers(Engine::HeadlessRunner& runner, int frames = 30) {
    for (int i = 0; i < frames; ++i) {
        runner.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace TestSupport
