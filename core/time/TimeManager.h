#pragma once
// The one tick hub of the client and the keeper of the server clock. Each frame (its Update,
// which runs first since the hub is the first object of the scene Main) it advances the server
// clock by the unscaled frame time, raises the unscaled frame event, about once per second of
// unscaled time the every-second event, and, unless paused, the scaled frame event. After each
// return from the background it raises `onReturnFromPause` at the end of that frame. Lives in
// the permanent scene for the process. Listeners may subscribe and unsubscribe while an event is
// raised; the change takes effect from the next raise.
#include "base/DateTime.h"
#include "core/scenes/SingletonComponent.h"
#include "engine/scene/Event.h"
#include "engine/loop/Routine.h"

namespace Ornavel::Core {

class TimeManager : public SingletonComponent<TimeManager> {
public:
    static inline Engine::Event<float> onFarmeUpdate;
    static inline Engine::Event<float> onUnscaledFarmeUpdate;
    static inline Engine::Event<> onEverySecondUpdate;
    static inline Engine::Event<> onReturnFromPause;

    // The server time; the minimum date until the first server reply set it.
    Base::DateTime NetworkDateTime() const { return networkDateTime_; }
    // Stores the time and marks the clock as loaded, so that it advances from now on.
    void SetNetworkDateTime(Base::DateTime value);
    bool IsNetworkDateTimeLoaded() const { return isNetworkDateTimeLoaded_; }

    // Whole hours between the device's local time now and the server clock, truncated toward
    // zero.
    int Timezone() const;
    int TimezoneAt(Base::DateTime localNow) const;

    bool IsPause() const { return isPause_; }
    void SetIsPause(bool value) { isPause_ = value; }

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    Engine::Routine RaiseReturnFromPause();

    Base::DateTime networkDateTime_;
    bool isNetworkDateTimeLoaded_ = false;
    float everySecondFactor_ = 0.0f;
    bool isPause_ = false;
};

}  // namespace Ornavel::Core
