/*
 * Stands in for a push service by recording calls and answering them through a next-frame queue.
 * Tokens and messages handed in by a test are posted to that queue, and the posted work records
 * the event and calls the registered handlers. Dependency checks and topic requests fix their
 * result from the scripted values at the call, and only the notice of it waits for the queue.
 */
#include "platform/sdks/DesktopPushMessaging.h"

#include <algorithm>
#include <fstream>
#include <utility>

#include "base/Log.h"

namespace Platform {
namespace {


}  // namespace

// The last case leaves the switch for the shared return, so a value outside the enum also reads as
// "UnavailableOther".
const char* PushDependencyStatusText(PushDependencyStatus status) {
    switch (status) {
        case PushDependencyStatus::Available:
            return "Available";
        case PushDependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case PushDependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case PushDependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case PushDependencyStatus::UnavailableOther:
            break;
    }
    return "UnavailableOther";
}

// Returns the first entry with this name. A missing key and a key stored with an empty value both
// give an empty string.
std::string PushMessage::Data(const std::string& key) const {
    for (const auto& [name, value] : data) {
        if (name == key) {
            return value;
        }
    }
    return {};
}

DesktopPushMessaging::DesktopPushMessaging(std::filesystem::path logFolder)
    : logFolder_(std::move(logFolder)) {}

void DesktopPushMessaging::ReceiveToken(std::string token) {
    // The calling thread only posts; the call list, the log and the handlers are touched when the
    // queue runs the work.
    queue_.Post([this, token = std::move(token)] {
        Record("TokenReceived");
        // Copied: a handler may remove itself or another.
        const auto handlers = tokenHandlers_;
        // Walks the copy in id order, which is the order of registration. A handler removed during
        // the round is still called in it, and one added during it first hears the next token.
        for (const auto& [id, handler] : handlers) {
            handler(token);
        }
    });
}

void DesktopPushMessaging::ReceiveMessage(PushMessage message) {
    queue_.Post([this, message = std::move(message)] {
        Record("MessageReceived");
        const auto handlers = messageHandlers_;
        for (const auto& [id, handler] : handlers) {
            handler(message);
        }
    });
}

void DesktopPushMessaging::CheckAndFixDependencies(std::function<void(PushDependencyStatus)> done) {
    Record("CheckAndFixDependencies");
    // The status is captured now, so a later `ScriptDependencies` does not change an answer
    // already queued.
    queue_.Post([status = status_, done = std::move(done)] {
        if (done) {
            done(status);
        }
    });
}

void DesktopPushMessaging::CreateDefaultApp() {
    Record("CreateDefaultApp");
}

IPushMessaging::HandlerId DesktopPushMessaging::AddTokenReceived(
    std::function<void(const std::string&)> handler) {
    Record("AddTokenReceived");
    // Both kinds of handler draw from one counter: a token handler added first gets 1 and a
    // message handler added next gets 2. An id thus belongs to one map only, and removing it
    // through the other does nothing.
    tokenHandlers_.emplace(nextId_, std::move(handler));
    return nextId_++;
}

void DesktopPushMessaging::RemoveTokenReceived(HandlerId id) {
    Record("RemoveTokenReceived");
    tokenHandlers_.erase(id);
}

IPushMessaging::HandlerId DesktopPushMessaging::AddMessageReceived(
    std::function<void(const PushMessage&)> handler) {
    Record("AddMessageReceived");
    messageHandlers_.emplace(nextId_, std::move(handler));
    return nextId_++;
}

void DesktopPushMessaging::RemoveMessageReceived(HandlerId id) {
    Record("RemoveMessageReceived");
    messageHandlers_.erase(id);
}

void DesktopPushMessaging::SetTokenRegistrationOnInitEnabled(bool enabled) {
    Record(std::string("SetTokenRegistrationOnInitEnabled ") + (enabled ? "True" : "False"));
}

void DesktopPushMessaging::SubscribeTopic(const std::string& topic, DoneCallback done) {
    Record("SubscribeTopic " + topic);
    // The topic list changes during the call, while `done` hears the result later, so
    // `SubscribedTopics` may be ahead of the callback.
    const bool success = topicAnswer_;
    // A topic subscribed twice is listed once, and the second request still succeeds.
    if (success && std::find(topics_.begin(), topics_.end(), topic) == topics_.end()) {
        topics_.push_back(topic);
    }
    queue_.Post([success, done = std::move(done)] {
        if (done) {
            done(success);
        }
    });
}

void DesktopPushMessaging::UnsubscribeTopic(const std::string& topic, DoneCallback done) {
    Record("UnsubscribeTopic " + topic);
    const bool success = topicAnswer_;
    if (success) {
        // Unsubscribing a topic that is not in the list changes nothing and also counts as
        // success.
        std::erase(topics_, topic);
    }
    queue_.Post([success, done = std::move(done)] {
        if (done) {
            done(success);
        }
    });
}

void DesktopPushMessaging::Record(std::string line) {
    if (!logFolder_.empty()) {
        // Written before the line is moved into `calls_`, which empties it. A failed write does
        // not keep the call out of the list in memory.
        callLogWarning_.Report(AppendLine(logFolder_ / kLogFileName, line));
    }
    calls_.push_back(std::move(line));
}

}  // namespace Platform
