/*
 * Checks the arithmetic that turns anchors, pivot, anchored position and size delta into world
 * corners, and the reverse step that recovers an anchored position after a plain move or a change
 * of parent. The rectangle tests share a fixture with one root parent and read results straight
 * after the setters, without running a frame. The canvas tests build their own runner and check
 * that a scaler turns screen pixels into design units. They set the screen size before creating
 * the canvas.
 */
#include "engine/ui/canvas/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/Screen.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasScaler.h"

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

RectTransform* MakeRect(const std::string& name, GameObject* parent) {
    // CreateWith gives the object a RectTransform from the start, which the unchecked cast below
    // relies on. A null parent makes a root.
    GameObject* object = GameObject::CreateWith<RectTransform>(name, parent);
    return static_cast<RectTransform*>(object->GetTransform());
}

// A 400 by 200 root rectangle centred on the world origin, so world corners read directly.
class RectTransformTest : public ::testing::Test {
protected:
    Engine::HeadlessRunner runner;
    RectTransform* parent = nullptr;

    void SetUp() override {
        parent = MakeRect("Parent", nullptr);
        // A root has no parent rectangle to stretch over, so its size is the size delta itself.
        parent->SetSizeDelta({400.0f, 200.0f});
    }
};

void ExpectNear(Vector3 actual, Vector2 expected, const std::string& what) {
    // The z of the actual point is ignored, since the expected value has just x and y.
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

struct RectCase {
    const char* name;
    // Anchors are fractions of the parent's size and the pivot a fraction of the rectangle's own.
    // sizeDelta is added to the distance between the anchors, so it may be negative: 400 - 20 =
    // 380 for the inset case.
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 expectedMin, expectedMax;  // world corners, lower-left and upper-right
};

// The pivot lands at the anchor point plus the anchored position, and the rectangle spreads around
// it by its pivot fractions. In the bottom-right case the anchor point is (200, -100), so the
// pivot goes to (190, -95). It is the rectangle's own lower-right corner, so a size of 60 by 40
// reaches left to 130 and up to -55.
TEST_F(RectTransformTest, CornersFollowAnchorsPivotAndAnchoredPosition) {
    const RectCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25}, {50, 25}},
        {"stretched with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {-190, -95}, {190, 95}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -5}, {100, 50}, {-190, 45}, {-90, 95}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 5}, {60, 40}, {130, -95}, {190, -55}},
        {"horizontal stretch, pivot at bottom",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0},
         {0, 20},
         {0, 30},
         {-200, 20},
         {200, 50}},
        {"pivot top-right", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {0, 0}, {100, 100}, {-100, -100}, {0, 0}},
        {"stretch with moved anchors",
         {0.25f, 0},
         {0.75f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {-100, -100},
         {100, 0}},
    };
    for (const RectCase& c : cases) {
        // Rectangles from earlier cases stay under the parent. They don't disturb the later ones,
        // as no layout group arranges the siblings.
        RectTransform* rect = MakeRect(c.name, parent->GetGameObject());
        rect->SetAnchors(c.anchorMin, c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetAnchoredPosition(c.anchoredPosition);
        rect->SetSizeDelta(c.sizeDelta);
        const auto corners = rect->WorldCorners();
        ExpectNear(corners[0], c.expectedMin, std::string(c.name) + " lower-left");
        ExpectNear(corners[2], c.expectedMax, std::string(c.name) + " upper-right");
        EXPECT_NEAR(rect->GetRect().width, c.expectedMax.x - c.expectedMin.x, 1e-3f) << c.name;
        EXPECT_NEAR(rect->GetRect().height, c.expectedMax.y - c.expectedMin.y, 1e-3f) << c.name;
    }
}

TEST_F(RectTransformTest, OffsetsAreTheEdgesRelativeToTheAnchors) {
    RectTransform* rect = MakeRect("Child", parent->GetGameObject());
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({-20, -10});
    // The centred pivot splits the size delta of (-20, -10) evenly, so the lower-left edges move
    // in by (10, 5) and the upper-right ones by (-10, -5).
    EXPECT_EQ(rect->OffsetMin(), Vector2(10, 5));
    EXPECT_EQ(rect->OffsetMax(), Vector2(-10, -5));

    // Left inset 30 and top inset 40, the other edges kept.
    rect->SetOffsetMin({30, 5});
    rect->SetOffsetMax({-10, -40});
    const auto corners = rect->WorldCorners();
    // Left is -200 + 30 = -170 and top is 100 - 40 = 60. The bottom stays 5 in and the right 10
    // in.
    ExpectNear(corners[0], {-170, -95}, "lower-left");
    ExpectNear(corners[2], {190, 60}, "upper-right");
}

TEST_F(RectTransformTest, ChildrenFollowTheirAnchorsWhenTheParentResizes) {
    RectTransform* corner = MakeRect("Corner", parent->GetGameObject());
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({50, 50});
    RectTransform* grandchild = MakeRect("Badge", corner->GetGameObject());
    grandchild->SetSizeDelta({10, 10});

    // The parent is resized after the children are placed, so a position remembered from the 400
    // by 200 parent would fail here.
    parent->SetSizeDelta({600, 300});
    ExpectNear(corner->WorldCorners()[2], {300, 150}, "corner stays in the upper-right");
    // Corner now covers x 250..300 and y 100..150, and Badge sits in its middle.
    ExpectNear(grandchild->GetTransform()->Position(), {275, 125}, "grandchild moves with it");
    EXPECT_EQ(corner->AnchoredPosition(), Vector2(0, 0));
}

TEST_F(RectTransformTest, MovesThroughThePlainTransformAreAdopted) {
    RectTransform* rect = MakeRect("Child", parent->GetGameObject());
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetSizeDelta({20, 20});
    // The anchor reference point is the parent's lower-left corner (-200, -100).
    rect->SetPosition({0, 0, 0});
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(200, 100));
    // Local positions count from the parent's pivot in its centre, anchored ones from its
    // lower-left corner: -150 + 200 = 50 and -50 + 100 = 50. The z has no part in anchoring and
    // must survive.
    rect->SetLocalPosition({-150, -50, 3});
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(50, 50));
    EXPECT_EQ(rect->LocalPosition().z, 3.0f);
}

TEST_F(RectTransformTest, ReplacingAPlainTransformKeepsThePlacement) {
    GameObject* object = GameObject::Create("Plain", parent->GetGameObject());
    object->GetTransform()->SetLocalPosition({30, 40, 0});
    RectTransform* rect = object->AddComponent<RectTransform>();
    // The new component takes the place of the object's transform, so a pointer fetched before the
    // call no longer stands for it.
    ASSERT_EQ(object->GetTransform(), rect);
    EXPECT_EQ(rect->LocalPosition(), Vector3(30, 40, 0));
    // The anchored and local positions agree because the default anchors meet at the parent's
    // centre, where its pivot is too.
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(30, 40));
}

TEST_F(RectTransformTest, ReparentingKeepsWorldCornersOrLocalLayout) {
    RectTransform* other = MakeRect("Other", nullptr);
    other->SetSizeDelta({100, 100});
    other->SetAnchoredPosition({500, 0});
    RectTransform* rect = MakeRect("Moving", parent->GetGameObject());
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetSizeDelta({40, 40});
    rect->SetAnchoredPosition({10, 10});
    ExpectNear(rect->GetTransform()->Position(), {-190, -90}, "from the parent's lower-left corner");

    // Other's lower-left corner is at (450, -50): the same world point is 640 left and 40 below it.
    rect->SetParent(other, true);
    ExpectNear(rect->GetTransform()->Position(), {-190, -90}, "world placement kept");
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(-640, -40));
    // Passing false keeps the anchored position and lets the world point change: -200 - 640 = -840
    // and -100 - 40 = -140.
    rect->SetParent(parent, false);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(-640, -40)) << "the local layout travels unchanged";
    ExpectNear(rect->GetTransform()->Position(), {-840, -140}, "placed by the new parent's anchors");
}

TEST(CanvasTest, RootCanvasCoversTheScreenInDesignUnits) {
    Engine::HeadlessRunner runner;
    struct Case {
        int width, height;
        float match;
        float scale;
        Vector2 size;
    };
    // Match 0 scales by width over 1080 and match 1 by height over 1920; the canvas size is the
    // screen size over that scale. For 1440 by 3200 at match 0 the scale is 1.333 and the height
    // 3200 / 1.333 = 2400. In the last case both ratios are 0.5, so it says nothing about how
    // unequal ratios are blended.
    const Case cases[] = {
        {1080, 1920, 0.0f, 1.0f, {1080, 1920}},
        {1440, 3200, 0.0f, 1440.0f / 1080.0f, {1080, 2400}},
        {1440, 3200, 1.0f, 3200.0f / 1920.0f, {864, 1920}},
        {540, 960, 0.5f, 0.5f, {1080, 1920}},
    };
    for (const Case& c : cases) {
        Engine::Screen::SetSize(c.width, c.height);
        GameObject* object = GameObject::CreateWith<RectTransform>("Canvas");
        auto* canvas = object->AddComponent<Engine::Canvas>();
        auto* scaler = object->AddComponent<Engine::CanvasScaler>();
        scaler->SetMatchWidthOrHeight(c.match);
        runner.Step();
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.width << "x" << c.height;
        EXPECT_NEAR(canvas->GetRectTransform()->Size().x, c.size.x, 0.01f);
        EXPECT_NEAR(canvas->GetRectTransform()->Size().y, c.size.y, 0.01f);
        const Vector3 centre = canvas->ScreenToWorld({c.width / 2.0f, c.height / 2.0f});
        EXPECT_EQ(centre, Vector3(0, 0, 0));
        // Screen points count from the lower-left corner with y upwards, so the canvas's
        // upper-right corner maps to the full width and height.
        const Vector2 corner = canvas->WorldToScreen({c.size.x / 2, c.size.y / 2, 0});
        EXPECT_NEAR(corner.x, static_cast<float>(c.width), 0.01f);
        EXPECT_NEAR(corner.y, static_cast<float>(c.height), 0.01f);
        // The old canvas is removed, and given a frame to go, before the next case sets another
        // screen size.
        Engine::Destroy(object);
        runner.Step();
    }
}

}  // namespace

namespace {

// No frame is run here, so the scale has to apply while the components are being added. With the
// scaler second, it must resize a canvas that already exists. The expected height is 3200 / (1440
// / 1080) = 2400; unscaled it would be 3200.
TEST(CanvasTest, ScalerTakesEffectBeforeTheFirstFrameWhicheverComponentCameFirst) {
    Engine::HeadlessRunner runner;
    Engine::Screen::SetSize(1440, 3200);
    for (const bool scalerFirst : {true, false}) {
        GameObject* object = GameObject::CreateWith<RectTransform>("Canvas");
        if (scalerFirst) {
            object->AddComponent<Engine::CanvasScaler>();
        }
        auto* canvas = object->AddComponent<Engine::Canvas>();
        if (!scalerFirst) {
            object->AddComponent<Engine::CanvasScaler>();
        }
        EXPECT_NEAR(canvas->GetRectTransform()->Size().y, 2400.0f, 0.01f) << scalerFirst;
    }
}

}  // namespace
