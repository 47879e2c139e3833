// The captcha window against the fake game server, with the picture served by a loopback server
// of its own: loading, turning, answering, and every failure that ends the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServerWindowFixture.h"
#include "core/bundles/BundleFixture.h"
#include "core/bundles/EncodedPictures.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/RawImage.h"
#include "engine/ui/text/Text.h"
#include "support/LogCapture.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "windows/account/CaptchaWindow.h"

namespace WindowsTest {
namespace {

using Ornavel::Network::E_CaptchaAction;
using Ornavel::UI::Window::CaptchaWindow;
using Ornavel::UI::Window::ErrorWindow;
using Ornavel::UI::Window::LoadingWindow;
using TestSupport::FakeReply;
using TestSupport::LoopbackAnswer;

// The iterator-pair constructor keeps zero bytes, which picture data contains; building the string
// from a bare char pointer would cut the body at the first one.
std::string AsText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The status is 200 and the type image/png whatever the body holds. A case that passes HTML or
// broken data therefore still arrives labelled as a good picture, and the window can only tell
// from the bytes.
LoopbackAnswer Picture(const std::string& body) {
    LoopbackAnswer answer = LoopbackAnswer::Reply(200, body);
    answer.contentType = "image/png";
    return answer;
}

// The base fixture's server_ plays the game server, and pictures_ plays the picture host.
// Callbacks from the window are written to events in the order they arrive, so the tests compare
// the whole list and catch a missing, extra or misplaced call alike.
class CaptchaWindowTest : public ServerWindowFixture {
protected:
    void SetUp() override {
        ServerWindowFixture::SetUp();
        pictures_.SetAnswer("/first.png", Picture(AsText(BundleTest::EncodedPng(300, 200))));
        pictures_.SetAnswer("/second.png", Picture(AsText(BundleTest::EncodedPng(320, 240))));
        // Each test starts with this one captcha waiting, so its first Open() needs no set-up of
        // its own. A test that requests another captcha has to queue it first.
        QueueCaptcha(7, "/first.png");
        loaded_ = CaptchaWindow::onCaptchaLoaded.Subscribe([this] { events.push_back("loaded"); });
        done_ = CaptchaWindow::onCaptchaDone.Subscribe(
            [this](bool passed) { events.push_back(std::string("static ") + (passed ? "true" : "false")); });
    }
    // Both events are static and outlive the fixture, while their handlers capture this. Left
    // subscribed, they would write into a destroyed fixture when a later test opens a captcha.
    void TearDown() override {
        CaptchaWindow::onCaptchaLoaded.Unsubscribe(loaded_);
        CaptchaWindow::onCaptchaDone.Unsubscribe(done_);
        ServerWindowFixture::TearDown();
    }

    // The JSON is put together by hand and the path is not escaped, so it must hold no quotes or
    // backslashes. With id 7 and "/first.png" the body is
    // {"id":7,"url":"...first.png?token=s3cret"}.
    void QueueCaptcha(int id, const std::string& path) {
        // The query stands for a token the picture server may want; it is never logged.
        server_.QueueReply("user/captcha/create",
                           FakeReply::Ok(R"({"id":)" + std::to_string(id) + R"(,"url":")" +
                                         pictures_.Url(path) + R"(?token=s3cret"})"));
    }

    // Opened as the opponent search opens it: the verdict and the close request recorded, the
    // close request hiding the window.
    Engine::Ref<CaptchaWindow> Open() {
        // A Ref turns false once its window is gone, even though the close handler below keeps a
        // copy. The tests rely on that when they wait for !window.
        Engine::Ref<CaptchaWindow> window = Manager()->LoadWindow<CaptchaWindow>();
        window->onVerificationPassed.Subscribe([this](bool passed) {
            events.push_back(std::string("instance ") + (passed ? "true" : "false"));
        });
        // The close is recorded before Hide, so "close" is already in events by the time the
        // window's Ref turns false.
        window->SubscribeCloseButtonClicked([this, window] {
            events.push_back("close");
            window->Hide(false);
        });
        // The handlers are attached before Show, which starts the captcha request, so no early
        // event can be missed.
        window->Show(E_CaptchaAction::CreateMatch, false);
        return window;
    }

    // A texture on the raw image is the sign that the picture has arrived. EXPECT is used because
    // the ASSERT macros need a function returning void; on a timeout the caller therefore carries
    // on with a window that has no picture.
    Engine::Ref<CaptchaWindow> OpenLoaded() {
        Engine::Ref<CaptchaWindow> window = Open();
        EXPECT_TRUE(RunUntil([&] { return window->RawImage()->GetTexture() != nullptr; }));
        return window;
    }

    // Closes the error window that shows, and returns its title.
    std::string CloseError() {
        // On a timeout the text returned here fails the caller's title comparison with a readable
        // message, instead of a null window being used below.
        if (!RunUntil([&] { return Manager()->GetInTurn<ErrorWindow>() != nullptr; })) {
            return "no error window";
        }
        const Engine::Ref<ErrorWindow> error = Manager()->GetInTurn<ErrorWindow>();
        // Its buttons are wired when it first runs.
        runner.Step();
        // Taken as a copy before the click, because pressing OK dismisses the window that owns the
        // text.
        const std::string title = error->TitleText()->GetText();
        error->OkButton()->Click();
        runner.Step();
        return title;
    }

    // Entries are "loaded", "instance true" or "instance false" from the window's own event,
    // "static true" or "static false" from the class-wide one, and "close".
    std::vector<std::string> events;
    // The game server's host, over HTTPS as the picture must come.
    TestSupport::LoopbackServer pictures_{TestSupport::LoopbackServer::Scheme::Https};

private:
    Engine::EventToken loaded_{};
    Engine::EventToken done_{};
};

TEST_F(CaptchaWindowTest, ThePictureLoadsUnderTheLoadingWindowUprightWithVerifyLocked) {
    const Engine::Ref<CaptchaWindow> window = Open();
    // Open() does not step the runner, so this looks at the window while the picture is still on
    // its way.
    EXPECT_FALSE(window->VerifyButton()->Interactable());
    EXPECT_NE(Manager()->GetInTurn<LoadingWindow>(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return window->RawImage()->GetTexture() != nullptr; }));
    // The loading window gets a wait of its own, so the test does not require it to close in the
    // very step that sets the texture.
    EXPECT_TRUE(RunUntil([&] { return Manager()->GetInTurn<LoadingWindow>() == nullptr; }));
    EXPECT_EQ(window->RawImage()->GetTexture()->Width(), 300);
    EXPECT_EQ(window->RawImage()->GetTexture()->Height(), 200);
    EXPECT_EQ(window->RawImage()->GetColor(), Engine::Color::White());
    EXPECT_EQ(window->CaptchaId(), 7);
    EXPECT_EQ(window->CurrentAngle(), 0);
    // Still locked with the picture in place: the lock depends on the angle, not just on loading,
    // and the picture has not been turned yet.
    EXPECT_FALSE(window->VerifyButton()->Interactable());
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    const auto requests = server_.Loopback().RequestsTo("/user/captcha/create");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].FormValue("action"), "1");
    ASSERT_EQ(pictures_.Requests().size(), 1u);
    // The query has to reach the picture server unchanged, or a host that checks the token would
    // refuse the picture.
    EXPECT_EQ(pictures_.Requests()[0].QueryValue("token"), "s3cret");
}

TEST_F(CaptchaWindowTest, TheButtonsTurnInStepsOfThirtyWrappingAroundAndVerifyOnlyOffUpright) {
    // Each case starts from angle 0. One 'L' gives 0 - 30, wrapped to 330; 'L' then 'R' gives 330
    // + 30 = 360, wrapped to 0, which locks verify again. Eleven 'R' reach 330 from the other side
    // and the twelfth closes the circle at 0.
    struct Case {
        std::vector<char> presses;
        int angle;
        bool verify;
    };
    const std::vector<Case> cases = {
        {{'L'}, 330, true},
        {{'L', 'R'}, 0, false},
        {{'R'}, 30, true},
        {{'L', 'L', 'L'}, 270, true},
        {{'R', 'R', 'R', 'R', 'R', 'R', 'R', 'R', 'R', 'R', 'R'}, 330, true},
        {{'R', 'R', 'R', 'R', 'R', 'R', 'R', 'R', 'R', 'R', 'R', 'R'}, 0, false},
    };
    const Engine::Ref<CaptchaWindow> window = OpenLoaded();
    for (const Case& c : cases) {
        // Back upright first: a full circle right from wherever the last case ended.
        while (window->CurrentAngle() != 0) {
            window->RightButton()->Click();
        }
        // Read after the clicks that bring the picture upright, so that the difference below
        // counts this case's presses alone.
        const int clicks = Clicks();
        std::string presses;
        for (const char press : c.presses) {
            (press == 'L' ? window->LeftButton() : window->RightButton())->Click();
            presses += press;
        }
        EXPECT_EQ(window->CurrentAngle(), c.angle) << presses;
        // The picture is rotated by the wrapped angle itself, so one press left must read 330 here
        // and not -30.
        EXPECT_FLOAT_EQ(window->RawImage()->GetTransform()->LocalRotation(), static_cast<float>(c.angle))
            << presses;
        EXPECT_EQ(window->VerifyButton()->Interactable(), c.verify) << presses;
        EXPECT_EQ(Clicks() - clicks, static_cast<int>(c.presses.size())) << presses;
    }
}

TEST_F(CaptchaWindowTest, APassRaisesTrueForTheOpenerThenTheCountersAndLeavesTheWindowOpen) {
    server_.SetReply("user/captcha/answer", FakeReply::Ok());
    const Engine::Ref<CaptchaWindow> window = OpenLoaded();
    // Two turns right make 60, and that angle in degrees is what the server must receive as the
    // answer.
    window->RightButton()->Click();
    window->RightButton()->Click();
    window->VerifyButton()->Click();
    EXPECT_NE(Manager()->GetInTurn<LoadingWindow>(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return events.size() == 3; }));
    // The wait stops at the third event. Settling afterwards gives a stray fourth one, such as a
    // close request, time to show up in the exact comparison below.
    Settle();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "instance true", "static true"}));
    const auto answers = server_.Loopback().RequestsTo("/user/captcha/answer");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].FormValue("captcha_id"), "7");
    EXPECT_EQ(answers[0].FormValue("answer"), "60");
    // A pass does not close the window or ask for it to be closed; that is left to whoever opened
    // it.
    EXPECT_TRUE(window->IsActive());
    EXPECT_EQ(Manager()->GetInTurn<LoadingWindow>(), nullptr);
    EXPECT_EQ(Manager()->GetInTurn<ErrorWindow>(), nullptr);
}

TEST_F(CaptchaWindowTest, AWrongAnswerRaisesFalseAfterTheErrorWindowAndANewCaptchaIsAnsweredByItsOwnId) {
    SetTexts("error_678 ~ Wrong\n");
    // Code 678 is the one refusal treated as a wrong answer: it yields a false verdict and keeps
    // the window open. The other answer code tested in this file, 677, closes the window with no
    // verdict.
    server_.QueueReply("user/captcha/answer", FakeReply::Refusal(678, "incorrect"));
    const Engine::Ref<CaptchaWindow> window = OpenLoaded();
    // Kept so that the new picture can be recognised later by being a different texture.
    const auto firstPicture = window->RawImage()->GetTexture();
    window->LeftButton()->Click();
    window->VerifyButton()->Click();
    ASSERT_TRUE(RunUntil([&] { return Manager()->GetInTurn<ErrorWindow>() != nullptr; }));
    Settle();
    // Nothing is announced while the error window is up.
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    EXPECT_EQ(CloseError(), "Error 678");
    // The verdict follows the dismissal of the error window, and this extra step lets it arrive
    // before the list is compared.
    runner.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "instance false", "static false"}));
    EXPECT_TRUE(window->IsActive());
    EXPECT_EQ(window->RawImage()->GetTexture(), firstPicture);
    // The refusal leaves the picture and its angle alone: one press left from 0 is still 330.
    EXPECT_EQ(window->CurrentAngle(), 330);

    // The opener asks for a new captcha: a new picture, upright, answered with the new id.
    QueueCaptcha(8, "/second.png");
    server_.SetReply("user/captcha/answer", FakeReply::Ok());
    // The same window is used again without another Show, so whatever the first captcha left
    // behind must be replaced: picture, angle, lock and id.
    window->RequestCaptcha();
    // Waiting for a non-null texture would succeed at once here, since the first picture is still
    // on show.
    ASSERT_TRUE(RunUntil([&] { return window->RawImage()->GetTexture() != firstPicture; }));
    EXPECT_EQ(window->RawImage()->GetTexture()->Width(), 320);
    EXPECT_EQ(window->CurrentAngle(), 0);
    EXPECT_FALSE(window->VerifyButton()->Interactable());
    // This also proves the reset: from 0 the press gives 30, whereas from a leftover 330 it would
    // give 0 and verify would stay locked.
    window->RightButton()->Click();
    window->VerifyButton()->Click();
    ASSERT_TRUE(RunUntil([&] { return events.size() == 6; }));
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "instance false", "static false", "loaded",
                                                "instance true", "static true"}));
    const auto answers = server_.Loopback().RequestsTo("/user/captcha/answer");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].FormValue("captcha_id"), "7");
    EXPECT_EQ(answers[0].FormValue("answer"), "330");
    EXPECT_EQ(answers[1].FormValue("captcha_id"), "8");
    EXPECT_EQ(answers[1].FormValue("answer"), "30");
}

TEST_F(CaptchaWindowTest, EveryOtherFailureShowsItsErrorAndThenClosesTheWindowWithoutAVerdict) {
    // The script runs before the window opens and replaces one good reply with a failing one. The
    // title shows where the failure came from: the game server's refusal code, or the HTTP status
    // of the picture's response.
    struct Case {
        const char* name;
        std::function<void(TestSupport::FakeGameServer&, TestSupport::LoopbackServer&)> script;
        bool answer;  // the failure comes from the answer, after a picture loaded
        std::string title;
    };
    const std::vector<Case> cases = {
        {"another answer code",
         []([[maybe_unused]] TestSupport::FakeGameServer& server,
            [[maybe_unused]] TestSupport::LoopbackServer& pictures) {
             server.SetReply("user/captcha/answer", FakeReply::Refusal(677, "captcha expired"));
         },
         true, "Error 677"},
        {"a failed create",
         []([[maybe_unused]] TestSupport::FakeGameServer& server,
            [[maybe_unused]] TestSupport::LoopbackServer& pictures) {
             server.SetReply("user/captcha/create", FakeReply::Refusal(676, "later"));
         },
         false, "Error 676"},
        {"a missing picture",
         []([[maybe_unused]] TestSupport::FakeGameServer& server,
            [[maybe_unused]] TestSupport::LoopbackServer& pictures) {
             pictures.SetAnswer("/first.png", LoopbackAnswer::Reply(404, "gone"));
         },
         false, "Error 404"},
        {"a body that is no picture",
         []([[maybe_unused]] TestSupport::FakeGameServer& server,
            [[maybe_unused]] TestSupport::LoopbackServer& pictures) {
             // The download itself succeeds, so the error carries status 200 even though no
             // picture results.
             pictures.SetAnswer("/first.png", Picture("<html>captcha</html>"));
         },
         false, "Error 200"},
        {"a picture whose header is right but whose data does not decode",
         []([[maybe_unused]] TestSupport::FakeGameServer& server,
            [[maybe_unused]] TestSupport::LoopbackServer& pictures) {
             pictures.SetAnswer("/first.png", Picture(AsText(BundleTest::Png(300, 200))));
         },
         false, "Error 200"},
        {"a picture above the texture cache's size",
         []([[maybe_unused]] TestSupport::FakeGameServer& server,
            [[maybe_unused]] TestSupport::LoopbackServer& pictures) {
             pictures.SetAnswer("/first.png", Picture(AsText(BundleTest::Png(16384, 16384))));
         },
         false, "Error 200"},
        {"a picture over 16 MiB",
         []([[maybe_unused]] TestSupport::FakeGameServer& server,
            [[maybe_unused]] TestSupport::LoopbackServer& pictures) {
             std::string big = AsText(BundleTest::EncodedPng(300, 200));
             // A PNG starts with an 8-byte signature and a 25-byte IHDR chunk, 33 bytes together.
             // Inserting after them leaves the header readable with its 300 by 200 size, while the
             // zero bytes push the body past kMaxPictureBytes by the length of the original
             // picture.
             big.insert(big.begin() + 33, CaptchaWindow::kMaxPictureBytes, '\0');
             pictures.SetAnswer("/first.png", Picture(big));
         },
         false, "Error 200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // Answers set by an earlier case stay in force, so the good picture is restored first. The
        // script must come after this line, or its failing picture would be overwritten.
        pictures_.SetAnswer("/first.png", Picture(AsText(BundleTest::EncodedPng(300, 200))));
        c.script(server_, pictures_);
        // The set-up queued the first case's captcha; the failed create gets none.
        if (&c != &cases.front() && c.title != "Error 676") {
            QueueCaptcha(7, "/first.png");
        }
        // Created anew for each case and before the window opens, so it covers the request, the
        // failure and its error message when the token is looked for below.
        TestSupport::LogCapture log;
        const Engine::Ref<CaptchaWindow> window = Open();
        if (c.answer) {
            ASSERT_TRUE(RunUntil([&] { return window->RawImage()->GetTexture() != nullptr; }));
            window->RightButton()->Click();
            window->VerifyButton()->Click();
        }
        EXPECT_EQ(CloseError(), c.title);
        ASSERT_TRUE(RunUntil([&] { return !window; }));
        // No verdict of either kind may appear. "loaded" comes first only in the case that fails
        // at the answer, since the others never get a usable picture.
        EXPECT_EQ(events, c.answer ? (std::vector<std::string>{"loaded", "close"})
                                   : std::vector<std::string>{"close"});
        EXPECT_TRUE(RunUntil([&] { return Manager()->GetInTurn<LoadingWindow>() == nullptr; }));
        EXPECT_FALSE(log.Contains("s3cret"));
    }
}

TEST_F(CaptchaWindowTest, APictureOnlyComesOverHttpsFromTheGameServersHost) {
    // The set-up's captcha: HTTPS from the game server's host.
    const Engine::Ref<CaptchaWindow> allowed = OpenLoaded();
    ASSERT_NE(allowed->RawImage()->GetTexture(), nullptr);
    allowed->Hide(false);
    ASSERT_TRUE(RunUntil([&] { return !allowed; }));

    TestSupport::LoopbackServer plain(TestSupport::LoopbackServer::Scheme::Http);
    plain.SetAnswer("/first.png", Picture(AsText(BundleTest::EncodedPng(300, 200))));
    std::string otherHost = pictures_.Url("/first.png");
    // Both names are nine characters long and lead to the same server and port, so the picture
    // could be fetched. It is refused because the host is compared as written, not by where it
    // leads.
    otherHost.replace(otherHost.find("127.0.0.1"), 9, "localhost");
    std::string withCredentials = pictures_.Url("/first.png");
    // The text before the @ is user information in a URL, so the real host is still the permitted
    // one. An address carrying such a part is refused all the same.
    withCredentials.insert(withCredentials.find("://") + 3, "127.0.0.1@");
    for (const std::string& address : {plain.Url("/first.png"), otherHost, withCredentials}) {
        SCOPED_TRACE(address);
        events.clear();
        server_.QueueReply("user/captcha/create", FakeReply::Ok(R"({"id":8,"url":")" + address + R"("})"));
        const Engine::Ref<CaptchaWindow> window = Open();
        // All three addresses end in the same code, which is not an HTTP status: they are turned
        // down before a picture request is sent.
        EXPECT_EQ(CloseError(), "Error 20");
        ASSERT_TRUE(RunUntil([&] { return !window; }));
        EXPECT_EQ(events, std::vector<std::string>{"close"});
    }
    EXPECT_TRUE(plain.Requests().empty()) << "nothing is fetched over plain HTTP";
    EXPECT_EQ(pictures_.Requests().size(), 1u) << "only the allowed address was fetched";
}

}  // namespace
}  // namespace WindowsTest
