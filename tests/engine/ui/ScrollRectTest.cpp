/*
 * Drives scroll views with simulated pointer input and checks where their content ends up. A drag
 * moves the content at once, while change reports, the spring and coasting need frames, so the
 * order of pointer calls and runner steps matters. The fixture builds a list of ten rows and
 * collects the reported positions. Content y is 0 at the top and 600 at the end, while the
 * normalised position runs the other way, from 1 down to 0. The last test nests the list in a
 * horizontal view and routes drags by direction.
 */
#include "engine/ui/widgets/ScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"

namespace {

using Engine::ScrollRect;
using Engine::UiBuilder;
using Engine::Vector2;

// The middle of a 1080 by 1920 screen in pixels. The fixture's view lies there, so a press at this
// point lands on the list.
const Vector2 kCentre{540, 960};

// A 400 by 400 vertical view over ten rows 100 tall: 600 units of content are hidden.
class ScrollRectTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared: the runner comes first, and the
    // canvas must exist before the view is built in it.
    Engine::HeadlessRunner runner;
    Engine::EventSystem* events = UiBuilder::CreateEventSystem();
    Engine::Canvas* canvas = UiBuilder::CreateCanvas();
    ScrollRect* view = UiBuilder::CreateScrollView(canvas->GetGameObject(), "List", {400, 400});
    std::vector<Vector2> changes;

    void SetUp() override {
        for (int i = 0; i < 10; ++i) {
            UiBuilder::CreatePanel(view->Content()->GetGameObject(), "Row" + std::to_string(i), {400, 100});
        }
        view->onValueChanged.Subscribe([this](Vector2 position) { changes.push_back(position); });
        // A frame lets the layout stack the rows, so that the content is 1000 tall before a test
        // drags it.
        runner.Step();
    }

    float ContentY() const { return view->Content()->AnchoredPosition().y; }
};

TEST_F(ScrollRectTest, DragMovesTheContentAndRaisesValueChanged) {
    EXPECT_FLOAT_EQ(view->Content()->Size().y, 1000.0f);
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 1.0f) << "starts at the top";
    // With inertia the content could coast on after the release, and the second frame below would
    // report another change.
    view->SetInertia(false);
    events->Drag(kCentre, kCentre + Vector2(40, 300));
    EXPECT_FLOAT_EQ(ContentY(), 300.0f) << "vertical only: the sideways part is ignored";
    EXPECT_FLOAT_EQ(view->Content()->AnchoredPosition().x, 0.0f);
    EXPECT_TRUE(changes.empty()) << "reported in the late update";
    runner.Step();
    ASSERT_EQ(changes.size(), 1u);
    // 300 of the 600 hidden units are scrolled past: 1 - 300 / 600 = 0.5.
    EXPECT_FLOAT_EQ(changes[0].y, 0.5f);
    runner.Step();
    EXPECT_EQ(changes.size(), 1u) << "nothing moved";

    view->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(ContentY(), 600.0f);
}

TEST_F(ScrollRectTest, ElasticViewSpringsBackAndInertiaCoasts) {
    // Pulled 200 down past the top: the rubber band shows less than that, then springs back.
    events->PointerDown(kCentre);
    events->PointerMove(kCentre + Vector2(0, -20));
    // The pull of 200 is the distance between the two moves. Unresisted, it would put the content
    // at -200.
    events->PointerMove(kCentre + Vector2(0, -220));
    const float stretched = ContentY();
    EXPECT_LT(stretched, 0.0f);
    EXPECT_GT(stretched, -200.0f);
    events->PointerUp(kCentre + Vector2(0, -220));
    runner.RunFrames(60);
    // The spring eases back over many frames, so the end is compared with a tolerance.
    EXPECT_NEAR(ContentY(), 0.0f, 0.5f);

    // A flick upward keeps the content moving after the release, until stopped.
    events->PointerDown(kCentre);
    for (int i = 1; i <= 5; ++i) {
        events->PointerMove(kCentre + Vector2(0, 30.0f * static_cast<float>(i)));
        // A frame after each move gives the drag a speed, here 30 units a frame. The total of 150
        // stays well inside the 600 available, so the spring plays no part in what follows.
        runner.Step();
    }
    events->PointerUp(kCentre + Vector2(0, 150));
    const float released = ContentY();
    runner.Step();
    EXPECT_GT(view->Velocity().y, 0.0f);
    EXPECT_GT(ContentY(), released);
    view->StopMovement();
    const float stopped = ContentY();
    runner.Step();
    EXPECT_FLOAT_EQ(ContentY(), stopped);
}

TEST_F(ScrollRectTest, ClampedViewNeverLeavesItsBounds) {
    view->SetMovementType(ScrollRect::MovementType::Clamped);
    events->Drag(kCentre, kCentre + Vector2(0, -300));
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);
    events->Drag(kCentre, kCentre + Vector2(0, 900));
    // The drag asks for 900 but the content stops where its last row meets the view's lower edge:
    // 1000 - 400 = 600.
    EXPECT_FLOAT_EQ(ContentY(), 600.0f);
}

// A view at rest skips its measuring while nothing on its content's or viewport's chain moved;
// any such move, made from outside the view, must still be seen: the content springs back into
// its bounds and the change is reported.
TEST_F(ScrollRectTest, AViewAtRestSeesEveryMoveOfItsContentOrViewportChain) {
    struct Case {
        const char* name;
        // Starts the case with the content at y 600, the end of the list, instead of 0.
        bool fromBottom;
        std::function<void(ScrollRect*)> change;
        float settledY;
    };
    const auto grow = [](ScrollRect* scroll) {
        // At 1200 the view is taller than the 1000 of content, so nothing is left to scroll and an
        // offset of 600 must fall back to 0.
        Engine::RectTransform::Of(scroll->GetGameObject())->SetSizeDelta({400, 1200});
    };
    const Case cases[] = {
        {"the content pulled past the top", false,
         [](ScrollRect* scroll) { scroll->Content()->SetAnchoredPosition({0, -200}); }, 0.0f},
        {"the content moved through its plain transform", false,
         [](ScrollRect* scroll) {
             Engine::Transform* t = scroll->Content()->GetTransform();
             // Adding to the current local position changes y alone and keeps x and z.
             t->SetLocalPosition(t->LocalPosition() + Engine::Vector3(0, -150, 0));
         },
         0.0f},
        // Only the list's own rectangle changes; the viewport, stretched over it, follows.
        {"the list grown taller than its content", true, grow, 0.0f},
        {"rows removed under a list scrolled to its end", true,
         [](ScrollRect* scroll) {
             Engine::GameObject* content = scroll->Content()->GetGameObject();
             for (int i = 0; i < 5; ++i) {
                 // The last child is looked up anew on each turn, so this counts on Destroy taking
                 // the row out of the child list at once. Five rows remain, 500 tall, and the end
                 // of the list moves to 500 - 400 = 100.
                 Engine::Object::Destroy(content->GetChild(content->GetChildCount() - 1));
             }
         },
         100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back the size and the rows that an earlier case may have changed, so the cases
        // don't depend on their order.
        Engine::RectTransform::Of(view->GetGameObject())->SetSizeDelta({400, 400});
        while (view->Content()->GetGameObject()->GetChildCount() < 10) {
            UiBuilder::CreatePanel(view->Content()->GetGameObject(), "Row", {400, 100});
        }
        runner.RunFrames(2);
        // Leftover velocity would carry the content away from the starting position set next.
        view->StopMovement();
        view->Content()->SetAnchoredPosition({0, c.fromBottom ? 600.0f : 0.0f});
        runner.RunFrames(5);
        ASSERT_NEAR(ContentY(), c.fromBottom ? 600.0f : 0.0f, 0.5f);
        // Placing the content may itself have been reported. Clearing the list and then seeing
        // three quiet frames shows that the view is at rest before the change is made.
        changes.clear();
        runner.RunFrames(3);
        ASSERT_TRUE(changes.empty()) << "at rest";

        c.change(view);
        runner.RunFrames(90);
        EXPECT_FALSE(changes.empty());
        EXPECT_NEAR(ContentY(), c.settledY, 0.5f);
    }
}

// Hands drags that run along the outer view's axis to it, as nested lists need.
class ForwardToParent : public Engine::Behaviour,
                        public Engine::IInitializePotentialDragHandler,
                        public Engine::IBeginDragHandler,
                        public Engine::IDragHandler,
                        public Engine::IEndDragHandler {
public:
    // Must be set before a press reaches this object, because the handlers use it without a null
    // check.
    ScrollRect* outer = nullptr;
    bool routing = false;

    void OnInitializePotentialDrag(Engine::PointerEventData& data) override {
        // The direction isn't known at the press, so the outer view is prepared for either
        // outcome.
        outer->OnInitializePotentialDrag(data);
    }
    void OnBeginDrag(Engine::PointerEventData& data) override {
        // Decided once, at the start, so a drag that bends later stays with the same view. A delta
        // of (-100, 0) goes to the outer view, (0, 200) does not, and a tie stays with the list.
        routing = std::fabs(data.delta.x) > std::fabs(data.delta.y);
        if (routing) {
            outer->OnBeginDrag(data);
        }
    }
    void OnDrag(Engine::PointerEventData& data) override {
        if (routing) {
            outer->OnDrag(data);
        }
    }
    void OnEndDrag(Engine::PointerEventData& data) override {
        if (routing) {
            outer->OnEndDrag(data);
        }
        // Cleared after the end has been passed on, so that a begin sent to the outer view also
        // gets its end.
        routing = false;
    }
};

TEST_F(ScrollRectTest, NestedViewForwardsCrossDragsToItsParent) {
    ScrollRect* pager = UiBuilder::CreateScrollView(canvas->GetGameObject(), "Pager", {1080, 1920}, false);
    pager->GetTransform()->SetAsFirstSibling();
    // Pages keep their own height, so the list stays 400 tall.
    pager->Content()->GetGameObject()->GetComponent<Engine::HorizontalLayoutGroup>()->SetChildControlHeight(
        false);
    // The list joins the pager's content before Page2 does, which makes it the first page.
    view->GetTransform()->SetParent(pager->Content(), false);
    UiBuilder::CreatePanel(pager->Content()->GetGameObject(), "Page2", {1080, 1920});
    auto* forward = view->GetGameObject()->AddComponent<ForwardToParent>();
    forward->outer = pager;
    view->SetInertia(false);
    pager->SetInertia(false);
    runner.Step();
    // Read after the frame, once the layout has put the list in its place within the pager.
    const Vector2 onList = UiBuilder::ScreenPointOf(view);

    // The list is the first page's left 400 units; a sideways drag moves the pager instead.
    events->Drag(onList, onList + Vector2(-100, 0), 1);
    // The pages are 400 and 1080 wide in a view of 1080, so there is room to move by 100 without
    // meeting a bound.
    EXPECT_FLOAT_EQ(pager->Content()->AnchoredPosition().x, -100.0f) << "sideways: the pager moves";
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);
    const Vector2 moved = UiBuilder::ScreenPointOf(view);
    EXPECT_FLOAT_EQ(moved.x, onList.x - 100.0f) << "the list went with its page";
    // The drag starts from the point read again, as the list has moved 100 to the left.
    events->Drag(moved, moved + Vector2(0, 200), 1);
    EXPECT_FLOAT_EQ(ContentY(), 200.0f) << "along the list: the list moves";
    EXPECT_FLOAT_EQ(pager->Content()->AnchoredPosition().x, -100.0f);
}

}  // namespace
