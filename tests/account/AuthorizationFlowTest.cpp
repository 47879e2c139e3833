// The account flows end to end: the real handler, windows and request pipeline against the fake
// game server, with the desktop game-services client scripted by the test.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "AccountFixture.h"
#include "data/DataManager.h"
#include "engine/loop/Time.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/text/Text.h"
#include "account/AuthorizationHandler.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/dialogs/MessageWindow.h"

namespace NetworkTest {
namespace {

using namespace std::chrono_literals;
using Ornavel::Network::AuthorizationHandler;
using Ornavel::UI::Window::ErrorWindow;
using Ornavel::UI::Window::LoadingWindow;
using Ornavel::UI::Window::MessageWindow;
using TestSupport::FakeReply;
using SignInAnswer = Platform::DesktopGameServices::SignInAnswer;
using Strings = std::vector<std::string>;

// Adds to the account fixture a success callback that remembers what it was given, and a way to
// read the issued key from the server's side.
class AuthorizationFlowTest : public AccountFixture {
protected:
    AuthorizationHandler& Handler() { return *AuthorizationHandler::Instance(); }

    // The count shows a callback that runs twice, which the stored key alone would hide.
    AuthorizationHandler::KeyAction KeepKey() {
        return [this](const Base::Secret& key) {
            ++successCount_;
            key_ = key.Reveal();
        };
    }
    // Reads the key from the first account creation the server received, whether guest or social,
    // and gives an empty string if there was none. These request paths start with a slash, unlike
    // those from Paths().
    std::string IssuedKey() const {
        // The fake server's generate_key answer names the key it issued.
        for (const auto& request : server_.Requests()) {
            if (request.path == "/user/create" || request.path == "/social/create_user") {
                return request.FormValue("ukey").value_or("");
            }
        }
        return {};
    }

    // Stays without a value until the callback runs, so a flow that never succeeded is distinct
    // from one that handed over an empty key.
    std::optional<std::string> key_;
    int successCount_ = 0;
};

// The guest flow sends two requests and hands the key to its caller. Settling before the checks
// gives an unwanted third request time to show up in the path list.
TEST_F(AuthorizationFlowTest, GuestIsExactlyANewKeyThenItsAccount) {
    caller_->Run(Handler().SilentCreateUserGuest(KeepKey()));
    ASSERT_TRUE(RunUntil([&] { return caller_->done; }));
    Settle();

    EXPECT_EQ(Paths(), (Strings{"user/generate_key", "user/create"}));
    EXPECT_EQ(server_.Refusals(), Strings{});
    ASSERT_TRUE(key_);
    EXPECT_EQ(*key_, IssuedKey());
    EXPECT_EQ(Controller().UserKey().Reveal(), *key_);
    EXPECT_EQ(successCount_, 1);
    // The caller stores the key, not the flow.
    EXPECT_TRUE(Ornavel::DataManager::Instance()->UserKey().Empty());
}

// One run of the social sign-up: the state before it, the server's scripted answers, and the
// requests and key expected from them.
struct CreateCase {
    const char* name;
    bool signedInBefore;
    std::string email;
    // Scripted answers of social/create_user and social/user; 200 is success.
    int createCode;
    int loadCode;
    Strings paths;
    // Whether the key handed over is the bound account's rather than the issued one.
    bool boundKey;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const CreateCase& c, std::ostream* os) {
    *os << c.name;
}

class CreateOrLoadTest : public AuthorizationFlowTest, public ::testing::WithParamInterface<CreateCase> {};

TEST_P(CreateOrLoadTest, SendsTheVerifiableTokenAndEndsWithTheRightKey) {
    const CreateCase& c = GetParam();
    services_->ScriptSignIn(SignInAnswer::Succeed, Player(c.email));
    // Signs in ahead of the flow, which must then reuse that session. The count taken next already
    // includes this sign-in, so the flow's own share is expected to be 0 here and 1 otherwise.
    if (c.signedInBefore) {
        Ornavel::Network::SocialHandler::Instance()->Authenticate();
        ASSERT_TRUE(RunUntil([] { return Ornavel::Network::SocialHandler::Instance()->IsAuthenticated(); }));
    }
    const int signInsBefore = services_->SignInCount();
    // A 200 needs no script, because the fake server's own answer already creates the account.
    if (c.createCode != 200) {
        server_.QueueReply("social/create_user", FakeReply::Refusal(c.createCode, "exists"));
    }
    // The server has to know the bound key, or it could not accept the salt request sent under it
    // after the switch.
    server_.AddUserKey("key-bound");
    // Queued in every case, but used only where creation is refused and the flow goes on to
    // social/user.
    server_.QueueReply("social/user", c.loadCode == 200 ? FakeReply::Ok(R"({"ukey":"key-bound"})")
                                                        : FakeReply::Refusal(c.loadCode, "not bound"));

    caller_->Run(Handler().SilentCreateUserBySocialOrLoadUserBySocialOrGuest(KeepKey()));
    ASSERT_TRUE(RunUntil([&] { return caller_->done; }));
    Settle();

    EXPECT_EQ(Paths(), c.paths);
    EXPECT_EQ(services_->SignInCount() - signInsBefore, c.signedInBefore ? 0 : 1);
    // Every social request carried a token that the server verified (it refuses any other), and
    // never the bare player id.
    EXPECT_EQ(server_.Refusals(), Strings{});
    // social/user carries its values in the query, the other social requests in the form, so each
    // is read from its own place.
    for (const auto& request : server_.Requests()) {
        if (request.path.rfind("/social/", 0) == 0) {
            const auto token = request.path == "/social/user" ? request.QueryValue("social_token")
                                                              : request.FormValue("social_token");
            ASSERT_TRUE(token);
            EXPECT_NE(*token, Player().id);
            EXPECT_EQ(request.path == "/social/user" ? request.QueryValue("social_type")
                                                     : request.FormValue("social_type"),
                      "4");
        }
    }
    // Checks only the content. Whether the address is sent at all is settled by the path list, as
    // the case without an email expects no such request.
    for (const auto& request : server_.RequestsTo("user/email")) {
        EXPECT_EQ(request.FormValue("email"), c.email);
    }
    ASSERT_TRUE(key_);
    EXPECT_EQ(*key_, c.boundKey ? "key-bound" : IssuedKey());
    EXPECT_EQ(Controller().UserKey().Reveal(), *key_);
    EXPECT_EQ(successCount_, 1);
}

// Covers the branches after social/create_user. With 200 the issued key is kept. With 630 the flow
// asks social/user: a 200 there switches to key-bound, while 605 sends the issued key on to
// user/create. That last case ends as a guest, so it expects neither a new salt nor an email.
INSTANTIATE_TEST_SUITE_P(
    Cases, CreateOrLoadTest,
    ::testing::Values(CreateCase{"NewBoundAccount",
                                 false,
                                 "pat@example.invalid",
                                 200,
                                 200,
                                 {"user/generate_key", "social/create_user", "user/generate_salt",
                                  "user/email"},
                                 false},
                      CreateCase{"AlreadySignedInWithoutEmail",
                                 true,
                                 "",
                                 200,
                                 200,
                                 {"user/generate_key", "social/create_user", "user/generate_salt"},
                                 false},
                      CreateCase{"ExistingAccountIsLoaded",
                                 false,
                                 "pat@example.invalid",
                                 630,
                                 200,
                                 {"user/generate_key", "social/create_user", "social/user",
                                  "user/generate_salt", "user/email"},
                                 true},
                      // The server holds an account and then denies it: the issued key becomes a guest's.
                      CreateCase{"ExistsThenNotBoundGoesOnAsGuest",
                                 false,
                                 "pat@example.invalid",
                                 630,
                                 605,
                                 {"user/generate_key", "social/create_user", "social/user", "user/create"},
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AuthorizationFlowTest, ASignInThatNeverAnswersFallsBackToGuestAfter180UnscaledSeconds) {
    services_->ScriptSignIn(SignInAnswer::Never, Player());
    // With the game clock stopped, only a limit counted in unscaled time can ever run out.
    Engine::Time::SetTimeScale(0.0f);
    runner.SetFrameSeconds(0.5f);
    caller_->Run(Handler().SilentCreateUserBySocialOrLoadUserBySocialOrGuest(KeepKey()));
    const double start = Engine::Time::UnscaledTime();
    // 358 frames of half a second make 179 seconds, just short of the limit. No request may have
    // left by then, because the sign-in comes before the key request.
    runner.RunFrames(358);
    EXPECT_LT(Engine::Time::UnscaledTime() - start, 180.0);
    EXPECT_EQ(Paths(), Strings{});

    // Back to normal frames for the last second and for the real transfers that follow it.
    runner.SetFrameSeconds(Engine::HeadlessRunner::kDefaultFrameSeconds);
    ASSERT_TRUE(RunUntil([&] { return caller_->done; }));
    EXPECT_GE(Engine::Time::UnscaledTime() - start, 180.0);
    // A late answer changes nothing for the flow that gave up.
    services_->AnswerOpenSignIns(true);
    Settle();
    EXPECT_EQ(Paths(), (Strings{"user/generate_key", "user/create"}));
    EXPECT_EQ(successCount_, 1);
    EXPECT_EQ(*key_, IssuedKey());
}

// A timeout must not repeat the request by itself: the flow waits for the player, and the window
// holds its button locked for a while first.
TEST_F(AuthorizationFlowTest, ATimedOutKeyRequestShowsTheErrorWindowAndIsSentAgainAfterItsButton) {
    // Replaces the fixture's 15 second limit with 1 second, which the reply delayed by 1.5 seconds
    // is sure to miss.
    InitController(1);
    FakeReply slow = FakeReply::Ok();
    slow.delay = 1500ms;
    server_.QueueReply("user/generate_key", slow);
    caller_->Run(Handler().SilentCreateUserGuest(KeepKey()));

    ErrorWindow* error = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (error = Manager()->GetInTurn<ErrorWindow>()) != nullptr; }));
    EXPECT_EQ(error->TitleText()->GetText(), "Error 10");
    EXPECT_FALSE(error->OkButton()->Interactable());
    Settle();
    // Still one request after settling, so nothing was repeated while the window was up.
    EXPECT_EQ(server_.RequestsTo("user/generate_key").size(), 1u);

    // The repeat lock runs out; the button sends the same request again.
    ASSERT_TRUE(runner.RunUntil([&] { return error->OkButton()->Interactable(); }, 400));
    error->OkButton()->Click();
    ASSERT_TRUE(RunUntil([&] { return caller_->done; }));
    EXPECT_EQ(Paths(), (Strings{"user/generate_key", "user/generate_key", "user/create"}));
    EXPECT_EQ(*key_, IssuedKey());
    // No window may be left in turn once the flow has ended.
    EXPECT_EQ(Manager()->TurnCount(), 0);
}

// Both scripted replies are successes by their code, one with an empty key and one without the
// field. Each must be treated as an error, and the third request gets the server's normal answer.
TEST_F(AuthorizationFlowTest, AnAcceptedKeyReplyWithoutAKeyIsAFailureAndIsSentAgain) {
    server_.QueueReply("user/generate_key", FakeReply::Ok(R"({"ukey":""})"));
    server_.QueueReply("user/generate_key", FakeReply::Ok(R"({"user":7})"));
    caller_->Run(Handler().SilentCreateUserGuest(KeepKey()));
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        ErrorWindow* error = nullptr;
        // The window must also be active, since its buttons and title are used right away.
        ASSERT_TRUE(RunUntil([&] {
            error = Manager()->GetInTurn<ErrorWindow>();
            return error != nullptr && error->IsActive();
        }));
        EXPECT_EQ(error->TitleText()->GetText(), "Error 20");
        Settle();
        EXPECT_TRUE(server_.RequestsTo("user/create").empty()) << "no account under an empty key";
        ASSERT_TRUE(runner.RunUntil([&] { return error->OkButton()->Interactable(); }, 400));
        error->OkButton()->Click();
        // The first pass expects 2 requests in total, the second 3. Waiting for the resend ends
        // this round before the next one looks for its window.
        const std::size_t sent = static_cast<std::size_t>(attempt) + 2;
        ASSERT_TRUE(RunUntil([&] { return server_.RequestsTo("user/generate_key").size() == sent; }));
    }
    ASSERT_TRUE(RunUntil([&] { return caller_->done; }));
    EXPECT_EQ(Paths(), (Strings{"user/generate_key", "user/generate_key", "user/generate_key", "user/create"}));
    EXPECT_EQ(*key_, IssuedKey());
    EXPECT_FALSE(key_->empty());
}

// After a code that blocks the game, the error policy removes the flow's error window; the flow
// must not take that for the player's answer and send again.
class BlockingCodeTest : public AuthorizationFlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(BlockingCodeTest, TheFlowSendsAgainOnlyAfterItsOwnWindowsButton) {
    // A standing reply rather than a queued one: a mistaken resend would be refused as well and
    // would still raise the request count.
    server_.SetReply("user/generate_key", FakeReply::Refusal(GetParam(), "blocked"));
    caller_->Run(Handler().SilentCreateUserGuest(KeepKey()));
    ASSERT_TRUE(RunUntil([&] { return !server_.RequestsTo("user/generate_key").empty(); }));
    // Eight seconds of game time, with real transfer time after each, give a wrongly resumed flow
    // ample chance to send again.
    for (int second = 0; second < 8; ++second) {
        runner.RunSeconds(1.0f);
        Settle();
    }
    EXPECT_EQ(server_.RequestsTo("user/generate_key").size(), 1u);
    EXPECT_NE(Manager()->GetInTurn<MessageWindow>(), nullptr) << "the policy's window is what shows";
    // The flow is still waiting for its own button, so it has neither ended nor reported success.
    EXPECT_FALSE(caller_->done);
}

INSTANTIATE_TEST_SUITE_P(Codes, BlockingCodeTest, ::testing::Values(202, 601, 616, 665, 666));

// The parameter is the player's answer: true accepts the switch to the other account, false
// declines it.
class LinkToHeldAccountTest : public AuthorizationFlowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LinkToHeldAccountTest, DeclinedChangesNothingAcceptedSwitchesAndReloads) {
    {
        const bool accept = GetParam();
        SignedInAccount("key-old");
        // The key lives in two places, the network controller and the data manager. Both start as
        // key-old so that the end of the test can check that they changed together or not at all.
        Ornavel::DataManager::Instance()->LoginUser(Base::Secret("key-old"));
        services_->ScriptSignIn(SignInAnswer::Succeed, Player());
        // Code 604 is what leads to the question: the social account is already tied to another
        // user.
        server_.QueueReply("social/add", FakeReply::Refusal(604, "tied"));
        server_.AddUserKey("key-other");
        server_.SetReply("social/user", FakeReply::Ok(R"({"ukey":"key-other"})"));
        int linked = 0;
        caller_->Run(Handler().AddSocialToUserOrRelogin([&] { ++linked; }));

        MessageWindow* confirm = nullptr;
        // Waits until the window has stopped moving, because a click during its opening may not
        // count.
        ASSERT_TRUE(RunUntil([&] {
            confirm = Manager()->GetInTurn<MessageWindow>();
            return confirm != nullptr && confirm->IsStopped();
        }));
        EXPECT_EQ(confirm->TitleText()->GetText(), "Switch account");
        EXPECT_EQ(confirm->MessageText()->GetText(), "Log in to the other account?");
        // The loading windows were hidden before the question.
        EXPECT_EQ(Manager()->GetInTurn<LoadingWindow>(), nullptr);
        (accept ? confirm->OkButton() : confirm->CancelButton())->Click();
        ASSERT_TRUE(RunUntil([&] { return caller_->done; }));
        Settle();

        const std::string expectedKey = accept ? "key-other" : "key-old";
        // Declining leaves social/add as the only request, so the other account's key is fetched
        // only after the player agrees.
        EXPECT_EQ(Paths(), accept ? (Strings{"social/add", "social/user", "user/generate_salt", "user/email"})
                                  : Strings{"social/add"});
        EXPECT_EQ(Controller().UserKey().Reveal(), expectedKey);
        EXPECT_EQ(Ornavel::DataManager::Instance()->UserKey().Reveal(), expectedKey);
        EXPECT_EQ(sceneLoadCount_, accept ? 1 : 0);
        EXPECT_EQ(linked, accept ? 1 : 0);
        EXPECT_EQ(server_.Refusals(), Strings{});
    }
}

INSTANTIATE_TEST_SUITE_P(Choice, LinkToHeldAccountTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Accepted" : "Declined"); });

// Linking keeps the current key, and the salt is renewed after it. The player has no email here,
// so no user/email request follows.
TEST_F(AuthorizationFlowTest, LinkingSucceedsThenRenewsTheSaltReloadsAndCallsBack) {
    SignedInAccount("key-old");
    services_->ScriptSignIn(SignInAnswer::Succeed, Player(""));
    int linked = 0;
    // Starts at -1, a value the scene counter cannot have, so a callback that never ran is not
    // mistaken for one that ran before any load.
    int loadsAtSuccess = -1;
    caller_->Run(Handler().AddSocialToUserOrRelogin([&] {
        ++linked;
        loadsAtSuccess = sceneLoadCount_;
    }));
    ASSERT_TRUE(RunUntil([&] { return caller_->done; }));
    Settle();
    EXPECT_EQ(Paths(), (Strings{"social/add", "user/generate_salt"}));
    EXPECT_EQ(linked, 1);
    // The reload is asked for before the callback; its preloader starts in a later frame.
    EXPECT_EQ(sceneLoadCount_, 1);
    EXPECT_EQ(loadsAtSuccess, 0);
    EXPECT_EQ(Ornavel::Core::SceneController::Instance()->CurrSceneBuildIndex(),
              Ornavel::Core::E_SceneBuildIndex::Start);
}

// Without a sign-in there is no token to send, so the flow shows its error, makes no request and
// neither reloads nor calls back. Closing the window ends it, with no second attempt.
TEST_F(AuthorizationFlowTest, LinkingWithAFailedSignInShowsCode100AndEnds) {
    SignedInAccount("key-old");
    services_->ScriptSignIn(SignInAnswer::Fail);
    int linked = 0;
    caller_->Run(Handler().AddSocialToUserOrRelogin([&] { ++linked; }));
    ErrorWindow* error = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        error = Manager()->GetInTurn<ErrorWindow>();
        // Buttons wait for the loading window's hide to end.
        return error != nullptr && error->IsStopped() && Manager()->TurnCount() == 1;
    }));
    EXPECT_EQ(error->TitleText()->GetText(), "Error 100");
    // No lock: the button is usable at once.
    EXPECT_TRUE(error->OkButton()->Interactable());
    error->OkButton()->Click();
    ASSERT_TRUE(RunUntil([&] { return caller_->done; }));
    Settle();
    EXPECT_EQ(Paths(), Strings{});
    EXPECT_EQ(linked, 0);
    EXPECT_EQ(sceneLoadCount_, 0);
}

// Compares the whole log rather than searching it, so a player id, name or email anywhere in it
// would fail the test.
TEST_F(AuthorizationFlowTest, TheStandInLogsWhatItWasAskedWithoutThePlayer) {
    services_->ScriptSignIn(SignInAnswer::Succeed, Player());
    caller_->Run(Handler().SilentCreateUserBySocialOrLoadUserBySocialOrGuest(KeepKey()));
    ASSERT_TRUE(RunUntil([&] { return caller_->done; }));

    // Read while the client is still alive, so each entry has to reach the file without waiting
    // for the client to close.
    std::ifstream file(servicesFolder_.Path() / Platform::DesktopGameServices::kLogFileName);
    std::stringstream text;
    text << file.rdbuf();
    // The achievement mirror of the permanent scene loads the platform's achievements after the
    // sign-in; the stand-in has none.
    EXPECT_EQ(text.str(),
              "Configure requestEmail=True\nInitialise\nSignIn\nSignIn answered "
              "True\nLoadAchievementDescriptions\n");
    // The calls kept in memory must match the file entry for entry, since other tests rely on that
    // list alone.
    EXPECT_EQ(services_->Calls(), (Strings{"Configure requestEmail=True", "Initialise", "SignIn",
                                           "SignIn answered True", "LoadAchievementDescriptions"}));
}

}  // namespace
}  // namespace NetworkTest
