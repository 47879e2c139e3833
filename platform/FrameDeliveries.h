#pragma once
// Answers of an outside service handed to the main thread: each runs at the start of a later
// frame (by a frame-start hook), never inside the call that caused it, in the order they were
// given. Answers given while others are delivered come in a later frame at the earliest. When the
// owner is destroyed, by an answer or otherwise, nothing more is delivered.
//
// Main thread only.
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/scene/HookList.h"

namespace Platform {

class FrameDeliveries {
public:
    FrameDeliveries();
    ~FrameDeliveries();
    FrameDeliveries(const FrameDeliveries&) = delete;
    FrameDeliveries& operator=(const FrameDeliveries&) = delete;

    // Runs `answer` at the start of the frame `frames` frames from now (at least the next).
    void Deliver(std::function<void()> answer, int frames = 1);
    std::size_t Pending() const;

private:
    struct State;
    std::shared_ptr<State> state_;
    Engine::HookToken hook_;
    std::weak_ptr<const bool> hookAlive_;
};

}  // namespace Platform
