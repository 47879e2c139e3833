/*
 * Counts frame time up to a total and reports through callbacks. The hub's event calls Tick, which
 * advances the time, then either completes or restarts, or raises the progress callbacks. Because
 * a callback may destroy the timer, the code works through the shared State and checks its timer
 * pointer before touching the timer again.
 */
#include "core/time/Timer.h"

#include <utility>

#include "core/time/TimeManager.h"

namespace Ornavel::Core {

Timer::Timer(float totalTime, CompleteCallback onCompleteCallback, TickCallback onFarmeUpdateCallback,
             TickCallback onEverySecondUpdateCallback, bool isLooped, bool isUnscaled)
    : state_(
          std::make_shared<State>(State{this, std::move(onCompleteCallback), std::move(onFarmeUpdateCallback),
                                        std::move(onEverySecondUpdateCallback)})),
      onComplete(state_->onComplete),
      onFarmeUpdate(state_->onFarmeUpdate),
      onEverySecondUpdate(state_->onEverySecondUpdate),
      isLooped_(isLooped),
      isUnscaled_(isUnscaled),
      totalTime_(totalTime) {
    // The event is remembered with its token, so Cancel detaches from the event the timer is
    // attached to.
    event_ = isUnscaled ? &TimeManager::onUnscaledFarmeUpdate : &TimeManager::onFarmeUpdate;
    // The weak pointer keeps the subscription from owning the State; locking it holds the
    // callbacks for one tick.
    token_ = event_->Subscribe([holder = std::weak_ptr<State>(state_)](float dt) {
        if (const Holder locked = holder.lock()) {
            Tick(locked, dt);
        }
    });
}

Timer::~Timer() {
    Cancel();
    state_->timer = nullptr;
}

float Timer::Progress() const {
    return totalTime_ > 0.0f ? passedTime_ / totalTime_ : 1.0f;
}

void Timer::Start() {
    isPause_ = false;
    // A callback may destroy this timer and its state_, so a local copy keeps the State alive
    // until RaiseStart returns.
    const Holder holder = state_;
    RaiseStart(holder);
}

void Timer::Pause() {
    isPause_ = true;
}

void Timer::Restart() {
    passedTime_ = 0.0f;
    Start();
}

void Timer::Cancel() {
    isPause_ = true;
    if (token_) {
        event_->Unsubscribe(token_);
        // The cleared token makes a second Cancel skip Unsubscribe and makes Tick ignore the
        // timer.
        token_ = Engine::EventToken{};
    }
}

void Timer::Fire() {
    // Raises nothing itself, and a paused timer completes only after it is started again.
    passedTime_ = totalTime_;
}

bool Timer::RaiseStart(const Holder& holder) {
    State& state = *holder;
    if (state.onFarmeUpdate) {
        state.onFarmeUpdate(state.timer->passedTime_, state.timer->totalTime_);
        if (state.timer == nullptr) {
            return false;
        }
    }
    if (state.onEverySecondUpdate) {
        state.onEverySecondUpdate(state.timer->passedTime_, state.timer->totalTime_);
        if (state.timer == nullptr) {
            return false;
        }
    }
    return true;
}

void Timer::Tick(const Holder& holder, float dt) {
    State& state = *holder;
    Timer* timer = state.timer;
    // A timer detached during this raise of the hub's event is still in the raise's list.
    if (timer == nullptr || !timer->token_ || timer->isPause_) {
        return;
    }
    timer->everySecondFactor_ += dt;
    timer->passedTime_ += dt;

    if (timer->passedTime_ >= timer->totalTime_) {
        timer->passedTime_ = timer->totalTime_;
        if (timer->isLooped_) {
            // The overshoot is dropped: with a total of 2, 1.9 passed and a frame of 0.3, the next
            // round starts at 0, not 0.2. The start callbacks run before onComplete.
            timer->passedTime_ = 0.0f;
            timer->isPause_ = false;
            if (!RaiseStart(holder)) {
                return;
            }
        } else {
            // Detaching first lets onComplete find the timer paused and unattached, and destroy it
            // freely, since only the State is used afterwards.
            timer->Cancel();
        }
        if (state.onComplete) {
            state.onComplete();
        }
        return;
    }

    if (state.onFarmeUpdate) {
        state.onFarmeUpdate(timer->passedTime_, timer->totalTime_);
        if (state.timer == nullptr) {
            return;
        }
    }
    if (timer->everySecondFactor_ > 1.0f) {
        // Restarts from 0, so frames of 0.4 s raise the callback every 1.2 s.
        timer->everySecondFactor_ = 0.0f;
        if (state.onEverySecondUpdate) {
            state.onEverySecondUpdate(timer->passedTime_, timer->totalTime_);
        }
    }
}

}  // namespace Ornavel::Core
