/*
 * Turns account and pause events into two server requests, one that opens a session and one that
 * keeps it alive. The first account record with a player gets through Init, which builds the
 * repeating timer and opens the first session; later records change nothing here. Both requests
 * run as routines with kept handles, so a newer request of one kind stops the older. They share
 * `sessionId_`: an opening sets it to 0 and fills it from the reply, and Continue sends nothing
 * while it is 0.
 */
#include "services/statistics/AnalyticsManager.h"

#include "data/DataManager.h"
#include "engine/loop/Time.h"
#include "network/NetworkController.h"
#include "network/response/SessionBody.h"

namespace Ornavel::Services {

void AnalyticsManager::OnEnable() {
    DataManager::onUserInfoChanged.Subscribe(this, &AnalyticsManager::DataManager_OnUserInfoChanged);
}

void AnalyticsManager::OnDisable() {
    DataManager::onUserInfoChanged.Unsubscribe(this, &AnalyticsManager::DataManager_OnUserInfoChanged);
}

void AnalyticsManager::OnDestroy() {
    if (timer_) {
        timer_->Cancel();
    }
}

void AnalyticsManager::OnApplicationPause(bool paused) {
    if (!isInit_) {
        return;
    }
    const double now = Engine::Time::UnscaledTime();
    if (paused) {
        pauseLastTime_ = now;
        return;
    }
    // A stay of exactly 300 seconds is still short, since 300 > 300 is false; leaving at 50 and
    // returning at 400 gives 350 and opens a new session.
    if (now - pauseLastTime_ > SESSION_PAUSE_TIME) {
        StartSession();
    } else if (sessionId_ > 0) {
        Continue();
    }
}

void AnalyticsManager::DataManager_OnUserInfoChanged(std::shared_ptr<UserInfo> userInfo,
                                                     std::shared_ptr<BaseStatisticsData> /*statistics*/) {
    // Without a player there is no user key: the server would refuse the opening as an unknown
    // key, and the error policy would take that for a lost login.
    if (userInfo) {
        Init();
    }
}

void AnalyticsManager::Init() {
    if (isInit_) {
        return;
    }
    sessionId_ = 0;
    isInit_ = true;
    timer_ = std::make_unique<Core::Timer>(
        SESSION_UPDATE_TIME, [this] { Continue(); }, nullptr, nullptr, true, true);
    timer_->Start();
    StartSession();
}

void AnalyticsManager::StartSession() {
    if (startRoutine_) {
        StopRoutine(startRoutine_);
    }
    startRoutine_ = StartRoutine(SendingStartSession());
}

void AnalyticsManager::Continue() {
    if (sessionId_ == 0) {
        return;
    }
    if (continueRoutine_) {
        StopRoutine(continueRoutine_);
    }
    continueRoutine_ = StartRoutine(SendingContinueSession(sessionId_));
}

Engine::Routine AnalyticsManager::SendingStartSession() {
    // Cleared before the request goes out, so a heartbeat that falls due while the reply is
    // outstanding does not prolong the old session.
    sessionId_ = 0;
    const Network::RequestPtr request = Network::NetworkController::Instance()->StartSession();
    if (!request) {
        co_return;
    }
    co_await request.get();
    if (request->IsError()) {
        co_return;
    }
    const auto reply = request->GetResponse<Network::Response::SessionBody>();
    if (!reply) {
        co_return;
    }
    sessionId_ = reply->data.session_id;
    onSessionStarted.Raise(sessionId_);
}

Engine::Routine AnalyticsManager::SendingContinueSession(int sessionId) {
    const Network::RequestPtr request = Network::NetworkController::Instance()->ContinueSession(sessionId);
    if (request) {
        co_await request.get();
    }
}

}  // namespace Ornavel::Services
