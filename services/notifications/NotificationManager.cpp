/*
 * Connects the push messaging client to the game once the dependency check reports that it can be
 * used. The check's answer leads to Init, which registers the token and message handlers and
 * applies the player's notification setting to the topic subscription. Tokens go straight to the
 * data manager, while messages are logged, queued and raised together on the next frame. The two
 * handler ids record what is registered: zero means nothing, which guards both repeated setup and
 * removal.
 */
#include "services/notifications/NotificationManager.h"

#include <string>

#include "base/Log.h"
#include "core/boot/AppSettings.h"
#include "data/DataManager.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Waits.h"
#include "platform/sdks/IDeepLinks.h"
#include "account/PushDependencyCheck.h"

namespace Ornavel::Services {
namespace {

constexpr std::string_view kLogPrefix = "NotificationManager";

}  // namespace

std::string NotificationManager::Describe(const Platform::PushMessage& message) {
    // Plain concatenation: the contents come from outside and are never used as a template.
    std::string text = std::string("Opened: ") + (message.notificationOpened ? "True" : "False");
    // A push may carry data alone. It then has no notification part, and these five lines are left
    // out of the text.
    if (message.notification) {
        const Platform::PushNotificationPart& part = *message.notification;
        text += "\nTitle: " + part.title + "\nBody: " + part.body + "\nClickAction: " + part.clickAction +
                "\nTag: " + part.tag + "\nChannelId: " + part.channelId;
    }
    if (!message.from.empty()) {
        text += "\nFrom: " + message.from;
    }
    if (!message.link.empty()) {
        // Queries may carry what the log must not.
        text += "\nLink: " + Platform::LinkWithoutQuery(message.link);
    }
    for (const auto& [key, value] : message.data) {
        text += "\n" + key + ": " + value;
    }
    return text;
}

void NotificationManager::OnEnable() {
    PushDependencyCheck::onCheckAndFixed.Subscribe(this,
                                                   &NotificationManager::PushDependencyCheck_OnCheckAndFixed);
}

void NotificationManager::OnDisable() {
    PushDependencyCheck::onCheckAndFixed.Unsubscribe(
        this, &NotificationManager::PushDependencyCheck_OnCheckAndFixed);
}

void NotificationManager::OnDestroy() {
    SingletonComponent::OnDestroy();
    // The client is touched only if the check found it usable. Handlers are removed one by one
    // because a zero id has nothing to remove.
    if (IsAvailable()) {
        Platform::IPushMessaging& client = PushDependencyCheck::Client();
        if (tokenHandler_ != 0) {
            client.RemoveTokenReceived(tokenHandler_);
        }
        if (messageHandler_ != 0) {
            client.RemoveMessageReceived(messageHandler_);
        }
    }
}

// May run more than once, as each answer of the check replaces the stored status. An answer that
// leaves the service unavailable registers nothing.
void NotificationManager::PushDependencyCheck_OnCheckAndFixed(Platform::PushDependencyStatus status) {
    dependencyStatus_ = status;
    if (IsAvailable()) {
        Init();
    }
}

void NotificationManager::Init() {
    Platform::IPushMessaging& client = PushDependencyCheck::Client();
    // A second answer of the check must not register the handlers twice.
    if (tokenHandler_ == 0) {
        // Captures nothing, so a token can be stored without reference to this object. The token
        // is wrapped as a Secret before it is handed over.
        tokenHandler_ = client.AddTokenReceived(
            [](const std::string& token) { DataManager::Instance()->SetNoticeToken(Base::Secret(token)); });
    }
    if (messageHandler_ == 0) {
        messageHandler_ = client.AddMessageReceived(
            [self = Engine::Ref<NotificationManager>(this)](const Platform::PushMessage& message) {
                if (self) {
                    self->OnMessageReceived(message);
                }
            });
    }
    // Comes after both handlers are in place, so a token produced by enabling registration already
    // has a receiver.
    client.SetTokenRegistrationOnInitEnabled(true);
    // Unlike the handlers, this is repeated on each Init. With the setting off it actively
    // unsubscribes, which ends a subscription left from an earlier run.
    SetSubscribeAvailable(Core::AppSettings::Notification());
}

// Needs a usable client, as it does not check for one itself. The result arrives in the callback
// and is only logged: a failed request is not repeated here, and the caller is not told.
void NotificationManager::SetSubscribeAvailable(bool value) {
    Platform::IPushMessaging& client = PushDependencyCheck::Client();
    if (value) {
        client.SubscribeTopic(TOPIC, [](bool success) {
            Base::Log::Info(kLogPrefix,
                            std::string("SubscribeAsync ") + TOPIC + (success ? " done" : " failed"));
        });
    } else {
        client.UnsubscribeTopic(TOPIC, [](bool success) {
            Base::Log::Info(kLogPrefix,
                            std::string("UnsubscribeAsync ") + TOPIC + (success ? " done" : " failed"));
        });
    }
}

void NotificationManager::OnMessageReceived(const Platform::PushMessage& message) {
    Base::Log::Debug(kLogPrefix, Describe(message));
    receivedNotifications_.push_back(message);
    // The first message of a batch starts the routine, and those that come while it waits just
    // join the queue.
    if (!batch_ || batch_.IsDone()) {
        batch_ = StartRoutine([this] { return WaitReceivedNotifications(); });
    }
}

Engine::Routine NotificationManager::WaitReceivedNotifications() {
    co_await Engine::NextFrame{};
    Base::Log::Info(kLogPrefix,
                    "onAllNotificationReceived: " + std::to_string(receivedNotifications_.size()));
    // The size is logged before this line because the move takes the contents away. Listeners get
    // the local list, so messages arriving later go into a fresh queue.
    const std::vector<Platform::PushMessage> batch = std::move(receivedNotifications_);
    receivedNotifications_.clear();
    onAllNotificationReceived.Raise(batch);
}

}  // namespace Ornavel::Services
