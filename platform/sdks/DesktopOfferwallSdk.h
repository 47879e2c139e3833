#pragma once
// The offerwall SDK of this machine, which has no offerwall operator: it offers the SDK's
// operations and callbacks as the game sees them (callbacks come in the next frame, never inside
// the call) and is scripted by tests: the next n connects, user-id sends or content requests
// fail; content becomes ready after an accepted request (unless switched off, then when the test
// says so); shown content stays on screen until the test dismisses it. Every call is kept, one
// line each, in `Calls()`; the SDK key itself never is.
//
// Main thread only. Callbacks are delivered by a frame-start hook; none arrives after this object
// is destroyed.
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/HookList.h"

namespace Platform {

class DesktopOfferwallSdk final {
public:
    // The handle of a placement: its name.
    using Placement = std::string;

    struct Callbacks {
        std::function<void()> onConnectSuccess;
        std::function<void(const std::string& error)> onConnectFail;
        std::function<void()> onSetUserIdSuccess;
        std::function<void(const std::string& error)> onSetUserIdFail;
        std::function<void(const Placement&)> onRequestSuccess;
        std::function<void(const Placement&, const std::string& error)> onRequestFail;
        std::function<void(const Placement&)> onContentReady;
        std::function<void(const Placement&)> onContentShow;
        std::function<void(const Placement&)> onContentDismiss;
    };

    DesktopOfferwallSdk();
    ~DesktopOfferwallSdk();
    DesktopOfferwallSdk(const DesktopOfferwallSdk&) = delete;
    DesktopOfferwallSdk& operator=(const DesktopOfferwallSdk&) = delete;

    // The next `count` calls of that kind fail (added to those still scripted).
    void FailNextConnects(int count) { connectFailures_ += count; }
    void FailNextUserIds(int count) { userIdFailures_ += count; }
    void FailNextRequests(int count) { requestFailures_ += count; }
    // Whether an accepted request makes the content ready in the frame after; at first it does.
    void SetContentReadyAfterRequest(bool value) { readyAfterRequest_ = value; }
    // The operator's content arrives for the placement: ready in the next frame.
    void MakeContentReady(const Placement& placement);
    // The player closes the content on screen: dismissed in the next frame. Nothing happens
    // while no content of the placement is on screen.
    void Dismiss(const Placement& placement);

    // The calls asked for, in order.
    const std::vector<std::string>& Calls() const { return calls_; }
    bool IsDebug() const { return debug_; }
    const std::string& UserId() const { return userId_; }
    bool IsShowing(const Placement& placement) const { return showing_.count(placement) > 0; }

    // The SDK's operations.
    void SetCallbacks(Callbacks callbacks) { callbacks_ = std::move(callbacks); }
    Placement CreatePlacement(const std::string& name);
    void SetDebug(bool value);
    void Connect(const std::string& key);
    bool IsConnected() const { return connected_; }
    void SetUserId(const std::string& userId);
    void RequestContent(const Placement& placement);
    bool IsContentReady(const Placement& placement) const { return ready_.count(placement) > 0; }
    // Content that is not ready is not shown: the call is kept and nothing follows.
    void ShowContent(const Placement& placement);

private:
    struct Pending {
        long long dueFrame = 0;
        std::function<void()> answer;
    };
    using Queue = std::deque<Pending>;

    void Deliver(std::function<void()> answer);

    Callbacks callbacks_;
    std::vector<std::string> calls_;
    std::set<Placement> ready_;
    std::set<Placement> showing_;
    std::string userId_;
    int connectFailures_ = 0;
    int userIdFailures_ = 0;
    int requestFailures_ = 0;
    bool readyAfterRequest_ = true;
    bool debug_ = false;
    bool connected_ = false;
    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
    std::shared_ptr<long long> frame_ = std::make_shared<long long>(0);
    Engine::HookToken hook_;
    // Held by the registered hook only; expires when an engine reset drops the hooks.
    std::weak_ptr<const bool> hookAlive_;
};

}  // namespace Platform
