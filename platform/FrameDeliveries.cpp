#include "platform/FrameDeliveries.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/loop/Loop.h"

namespace Platform {

struct FrameDeliveries::State {
    struct Pending {
        long long dueFrame = 0;
        std::function<void()> answer;
    };
    std::vector<Pending> queue;
    long long frame = 0;
};

FrameDeliveries::FrameDeliveries() : state_(std::make_shared<State>()) {}

FrameDeliveries::~FrameDeliveries() {
    if (!hookAlive_.expired()) {
        Engine::Loop::RemoveFrameStartHook(hook_);
    }
}

void FrameDeliveries::Deliver(std::function<void()> answer, int frames) {
    state_->queue.push_back({state_->frame + std::max(frames, 1), std::move(answer)});
    // The hook is made on demand, and made again after an engine reset dropped it.
    if (!hookAlive_.expired()) {
        return;
    }
    auto alive = std::make_shared<const bool>(true);
    hookAlive_ = alive;
    hook_ = Engine::Loop::AddFrameStartHook([alive, weak = std::weak_ptr<State>(state_)] {
        const std::shared_ptr<State> state = weak.lock();
        if (!state) {
            return;
        }
        const long long now = ++state->frame;
        std::vector<State::Pending> due;
        std::vector<State::Pending> later;
        for (auto& pending : state->queue) {
            (pending.dueFrame <= now ? due : later).push_back(std::move(pending));
        }
        state->queue.swap(later);
        for (auto& pending : due) {
            // Once an answer has destroyed the owner (only this lock still holds the state), the
            // rest are dropped.
            if (state.use_count() == 1) {
                return;
            }
            pending.answer();
        }
    });
}

std::size_t FrameDeliveries::Pending() const {
    return state_->queue.size();
}

}  // namespace Platform
