#pragma once
// Hands answers of an outside service to the main thread: `Post` may be called from any thread,
// and everything posted before a frame starts runs in that frame's start phase, in posting
// order. An answer posted while answers run waits for the next frame. Nothing runs after the
// queue is destroyed. Construct and destroy on the main thread.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/scene/HookList.h"

namespace Platform {

class NextFrameQueue {
public:
    NextFrameQueue();
    ~NextFrameQueue();
    NextFrameQueue(const NextFrameQueue&) = delete;
    NextFrameQueue& operator=(const NextFrameQueue&) = delete;

    void Post(std::function<void()> answer);
    bool Empty() const;

private:
    struct Shared {
        mutable std::mutex mutex;
        std::deque<std::function<void()>> answers;
    };

    void EnsureHook();

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::thread::id mainThread_ = std::this_thread::get_id();
    Engine::HookToken hook_;
    // Held by the registered hook only; expires when an engine reset drops the hooks.
    std::weak_ptr<const bool> hookAlive_;
};

}  // namespace Platform
