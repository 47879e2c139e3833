/*
 * Callbacks from other threads cross to the frame loop through a mutex-guarded deque, which a
 * frame-start hook empties in one swap and then runs. The hook holds that deque weakly, so the
 * queue's destruction ends delivery.
 */
#include "platform/NextFrameQueue.h"

#include <utility>

#include "engine/loop/Loop.h"

namespace Platform {

NextFrameQueue::NextFrameQueue() {
    EnsureHook();
}

NextFrameQueue::~NextFrameQueue() {
    if (!hookAlive_.expired()) {
        Engine::Loop::RemoveFrameStartHook(hook_);
    }
}

void NextFrameQueue::Post(std::function<void()> answer) {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->answers.push_back(std::move(answer));
    }
    // Other threads only append; the hook fields have no lock and stay with the constructing
    // thread.
    if (std::this_thread::get_id() == mainThread_) {
        EnsureHook();
    }
}

bool NextFrameQueue::Empty() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->answers.empty();
}

void NextFrameQueue::EnsureHook() {
    if (!hookAlive_.expired()) {
        return;
    }
    // The closure keeps the sole lasting reference, so `hookAlive_` expires once the hook is
    // dropped.
    auto alive = std::make_shared<const bool>(true);
    hookAlive_ = alive;
    hook_ = Engine::Loop::AddFrameStartHook([alive, weak = std::weak_ptr<Shared>(shared_)] {
        const auto shared = weak.lock();
        if (!shared) {
            return;
        }
        std::deque<std::function<void()>> due;
        {
            std::lock_guard lock(shared->mutex);
            // Swapping lets answers run unlocked; one that calls `Post` would otherwise deadlock
            // on this mutex.
            due.swap(shared->answers);
        }
        for (auto& answer : due) {
            // An answer may destroy the queue's owner: once only this lock holds the state, the
            // rest are dropped.
            if (shared.use_count() == 1) {
                return;
            }
            answer();
        }
    });
}

}  // namespace Platform
