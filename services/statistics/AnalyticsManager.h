#pragma once
// Reports the player's play sessions to the game server. The first player information
// (`onUserInfoChanged` with a player) opens a session and starts a heartbeat every 100 seconds
// of unscaled time; a return from more than 300 seconds in the background opens a new session,
// a shorter stay sends a heartbeat at once. The heartbeat keeps its rhythm through new sessions.
// The server's number of each opened session is announced through `onSessionStarted`.
//
// While the id is 0 (before the first reply, during an opening, after a failed one) no heartbeat
// is sent; after a failed opening the run stays without a session until the next long
// background stay. Nothing is shown to the player and nothing is retried. The server is never
// told that a session ended.
//
// Placed in the permanent scene Main by its builder and never destroyed before the run ends; it
// listens while enabled. "Real time" is the engine's unscaled clock: the frame that covers a
// background stay carries its length. Main thread only.
#include <memory>

#include "core/time/Timer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/loop/Routine.h"
#include "engine/loop/RoutineHandle.h"

namespace Ornavel {
class UserInfo;
class BaseStatisticsData;
}  // namespace Ornavel

namespace Ornavel::Services {

class AnalyticsManager : public Engine::Behaviour {
public:
    static constexpr float SESSION_UPDATE_TIME = 100.0f;
    static constexpr float SESSION_PAUSE_TIME = 300.0f;

    // The server's id of a newly opened session.
    static inline Engine::Event<int> onSessionStarted;

    bool IsInit() const { return isInit_; }
    // 0 while no session is known.
    int SessionId() const { return sessionId_; }
    // The heartbeat countdown; null before the tracking started.
    const Core::Timer* HeartbeatTimer() const { return timer_.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void DataManager_OnUserInfoChanged(std::shared_ptr<UserInfo> userInfo,
                                       std::shared_ptr<BaseStatisticsData> statistics);
    void Init();
    void StartSession();
    void Continue();
    Engine::Routine SendingStartSession();
    Engine::Routine SendingContinueSession(int sessionId);

    bool isInit_ = false;
    int sessionId_ = 0;
    double pauseLastTime_ = 0.0;
    std::unique_ptr<Core::Timer> timer_;
    Engine::RoutineHandle startRoutine_;
    Engine::RoutineHandle continueRoutine_;
};

}  // namespace Ornavel::Services
