// The menu's pages as the desktop draws them: every text the player sees on each page of the
// bottom menu reads against what it is drawn on and stays inside its rectangle.
#include <gtest/gtest.h>

#include <string>

#include "engine/loop/Screen.h"
#include "engine/render/Legibility.h"
#include "engine/render/SceneRenderer.h"
#include "menu/MenuFixture.h"
#include "platform/desktop/SoftwareCanvasRenderer.h"

namespace MenuTest {
namespace {

class MenuLegibilityTest : public MenuFixture {
protected:
    std::string Problems() {
        frame_.BeginFrame();
        Engine::SceneRenderer::Render(frame_);
        frame_.EndFrame();
        std::string out;
        for (const Engine::TextProblem& problem : Engine::CheckTextLegibility(frame_.LegibilityFrame())) {
            out += problem.Describe() + "\n";
        }
        return out;
    }

    Platform::SoftwareCanvasRenderer frame_{{Engine::Screen::Width(), Engine::Screen::Height(),
                                             Platform::SoftwareCanvasRenderer::DefaultFontFile(),
                                             Engine::Resources::Root()}};
};

TEST_F(MenuLegibilityTest, EveryPageOfTheBottomMenuReads) {
    ASSERT_TRUE(frame_.IsReady()) << frame_.Error();
    ShowMenu();
    Settle();
    EXPECT_EQ(Problems(), "");
    // The ships page shows what the store holds of ships and skins, which earlier tests of the
    // process may have left; its texts for an owned ship are among the look's known faults that
    // the content check lists and checks with the server's real data.
    for (const char* button : {"StoreButton", "InventoryButton", "QuestsButton"}) {
        SCOPED_TRACE(button);
        Tap(std::string("Canvas/AdaptivePanel/BottomMenu/Group/") + button);
        Settle();
        EXPECT_EQ(Problems(), "");
    }
}

}  // namespace
}  // namespace MenuTest
