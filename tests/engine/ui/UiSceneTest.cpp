/*
 * Takes a small interface from construction to drawing: UiBuilder makes the objects, a frame is
 * run, and the event system then gets screen points computed from the widgets themselves. The
 * steps build on each other, since the clicks and the drag act on the same scene that is recorded
 * at the end.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RecordingCanvasRenderer.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/canvas/UiRenderer.h"

namespace {

using Engine::UiBuilder;

// A canvas with a panel, a button and a scroll view, built, stepped, tapped, dragged and drawn.
TEST(UiSceneTest, SmallSceneIsBuiltSteppedClickedAndAsserted) {
    Engine::HeadlessRunner runner;
    Engine::EventSystem* events = UiBuilder::CreateEventSystem();
    Engine::Canvas* canvas = UiBuilder::CreateCanvas();
    Engine::Image* panel = UiBuilder::CreatePanel(canvas->GetGameObject(), "Panel", {800, 1400});
    // The button's centre is at (540, 960 + 500) on the screen. Half its size less gives the
    // corner (390, 1410) that the last check expects.
    Engine::Button* play =
        UiBuilder::CreateButton(panel->GetGameObject(), "Play", "Play", {300, 100}, {0, 500});
    Engine::ScrollRect* list = UiBuilder::CreateScrollView(panel->GetGameObject(), "List", {600, 600}, true);
    // The rows must overflow the view for the list to scroll: 8 × 150 = 1200, which leaves a range
    // of 600.
    for (int i = 0; i < 8; ++i) {
        UiBuilder::CreateText(list->Content()->GetGameObject(), "Row" + std::to_string(i), "Row", {600, 150});
    }
    int plays = 0;
    play->onClick.Subscribe([&plays] { ++plays; });
    runner.Step();

    events->Click(UiBuilder::ScreenPointOf(play));
    EXPECT_EQ(plays, 1);
    // A click on the list must not reach the button, so the count stays at 1.
    events->Click(UiBuilder::ScreenPointOf(list));
    EXPECT_EQ(plays, 1);

    // With inertia the content could glide on during the frame after the drag, and the exact half
    // would no longer hold.
    list->SetInertia(false);
    events->Drag(UiBuilder::ScreenPointOf(list), UiBuilder::ScreenPointOf(list) + Engine::Vector2(0, 300));
    runner.Step();
    // 1200 of content in a 600 view: 300 up is half way.
    EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), 0.5f);

    Engine::RecordingCanvasRenderer recorder;
    Engine::UiRenderer::Render(recorder);
    // The rows are named Row0 to Row7, so "Text" finds the button's label, as its first run
    // confirms.
    const Engine::DrawPrimitive* label = recorder.Find("Text");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->runs.front().text, "Play");
    // The button sits 500 above the centre of the 1080 by 1920 screen.
    EXPECT_EQ(recorder.Find("Play")->Bounds(), Engine::Rect(390, 1410, 300, 100));
}

}  // namespace
