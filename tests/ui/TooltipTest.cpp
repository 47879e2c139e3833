// Tooltip placement against the screen's edges, the arrow's attachment per direction, and the
// closing rules: any tap or the back key, both behind the input gate, one tooltip at a time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/behaviours/InputHandler.h"
#include "core/localization/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/Input.h"
#include "engine/assets/Sprite.h"
#include "engine/scene/Template.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/widgets/Arrow.h"
#include "ui/widgets/TooltipButton.h"
#include "ui/widgets/TooltipManager.h"
#include "ui/widgets/TooltipView.h"

namespace UiTest {
namespace {

namespace UI = Ornavel::UI;
using Direction = UI::Arrow::E_Direction;
using Engine::Vector2;
using Engine::Vector3;

// The one name fills both string arguments, and the tests later tell the four pictures apart by
// comparing Name() with it.
std::shared_ptr<const Engine::Sprite> ArrowSprite(const char* name, int width, int height) {
    return std::make_shared<Engine::Sprite>(name, name, width, height);
}

// A panel whose text is `textHeight` high, with an arrow of 40 by 30 (30 by 40 sideways) and
// offsets 3, 4, 5 and 6 (left, right, top, bottom).
Engine::GameObject* BuildTooltip(float textHeight) {
    // The root only carries the view. The panel, with the label and the arrow as its children, is
    // the part that is sized and placed.
    Engine::GameObject* root = Engine::GameObject::Create("TooltipView");
    Engine::RectTransform::Ensure(root);
    Engine::Image* panel = Engine::UiBuilder::CreatePanel(root, "Panel", {100.0f, 100.0f});
    // The height comes from this fixed preferred height through the fitter below, not from the
    // length of a text, so each case can choose its own panel height.
    panel->GetGameObject()->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(textHeight);
    panel->GetGameObject()->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(
        Engine::ContentSizeFitter::FitMode::PreferredSize);
    Engine::Text* text = Engine::UiBuilder::CreateText(panel->GetGameObject(), "Description", "");
    // The label is kept out of the layout, so the words put into it leave the chosen height alone.
    text->GetGameObject()->AddComponent<Engine::LayoutElement>()->SetIgnoreLayout(true);
    // The 10 by 10 size is only a start: Arrow::Set replaces it with the sprite's size plus an
    // offset, so 10 appears in no expected value.
    Engine::Image* arrowImage =
        Engine::UiBuilder::CreatePanel(panel->GetGameObject(), "Arrow", {10.0f, 10.0f});
    auto* arrow = arrowImage->GetGameObject()->AddComponent<UI::Arrow>();
    arrow->SetImage(arrowImage);
    arrow->SetSprites(ArrowSprite("left", 30, 40), ArrowSprite("right", 30, 40), ArrowSprite("up", 40, 30),
                      ArrowSprite("down", 40, 30));
    // Four different offsets, so a mix-up of two sides would show in both the arrow's size and its
    // position.
    arrow->SetOffsets(3.0f, 4.0f, 5.0f, 6.0f);
    root->AddComponent<UI::TooltipView>()->SetParts(arrow, panel->GetRectTransform(), text);
    return root;
}

// The localization table and the input gate are shared by the whole process, so the fixture sets
// what it needs before each test and puts both back after it.
class Tooltips : public ::testing::Test {
protected:
    void SetUp() override {
        Ornavel::Core::Localization::Instance()->SetLanguage(
            "en", "hint_speed ~ Speed of the ship\nhint_armor ~ Armor\n");
    }
    void TearDown() override {
        // The gate test ends with input switched off. Without this line later tests would find
        // their taps and keys ignored.
        Ornavel::Core::InputHandler::SetEnabled(true);
        Ornavel::Core::Localization::Instance()->SetLanguage("en", "");
    }

    // As a member it exists before SetUp runs and outlives TearDown, so all scene objects of a
    // test are made and used while it is there.
    Engine::HeadlessRunner runner_;
};

// The sprite's depth grows by the offset of its side: 30 + 3 = 33 wide for Left, 30 + 6 = 36 high
// for Down. The same offset becomes the anchored position across the edge, negated for Down only.
TEST_F(Tooltips, ArrowAttachesToTheEdgeOfItsDirection) {
    Engine::GameObject* tooltip = BuildTooltip(100.0f);
    UI::Arrow* arrow = tooltip->GetComponent<UI::TooltipView>()->GetArrow();
    struct Case {
        Direction direction;
        Vector2 anchor, pivot, anchored, size;
        const char* sprite;
    };
    // Both coordinates are non-zero to show which one survives: y = -20 is kept for Left and
    // Right, x = 70 for Up and Down, and the offset takes the place of the other.
    const Vector2 position{70.0f, -20.0f};
    for (const Case& c : std::vector<Case>{
             {Direction::Left, {0.0f, 0.5f}, {1.0f, 0.5f}, {3.0f, -20.0f}, {33.0f, 40.0f}, "left"},
             {Direction::Right, {1.0f, 0.5f}, {0.0f, 0.5f}, {4.0f, -20.0f}, {34.0f, 40.0f}, "right"},
             {Direction::Up, {0.5f, 1.0f}, {0.5f, 0.0f}, {70.0f, 5.0f}, {40.0f, 35.0f}, "up"},
             {Direction::Down, {0.5f, 0.0f}, {0.5f, 1.0f}, {70.0f, -6.0f}, {40.0f, 36.0f}, "down"},
         }) {
        // One arrow goes through all four directions, so each call must overwrite everything the
        // one before it left: sprite, anchors, pivot, position and size.
        arrow->Set(c.direction, position);
        Engine::RectTransform* rect = arrow->GetImage()->GetRectTransform();
        EXPECT_EQ(arrow->GetImage()->GetSprite()->Name(), c.sprite);
        // Both anchors sit on one point, so the arrow keeps its own size when the panel is
        // resized.
        EXPECT_EQ(rect->AnchorMin(), c.anchor) << c.sprite;
        EXPECT_EQ(rect->AnchorMax(), c.anchor) << c.sprite;
        EXPECT_EQ(rect->Pivot(), c.pivot) << c.sprite;
        EXPECT_EQ(rect->AnchoredPosition(), c.anchored) << c.sprite;
        EXPECT_EQ(arrow->Size(), c.size) << c.sprite;
    }
}

// The default screen is the 1080 by 1920 design: half height 960, half width 540. Targets are
// 100 high, panels 400 wide.
TEST_F(Tooltips, PanelGoesAboveOnlyWhenItWouldLeaveTheBottomAndShiftsInFromTheSides) {
    // `target` is the centre of the thing pointed at and `panel` the expected centre of the panel.
    // Below the target the distance is 50 (half the target) + 35 (arrow and top offset) + half the
    // panel: -500 - 50 - 35 - 150 = -735.
    struct Case {
        const char* what;
        Vector3 target;
        float textHeight;
        Direction arrow;
        Vector3 panel;
    };
    for (const Case& c : std::vector<Case>{
             // -800 - 300 passes -960: above, 50 + 36 (arrow and bottom offset) + 150 up.
             {"lower half, past the bottom",
              {0.0f, -800.0f, 5.0f},
              300.0f,
              Direction::Down,
              {0.0f, -564.0f, 5.0f}},
             // Exactly reaching the bottom edge still fits below.
             {"lower half, just fits", {0.0f, -660.0f, 5.0f}, 300.0f, Direction::Up, {0.0f, -895.0f, 5.0f}},
             {"lower half, room below", {0.0f, -500.0f, 5.0f}, 300.0f, Direction::Up, {0.0f, -735.0f, 5.0f}},
             // The upper half always gets its tooltip below, however tall the panel.
             {"upper half", {0.0f, 800.0f, 5.0f}, 1800.0f, Direction::Up, {0.0f, -185.0f, 5.0f}},
             // 450 + 200 passes 540 by 110: moved toward the centre, z dropped.
             {"near the right edge", {450.0f, 0.0f, 5.0f}, 300.0f, Direction::Up, {340.0f, -235.0f, 0.0f}},
             {"near the left edge", {-450.0f, 0.0f, 5.0f}, 300.0f, Direction::Up, {-340.0f, -235.0f, 0.0f}},
             {"touching the right edge",
              {340.0f, 0.0f, 5.0f},
              300.0f,
              Direction::Up,
              {340.0f, -235.0f, 5.0f}},
         }) {
        // Each case gets a tooltip of its own, destroyed at the end of the loop, so no position or
        // arrow direction carries over to the next.
        Engine::GameObject* tooltip = BuildTooltip(c.textHeight);
        auto* view = tooltip->GetComponent<UI::TooltipView>();
        view->ApplyTransform(c.target, {80.0f, 100.0f}, 400.0f);
        // No frame is stepped after ApplyTransform, so the fitted height must already be settled
        // when it returns; the placement depends on half of it.
        EXPECT_EQ(view->PanelTransform()->Size(), (Vector2{400.0f, c.textHeight})) << c.what;
        const Vector3 panel = view->PanelTransform()->Position();
        EXPECT_NEAR(panel.x, c.panel.x, 1e-3) << c.what;
        EXPECT_NEAR(panel.y, c.panel.y, 1e-3) << c.what;
        EXPECT_NEAR(panel.z, c.panel.z, 1e-3) << c.what;
        // Up puts the arrow on the panel's top edge, for a panel below its target; Down is the
        // reverse. These cases expect no sideways arrow.
        const char* sprite = c.arrow == Direction::Up ? "up" : "down";
        EXPECT_EQ(view->GetArrow()->GetImage()->GetSprite()->Name(), sprite) << c.what;
        // When the panel is shifted in from a side, the arrow still has to point at the target:
        // with the panel at 340 and the target at 450 it sits 110 right of the panel's centre.
        if (c.panel.x != c.target.x) {
            EXPECT_NEAR(view->GetArrow()->GetTransform()->Position().x, c.target.x, 1e-3) << c.what;
        }
        Engine::Destroy(tooltip);
    }
}

// Adds a canvas, an event system and a manager, so tooltips are opened through the manager and
// closed by injected input. The clean-up is inherited from the base fixture.
class TooltipClosing : public Tooltips {
protected:
    void SetUp() override {
        // This override hides the base SetUp, so it has to be called by hand or the hint keys
        // would have no texts.
        Tooltips::SetUp();
        canvas_ = Engine::UiBuilder::CreateCanvas("TooltipCanvas");
        Engine::UiBuilder::CreateEventSystem();
        manager_ = Engine::GameObject::Create("TooltipManager")->AddComponent<UI::TooltipManager>();
        manager_->SetCanvas(canvas_->GetTransform());
        // The template holds a function that builds the tooltip, so no tooltip is in the scene
        // until one is shown.
        manager_->SetTooltipViewTemplate(
            std::make_shared<Engine::Template>("Tooltips/TooltipView", [] { return BuildTooltip(120.0f); }));
        runner_.Step();
    }
    // Returns whatever the manager holds after one frame, which may be null. The plain pointer is
    // of no use once that tooltip has closed; tests that look at it later keep an Engine::Ref.
    UI::TooltipView* Open(const char* key) {
        manager_->ShowTooltip({0.0f, 0.0f, 0.0f}, {80.0f, 80.0f}, 400.0f, key);
        runner_.Step();
        return manager_->CurrentTooltipView();
    }

    Engine::Canvas* canvas_ = nullptr;
    UI::TooltipManager* manager_ = nullptr;
};

TEST_F(TooltipClosing, ATapOrTheBackKeyClosesItUnlessInputIsGated) {
    UI::TooltipView* first = Open("hint_speed");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->DescriptionText()->GetText(), "Speed of the ship");
    EXPECT_EQ(first->GetTransform()->GetParent(), canvas_->GetTransform());

    // A new tooltip replaces the open one.
    const Engine::Ref<UI::TooltipView> replaced(first);
    UI::TooltipView* second = Open("hint_armor");
    // The Ref reads as null once its object is destroyed, while `first` would still hold the old
    // address.
    EXPECT_EQ(replaced.Get(), nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->DescriptionText()->GetText(), "Armor");

    // Only the press is injected before the check, so the tooltip must close on the press and not
    // wait for the release.
    Engine::Input::InjectPointerDown({10.0f, 10.0f});
    runner_.Step();
    EXPECT_EQ(manager_->CurrentTooltipView(), nullptr);
    // The release ends this tap, so it cannot mix with the input of the next steps.
    Engine::Input::InjectPointerUp({10.0f, 10.0f});
    runner_.Step();

    Open("hint_speed");
    Engine::Input::InjectKeyDown(Engine::KeyCode::Escape);
    runner_.Step();
    EXPECT_EQ(manager_->CurrentTooltipView(), nullptr);
    Engine::Input::InjectKeyUp(Engine::KeyCode::Escape);
    runner_.Step();

    Open("hint_speed");
    // The gate closes only after the tooltip is open. A press and the back key then arrive in the
    // same frame, and neither may close it.
    Ornavel::Core::InputHandler::SetEnabled(false);
    Engine::Input::InjectPointerDown({10.0f, 10.0f});
    Engine::Input::InjectKeyDown(Engine::KeyCode::Escape);
    runner_.Step();
    EXPECT_NE(manager_->CurrentTooltipView(), nullptr);
}

TEST_F(TooltipClosing, TappingAnotherInfoButtonClosesTheOpenTooltipAndOpensItsOwn) {
    Engine::Button* info = Engine::UiBuilder::CreateButton(canvas_->GetGameObject(), "Info", "i");
    auto* hint = info->GetGameObject()->AddComponent<UI::TooltipButton>();
    // Width and key differ from the 400 and "hint_speed" used by Open, so the final checks can
    // tell whose tooltip is showing.
    hint->SetHint(500.0f, "hint_armor");
    runner_.Step();
    const Engine::Ref<UI::TooltipView> first(Open("hint_speed"));
    ASSERT_NE(first.Get(), nullptr);

    // Press and release in one frame: the press closes the first, the click opens the second.
    const Vector2 point = Engine::UiBuilder::ScreenPointOf(info);
    Engine::Input::InjectPointerDown(point);
    Engine::Input::InjectPointerUp(point);
    // The order within the frame matters: if the click opened its tooltip before the press was
    // handled, the press would close the new one too and the manager would hold nothing.
    runner_.Step();
    runner_.Step();
    EXPECT_EQ(first.Get(), nullptr);
    UI::TooltipView* opened = manager_->CurrentTooltipView();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->DescriptionText()->GetText(), "Armor");
    EXPECT_EQ(opened->PanelTransform()->Size().x, 500.0f);
}

}  // namespace
}  // namespace UiTest
