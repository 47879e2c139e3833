#pragma once
// The push-messaging client of this machine, which receives no push messages of its own: tests
// script the dependency check and hand it tokens and messages, from any thread, as the platform
// would. Every call it was asked to make is written, one line each, to "push_messaging.log" in
// the given folder; the lines never carry the token or a message's contents.
//
// Construct, call and destroy on the main thread (`ReceiveToken` and `ReceiveMessage` excepted).
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdks/IPushMessaging.h"
#include "platform/NextFrameQueue.h"
#include "platform/sdks/OnceWarning.h"

namespace Platform {

class DesktopPushMessaging final : public IPushMessaging {
public:
    static constexpr const char* kLogFileName = "push_messaging.log";

    // Empty writes no log.
    explicit DesktopPushMessaging(std::filesystem::path logFolder = {});

    // How the next checks answer; at first the services are available.
    void ScriptDependencies(PushDependencyStatus status) { status_ = status; }
    // Whether topic requests succeed; at first they do.
    void ScriptTopicAnswer(bool success) { topicAnswer_ = success; }

    // A token or message as the platform hands it over; any thread.
    void ReceiveToken(std::string token);
    void ReceiveMessage(PushMessage message);

    const std::vector<std::string>& Calls() const { return calls_; }
    std::size_t TokenHandlerCount() const { return tokenHandlers_.size(); }
    std::size_t MessageHandlerCount() const { return messageHandlers_.size(); }
    const std::vector<std::string>& SubscribedTopics() const { return topics_; }

    void CheckAndFixDependencies(std::function<void(PushDependencyStatus)> done) override;
    void CreateDefaultApp() override;
    HandlerId AddTokenReceived(std::function<void(const std::string& token)> handler) override;
    void RemoveTokenReceived(HandlerId id) override;
    HandlerId AddMessageReceived(std::function<void(const PushMessage&)> handler) override;
    void RemoveMessageReceived(HandlerId id) override;
    void SetTokenRegistrationOnInitEnabled(bool enabled) override;
    void SubscribeTopic(const std::string& topic, DoneCallback done) override;
    void UnsubscribeTopic(const std::string& topic, DoneCallback done) override;

private:
    void Record(std::string line);

    std::filesystem::path logFolder_;
    PushDependencyStatus status_ = PushDependencyStatus::Available;
    bool topicAnswer_ = true;
    HandlerId nextId_ = 1;
    std::map<HandlerId, std::function<void(const std::string&)>> tokenHandlers_;
    std::map<HandlerId, std::function<void(const PushMessage&)>> messageHandlers_;
    std::vector<std::string> topics_;
    std::vector<std::string> calls_;
    NextFrameQueue queue_;
    OnceWarning callLogWarning_{"PushMessaging", "the call log could not be written"};
};

}  // namespace Platform
