#pragma once
// A countdown of `TotalTime` seconds driven by the tick hub's frame events (the unscaled one
// when `IsUnscaled`). Attached to the hub from construction until `Cancel` or its non-looped
// end; a detached timer never ticks again (Start and Restart then only raise the two start
// callbacks), so owners make a new timer for each countdown. Created paused: `Start` runs it.
//
// Owned by whoever made it (a view, a window, a manager); destroying it detaches it, also from
// inside one of its own callbacks, after which none of its callbacks runs again. The callbacks
// live in a block the running call holds, so a callback that destroys its timer may go on using
// its captures until it returns. Callbacks may be empty. Main thread only; a tick allocates
// nothing.
#include <functional>
#include <memory>

#include "engine/scene/Event.h"

namespace Ornavel::Core {

class Timer {
    struct State;

public:
    using CompleteCallback = std::function<void()>;
    // (passed seconds, total seconds).
    using TickCallback = std::function<void(float passedTime, float totalTime)>;

    Timer(float totalTime, CompleteCallback onComplete, TickCallback onFarmeUpdate,
          TickCallback onEverySecondUpdate, bool isLooped, bool isUnscaled);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Runs the timer and raises onFarmeUpdate and onEverySecondUpdate at once, so that a view
    // shows its first value.
    void Start();
    void Pause();
    // PassedTime = 0, then Start.
    void Restart();
    // Pauses and detaches from the hub; cancelling a detached timer does nothing more.
    void Cancel();
    // PassedTime = TotalTime: a running timer completes on its next tick.
    void Fire();
    void SetTotalTime(float time) { totalTime_ = time; }

    bool IsPause() const { return isPause_; }
    bool IsLooped() const { return isLooped_; }
    void SetIsLooped(bool value) { isLooped_ = value; }
    bool IsUnscaled() const { return isUnscaled_; }
    bool IsAttached() const { return static_cast<bool>(token_); }
    float TotalTime() const { return totalTime_; }
    float PassedTime() const { return passedTime_; }
    float RemainedTime() const { return totalTime_ - passedTime_; }
    // PassedTime / TotalTime; a timer of no length counts as done (1) rather than 0/0.
    float Progress() const;

private:
    // The timer (null once it is gone) and its callbacks. The hub's listener and every raise hold
    // it for the length of a call: a listener removed during a raise may still be called in that
    // raise and must then find nothing, and a callback that destroys its timer must not lose the
    // function object it is running in.
    struct State {
        Timer* timer = nullptr;
        CompleteCallback onComplete;
        TickCallback onFarmeUpdate;
        TickCallback onEverySecondUpdate;
    };
    using Holder = std::shared_ptr<State>;

    static void Tick(const Holder& holder, float dt);
    // Raises the two start callbacks; false when the timer was destroyed by one of them.
    static bool RaiseStart(const Holder& holder);

    // First: the callback fields below refer into it.
    Holder state_;

public:
    CompleteCallback& onComplete;
    TickCallback& onFarmeUpdate;
    TickCallback& onEverySecondUpdate;

private:
    Engine::Event<float>* event_ = nullptr;
    Engine::EventToken token_;
    float everySecondFactor_ = 0.0f;
    bool isPause_ = true;
    bool isLooped_;
    bool isUnscaled_;
    float totalTime_;
    float passedTime_ = 0.0f;
};

}  // namespace Ornavel::Core
