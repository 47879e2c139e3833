// The error window as the desktop shows it: drawn by the software renderer over the scene Main,
// each of its texts lands inside its own rectangle.
#include <gtest/gtest.h>

#include <cmath>

#include "WindowTestFixture.h"
#include "engine/loop/Application.h"
#include "engine/assets/Resources.h"
#include "engine/loop/Screen.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiRenderer.h"
#include "platform/desktop/SoftwareCanvasRenderer.h"
#include "ui/dialogs/ErrorWindow.h"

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
        for (int y = 0; y < frame_.Height(); ++y) {
            for (int x = 0; x < frame_.Width(); ++x) {
                pixels.push_back(frame_.PixelAt(x, y));
            }
        }
        return pixels;
    }

    static Engine::Rect ScreenRect(const Engine::Text* label) {
        const auto* rect = static_cast<const Engine::RectTransform*>(label->GetGameObject()->GetTransform());
        const Engine::Canvas* canvas = Engine::Canvas::Of(label->GetGameObject());
        const auto corners = rect->WorldCorners();
        const Engine::Vector2 low = canvas->WorldToScreen(corners[0]);
        const Engine::Vector2 high = canvas->WorldToScreen(corners[2]);
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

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
        label->SetEnabled(false);
        const std::vector<Engine::Color> without = Frame();
        label->SetEnabled(true);
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < frame_.Height(); ++y) {
            for (int x = 0; x < frame_.Width(); ++x) {
                const std::size_t at = static_cast<std::size_t>(y * frame_.Width() + x);
                const bool differs = std::fabs(shown[at].r - without[at].r) +
                                         std::fabs(shown[at].g - without[at].g) +
                                         std::fabs(shown[at].b - without[at].b) >
                                     0.01f;
                if (differs) {
                    ++(rect.Contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}) ? inside
                                                                                                   : outside);
                }
            }
        }
        EXPECT_GT(inside, 50) << "the text's glyphs are drawn";
        EXPECT_EQ(outside, 0) << "and nothing of them outside its rectangle";
    }
}

}  // namespace
}  // namespace WindowTest
