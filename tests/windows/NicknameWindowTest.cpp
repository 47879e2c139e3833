// The nickname dialog against the fake game server: the nickname rule as the player types, the
// unchanged name, a refused name and an accepted one, opened on its own and from the settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/boot/NicknameRule.h"
#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/text/Text.h"
#include "data/player/TutorialSettings.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/dialogs/MessageWindow.h"
#include "windows/account/NicknameWindow.h"
#include "windows/ServerWindowFixture.h"
#include "windows/account/SettingsWindow.h"

namespace WindowsTest {
namespace {

using Ornavel::UI::Window::ErrorWindow;
using Ornavel::UI::Window::LoadingWindow;
using Ornavel::UI::Window::MessageWindow;
using Ornavel::UI::Window::NicknameWindow;
using Ornavel::UI::Window::SettingsWindow;
using TestSupport::FakeReply;

// The {0} takes the accepted name. The error key ends in the refusal code, which is how the error
// window finds its message.
constexpr const char* kNicknameTexts =
    "window_change_nickname_success_title ~ Name changed\n"
    "window_change_nickname_success_message ~ You sail as {0} now\n"
    "error_607 ~ That name is taken\n";

// The code the fake server refuses with. It shows up again in the title "Error 607" and must match
// the error key above.
constexpr int kTaken = 607;

// Repeats a whole string, which std::string(count, char) cannot do for a letter of several bytes.
// A count of zero gives an empty string.
std::string Repeat(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

// Opens the dialog as its opener would and offers short steps for typing, pressing and waiting.
// Most steps run a frame afterwards, so the checks that follow see the window's reaction.
class NicknameWindowTest : public ServerWindowFixture {
protected:
    // The signed-in user is "player_4711". The settings test expects that name on its button, in
    // the dialog and in the stored record until a new one is confirmed.
    void SetUp() override {
        ServerWindowFixture::SetUp();
        SetTexts(kNicknameTexts);
        Ornavel::DataManager::Instance()->SetUserInfo(
            std::make_shared<Ornavel::UserInfo>(
                501, "DE", "player_4711", "al1as", "", false,
                std::make_shared<Ornavel::TutorialSettings>(Ornavel::E_TutorialStatus::Completed), "",
                Ornavel::Network::E_SocialType::None, 1, 0, 0, 0, 0, "organic"),
            nullptr);
    }

    // Opened as an opener does: the close event hides it, the accepted name is recorded.
    NicknameWindow* Open(const std::string& defaultNickname) {
        window_ = Manager()->LoadWindow<NicknameWindow>();
        if (!window_) {
            return nullptr;
        }
        // The handler hides the window itself, so "closed" in the log means the close event was
        // raised and not merely that the window is gone.
        window_->SubscribeCloseButtonClicked([this] {
            log_.Add("closed");
            window_->Hide(true);
        });
        window_->onNicknameChanged.Subscribe(
            [this](const std::string& name) { log_.Add("changed " + name); });
        // The show runs without animation, and the step after it lets the buttons start to listen.
        window_->Show(defaultNickname, false);
        runner.Step();
        return window_.Get();
    }
    // Replaces the whole text instead of adding to it, then runs a frame so that the rule has been
    // applied when the caller looks.
    void Type(const std::string& text) {
        window_->GetInputField()->SetText(text);
        runner.Step();
    }
    // A null button fails the test but returns from this helper alone, so the caller still runs
    // on.
    void Press(Engine::Button* button) {
        ASSERT_NE(button, nullptr);
        button->Click();
        runner.Step();
    }
    bool OkUsable() const { return window_->OkButton()->Interactable(); }
    Engine::Color TextColor() const { return window_->GetInputField()->TextComponent()->GetColor(); }

    // The open window of that type once its show has ended and its buttons listen.
    template <class T>
    T* WaitForShown() {
        // The lookup is repeated at each poll, because the window may open several frames after
        // the press that asked for it. The result is null if it does not show in time, so callers
        // check it before use.
        T* found = nullptr;
        const bool shown = RunUntil([&] {
            found = Manager()->GetInTurn<T>();
            return found != nullptr && found->IsStopped();
        });
        if (!shown) {
            return nullptr;
        }
        // Its buttons are wired by its start hook, in the frame after its show.
        runner.Step();
        return found;
    }

    // The names posted to the server, in the order of the request list. A request without the
    // field appears as "(none)", which keeps it apart from one with an empty name.
    std::vector<std::string> SentNames() const {
        std::vector<std::string> names;
        for (const auto& request : server_.RequestsTo("user/nickname")) {
            names.push_back(request.FormValue("nickname").value_or("(none)"));
        }
        return names;
    }

    // Set by Open, or by hand when the settings window opens the dialog. Type, OkUsable and
    // TextColor all work on it, so it must be set before they are called.
    Engine::Ref<NicknameWindow> window_;
    WindowTest::EventLog log_;
};

// All the cases run in one opening of the dialog, so the button and the colour have to switch back
// and forth as the text changes.
TEST_F(NicknameWindowTest, TheRuleDecidesWhetherOkIsUsableAsThePlayerTypes) {
    ASSERT_NE(Open("player_4711"), nullptr);
    EXPECT_EQ(window_->InputText(), "player_4711");
    EXPECT_TRUE(OkUsable());
    const std::string astral = "\xF0\x9D\x90\x80";  // U+1D400, a letter of two UTF-16 units
    // Length is counted in UTF-16 units, from 2 to 16. Eight of the astral letters make 16 units
    // and pass, while nine make 18 and fail although they are just nine characters. The Cyrillic
    // literal is split before "42" because a hex escape would otherwise swallow those digits.
    const struct {
        const char* what;
        std::string text;
        bool valid;
    } cases[] = {
        {"one character", "a", false},
        {"17 characters", std::string(17, 'a'), false},
        {"a space", "Sea wolf", false},
        {"a hyphen", "Sea-wolf", false},
        {"a superscript two", "Flint\xC2\xB2", false},
        {"a vulgar fraction", "Flint\xC2\xBD", false},
        {"a roman numeral", "Henry\xE2\x85\xA1", false},
        {"an emoji", "Flint\xF0\x9F\x8F\xB4", false},
        {"2 characters", "ab", true},
        {"16 characters", std::string(16, 'a'), true},
        {"Cyrillic letters and digits",
         "\xD0\x9C\xD0\xBE\xD1\x80\xD0\xB5\xD1\x85\xD0\xBE\xD0\xB4"
         "42",
         true},
        {"digits only", "2024", true},
        {"an underscore", "sea_wolf", true},
        {"a combining accent", "Jose\xCC\x81", true},
        {"an undertie, connector punctuation", "sea\xE2\x80\xBFwolf", true},
        {"8 letters of two UTF-16 units", Repeat(astral, 8), true},
        {"9 letters of two UTF-16 units", Repeat(astral, 9), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Type(c.text);
        EXPECT_EQ(OkUsable(), c.valid);
        EXPECT_EQ(TextColor(), c.valid ? window_->NormalColor() : window_->ErrorColor());
    }
    // The loop compares the text with the window's own two colours, so these fixed values make
    // sure that they are the intended ones and differ from each other.
    EXPECT_EQ(window_->NormalColor(), Engine::Color::FromBytes(255, 255, 255, 255));
    EXPECT_EQ(window_->ErrorColor(), Engine::Color::FromBytes(255, 107, 97, 255));
}

TEST_F(NicknameWindowTest, ADefaultThatBreaksTheRuleIsNotOffered) {
    // A single-line field drops a typed line break, so the opener's name is where one can come in.
    EXPECT_FALSE(Ornavel::Core::NicknameRule::IsValid("Redbeard\n"));
    // The name is two characters or more and has no fault but the line break, so it is the break
    // that gets it rejected.
    ASSERT_NE(Open("Redbeard\n"), nullptr);
    // The field starts empty instead, and an empty text breaks the rule too, so OK stays unusable
    // until something valid is typed.
    EXPECT_EQ(window_->InputText(), "");
    EXPECT_FALSE(OkUsable());
    EXPECT_EQ(TextColor(), window_->ErrorColor());
}

TEST_F(NicknameWindowTest, OkWithTheUnchangedNameClosesWithoutARequest) {
    ASSERT_NE(Open("player_4711"), nullptr);
    // The text still equals the name the dialog was opened with, so OK goes straight to the close
    // event and "changed" is not reported.
    Press(window_->OkButton());
    Settle();
    EXPECT_EQ(log_.Names(), (std::vector<std::string>{"closed"}));
    EXPECT_TRUE(SentNames().empty());
}

// Follows one opening through a refusal and then a success, to show that a failed request leaves
// the dialog ready for another.
TEST_F(NicknameWindowTest, ARefusalShowsTheErrorAndKeepsTheWindowWithItsText) {
    server_.SetReply("user/nickname", FakeReply::Refusal(kTaken, "taken"));
    ASSERT_NE(Open("player_4711"), nullptr);
    Type("Blackbeard");
    Press(window_->OkButton());
    // Press has run a single frame, so the request is still under way here.
    EXPECT_NE(Manager()->GetInTurn<LoadingWindow>(), nullptr) << "the request runs behind the loading window";

    ErrorWindow* error = WaitForShown<ErrorWindow>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->TitleText()->GetText(), "Error 607");
    EXPECT_EQ(error->MessageText()->GetText(), "That name is taken");
    Press(error->OkButton());
    ASSERT_TRUE(RunUntil([&] { return Manager()->GetInTurn<ErrorWindow>() == nullptr; }));
    Settle();

    EXPECT_TRUE(window_->IsActive());
    EXPECT_EQ(window_->InputText(), "Blackbeard");
    // Neither "closed" nor "changed" was logged, so the refusal reached the player through the
    // error window alone.
    EXPECT_TRUE(log_.Names().empty());
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"Blackbeard"}));

    // Another try in the same opening.
    server_.SetReply("user/nickname", FakeReply::Ok());
    Type("Blackbeard2");
    Press(window_->OkButton());
    MessageWindow* message = WaitForShown<MessageWindow>();
    ASSERT_NE(message, nullptr);
    Press(message->OkButton());
    // The change is logged once the confirmation has been pressed away, so the wait starts after
    // that press.
    ASSERT_TRUE(RunUntil([&] { return log_.Count("changed Blackbeard2") == 1; }));
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"Blackbeard", "Blackbeard2"}));
}

// Here the settings window is the opener, so the fixture's own handlers are not attached and the
// outcome is read from the user record and the settings button.
TEST_F(NicknameWindowTest, AnAcceptedNameIsReportedAfterTheConfirmationAndSettingsShowIt) {
    server_.SetReply("user/nickname", FakeReply::Ok());
    SettingsWindow* settings = Manager()->LoadWindow<SettingsWindow>();
    ASSERT_NE(settings, nullptr);
    settings->Show(false);
    runner.Step();
    EXPECT_EQ(settings->NicknameButtonText()->GetText(), "player_4711");
    Press(settings->NicknameButton());
    // Stored in the fixture's reference so that Type works on the dialog that the settings window
    // opened.
    window_ = WaitForShown<NicknameWindow>();
    ASSERT_TRUE(window_);
    EXPECT_EQ(window_->InputText(), "player_4711");

    Type("Blackbeard");
    Press(window_->OkButton());
    MessageWindow* message = WaitForShown<MessageWindow>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->TitleText()->GetText(), "Name changed");
    EXPECT_EQ(message->MessageText()->GetText(), "You sail as Blackbeard now");
    EXPECT_FALSE(message->CancelButton()->GetGameObject()->IsActiveSelf()) << "OK only";
    // Nothing is reported while the confirmation is up, and an edit made meanwhile is not the
    // name that was accepted.
    Settle();
    EXPECT_EQ(Ornavel::DataManager::Instance()->UserInfo()->Nickname, "player_4711");
    // The dialog is still there under the confirmation. The later checks expect "Blackbeard", so
    // the accepted name must be kept from the request and not read from the field again.
    window_->GetInputField()->SetText("Edited");

    Press(message->OkButton());
    // Once the dialog has gone, both the record and the text on the settings button must carry the
    // new name.
    ASSERT_TRUE(RunUntil([&] { return Manager()->GetInTurn<NicknameWindow>() == nullptr; }));
    EXPECT_EQ(Ornavel::DataManager::Instance()->UserInfo()->Nickname, "Blackbeard");
    EXPECT_EQ(settings->NicknameButtonText()->GetText(), "Blackbeard");
    EXPECT_TRUE(settings->IsActive());
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"Blackbeard"}));
}

}  // namespace
}  // namespace WindowsTest
