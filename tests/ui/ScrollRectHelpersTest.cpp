/*
 * Exercises the helpers placed around a scroll view: arrows that show while more content lies
 * their way, a component that switches off a view whose content fits, and a drag router left
 * without its parent. The tests build a 400 by 400 list through the fixture, add the component to
 * it or beside it, step the headless runner and then read active flags, the enabled state or the
 * log. The step between a change and its check matters, because the results are expected after a
 * frame has run and not straight after a setter.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/CoreFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/widgets/NestedObject.h"
#include "ui/pages/ScrollRectArrow.h"
#include "ui/pages/ScrollRectDisabler.h"

namespace {

using Engine::GameObject;
using Engine::UiBuilder;
using Ornavel::UI::ScrollRectArrow;
using Ornavel::UI::ScrollRectDisabler;
using Orientation = ScrollRectArrow::E_Orientation;

class ScrollRectHelpersTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the runner exists before the event
    // system and the canvas are created, and it is destroyed last.
    Engine::HeadlessRunner runner;
    Engine::EventSystem* events = UiBuilder::CreateEventSystem();
    Engine::Canvas* canvas = UiBuilder::CreateCanvas();

    // A 400 by 400 view over `count` cells of 100 along its axis, laid out.
    Engine::ScrollRect* List(bool vertical, int count) {
        Engine::ScrollRect* list =
            UiBuilder::CreateScrollView(canvas->GetGameObject(), "List", {400, 400}, vertical);
        for (int i = 0; i < count; ++i) {
            UiBuilder::CreatePanel(list->Content()->GetGameObject(), "Cell" + std::to_string(i),
                                   vertical ? Engine::Vector2(400, 100) : Engine::Vector2(100, 400));
        }
        list->SetInertia(false);
        runner.Step();
        return list;
    }

    // The arrow sits on the canvas beside the list, not inside its content, so it adds nothing to
    // the length being scrolled.
    GameObject* Arrow(Engine::ScrollRect* list, Orientation orientation) {
        GameObject* object =
            UiBuilder::CreateRect(canvas->GetGameObject(), "Arrow", {50, 50})->GetGameObject();
        auto* arrow = object->AddComponent<ScrollRectArrow>();
        arrow->SetScrollRect(list);
        arrow->SetOrientation(orientation);
        return object;
    }
};

TEST_F(ScrollRectHelpersTest, ArrowsShowWhileMoreContentLiesTheirWay) {
    // Ten cells of 100 give 1000 of content in a view of 400, so 600 can be scrolled.
    Engine::ScrollRect* list = List(true, 10);
    GameObject* down = Arrow(list, Orientation::MinVertical);
    GameObject* up = Arrow(list, Orientation::MaxVertical);
    runner.Step();
    EXPECT_TRUE(down->IsActiveSelf()) << "at the top, more lies below";
    EXPECT_FALSE(up->IsActiveSelf());

    // The up arrow was switched off in the step before and must come back here, so an arrow has to
    // keep following the list while its own object is inactive.
    list->SetVerticalNormalizedPosition(0.5f);
    runner.Step();
    EXPECT_TRUE(down->IsActiveSelf());
    EXPECT_TRUE(up->IsActiveSelf());

    // Within the margin of the end counts as the end.
    list->SetVerticalNormalizedPosition(0.005f);
    // With 600 to scroll, 0.005 leaves just 3 units hidden below the view.
    runner.Step();
    EXPECT_FALSE(down->IsActiveSelf());
    EXPECT_TRUE(up->IsActiveSelf());
}

TEST_F(ScrollRectHelpersTest, ArrowOfContentNarrowerThanTheViewStaysHidden) {
    // Two cells cover 200 of the 400 view, so there is nothing to scroll to whatever position is
    // set below.
    Engine::ScrollRect* list = List(false, 2);
    GameObject* right = Arrow(list, Orientation::MaxHorizontal);
    GameObject* left = Arrow(list, Orientation::MinHorizontal);
    runner.Step();
    EXPECT_FALSE(right->IsActiveSelf());
    EXPECT_FALSE(left->IsActiveSelf());
    for (float position : {0.0f, 0.5f, 1.0f}) {
        list->SetHorizontalNormalizedPosition(position);
        runner.Step();
        EXPECT_FALSE(right->IsActiveSelf()) << position;
    }
}

TEST_F(ScrollRectHelpersTest, DisablerSwitchesOffAViewWhoseContentFits) {
    struct Case {
        bool vertical;
        int cells;
        bool enabled;
    };
    // Four cells of 100 fill the 400 view exactly: that fits.
    const Case cases[] = {{true, 4, false}, {true, 5, true}, {false, 3, false}, {false, 10, true}};
    for (const Case& c : cases) {
        Engine::ScrollRect* list = List(c.vertical, c.cells);
        // The list has already been laid out by List, so the disabler can compare real sizes: 400
        // against 400 switches the view off, 500 against 400 leaves it on.
        list->GetGameObject()->AddComponent<ScrollRectDisabler>()->SetScrollRect(list);
        runner.Step();
        EXPECT_EQ(list->IsEnabled(), c.enabled) << c.vertical << " " << c.cells;
        Engine::Destroy(list->GetGameObject());
        runner.Step();
    }
}

TEST_F(ScrollRectHelpersTest, NestedObjectWithoutParentWarnsAndForwardsNothing) {
    // The capture starts before the component is added, so the warning is caught whether it comes
    // on adding or in the first frame.
    CoreTest::LogCapture capture;
    Engine::ScrollRect* list = List(true, 10);
    auto* nested = list->GetGameObject()->AddComponent<Ornavel::UI::NestedObject>();
    runner.Step();
    EXPECT_TRUE(capture.Contains("You must fill the field: parentScrollRect"));
    const Engine::Vector2 centre = UiBuilder::ScreenPointOf(list);
    // A sideways drag over a vertical list is the kind that would go to the parent if one were
    // set.
    events->Drag(centre, centre + Engine::Vector2(-300, 0));
    EXPECT_FALSE(nested->RouteToParent());
}

}  // namespace
