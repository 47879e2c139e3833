/*
 * Runs the notification manager and the dependency check frame by frame against a desktop push
 * client that the tests feed with messages, tokens and a dependency answer. The check reaches the
 * client through a static pointer, so the fixture installs its own client before either component
 * exists and takes it out again at teardown. The answer of the check decides whether the manager
 * registers its token and message handlers and touches the topic. Messages come back through a
 * static event, which the fixture records as one list of ids per batch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/boot/AppSettings.h"
#include "data/DataManagerFixture.h"
#include "data/topics/DataPreferenceKeys.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "platform/sdks/DesktopPushMessaging.h"
#include "platform/Files.h"
#include "services/notifications/NotificationManager.h"
#include "account/PushDependencyCheck.h"

namespace {

using Ornavel::Services::NotificationManager;
using Ornavel::Services::PushDependencyCheck;
using Platform::PushDependencyStatus;
using Platform::PushMessage;

// The `id` entry is the key the fixture's subscriber reads back, so it stands for the message in
// every comparison of arrival order.
PushMessage Message(std::string id) {
    PushMessage message;
    message.data = {{"id", std::move(id)}};
    return message;
}

class PushNotificationTest : public DataTest::DataStoreFixture {
protected:
    void SetUp() override {
        DataStoreFixture::SetUp();
        PushDependencyCheck::SetClient(&client_);
        // The switch starts on, so the tests that leave it alone expect a subscription to the
        // topic.
        Ornavel::Core::AppSettings::SetNotification(true);
        batches_ = NotificationManager::onAllNotificationReceived.Subscribe(
            [this](const std::vector<PushMessage>& batch) {
                // Each raise of the event appends one inner list, which lets a test tell one batch
                // of three from three batches of one.
                std::vector<std::string> ids;
                for (const auto& message : batch) {
                    ids.push_back(message.Data("id"));
                }
                received_.push_back(ids);
            });
    }
    void TearDown() override {
        // The event is static and the handler captures `this`, so a handler left behind would
        // write into a destroyed fixture during a later test.
        NotificationManager::onAllNotificationReceived.Unsubscribe(batches_);
        // The static pointer would outlive client_, which dies with this fixture object.
        PushDependencyCheck::SetClient(nullptr);
        DataStoreFixture::TearDown();
    }

    // The manager listens before the check runs, as in the permanent scene; the check answers in
    // the frame after its start.
    void StartPushMessaging() {
        manager_ = Engine::GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
        check_ = Engine::GameObject::Create("PushDependencyCheck")->AddComponent<PushDependencyCheck>();
        runner_.RunFrames(2);
    }

    Platform::DesktopPushMessaging client_;
    NotificationManager* manager_ = nullptr;
    PushDependencyCheck* check_ = nullptr;
    Engine::EventToken batches_;
    std::vector<std::vector<std::string>> received_;
};

TEST_F(PushNotificationTest, MessagesOfOneFrameReachListenersTogetherOneFrameLaterInArrivalOrder) {
    StartPushMessaging();
    ASSERT_TRUE(manager_->IsAvailable());
    // Captured from here on, after the start-up, so the log holds the lines of the delivery alone.
    TestSupport::LogCapture log;
    client_.ReceiveMessage(Message("a"));
    client_.ReceiveMessage(Message("b"));
    client_.ReceiveMessage(Message("c"));
    runner_.Step();  // handed to the main thread
    // One frame after arrival nothing has been raised yet; the second frame raises the batch.
    EXPECT_TRUE(received_.empty());
    runner_.Step();
    EXPECT_EQ(received_, (std::vector<std::vector<std::string>>{{"a", "b", "c"}}));
    EXPECT_TRUE(log.Contains("NotificationManager onAllNotificationReceived: 3"));
    // The class name stands before the event name once, not twice.
    EXPECT_FALSE(log.Contains("NotificationManager NotificationManager"));
    // Idle frames must raise neither the old batch again nor an empty one.
    runner_.RunFrames(3);
    EXPECT_EQ(received_.size(), 1u);

    // A later message starts a batch of its own.
    client_.ReceiveMessage(Message("d"));
    runner_.RunFrames(2);
    EXPECT_EQ(received_.back(), std::vector<std::string>{"d"});
}

TEST_F(PushNotificationTest, TopicFollowsTheStoredSwitchAndTheTokenIsStoredButNeverLogged) {
    for (const bool switchOn : {true, false}) {
        SCOPED_TRACE(switchOn);
        TestSupport::LogCapture log;
        Ornavel::Core::AppSettings::SetNotification(switchOn);
        TestSupport::TempFolder folder;
        // A client per round starts with no calls and no topics, and its folder receives the call
        // log that is read further down.
        Platform::DesktopPushMessaging client(folder.Path());
        PushDependencyCheck::SetClient(&client);
        if (!switchOn) {
            // Subscribed by an earlier run.
            client.SubscribeTopic("MainTopic", {});
        }
        StartPushMessaging();
        EXPECT_EQ(client.SubscribedTopics(),
                  switchOn ? std::vector<std::string>{"MainTopic"} : std::vector<std::string>{});
        // In both rounds the topic call is the last call of the start-up. With the switch off it
        // takes away the subscription made above.
        EXPECT_EQ(client.Calls().back(),
                  switchOn ? "SubscribeTopic MainTopic" : "UnsubscribeTopic MainTopic");

        client.ReceiveToken("device-token-123");
        runner_.Step();
        EXPECT_EQ(Preferences().GetString(Ornavel::DataPreferenceKeys::kNoticeToken, ""), "device-token-123");
        // The token must stay out of two places: the engine's log, checked here, and the client's
        // own call log, checked below, which names the event but not its value.
        EXPECT_FALSE(log.Contains("device-token-123"));
        const auto callLog =
            Platform::Files::ReadText(folder.Path() / Platform::DesktopPushMessaging::kLogFileName);
        ASSERT_TRUE(callLog.has_value());
        EXPECT_NE(callLog->find("TokenReceived"), std::string::npos);
        EXPECT_EQ(callLog->find("device-token-123"), std::string::npos);

        // The round's components go first, and one frame runs to carry out the destruction while
        // the local client still exists. Only then is the pointer turned back to client_, before
        // the local one leaves its scope.
        Engine::Object::Destroy(manager_->GetGameObject());
        Engine::Object::Destroy(check_->GetGameObject());
        runner_.Step();
        PushDependencyCheck::SetClient(&client_);
    }
}

TEST_F(PushNotificationTest, UnavailableServicesRegisterNothingAndDestroyingRemovesNothing) {
    client_.ScriptDependencies(PushDependencyStatus::UnavailableUpdateRequired);
    std::vector<PushDependencyStatus> answers;
    // Subscribed before the start because the answer is raised inside StartPushMessaging, and
    // removed right after it because the handler refers to the local `answers`.
    const auto token = PushDependencyCheck::onCheckAndFixed.Subscribe(
        [&](PushDependencyStatus status) { answers.push_back(status); });
    StartPushMessaging();
    PushDependencyCheck::onCheckAndFixed.Unsubscribe(token);

    EXPECT_EQ(answers, std::vector<PushDependencyStatus>{PushDependencyStatus::UnavailableUpdateRequired});
    EXPECT_EQ(check_->DependencyStatus(), PushDependencyStatus::UnavailableUpdateRequired);
    EXPECT_FALSE(manager_->IsAvailable());
    EXPECT_EQ(client_.TokenHandlerCount(), 0u);
    EXPECT_EQ(client_.MessageHandlerCount(), 0u);
    Engine::Object::Destroy(manager_->GetGameObject());
    runner_.Step();
    // The list still has its single entry after the manager is destroyed: with nothing registered,
    // there is no removal call either.
    EXPECT_EQ(client_.Calls(), std::vector<std::string>{"CheckAndFixDependencies"});
}

TEST_F(PushNotificationTest, AvailableServicesAreReleasedWhenTheManagerIsDestroyed) {
    StartPushMessaging();
    // The exact order is checked. Both handlers are in place before token registration is switched
    // on, and the topic comes last.
    EXPECT_EQ(client_.Calls(),
              (std::vector<std::string>{"CheckAndFixDependencies", "CreateDefaultApp", "AddTokenReceived",
                                        "AddMessageReceived", "SetTokenRegistrationOnInitEnabled True",
                                        "SubscribeTopic MainTopic"}));
    // A second check's answer adds no second pair of handlers.
    Engine::GameObject::Create("SecondCheck")->AddComponent<PushDependencyCheck>();
    runner_.RunFrames(2);
    EXPECT_EQ(client_.TokenHandlerCount(), 1u);
    EXPECT_EQ(client_.MessageHandlerCount(), 1u);
    Engine::Object::Destroy(manager_->GetGameObject());
    runner_.Step();
    EXPECT_EQ(client_.TokenHandlerCount(), 0u);
    EXPECT_EQ(client_.MessageHandlerCount(), 0u);
    // A message arriving after the manager is gone reaches no one.
    client_.ReceiveMessage(Message("late"));
    // A delivery takes two frames, so three leave room for a wrong one to show.
    runner_.RunFrames(3);
    EXPECT_TRUE(received_.empty());
}

TEST_F(PushNotificationTest, MessageContentsAreLoggedAsTheyCame) {
    // The id, the title and the body hold brace and percent placeholders, which must come out
    // unexpanded.
    PushMessage message = Message("{0}%s%n");
    message.notificationOpened = true;
    message.notification = Platform::PushNotificationPart{"Hi {0}", "%x body", "OPEN", "tag", "chan"};
    message.from = "sender";
    message.link = "https://example.invalid/x?y=1";
    // The link is the one part that is shortened: its query `?y=1` is absent from the expected
    // text.
    EXPECT_EQ(NotificationManager::Describe(message),
              "Opened: True\nTitle: Hi {0}\nBody: %x body\nClickAction: OPEN\nTag: tag\nChannelId: chan\n"
              "From: sender\nLink: https://example.invalid/x\nid: {0}%s%n");
    // Without a notification part, sender or link their lines are left out altogether, not printed
    // empty.
    EXPECT_EQ(NotificationManager::Describe(Message("7")), "Opened: False\nid: 7");
}

}  // namespace
