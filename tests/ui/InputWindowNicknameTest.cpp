// The input window opened with the nickname rule checks names exactly as the shared rule does.
#include <gtest/gtest.h>

#include <string>

#include "WindowTestFixture.h"
#include "core/boot/AppConfig.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "ui/dialogs/InputWindow.h"

namespace WindowTest {
namespace {

using Ornavel::UI::Window::InputWindow;
using InputWindowNicknameTest = MainScene;

TEST_F(InputWindowNicknameTest, TheNicknameRuleDecidesWhatOkAccepts) {
    const std::string rule(Ornavel::Core::AppConfig::USER_NICKNAME_REGEX);
    const Engine::Ref<InputWindow> window = Manager()->LoadWindow<InputWindow>();
    window->Show("Nickname", "player_4711", rule, false);
    runner.Step();
    EXPECT_EQ(window->InputText(), "player_4711");
    Engine::InputField* field = window->GetInputField();
    std::string eightAstral;
    for (int i = 0; i < 8; ++i) {
        eightAstral += "\xF0\x9D\x90\x80";  // U+1D400, a letter that takes 2 UTF-16 units
    }
    const struct {
        const char* what;
        std::string text;
        bool ok;
    } cases[] = {
        {"a plain name", "Corsair", true},
        {"a space", "Captain Flint", false},
        {"a superscript", "x\xC2\xB2", false},
        {"letter numbers", "\xE2\x85\xA0\xE2\x85\xA1", false},
        {"a combining accent", "Jose\xCC\x81", true},
        {"eight letters above U+FFFF", eightAstral, true},
        {"fifteen letters and one above U+FFFF", std::string(15, 'a') + "\xF0\x9D\x90\x80", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        field->SetText(c.text);
        EXPECT_EQ(window->OkButton()->Interactable(), c.ok);
    }
    // A placeholder that breaks the rule is not offered (the single-line field itself drops a
    // typed line break, so this is the one way one reaches the check).
    window->Hide(false);
    const Engine::Ref<InputWindow> again = Manager()->LoadWindow<InputWindow>();
    again->Show("Nickname", "player\n", rule, false);
    EXPECT_EQ(again->InputText(), "");
}

}  // namespace
}  // namespace WindowTest
