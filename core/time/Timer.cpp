#include "core/time/Timer.h"

#include <utility>

#include "core/time/TimeManager.h"

namespace Ornavel::Core {

Timer::Timer(float totalTime, CompleteCallback onCompleteCallback, TickCallback onFarmeUpdateCallback,
             TickCallback onEverySecondUpdateCallback, bool isLooped, bool isUnscaled)
    : onComplete(std::move(onCompleteCallback)),
      onFarmeUpdate(std::move(onFarmeUpdateCallback)),
      onEverySecondUpdate(std::move(onEverySecondUpdateCallback)),
      self_(std::make_shared<Timer*>(this)),
      isLooped_(isLooped),
      isUnscaled_(isUnscaled),
      totalTime_(totalTime) {
    // The event is remembered with its token, so Cancel detaches from the event the timer is
    // attached to.
    event_ = isUnscaled ? &TimeManager::onUnscaledFarmeUpdate : &TimeManager::onFarmeUpdate;
    token_ = event_->Subscribe([holder = std::weak_ptr<Timer*>(self_)](float dt) {
        if (const Holder locked = holder.lock()) {
            Tick(locked, dt);
        }
    });
}

Timer::~Timer() {
    Cancel();
    *self_ = nullptr;
}

float Timer::Progress() const {
    return totalTime_ > 0.0f ? passedTime_ / totalTime_ : 1.0f;
}

void Timer::Start() {
    isPause_ = false;
    const Holder holder = self_;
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
        token_ = Engine::EventToken{};
    }
}

void Timer::Fire() {
    passedTime_ = totalTime_;
}

bool Timer::RaiseStart(const Holder& holder) {
    Timer* timer = *holder;
    if (timer->onFarmeUpdate) {
        timer->onFarmeUpdate(timer->passedTime_, timer->totalTime_);
        if (*holder == nullptr) {
            return false;
        }
    }
    if (timer->onEverySecondUpdate) {
        timer->onEverySecondUpdate(timer->passedTime_, timer->totalTime_);
        if (*holder == nullptr) {
            return false;
        }
    }
    return true;
}

void Timer::Tick(const Holder& holder, float dt) {
    Timer* timer = *holder;
    // A timer detached during this raise of the hub's event is still in the raise's list.
    if (timer == nullptr || !timer->token_ || timer->isPause_) {
        return;
    }
    timer->everySecondFactor_ += dt;
    timer->passedTime_ += dt;

    if (timer->passedTime_ >= timer->totalTime_) {
        timer->passedTime_ = timer->totalTime_;
        if (timer->isLooped_) {
            timer->passedTime_ = 0.0f;
            timer->isPause_ = false;
            if (!RaiseStart(holder)) {
                return;
            }
        } else {
            timer->Cancel();
        }
        if (timer->onComplete) {
            timer->onComplete();
        }
        return;
    }

    if (timer->onFarmeUpdate) {
        timer->onFarmeUpdate(timer->passedTime_, timer->totalTime_);
        if (*holder == nullptr) {
            return;
        }
    }
    if (timer->everySecondFactor_ > 1.0f) {
        timer->everySecondFactor_ = 0.0f;
        if (timer->onEverySecondUpdate) {
            timer->onEverySecondUpdate(timer->passedTime_, timer->totalTime_);
        }
    }
}

}  // namespace Ornavel::Core
