// The game's dialogs that open without content of their own, as the desktop draws them: every
// text each one shows reads against what it is drawn on and stays inside its rectangle.
#include <gtest/gtest.h>

#include <string>

#include "core/ShortTypeName.h"
#include "engine/assets/Resources.h"
#include "engine/loop/Screen.h"
#include "engine/render/Legibility.h"
#include "engine/render/SceneRenderer.h"
#include "platform/desktop/SoftwareCanvasRenderer.h"
#include "ui/WindowTestFixture.h"
#include "windows/RegisterDialogWindowTemplates.h"

namespace WindowTest {
namespace {

using Ornavel::UI::Window::BaseWindow;

// Check loads a window by type, shows it, draws the scene into frame_ and inspects the recorded
// primitives. ASSERT failures inside it leave that helper alone, so the test still goes on to the
// next window.
class WindowLegibilityTest : public MainScene {
protected:
    template <class T>
    void Check() {
        // Names the window type in failures, since the three checks share these lines.
        SCOPED_TRACE(Ornavel::Core::ShortTypeNameOf<T>());
        BaseWindow* window = Manager()->LoadWindow<T>();
        ASSERT_NE(window, nullptr);
        window->Show(false);
        runner.RunFrames(2);
        ASSERT_TRUE(window->GetGameObject()->IsActiveInHierarchy()) << "the window shows";
        frame_.BeginFrame();
        Engine::SceneRenderer::Render(frame_);
        frame_.EndFrame();
        // Counts text primitives that have runs. Without this count a window that drew no text
        // would pass, as the loop below would find nothing to report.
        int texts = 0;
        for (const Engine::DrawPrimitive& primitive : frame_.LegibilityFrame().primitives) {
            texts += primitive.kind == Engine::DrawKind::Text && !primitive.runs.empty() ? 1 : 0;
        }
        EXPECT_GT(texts, 0);
        // ADD_FAILURE does not return, so one run lists each problem and still reaches the Hide
        // below.
        for (const Engine::TextProblem& problem : Engine::CheckTextLegibility(frame_.LegibilityFrame())) {
            ADD_FAILURE() << problem.Describe();
        }
        // Hidden again so that its texts do not enter the next window's frame.
        window->Hide(false);
        runner.RunFrames(2);
    }

    Platform::SoftwareCanvasRenderer frame_{{Engine::Screen::Width(), Engine::Screen::Height(),
                                             Platform::SoftwareCanvasRenderer::DefaultFontFile(),
                                             Engine::Resources::Root()}};
};

TEST_F(WindowLegibilityTest, TheSettingsPrivacyAndRatingWindowsRead) {
    ASSERT_TRUE(frame_.IsReady()) << frame_.Error();
    Check<Ornavel::UI::Window::SettingsWindow>();
    Check<Ornavel::UI::Window::PrivacyPolicyWindow>();
    Check<Ornavel::UI::Window::RatingWindow>();
}

}  // namespace
}  // namespace WindowTest
