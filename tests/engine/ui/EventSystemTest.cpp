/*
 * Checks which object a pointer event reaches and in what order the events arrive. One group of
 * tests stacks buttons on two canvases and records the names of those clicked; the other puts a
 * recording component on the parent of the image that is hit and compares its log. Pointer input
 * comes either straight from calls on the event system or through injected input that is routed
 * when a frame runs. In both scenes one frame runs after the objects are built and before the
 * first event.
 */
#include "engine/ui/events/EventSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/Input.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/GraphicRaycaster.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"

namespace {

using Engine::Button;
using Engine::GameObject;
using Engine::PointerEventData;
using Engine::UiBuilder;
using Engine::Vector2;

// The stacked buttons all lie under this point, so sorting, sibling order and raycast settings
// decide which one gets the tap.
const Vector2 kScreenCentre{540, 960};

// Writes every pointer event it receives, with drag deltas.
class Recorder : public Engine::Behaviour,
                 public Engine::IPointerDownHandler,
                 public Engine::IPointerUpHandler,
                 public Engine::IPointerClickHandler,
                 public Engine::IInitializePotentialDragHandler,
                 public Engine::IBeginDragHandler,
                 public Engine::IDragHandler,
                 public Engine::IEndDragHandler {
public:
    std::vector<std::string> log;

    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    void OnInitializePotentialDrag(PointerEventData&) override { log.push_back("potential"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData& data) override {
        // The cast drops fractions toward zero, so the log compares whole pixels.
        log.push_back("drag " + std::to_string(static_cast<int>(data.delta.x)) + "," +
                      std::to_string(static_cast<int>(data.delta.y)));
    }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

// Members are initialised in the order declared, which this relies on: the runner first, then the
// canvases, then the buttons placed on them. Back is made before Front, so Front is the later
// sibling and lies on top of it, and the upper canvas, with order 5, lies over both.
struct ClickScene {
    Engine::HeadlessRunner runner;
    Engine::EventSystem* events = UiBuilder::CreateEventSystem();
    Engine::Canvas* lower = UiBuilder::CreateCanvas("Lower", 0);
    Engine::Canvas* upper = UiBuilder::CreateCanvas("Upper", 5);
    Button* back = UiBuilder::CreateButton(lower->GetGameObject(), "Back", "", {300, 300});
    Button* front = UiBuilder::CreateButton(lower->GetGameObject(), "Front", "", {300, 300});
    Button* overlay = UiBuilder::CreateButton(upper->GetGameObject(), "Overlay", "", {300, 300});
    std::vector<std::string> clicked;

    ClickScene() {
        for (Button* button : {back, front, overlay}) {
            // The handler holds a pointer to this scene and its own copy of the name, so the scene
            // must stay at the same address while its buttons can be clicked.
            button->onClick.Subscribe(
                [this, name = button->GetGameObject()->Name()] { clicked.push_back(name); });
        }
        runner.Step();
    }
};

TEST(EventSystemTest, ClickReachesOnlyTheTopmostTargetThatTakesRaycasts) {
    struct Case {
        const char* name;
        void (*setup)(ClickScene&);
        std::vector<std::string> clicked;
    };
    // The setups capture nothing, so they convert to plain function pointers. Expected names
    // follow the stack: Overlay, then Front, then Back. Switching off what makes an object
    // hittable lets the tap fall to the next one, whereas a button that is merely not interactable
    // is still hit and keeps the tap from those below.
    const Case cases[] = {
        {"the higher canvas is on top", [](ClickScene&) {}, {"Overlay"}},
        {"its raycaster is off",
         [](ClickScene& s) { s.upper->GetComponent<Engine::GraphicRaycaster>()->SetEnabled(false); },
         {"Front"}},
        {"a group above it lets taps through",
         [](ClickScene& s) {
             s.overlay->GetGameObject()->AddComponent<Engine::CanvasGroup>()->SetBlocksRaycasts(false);
         },
         {"Front"}},
        {"its image is no raycast target",
         [](ClickScene& s) { s.overlay->GetComponent<Engine::Image>()->SetRaycastTarget(false); },
         {"Front"}},
        {"it is inactive", [](ClickScene& s) { s.overlay->GetGameObject()->SetActive(false); }, {"Front"}},
        {"then the later sibling wins",
         [](ClickScene& s) {
             // With Overlay gone Front would win; moving it to first sibling puts Back on top.
             s.overlay->GetGameObject()->SetActive(false);
             s.front->GetTransform()->SetAsFirstSibling();
         },
         {"Back"}},
        {"a non-interactable top button swallows the tap",
         [](ClickScene& s) { s.overlay->SetInteractable(false); },
         {}},
        {"everything blocked",
         [](ClickScene& s) {
             s.upper->GetGameObject()->SetActive(false);
             s.lower->GetGameObject()->AddComponent<Engine::CanvasGroup>()->SetBlocksRaycasts(false);
         },
         {}},
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps one setup from leaking into the next. No frame runs
        // between the setup and the click, so hit testing has to see the change at once.
        ClickScene scene;
        c.setup(scene);
        scene.events->Click(kScreenCentre);
        EXPECT_EQ(scene.clicked, c.clicked) << c.name;
    }
}

TEST(EventSystemTest, InputPointerEventsAreRoutedInTheFrame) {
    ClickScene scene;
    // Injected events wait for the next frame. Press and release are both queued first, so a
    // single Step must handle them in order for a click to come out.
    Engine::Input::InjectPointerDown(kScreenCentre);
    Engine::Input::InjectPointerUp(kScreenCentre);
    scene.runner.Step();
    EXPECT_EQ(scene.clicked, std::vector<std::string>{"Overlay"});
    // Off the buttons: nothing.
    Engine::Input::InjectPointerDown({10, 10});
    Engine::Input::InjectPointerUp({10, 10});
    scene.runner.Step();
    EXPECT_EQ(scene.clicked.size(), 1u);
    EXPECT_EQ(scene.events->ObjectUnderPointer(0), nullptr);
}

class PointerFlowTest : public ::testing::Test {
protected:
    Engine::HeadlessRunner runner;
    Engine::EventSystem* events = UiBuilder::CreateEventSystem();
    Engine::Canvas* canvas = UiBuilder::CreateCanvas();
    Engine::Image* panel = UiBuilder::CreatePanel(canvas->GetGameObject(), "Panel", {600, 600});
    // The image on the child is hit; the recorder on its parent handles the events.
    Engine::Image* child = UiBuilder::CreatePanel(panel->GetGameObject(), "Child", {200, 200});
    Recorder* recorder = panel->GetGameObject()->AddComponent<Recorder>();

    void SetUp() override { runner.Step(); }
};

TEST_F(PointerFlowTest, TapPressesAndClicksTheNearestHandler) {
    events->Click(kScreenCentre);
    // The drag handler is told of a potential drag at the press, before it is known whether the
    // pointer will move. The click follows the release.
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"down", "potential", "up", "click"}));
    // The event system reports the object that was hit, not the parent that handled the events.
    EXPECT_EQ(events->ObjectUnderPointer(0), child->GetGameObject());
}

TEST_F(PointerFlowTest, DragPastTheThresholdSendsDeltasAndEndsOnRelease) {
    events->PointerDown(kScreenCentre);
    events->PointerMove(kScreenCentre + Vector2(4, 0));  // under the 10-pixel threshold
    // Each delta counts from the previous move, not from the press. The small move to +4 sent
    // nothing but still counts as the previous position, so this one gives 24 - 4 = 20 across and
    // 10 up.
    events->PointerMove(kScreenCentre + Vector2(24, 10));
    events->PointerMove(kScreenCentre + Vector2(24, 40));
    events->PointerUp(kScreenCentre + Vector2(24, 40));
    // Press and drag went to the same object, so the click is still sent, between the release and
    // the end of the drag.
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"down", "potential", "begin", "drag 20,10",
                                                       "drag 0,30", "up", "click", "end"}));
}

TEST_F(PointerFlowTest, ReleaseOutsideThePressedObjectDoesNotClick) {
    // With the recorder off, the button is the one left to take the press.
    recorder->SetEnabled(false);
    auto* button = child->GetGameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&clicks] { ++clicks; });
    events->PointerDown(kScreenCentre);
    events->PointerUp({20, 20});
    EXPECT_EQ(clicks, 0);
    // A drag starting on the button goes to the enabled recorder above it and cancels the click.
    recorder->SetEnabled(true);
    // The nearest handler is sought for each kind of event: the button takes the press, and the
    // recorder above it takes the drag. That is why the log starts with "potential" and has no
    // "down" before it. Since the drag went to another object than the press, the click is
    // dropped.
    events->Drag(kScreenCentre, kScreenCentre + Vector2(0, 50));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(recorder->log.front(), "potential");
    EXPECT_EQ(recorder->log.back(), "end");
    events->Click(kScreenCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerFlowTest, HandlerDestroyingItsObjectMidGestureIsSafe) {
    recorder->SetEnabled(false);
    auto* button = child->GetGameObject()->AddComponent<Button>();
    // The object is destroyed from within its own click event, while the event system is still
    // busy with the gesture.
    button->onClick.Subscribe([button] { Engine::Destroy(button->GetGameObject()); });
    recorder->SetEnabled(true);
    events->Click(kScreenCentre);
    // The flag is read before the next frame runs; after that Step the button is not touched
    // again.
    EXPECT_TRUE(button->IsDestroyed());
    runner.Step();
    events->Drag(kScreenCentre, kScreenCentre + Vector2(0, 80));
    EXPECT_EQ(recorder->log.back(), "end") << "the parent handles the drag now";
}

}  // namespace
