/*
 * Plays an offerwall SDK in memory. Operations add a line to the call list, and those with an
 * outcome settle it at once from the scripted failure counters and the connected flag. The answers
 * go through `Deliver` into a queue that a frame-start hook empties, and it is these answers that
 * change the connected, user-id and ready state and call the game back. A connect therefore has to
 * be answered before a user-id send or content request can succeed.
 */
#include "platform/sdks/DesktopOfferwallSdk.h"

#include <utility>

#include "engine/loop/Loop.h"

namespace Platform {
namespace {

constexpr const char* kFailure = "desktop offerwall: scripted failure";

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// Takes one scripted failure when any is left.
bool TakeFailure(int& failures) {
    // After `FailNextConnects(2)` two calls get true and count down to 0; the third gets false and
    // leaves the counter alone.
    if (failures <= 0) {
        return false;
    }
    --failures;
    return true;
}

}  // namespace

DesktopOfferwallSdk::DesktopOfferwallSdk() = default;

DesktopOfferwallSdk::~DesktopOfferwallSdk() {
    // Expired means that no hook was ever added or that an engine reset dropped it; `hook_` then
    // has nothing to remove.
    if (!hookAlive_.expired()) {
        Engine::Loop::RemoveFrameStartHook(hook_);
    }
}

void DesktopOfferwallSdk::MakeContentReady(const Placement& placement) {
    Deliver([this, placement] {
        ready_.insert(placement);
        if (callbacks_.onContentReady) {
            callbacks_.onContentReady(placement);
        }
    });
}

void DesktopOfferwallSdk::Dismiss(const Placement& placement) {
    // Checked here and again in the answer: two calls in one frame both pass this test, but only
    // the first erase finds the placement, so the callback comes once.
    if (!IsShowing(placement)) {
        return;
    }
    Deliver([this, placement] {
        if (showing_.erase(placement) > 0 && callbacks_.onContentDismiss) {
            callbacks_.onContentDismiss(placement);
        }
    });
}

DesktopOfferwallSdk::Placement DesktopOfferwallSdk::CreatePlacement(const std::string& name) {
    calls_.push_back("CreatePlacement " + name);
    return name;
}

void DesktopOfferwallSdk::SetDebug(bool value) {
    debug_ = value;
    calls_.push_back(std::string("SetDebug ") + BoolText(value));
}

void DesktopOfferwallSdk::Connect(const std::string& key) {
    calls_.push_back(std::string("Connect set=") + BoolText(!key.empty()));
    // `TakeFailure` stands first so that a scripted failure is used up even when the key is empty.
    const bool fails = TakeFailure(connectFailures_) || key.empty();
    Deliver([this, fails] {
        connected_ = !fails;
        // The state is already updated here; an unset callback only means that nobody hears of it.
        if (fails ? !callbacks_.onConnectFail : !callbacks_.onConnectSuccess) {
            return;
        }
        fails ? callbacks_.onConnectFail(kFailure) : callbacks_.onConnectSuccess();
    });
}

void DesktopOfferwallSdk::SetUserId(const std::string& userId) {
    calls_.push_back("SetUserId " + userId);
    // The flag is read at the call, not in the answer: a user id sent in the same frame as the
    // first `Connect` fails, although the connect is answered first.
    const bool fails = TakeFailure(userIdFailures_) || !connected_;
    Deliver([this, fails, userId] {
        if (!fails) {
            userId_ = userId;
        }
        if (fails ? !callbacks_.onSetUserIdFail : !callbacks_.onSetUserIdSuccess) {
            return;
        }
        fails ? callbacks_.onSetUserIdFail(kFailure) : callbacks_.onSetUserIdSuccess();
    });
}

void DesktopOfferwallSdk::RequestContent(const Placement& placement) {
    calls_.push_back("RequestContent " + placement);
    const bool fails = TakeFailure(requestFailures_) || !connected_;
    Deliver([this, fails, placement] {
        if (fails && callbacks_.onRequestFail) {
            callbacks_.onRequestFail(placement, kFailure);
        } else if (!fails && callbacks_.onRequestSuccess) {
            callbacks_.onRequestSuccess(placement);
        }
        // This queues again from inside an answer, so a request made in frame 0 is accepted in
        // frame 1 and its content is ready in frame 2.
        if (!fails && readyAfterRequest_) {
            MakeContentReady(placement);
        }
    });
}

void DesktopOfferwallSdk::ShowContent(const Placement& placement) {
    calls_.push_back("ShowContent " + placement);
    if (!IsContentReady(placement)) {
        return;
    }
    // Shown content is used up; the game requests the next.
    ready_.erase(placement);
    // Set at once, so `IsShowing` is already true before `onContentShow` arrives.
    showing_.insert(placement);
    Deliver([this, placement] {
        if (callbacks_.onContentShow) {
            callbacks_.onContentShow(placement);
        }
    });
}

void DesktopOfferwallSdk::Deliver(std::function<void()> answer) {
    // The queue belongs to the SDK, not to the hook: answers left over from an engine reset wait
    // here until the next call adds a new hook.
    queue_->push_back(Pending{*frame_ + 1, std::move(answer)});
    if (!hookAlive_.expired()) {
        return;
    }
    // Once this function returns, only the hook's closure owns the flag, so `hookAlive_` expires
    // together with the hook.
    auto alive = std::make_shared<const bool>(true);
    hookAlive_ = alive;
    hook_ = Engine::Loop::AddFrameStartHook(
        [alive, weakQueue = std::weak_ptr<Queue>(queue_), weakFrame = std::weak_ptr<long long>(frame_)] {
            const auto queue = weakQueue.lock();
            const auto frame = weakFrame.lock();
            if (!queue || !frame) {
                return;
            }
            const long long now = ++*frame;
            // Answers queued while these are delivered come in a later frame at the earliest.
            Queue due;
            Queue later;
            for (auto& pending : *queue) {
                (pending.dueFrame <= now ? due : later).push_back(std::move(pending));
            }
            // Swapped before any answer runs, so that new answers join the waiting ones instead of
            // changing the list being walked.
            queue->swap(later);
            for (auto& pending : due) {
                // The answers capture the SDK: once an answer has destroyed it (only this lock
                // still holds the queue), the rest are dropped.
                if (queue.use_count() == 1) {
                    return;
                }
                pending.answer();
            }
        });
}

}  // namespace Platform
