#pragma once
// The push-messaging client as the game sees it, with the dependency check that the deep-link
// client relies on as well. Answers and received tokens and messages arrive on the main thread
// in a frame after the call, never from inside it.
//
// A message's contents come from outside: they are text to show or read, never a format
// template or an address to open.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

enum class PushDependencyStatus {
    Available,
    UnavailableMissing,
    UnavailableUpdateRequired,
    UnavailableDisabled,
    UnavailableOther,
};

const char* PushDependencyStatusText(PushDependencyStatus status);

struct PushNotificationPart {
    std::string title;
    std::string body;
    std::string clickAction;
    std::string tag;
    std::string channelId;
};

struct PushMessage {
    // In the order the sender gave them.
    std::vector<std::pair<std::string, std::string>> data;
    bool notificationOpened = false;
    std::optional<PushNotificationPart> notification;
    std::string from;
    std::string link;

    // The value of a data key; empty when absent.
    std::string Data(const std::string& key) const;
};

class IPushMessaging {
public:
    using HandlerId = std::uint64_t;
    using DoneCallback = std::function<void(bool success)>;

    virtual ~IPushMessaging() = default;

    virtual void CheckAndFixDependencies(std::function<void(PushDependencyStatus)> done) = 0;
    virtual void CreateDefaultApp() = 0;

    virtual HandlerId AddTokenReceived(std::function<void(const std::string& token)> handler) = 0;
    virtual void RemoveTokenReceived(HandlerId id) = 0;
    virtual HandlerId AddMessageReceived(std::function<void(const PushMessage&)> handler) = 0;
    virtual void RemoveMessageReceived(HandlerId id) = 0;

    virtual void SetTokenRegistrationOnInitEnabled(bool enabled) = 0;
    virtual void SubscribeTopic(const std::string& topic, DoneCallback done) = 0;
    virtual void UnsubscribeTopic(const std::string& topic, DoneCallback done) = 0;
};

}  // namespace Platform
