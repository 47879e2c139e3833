// The error window as the desktop shows it: drawn by the software renderer over the scene Main,
// each of its texts lands inside its own rectangle.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "WindowTestFixture.h"
#include "engine/loop/Application.h"
#include "engine/assets/Resources.h"
#include "engine/loop/Screen.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiRenderer.h"
#include "platform/desktop/SoftwareCanvasRenderer.h"
#include "engine/render/Legibility.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/InputWindow.h"
#include "ui/dialogs/MessageWindow.h"

namespace WindowTest {
namespace {

using Ornavel::UI::Window::ErrorWindow;
using Platform::SoftwareCanvasRenderer;

class DesktopFrameTest : public MainScene {
protected:
    // Draws the frame and keeps its pixels.
    std::vector<Engine::Color> Frame() {
        frame_.BeginFrame();
        Engine::UiRenderer::Render(frame_);
        std::vector<Engine::Color> pixels;
        pixels.reserve(static_cast<std::size_t>(frame_.Width() * frame_.Height()));
        // Row by row, so pixel (x, y) lands at y * width + x, the index the comparison below uses;
        // with a width of 100, pixel (3, 2) is element 203.
        for (int y = 0; y < frame_.Height(); ++y) {
            for (int x = 0; x < frame_.Width(); ++x) {
                pixels.push_back(frame_.PixelAt(x, y));
            }
        }
        return pixels;
    }

    // Takes two opposite corners of the label's rectangle through its canvas to screen pixels:
    // (100, 40) and (300, 90) become x 100, y 40, width 200, height 50. This fits only a rectangle
    // that is not rotated.
    static Engine::Rect ScreenRect(const Engine::Text* label) {
        const auto* rect = static_cast<const Engine::RectTransform*>(label->GetGameObject()->GetTransform());
        const Engine::Canvas* canvas = Engine::Canvas::Of(label->GetGameObject());
        const auto corners = rect->WorldCorners();
        const Engine::Vector2 low = canvas->WorldToScreen(corners[0]);
        const Engine::Vector2 high = canvas->WorldToScreen(corners[2]);
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    // Built after the MainScene base, with the screen size of that moment. Setting it up can fail,
    // so the tests ask IsReady before they draw.
    SoftwareCanvasRenderer frame_{{Engine::Screen::Width(), Engine::Screen::Height(),
                                   SoftwareCanvasRenderer::DefaultFontFile(), Engine::Resources::Root()}};
};

TEST_F(DesktopFrameTest, TheErrorWindowsTextsShowInsideTheirRectangles) {
    ASSERT_TRUE(frame_.IsReady()) << frame_.Error();
    Engine::Application::SetVersion("1.4.2");
    ErrorWindow* window = Manager()->LoadWindow<ErrorWindow>();
    window->Show(404, "", 0.0f, false);
    runner.RunFrames(2);
    const std::vector<Engine::Color> shown = Frame();

    for (Engine::Text* label : {window->TitleText(), window->MessageText(), window->OkButtonText()}) {
        SCOPED_TRACE(label->GetText());
        const Engine::Rect rect = ScreenRect(label);
        // A text's own pixels are found by drawing again without it. No game frame runs in
        // between, so the label is the only change, and turning it back on keeps the first picture
        // valid for the next label.
        label->SetEnabled(false);
        const std::vector<Engine::Color> without = Frame();
        label->SetEnabled(true);
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < frame_.Height(); ++y) {
            for (int x = 0; x < frame_.Width(); ++x) {
                const std::size_t at = static_cast<std::size_t>(y * frame_.Width() + x);
                // Sums the differences of red, green and blue and leaves out alpha. With channels
                // from 0 to 1, one byte step in a single channel is about 0.004 and does not
                // count, while one step in all three, about 0.012, does.
                const bool differs = std::fabs(shown[at].r - without[at].r) +
                                         std::fabs(shown[at].g - without[at].g) +
                                         std::fabs(shown[at].b - without[at].b) >
                                     0.01f;
                if (differs) {
                    // The pixel's centre decides, so a pixel cut by the rectangle's edge belongs
                    // to the side holding its middle.
                    ++(rect.Contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}) ? inside
                                                                                                   : outside);
                }
            }
        }
        EXPECT_GT(inside, 50) << "the text's glyphs are drawn";
        EXPECT_EQ(outside, 0) << "and nothing of them outside its rectangle";
    }
}

// Each generic dialog as the player sees it, with texts as long as a translation may make them:
// every text reads against what it is drawn on and stays inside its rectangle.
TEST_F(DesktopFrameTest, EveryDialogReadsWithLongTexts) {
    ASSERT_TRUE(frame_.IsReady()) << frame_.Error();
    const std::string title = "Die Verbindung zum Spielserver wurde unterbrochen";
    // The literal is split after \xBC because a hex escape takes in every hex digit that follows,
    // and the letters f and e are such digits.
    const std::string message =
        "Bitte pr\xC3\xBC" "fe deine Internetverbindung und versuche es in ein paar Minuten noch einmal. "
        "Deine Fortschritte gehen dabei nicht verloren.";
    struct Case {
        const char* name;
        std::function<Ornavel::UI::Window::BaseWindow*()> show;
    };
    const Case cases[] = {
        {"error",
         [] {
             ErrorWindow* window = Manager()->LoadWindow<ErrorWindow>();
             window->Show(404, "", 0.0f, false);
             return window;
         }},
        {"message",
         [&] {
             auto* window = Manager()->LoadWindow<Ornavel::UI::Window::MessageWindow>();
             // OK and close both get a listener before Show, so that both buttons are there to be
             // checked; a notice with only an OK listener shows no cancel button.
             window->onOkButtonClicked.Subscribe([] {});
             static_cast<Ornavel::UI::Window::BaseWindow*>(window)->SubscribeCloseButtonClicked([] {});
             window->Show(title, message, false);
             return window;
         }},
        {"input",
         [&] {
             auto* window = Manager()->LoadWindow<Ornavel::UI::Window::InputWindow>();
             // The expression matches any text, so the field starts filled.
             window->Show(title, "Kapit\xC3\xA4n", ".*", false);
             return window;
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Ornavel::UI::Window::BaseWindow* window = test.show();
        runner.RunFrames(2);
        frame_.BeginFrame();
        Engine::UiRenderer::Render(frame_);
        frame_.EndFrame();
        for (const Engine::TextProblem& problem : Engine::CheckTextLegibility(frame_.LegibilityFrame())) {
            // ADD_FAILURE does not end the test, so one run can report problems in several
            // dialogs.
            ADD_FAILURE() << problem.Describe();
        }
        // Hidden and given two frames, so that the next dialog is drawn without this one.
        window->Hide(false);
        runner.RunFrames(2);
    }
}

}  // namespace
}  // namespace WindowTest
