#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/Probe.h"

namespace {

using Engine::ContentSizeFitter;
using Engine::GameObject;
using Engine::LayoutElement;
using Engine::LayoutRebuilder;
using Engine::RectTransform;
using Engine::Vector2;

RectTransform* Rect(GameObject* object) {
    return static_cast<RectTransform*>(object->GetTransform());
}

RectTransform* MakeRect(const std::string& name, GameObject* parent, Vector2 size = {100, 100}) {
    RectTransform* rect = Rect(GameObject::CreateWith<RectTransform>(name, parent));
    rect->SetSizeDelta(size);
    return rect;
}

LayoutElement* Element(RectTransform* rect, float width, float height) {
    auto* element = rect->GetGameObject()->AddComponent<LayoutElement>();
    element->SetPreferredWidth(width);
    element->SetPreferredHeight(height);
    return element;
}

// Counts the layout calls it gets, so a test sees which subtrees the layout phase visited.
class CountingController : public Engine::Behaviour, public Engine::ILayoutController {
public:
    int calls = 0;
    void SetLayoutHorizontal() override { ++calls; }
    void SetLayoutVertical() override { ++calls; }
};

// A window on a canvas holding a column that fits its height to a row of cells (one of them a
// column two levels deep), a wrapping label, a picture and a grid; beside the column a badge
// that fits its width to its text. Every rectangle under the canvas is laid out by something.
struct Screen {
    GameObject* canvas = nullptr;
    RectTransform* window = nullptr;
    RectTransform* list = nullptr;
    Engine::VerticalLayoutGroup* column = nullptr;
    ContentSizeFitter* listFitter = nullptr;
    RectTransform* row = nullptr;
    Engine::HorizontalLayoutGroup* line = nullptr;
    RectTransform* cellA = nullptr;
    RectTransform* cellB = nullptr;
    LayoutElement* elementA = nullptr;
    LayoutElement* elementB = nullptr;
    LayoutElement* leaf = nullptr;
    RectTransform* label = nullptr;
    Engine::Text* text = nullptr;
    RectTransform* picture = nullptr;
    Engine::GridLayoutGroup* grid = nullptr;
    Engine::Text* badge = nullptr;

    Screen() {
        canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        window = MakeRect("Window", canvas, {400, 800});
        list = MakeRect("List", window->GetGameObject(), {0, 0});
        list->SetAnchors({0, 1}, {1, 1});
        list->SetPivot({0.5f, 1});
        column = list->GetGameObject()->AddComponent<Engine::VerticalLayoutGroup>();
        column->SetSpacing(5);
        column->SetChildForceExpandHeight(false);
        listFitter = list->GetGameObject()->AddComponent<ContentSizeFitter>();
        listFitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);

        row = MakeRect("Row", list->GetGameObject());
        line = row->GetGameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
        line->SetSpacing(2);
        line->SetChildForceExpandWidth(false);
        line->SetChildForceExpandHeight(false);
        cellA = MakeRect("CellA", row->GetGameObject());
        elementA = Element(cellA, 50, 20);
        cellB = MakeRect("CellB", row->GetGameObject());
        elementB = Element(cellB, 60, 20);
        RectTransform* deep = MakeRect("Deep", row->GetGameObject());
        deep->GetGameObject()->AddComponent<Engine::VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
        RectTransform* inner = MakeRect("Inner", deep->GetGameObject());
        inner->GetGameObject()->AddComponent<Engine::VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
        leaf = Element(MakeRect("Leaf", inner->GetGameObject()), 30, 10);

        label = MakeRect("Label", list->GetGameObject());
        text = label->GetGameObject()->AddComponent<Engine::Text>();
        text->SetFontSize(20);
        text->SetText("abc");
        picture = MakeRect("Picture", list->GetGameObject());
        picture->GetGameObject()->AddComponent<Engine::Image>();
        Element(picture, -1, 40);
        RectTransform* cells = MakeRect("Grid", list->GetGameObject());
        grid = cells->GetGameObject()->AddComponent<Engine::GridLayoutGroup>();
        grid->SetCellSize({40, 40});
        grid->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(2);
        for (int i = 0; i < 3; ++i) {
            MakeRect("Cell", cells->GetGameObject());
        }

        RectTransform* badgeRect = MakeRect("Badge", window->GetGameObject());
        badge = badgeRect->GetGameObject()->AddComponent<Engine::Text>();
        badge->SetFontSize(20);
        badge->SetText("new");
        badgeRect->GetGameObject()->AddComponent<ContentSizeFitter>()->SetHorizontalFit(
            ContentSizeFitter::FitMode::PreferredSize);
    }

    // Name and world edges (left, top, right, bottom) of every active rectangle, depth first.
    struct Placement {
        std::string name;
        std::array<float, 4> edges;
        bool operator==(const Placement&) const = default;
    };
    std::vector<Placement> Snapshot() const {
        std::vector<Placement> all;
        std::function<void(GameObject*)> visit = [&](GameObject* object) {
            if (!object->IsActiveInHierarchy()) {
                return;
            }
            const auto corners = Rect(object)->WorldCorners();
            all.push_back({object->Name(), {corners[0].x, corners[2].y, corners[2].x, corners[0].y}});
            for (int i = 0; i < object->GetChildCount(); ++i) {
                visit(object->GetChild(i));
            }
        };
        visit(canvas);
        return all;
    }
};

void PrintTo(const Screen::Placement& p, std::ostream* os) {
    *os << p.name << " [" << p.edges[0] << ", " << p.edges[1] << ", " << p.edges[2] << ", " << p.edges[3]
        << "]";
}

struct Change {
    const char* what;
    std::function<void(Screen&)> prepare;
    std::function<void(Screen&)> apply;
    // False for a change the layout undoes (a group puts its child back).
    bool moves = true;
};

TEST(LayoutDirtyTest, EveryKindOfChangeIsLaidOutInTheNextFrameAsAFullRebuildWouldLayItOut) {
    using Fit = ContentSizeFitter::FitMode;
    const std::vector<Change> changes = {
        {"group padding",
         {},
         [](Screen& s) {
             s.column->SetPadding({5, 5, 5, 5});
         }},
        {"group spacing", {}, [](Screen& s) { s.column->SetSpacing(9); }},
        {"group alignment", {}, [](Screen& s) { s.grid->SetChildAlignment(Engine::TextAnchor::UpperRight); }},
        {"group child control", {}, [](Screen& s) { s.line->SetChildForceExpandWidth(true); }},
        {"group reverse order", {}, [](Screen& s) { s.line->SetReverseArrangement(true); }},
        {"grid cell size",
         {},
         [](Screen& s) {
             s.grid->SetCellSize({30, 30});
         }},
        {"grid constraint", {}, [](Screen& s) { s.grid->SetConstraintCount(3); }},
        {"element preferred width", {}, [](Screen& s) { s.elementA->SetPreferredWidth(70); }},
        {"element preferred height deep down", {}, [](Screen& s) { s.leaf->SetPreferredHeight(25); }},
        {"element ignores layout", {}, [](Screen& s) { s.elementB->SetIgnoreLayout(true); }},
        {"fitter mode", {}, [](Screen& s) { s.listFitter->SetVerticalFit(Fit::MinSize); }},
        {"label text", {}, [](Screen& s) { s.text->SetText(std::string(55, 'x')); }},
        {"label font size", {}, [](Screen& s) { s.text->SetFontSize(30); }},
        {"fitted badge text", {}, [](Screen& s) { s.badge->SetText("longer"); }},
        {"element disabled", {}, [](Screen& s) { s.elementA->SetEnabled(false); }},
        {"element enabled", [](Screen& s) { s.elementA->SetEnabled(false); },
         [](Screen& s) { s.elementA->SetEnabled(true); }},
        {"group disabled", {}, [](Screen& s) { s.line->SetEnabled(false); }},
        {"group enabled", [](Screen& s) { s.line->SetEnabled(false); },
         [](Screen& s) {
             s.cellA->SetSizeDelta({5, 5});
             s.line->SetEnabled(true);
         }},
        {"fitter added",
         {},
         [](Screen& s) {
             s.window->GetGameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(Fit::PreferredSize);
         }},
        {"element added", {}, [](Screen& s) { Element(s.label, -1, 100); }},
        {"element destroyed", {}, [](Screen& s) { Engine::Destroy(s.elementA); }},
        {"child added", {}, [](Screen& s) { Element(MakeRect("New", s.list->GetGameObject()), -1, 15); }},
        {"child destroyed", {}, [](Screen& s) { Engine::Destroy(s.picture->GetGameObject()); }},
        {"child reparented",
         {},
         [](Screen& s) { s.cellB->GetGameObject()->SetParent(s.list->GetGameObject(), false); }},
        {"sibling order", {}, [](Screen& s) { s.label->GetGameObject()->SetAsFirstSibling(); }},
        {"child deactivated", {}, [](Screen& s) { s.picture->GetGameObject()->SetActive(false); }},
        {"child reactivated", [](Screen& s) { s.picture->GetGameObject()->SetActive(false); },
         [](Screen& s) { s.picture->GetGameObject()->SetActive(true); }},
        {"subtree changed while inactive", [](Screen& s) { s.row->GetGameObject()->SetActive(false); },
         [](Screen& s) {
             s.elementA->SetPreferredWidth(90);
             s.row->GetGameObject()->SetActive(true);
         }},
        {"window size",
         {},
         [](Screen& s) {
             s.window->SetSizeDelta({300, 800});
         }},
        {"anchors",
         {},
         [](Screen& s) {
             s.list->SetAnchors({0.25f, 1}, {1, 1});
         }},
        {"pivot",
         {},
         [](Screen& s) {
             s.window->SetPivot({0, 0});
         }},
        {"canvas re-enabled after a change",
         [](Screen& s) { s.canvas->GetComponent<Engine::Canvas>()->SetEnabled(false); },
         [](Screen& s) {
             s.elementA->SetPreferredWidth(90);
             s.canvas->GetComponent<Engine::Canvas>()->SetEnabled(true);
         }},
        {"position of a grouped child",
         {},
         [](Screen& s) {
             s.cellA->SetAnchoredPosition({300, 300});
         },
         false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        Engine::HeadlessRunner runner;
        Screen screen;
        runner.RunFrames(3);
        if (change.prepare) {
            change.prepare(screen);
            runner.RunFrames(3);
        }
        const auto before = screen.Snapshot();
        change.apply(screen);
        runner.Step();
        const auto after = screen.Snapshot();
        if (change.moves) {
            EXPECT_NE(after, before);
        } else {
            EXPECT_EQ(after, before);
        }
        LayoutRebuilder::ForceRebuildLayoutImmediate(Rect(screen.canvas));
        EXPECT_EQ(after, screen.Snapshot());
        // And the canvas comes to rest again.
        runner.RunFrames(2);
        const long long rebuilds = LayoutRebuilder::RebuildCount();
        runner.RunFrames(3);
        EXPECT_EQ(LayoutRebuilder::RebuildCount(), rebuilds);
    }
}

TEST(LayoutDirtyTest, AStillCanvasDoesNoLayoutWorkAndAChangeLaysOutOnlyItsOwnWindow) {
    Engine::HeadlessRunner runner;
    Screen screen;
    // A second window whose controller counts the layout calls it gets.
    RectTransform* other = MakeRect("Other", screen.canvas);
    auto* counter = other->GetGameObject()->AddComponent<CountingController>();
    runner.RunFrames(3);
    ASSERT_GT(counter->calls, 0) << "laid out once when it appeared";

    const long long rebuilds = LayoutRebuilder::RebuildCount();
    const int calls = counter->calls;
    runner.RunFrames(10);
    EXPECT_EQ(LayoutRebuilder::RebuildCount(), rebuilds) << "nothing moved";

    // Setting values the canvas already has changes nothing either.
    screen.elementA->SetPreferredWidth(50);
    screen.window->SetSizeDelta({400, 800});
    screen.text->SetText("abc");
    screen.column->SetSpacing(5);
    runner.Step();
    EXPECT_EQ(LayoutRebuilder::RebuildCount(), rebuilds);

    screen.elementA->SetPreferredWidth(80);
    runner.RunFrames(5);
    EXPECT_GT(LayoutRebuilder::RebuildCount(), rebuilds);
    EXPECT_EQ(counter->calls, calls) << "the other window was not laid out again";
    EXPECT_FLOAT_EQ(screen.cellA->Size().x, 80.0f);
}

TEST(LayoutDirtyTest, NothingOffACanvasOrInactiveIsLaidOutUntilItJoinsOne) {
    Engine::HeadlessRunner runner;
    Screen screen;
    GameObject* loose = GameObject::CreateWith<RectTransform>("Loose");
    auto* counter = loose->AddComponent<CountingController>();
    runner.RunFrames(3);
    EXPECT_EQ(counter->calls, 0);

    loose->SetParent(screen.canvas, false);
    runner.Step();
    EXPECT_EQ(counter->calls, 2) << "one call per axis";
}

TEST(LayoutDirtyTest, AChangeDeepInTheTreeIsLaidOutBeforeTheNextUpdateReadsIt) {
    Engine::HeadlessRunner runner;
    Screen screen;
    runner.RunFrames(3);
    RectTransform* leafRect = Rect(screen.leaf->GetGameObject());
    std::vector<float> heightsRead;
    std::vector<float> labelTopsRead;
    EngineTest::Probe::configureNext = [&](EngineTest::Probe& probe) {
        probe.onUpdate = [&](EngineTest::Probe&) {
            heightsRead.push_back(leafRect->Size().y);
            labelTopsRead.push_back(screen.label->WorldCorners()[1].y);
            if (heightsRead.size() == 1) {
                screen.leaf->SetPreferredHeight(35);
            }
        };
    };
    GameObject::Create("Reader")->AddComponent<EngineTest::Probe>();
    EngineTest::Probe::configureNext = nullptr;

    runner.RunFrames(2);
    ASSERT_EQ(heightsRead.size(), 2u);
    EXPECT_FLOAT_EQ(heightsRead[0], 10.0f);
    EXPECT_FLOAT_EQ(heightsRead[1], 35.0f);
    // The row grew from its cells' 20 to 35, so the label below it moved down by 15.
    EXPECT_FLOAT_EQ(labelTopsRead[0] - labelTopsRead[1], 15.0f);
}

}  // namespace
