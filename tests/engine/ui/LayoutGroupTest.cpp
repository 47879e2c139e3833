/*
 * Checks how layout groups and the content size fitter place and size child rectangles, by
 * comparing world edges with sums worked out by hand. The fixture puts a container under a canvas;
 * a test adds components and children, runs a layout pass and then reads the results. The pass
 * comes either from ForceRebuildLayoutImmediate or from a frame of the runner. Edges are compared
 * exactly, so the expected numbers are whole ones that a float holds without rounding.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

// A 400 by 400 container on a canvas, centred on the world origin: x runs -200..200, y -200..200.
class LayoutGroupTest : public ::testing::Test {
protected:
    Engine::HeadlessRunner runner;
    RectTransform* container = nullptr;

    void SetUp() override {
        GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        container = Rect(GameObject::CreateWith<RectTransform>("Container", canvas));
        container->SetSizeDelta({400, 400});
    }

    static RectTransform* Rect(GameObject* object) {
        // The cast is unchecked, so it suits objects made with CreateWith<RectTransform> and not
        // one that has a plain transform.
        return static_cast<RectTransform*>(object->GetTransform());
    }

    RectTransform* Child(const std::string& name, Vector2 size = {100, 100}) {
        RectTransform* child = Rect(GameObject::CreateWith<RectTransform>(name, container->GetGameObject()));
        child->SetSizeDelta(size);
        return child;
    }

    // Callers pass -1 for a value they leave unset: the vertical test gives heights only, the
    // horizontal one flexible widths only.
    static Engine::LayoutElement* Element(RectTransform* child, float preferredHeight,
                                          float flexibleWidth = -1) {
        auto* element = child->GetGameObject()->AddComponent<Engine::LayoutElement>();
        element->SetPreferredHeight(preferredHeight);
        element->SetFlexibleWidth(flexibleWidth);
        return element;
    }

    // Left, top, right, bottom edges in world units.
    static std::array<float, 4> Edges(const RectTransform* rect) {
        // Corner 0 is the lower left and corner 2 the upper right, so these two opposite corners
        // hold the four edges.
        const auto corners = rect->WorldCorners();
        return {corners[0].x, corners[2].y, corners[2].x, corners[0].y};
    }
};

TEST_F(LayoutGroupTest, VerticalGroupStacksChildrenInSiblingOrderAndTheFitterSizesTheContent) {
    auto* group = container->GetGameObject()->AddComponent<Engine::VerticalLayoutGroup>();
    group->SetPadding({10, 10, 10, 10});
    group->SetSpacing(5);
    // The rows are to keep their preferred heights, so no spare height may be shared out among
    // them.
    group->SetChildForceExpandHeight(false);
    container->GetGameObject()->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(
        Engine::ContentSizeFitter::FitMode::PreferredSize);
    RectTransform* a = Child("A");
    RectTransform* b = Child("B");
    RectTransform* c = Child("C");
    Element(a, 50);
    Element(b, 30);
    Element(c, 40);

    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(container);
    // 10 + 50 + 5 + 30 + 5 + 40 + 10 = 150 tall, still centred: y runs 75..-75.
    EXPECT_FLOAT_EQ(container->Size().y, 150.0f);
    // The padding leaves x from -190 to 190, so the children's own width of 100 gives way to 380.
    // A starts at 75 - 10 = 65 and ends 50 lower at 15; B follows after the spacing at 10.
    EXPECT_EQ(Edges(a), (std::array<float, 4>{-190, 65, 190, 15}));
    EXPECT_EQ(Edges(b), (std::array<float, 4>{-190, 10, 190, -20}));
    EXPECT_EQ(Edges(c), (std::array<float, 4>{-190, -25, 190, -65}));

    // Moving C first takes effect in the next frame's layout phase.
    c->SetAsFirstSibling();
    runner.Step();
    EXPECT_EQ(Edges(c), (std::array<float, 4>{-190, 65, 190, 25}));
    EXPECT_EQ(Edges(a), (std::array<float, 4>{-190, 20, 190, -30}));
    // A deactivated child leaves the column.
    a->GetGameObject()->SetActive(false);
    runner.Step();
    // 10 + 40 + 5 + 30 + 10 = 95: A's height goes, and one spacing with it.
    EXPECT_FLOAT_EQ(container->Size().y, 95.0f);
}

TEST_F(LayoutGroupTest, HorizontalGroupAlignsUncontrolledChildrenAndSharesSurplusByFlexibleSize) {
    auto* group = container->GetGameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    group->SetSpacing(10);
    group->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    // Without size control the group positions the children but leaves them at 100 by 50 and 60 by
    // 80.
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    RectTransform* wide = Child("Wide", {100, 50});
    RectTransform* tall = Child("Tall", {60, 80});
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(container);
    // 170 wide in 400: the row starts 115 from the left edge.
    EXPECT_EQ(Edges(wide), (std::array<float, 4>{-85, 25, 15, -25}));
    // Tall starts one spacing after Wide ends, 15 + 10 = 25. Its height of 80 is centred
    // independently of Wide's: 40 to -40.
    EXPECT_EQ(Edges(tall), (std::array<float, 4>{25, 40, 85, -40}));

    // With width control on and no preferred width set, the whole 400 is surplus and is split 1 to
    // 3 into 100 and 300. Dropping the spacing keeps anything from being taken off before the
    // split.
    group->SetSpacing(0);
    group->SetChildControlWidth(true);
    Element(wide, -1, 1);
    Element(tall, -1, 3);
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(container);
    EXPECT_FLOAT_EQ(wide->Size().x, 100.0f);
    EXPECT_FLOAT_EQ(tall->Size().x, 300.0f);
    EXPECT_FLOAT_EQ(Edges(tall)[0], -100.0f);
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheStartCorner) {
    auto* grid = container->GetGameObject()->AddComponent<Engine::GridLayoutGroup>();
    grid->SetCellSize({100, 100});
    grid->SetSpacing({10, 10});
    grid->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    container->GetGameObject()->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(
        Engine::ContentSizeFitter::FitMode::PreferredSize);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) {
        // The children start at 10 by 10, so the edges 100 apart below must come from the grid's
        // cell size.
        cells.push_back(Child("Cell" + std::to_string(i), {10, 10}));
    }
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(container);
    // Two rows: 210 tall, so y runs 105..-105.
    EXPECT_FLOAT_EQ(container->Size().y, 210.0f);
    EXPECT_EQ(Edges(cells[0]), (std::array<float, 4>{-200, 105, -100, 5}));
    EXPECT_EQ(Edges(cells[2]), (std::array<float, 4>{20, 105, 120, 5}));
    // Index 4 is the second row, second column: left is -200 + 110 = -90 and top is 105 - 110 =
    // -5.
    EXPECT_EQ(Edges(cells[4]), (std::array<float, 4>{-90, -5, 10, -105}));

    grid->SetStartCorner(Engine::GridLayoutGroup::Corner::UpperRight);
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(container);
    // Columns now count from the right, so the first cell takes the third place: -200 + 2 * 110 =
    // 20. The three columns are 320 wide and stay at the container's left, which is why the right
    // end is 120 and not 200.
    EXPECT_EQ(Edges(cells[0]), (std::array<float, 4>{20, 105, 120, 5}))
        << "the first cell moves to the right end";
}

TEST_F(LayoutGroupTest, FitterSizesALabelToItsText) {
    RectTransform* rect = Child("Label");
    auto* label = rect->GetGameObject()->AddComponent<Engine::Text>();
    label->SetFontSize(30);
    label->SetText("abcdef");
    auto* fitter = rect->GetGameObject()->AddComponent<Engine::ContentSizeFitter>();
    fitter->SetHorizontalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    runner.Step();
    // Six characters come to 90 at font size 30, or 15 apiece, and the line is 30 tall. The label
    // started at 100 by 100, so both axes have been fitted.
    EXPECT_EQ(rect->Size(), Vector2(90, 30));
}

}  // namespace
