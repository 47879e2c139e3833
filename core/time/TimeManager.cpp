#include "core/time/TimeManager.h"

#include "base/Math.h"
#include "engine/scene/SceneManager.h"
#include "engine/loop/Time.h"
#include "engine/loop/Waits.h"

namespace Ornavel::Core {

void TimeManager::Awake() {
    SingletonComponent::Awake();
    Engine::SceneManager::DontDestroyOnLoad(GetGameObject());
}

void TimeManager::SetNetworkDateTime(Base::DateTime value) {
    networkDateTime_ = value;
    isNetworkDateTimeLoaded_ = true;
}

int TimeManager::Timezone() const {
    return TimezoneAt(Base::DateTime::Now());
}

int TimeManager::TimezoneAt(Base::DateTime localNow) const {
    // Date differences compare the ticks only, so a local wall time minus a UTC time is the
    // device's offset from the server clock.
    return Base::Math::TruncateToInt((localNow - networkDateTime_).TotalHours());
}

void TimeManager::Update() {
    const float unscaled = Engine::Time::UnscaledDeltaTime();
    if (isNetworkDateTimeLoaded_) {
        networkDateTime_ = networkDateTime_.AddMilliseconds(static_cast<double>(unscaled) * 1000.0);
    }
    onUnscaledFarmeUpdate.Raise(unscaled);

    everySecondFactor_ += unscaled;
    // Reset to 0 rather than reduced by 1: at most one event per frame, at intervals slightly
    // longer than a second.
    if (everySecondFactor_ > 1.0f) {
        everySecondFactor_ = 0.0f;
        onEverySecondUpdate.Raise();
    }

    if (!isPause_) {
        onFarmeUpdate.Raise(Engine::Time::DeltaTime());
    }
}

void TimeManager::OnApplicationPause(bool paused) {
    if (!paused) {
        StartRoutine(RaiseReturnFromPause());
    }
}

Engine::Routine TimeManager::RaiseReturnFromPause() {
    co_await Engine::EndOfFrame{};
    onReturnFromPause.Raise();
}

}  // namespace Ornavel::Core
