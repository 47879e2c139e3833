#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/localization/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "account/DynamicLinkManager.h"
#include "platform/sdks/DesktopDeepLinks.h"
#include "platform/sdks/DesktopPushMessaging.h"
#include "account/PushDependencyCheck.h"
#include "support/LogCapture.h"

namespace {

using Ornavel::Network::DynamicLinkManager;
using Pairs = std::vector<std::pair<std::string, std::string>>;
using Outcome = Platform::ShortLinkResult::Outcome;

TEST(DynamicLinkQueryTest, PairsAreUrlDecodedInOrder) {
    struct Case {
        const char* url;
        Pairs expected;
    };
    // In the third row %C3%BC becomes the two UTF-8 bytes of one letter, + and %20 each become a
    // space, the key %69d decodes to id, and the fragment leaves no trace in the last value. A
    // bare b still makes a pair, with nothing as its value, while the gaps between ampersands make
    // none.
    const Case cases[] = {
        {"https://ornavel.com/invite?invite_code=user_42", {{"invite_code", "user_42"}}},
        {"https://ornavel.com/?a=1&invite_code=user%5F42&b",
         {{"a", "1"}, {"invite_code", "user_42"}, {"b", ""}}},
        {"https://ornavel.com/?name=J%C3%BCrgen+M%20&%69d=x#frag",
         {{"name", "J\xC3\xBCrgen M "}, {"id", "x"}}},
        // A "%" without two hex digits stays as it came.
        {"https://ornavel.com/?v=50%&w=%4&x=%zz", {{"v", "50%"}, {"w", "%4"}, {"x", "%zz"}}},
        {"https://ornavel.com/invite", {}},
        {"https://ornavel.com/?&&", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DynamicLinkManager::ParseQuery(c.url), c.expected) << c.url;
    }
}

TEST(DynamicLinkQueryTest, InviteCodesAreShortWordsOnly) {
    EXPECT_TRUE(DynamicLinkManager::IsValidInviteCode("user_42"));
    EXPECT_TRUE(DynamicLinkManager::IsValidInviteCode("A-z_09"));
    // The length limit is inclusive: 64 characters pass and 65 do not.
    EXPECT_TRUE(DynamicLinkManager::IsValidInviteCode(std::string(64, 'a')));
    EXPECT_FALSE(DynamicLinkManager::IsValidInviteCode(std::string(65, 'a')));
    EXPECT_FALSE(DynamicLinkManager::IsValidInviteCode(""));
    EXPECT_FALSE(DynamicLinkManager::IsValidInviteCode("user 42"));
    // A trailing newline counts as a character of the code, so a match that stops at the line end
    // would not do.
    EXPECT_FALSE(DynamicLinkManager::IsValidInviteCode("user_42\n"));
    EXPECT_FALSE(DynamicLinkManager::IsValidInviteCode("<script>"));
}

class DynamicLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both clients are in place before Start creates the components that use them.
        Ornavel::Services::PushDependencyCheck::SetClient(&push_);
        DynamicLinkManager::SetClient(&links_);
        // One entry per line, key and text parted by a tilde. The short link test finds these
        // three texts again in the request's social fields.
        Ornavel::Core::Localization::Instance()->SetLanguage(
            "EN",
            "dynamic_link_meta_title ~ Join me\ndynamic_link_meta_description ~ Sail with me\n"
            "dynamic_link_meta_image_url ~ https://ornavel.com/share.png\n");
        // The event is static and the lambda holds this, so the token is kept to unsubscribe in
        // TearDown; otherwise a later test's link would write into a dead fixture.
        codes_ = DynamicLinkManager::onInviteCodeReceived.Subscribe(
            [this](const std::string& code) { codes.push_back(code); });
    }
    // Clears the static references to this fixture while its members are still alive.
    void TearDown() override {
        DynamicLinkManager::onInviteCodeReceived.Unsubscribe(codes_);
        DynamicLinkManager::SetClient(nullptr);
        Ornavel::Services::PushDependencyCheck::SetClient(nullptr);
    }

    // Brings both components up and gives them two frames to start and settle the dependency
    // check. A test that wants another dependency status has to script it before this call.
    void Start() {
        manager = Engine::GameObject::Create("DynamicLinkManager")->AddComponent<DynamicLinkManager>();
        Engine::GameObject::Create("PushDependencyCheck")
            ->AddComponent<Ornavel::Services::PushDependencyCheck>();
        runner.RunFrames(2);
    }

    // Delivers the link and runs one frame, after which the codes and the log can be examined.
    // With no handler registered the link simply reaches nobody.
    void Open(std::string url) {
        links_.ReceiveLink(std::move(url));
        runner.Step();
    }

    TestSupport::LogCapture log;
    Engine::HeadlessRunner runner;
    Platform::DesktopPushMessaging push_;
    Platform::DesktopDeepLinks links_;
    // Null until Start, and owned by its game object, so it must not be used once that object is
    // destroyed.
    DynamicLinkManager* manager = nullptr;
    std::vector<std::string> codes;

private:
    Engine::EventToken codes_;
};

TEST_F(DynamicLinkTest, ReceivedLinkAnnouncesItsInviteCodeAndLogsNoQuery) {
    Start();
    ASSERT_TRUE(manager->IsAvailable());
    Open("https://ornavel.com/invite?invite_code=user_42&secret=abc");
    EXPECT_EQ(codes, std::vector<std::string>{"user_42"});
    // The logged address ends before the question mark, so neither the code nor the other
    // parameter shows up in the log.
    EXPECT_TRUE(log.Contains("Received dynamic link https://ornavel.com/invite"));
    EXPECT_FALSE(log.Contains("secret"));
    EXPECT_FALSE(log.Contains("user_42"));

    // %2D decodes to a hyphen, which the code rule permits, so the announced value is the decoded
    // one.
    Open("https://ornavel.com/invite?invite_code=user%2D7");
    EXPECT_EQ(codes.back(), "user-7");
}

TEST_F(DynamicLinkTest, LinksWithoutAUsableCodeAreDroppedWithAWarning) {
    Start();
    // A foreign key, a key without a value and a link without a query all end in the same warning.
    // The log is cleared each round so that an earlier warning cannot satisfy the check.
    for (const char* url : {"https://ornavel.com/invite?other=1",
                            "https://ornavel.com/invite?invite_code=", "https://ornavel.com/invite"}) {
        log.Clear();
        Open(url);
        EXPECT_TRUE(log.Contains("Dynamic link wrong format")) << url;
    }
    // These carry a code, but it decodes to a newline inside the word or to {0}. The check sees
    // the decoded text and gives a different warning from the one for a missing code.
    for (const char* url : {"https://ornavel.com/invite?invite_code=user%0A42",
                            "https://ornavel.com/invite?invite_code=%7B0%7D"}) {
        log.Clear();
        Open(url);
        EXPECT_TRUE(log.Contains("invite code refused")) << url;
    }
    Open("https://ornavel.com/invite?invite_code=" + std::string(65, 'a'));
    // Nothing clears codes in this test, so this covers all the links above.
    EXPECT_TRUE(codes.empty());
}

TEST_F(DynamicLinkTest, UnavailableServicesHandleNoLink) {
    push_.ScriptDependencies(Platform::PushDependencyStatus::UnavailableMissing);
    Start();
    EXPECT_FALSE(manager->IsAvailable());
    EXPECT_EQ(links_.HandlerCount(), 0u);
    Open("https://ornavel.com/invite?invite_code=user_42");
    EXPECT_TRUE(codes.empty());
}

TEST_F(DynamicLinkTest, DestroyedManagerHearsNoMoreLinks) {
    Start();
    // Proves that there is a handler to lose before its removal is checked.
    ASSERT_EQ(links_.HandlerCount(), 1u);
    Engine::Object::Destroy(manager->GetGameObject());
    // The destruction is given a frame to take effect before the handlers are counted.
    runner.Step();
    EXPECT_EQ(links_.HandlerCount(), 0u);
    Open("https://ornavel.com/invite?invite_code=user_42");
    EXPECT_TRUE(codes.empty());
}

TEST_F(DynamicLinkTest, ShortLinkIsBuiltOncePerInviteCodeAndAFailureCallsNothing) {
    Start();
    std::vector<std::string> results;
    // Three frames give the client's scripted result time to come back to the routine.
    const auto ask = [&](const std::string& code) {
        manager->StartRoutine(
            manager->GetShortLink(code, [&](const std::string& link) { results.push_back(link); }));
        runner.RunFrames(3);
    };

    links_.ScriptShortLink({Outcome::Failed, "", "quota"});
    ask("42");
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(log.Contains("Short link creation failed quota"));
    links_.ScriptShortLink({Outcome::Cancelled, "", ""});
    ask("42");
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(log.Contains("Short link creation canceled"));
    // Neither the failure nor the cancellation was stored, so the second ask for the same code
    // went to the client again.
    ASSERT_EQ(links_.ShortLinkRequests().size(), 2u);

    const Platform::ShortLinkRequest& request = links_.ShortLinkRequests().front();
    // The caller passes the bare 42, and the link carries it as user_42.
    EXPECT_EQ(request.longLink, "https://ornavel.com/invite?invite_code=user_42");
    EXPECT_EQ(request.domain, DynamicLinkManager::DYNAMIC_LINK_DOMAIN);
    EXPECT_EQ(request.androidPackageName, DynamicLinkManager::ANDROID_BUNDLE_ID);
    EXPECT_EQ(request.iosBundleId, DynamicLinkManager::IOS_BUNDLE_ID);
    EXPECT_EQ(request.appStoreId, DynamicLinkManager::APP_STORE_ID);
    EXPECT_EQ(request.socialTitle, "Join me");
    EXPECT_EQ(request.socialDescription, "Sail with me");
    EXPECT_EQ(request.socialImageUrl, "https://ornavel.com/share.png");
    EXPECT_TRUE(request.unguessablePath);

    links_.ScriptShortLink({Outcome::Built, "https://link.ornavel.com/Abc", ""});
    ask("42");
    EXPECT_EQ(results, std::vector<std::string>{"https://link.ornavel.com/Abc"});

    // Asked again: the stored link at once, without the client.
    links_.ScriptShortLink({Outcome::Built, "https://link.ornavel.com/Other", ""});
    // No frame is run after this. A routine runs up to its first wait inside StartRoutine, so a
    // stored link reaches the callback before the next line.
    manager->StartRoutine(
        manager->GetShortLink("42", [&](const std::string& link) { results.push_back(link); }));
    EXPECT_EQ(results.size(), 2u);
    EXPECT_EQ(results.back(), "https://link.ornavel.com/Abc");
    EXPECT_EQ(links_.ShortLinkRequests().size(), 3u);

    // Another invite code gets a link of its own.
    ask("43");
    // The stored link left the second scripted result unused, so the request for 43, the fourth in
    // all, receives it.
    EXPECT_EQ(results.back(), "https://link.ornavel.com/Other");
    EXPECT_EQ(links_.ShortLinkRequests().size(), 4u);
}

}  // namespace
