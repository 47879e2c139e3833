/*
 * Checks that changes to a user interface are laid out in the next frame, exactly as a full
 * rebuild would do it, and that nothing is laid out when nothing changed. Two sample trees, a
 * mixed window and a list of rows, are left to settle, changed in one way, and stepped one frame.
 * Their rectangles are then compared with the state before and with the result of a forced
 * rebuild. The rebuild counter and a component that counts its layout calls show how much work was
 * done, so a correct picture reached by laying out too much also fails.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "tests/engine/Probe.h"

namespace {

using Engine::ContentSizeFitter;
using Engine::GameObject;
using Engine::LayoutElement;
using Engine::LayoutRebuilder;
using Engine::RectTransform;
using Engine::Vector2;

// The cast is unchecked, so the object must have been created with a RectTransform, as MakeRect
// does.
RectTransform* Rect(GameObject* object) {
    return static_cast<RectTransform*>(object->GetTransform());
}

// The parent is given at creation, so the rectangle is already in its tree when it gets its size.
// Under a layout group the size is just a starting value that the group may replace.
RectTransform* MakeRect(const std::string& name, GameObject* parent, Vector2 size = {100, 100}) {
    RectTransform* rect = Rect(GameObject::CreateWith<RectTransform>(name, parent));
    rect->SetSizeDelta(size);
    return rect;
}

// Passing -1 for an axis leaves it unset, so that another component, such as a text on the same
// object, can decide it.
LayoutElement* Element(RectTransform* rect, float width, float height) {
    auto* element = rect->GetGameObject()->AddComponent<LayoutElement>();
    element->SetPreferredWidth(width);
    element->SetPreferredHeight(height);
    return element;
}

// Counts the layout calls it gets, so a test sees which subtrees the layout phase visited.
class CountingController : public Engine::Behaviour, public Engine::ILayoutController {
public:
    // One layout pass adds 2, one for each axis.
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
        // Anchored along the window's top edge with no extra width, the list is as wide as the
        // window, 400. The pivot at the top keeps that edge in place, so a new fitted height moves
        // just the bottom edge.
        list->SetAnchors({0, 1}, {1, 1});
        list->SetPivot({0.5f, 1});
        column = list->GetGameObject()->AddComponent<Engine::VerticalLayoutGroup>();
        column->SetSpacing(5);
        // Spare height is not shared out among the children, so a change in one child's preferred
        // height shows up as such.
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
        // The leaf lies below Inner, Deep and Row, so a change to it has to climb three groups
        // before the list can place what comes after the row.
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
        // Three cells in two columns fill two rows. Raising the count to 3 puts them into one row
        // and so changes the grid's height too.
        grid->SetConstraintCount(2);
        for (int i = 0; i < 3; ++i) {
            MakeRect("Cell", cells->GetGameObject());
        }

        // The badge is a child of the window, not of the list, so no group places it and its own
        // fitter alone sets its width.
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
        // Edges are compared exactly, without a tolerance: a partial layout has to arrive at the
        // very same floats as a full one.
        bool operator==(const Placement&) const = default;
    };
    std::vector<Placement> Snapshot() const { return SnapshotOf(canvas); }
    // Static, taking the canvas as an argument, so that the other sample tree can be recorded in
    // the same way.
    static std::vector<Placement> SnapshotOf(GameObject* canvas) {
        std::vector<Placement> all;
        // A std::function, because the walk has to call itself. An inactive object ends the walk
        // on its branch, so hiding an object shortens the result, and children are taken in
        // sibling order, so a mere reordering also makes two snapshots differ.
        std::function<void(GameObject*)> visit = [&](GameObject* object) {
            if (!object->IsActiveInHierarchy()) {
                return;
            }
            const auto corners = Rect(object)->WorldCorners();
            // Corner 0 is the bottom left and corner 2 the top right, so the two together give all
            // four edges.
            all.push_back({object->Name(), {corners[0].x, corners[2].y, corners[2].x, corners[0].y}});
            for (int i = 0; i < object->GetChildCount(); ++i) {
                visit(object->GetChild(i));
            }
        };
        visit(canvas);
        return all;
    }
};

// The test library finds this by argument-dependent lookup and uses it to print readable names and
// edges when two snapshots differ.
void PrintTo(const Screen::Placement& p, std::ostream* os) {
    *os << p.name << " [" << p.edges[0] << ", " << p.edges[1] << ", " << p.edges[2] << ", " << p.edges[3]
        << "]";
}

// One row of the table below. The first step may be left empty; when given, it runs and settles
// before the first snapshot, so just the second step is measured.
struct Change {
    const char* what;
    std::function<void(Screen&)> prepare;
    std::function<void(Screen&)> apply;
    // False for a change the layout undoes (a group puts its child back).
    bool moves = true;
};

TEST(LayoutDirtyTest, EveryKindOfChangeIsLaidOutInTheNextFrameAsAFullRebuildWouldLayItOut) {
    using Fit = ContentSizeFitter::FitMode;
    // Each entry changes the tree in one way that affects layout: a setting on a group, an element
    // or a fitter, a text, a component or child coming or going, or a rectangle itself. A new
    // property that affects layout needs its own entry here, since a missed notification shows
    // only in the case that sets it.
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
             // The cell is resized while its group is off, so enabling the group has to size it
             // again rather than keep what it finds.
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
             // The row is inactive when its cell changes, so the new width must not be lost: it
             // has to be laid out once the row is active again.
             s.elementA->SetPreferredWidth(90);
             s.row->GetGameObject()->SetActive(true);
         }},
        {"window size",
         {},
         [](Screen& s) {
             // The list is stretched to the window, so it shrinks from 400 to 300 and its children
             // have to be laid out for the new width.
             s.window->SetSizeDelta({300, 800});
         }},
        {"anchors",
         {},
         [](Screen& s) {
             // With the left anchor at a quarter, the list spans 0.75 * 400 = 300 of the window.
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
             // The change comes while the canvas is disabled, and enabling the canvas has to bring
             // it to the screen.
             s.elementA->SetPreferredWidth(90);
             s.canvas->GetComponent<Engine::Canvas>()->SetEnabled(true);
         }},
        {"position of a grouped child",
         {},
         [](Screen& s) {
             // The row's group owns this position and sets it back in the same frame, so here the
             // snapshot must come out unchanged.
             s.cellA->SetAnchoredPosition({300, 300});
         },
         false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Runner and screen are made anew for each change, since many changes can't be undone,
        // such as a destroyed child.
        Engine::HeadlessRunner runner;
        Screen screen;
        // The first layout has to be over before the snapshot; otherwise the difference seen later
        // could be its work and not the change's.
        runner.RunFrames(3);
        if (change.prepare) {
            change.prepare(screen);
            runner.RunFrames(3);
        }
        const auto before = screen.Snapshot();
        change.apply(screen);
        // Exactly one frame: a change that needs a second one to arrive fails the comparison with
        // the full rebuild.
        runner.Step();
        const auto after = screen.Snapshot();
        if (change.moves) {
            EXPECT_NE(after, before);
        } else {
            EXPECT_EQ(after, before);
        }
        // Laying out the whole tree again must move nothing. If the frame missed a rectangle, the
        // forced rebuild shifts it and the snapshots differ.
        LayoutRebuilder::ForceRebuildLayoutImmediate(Rect(screen.canvas));
        EXPECT_EQ(after, screen.Snapshot());
        // And the canvas comes to rest again.
        runner.RunFrames(2);
        // The counter is a running total, so it is read once things are quiet and compared after
        // three more frames. A layout that keeps marking itself as changed would raise it.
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
    // The window has no other layout components, so its count rises only when the layout phase
    // visits this window.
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

    // A real change, from 50 to 80. The rebuild count must now rise while the other window's call
    // count stays, which shows that the work was kept to the window that changed.
    screen.elementA->SetPreferredWidth(80);
    runner.RunFrames(5);
    EXPECT_GT(LayoutRebuilder::RebuildCount(), rebuilds);
    EXPECT_EQ(counter->calls, calls) << "the other window was not laid out again";
    EXPECT_FLOAT_EQ(screen.cellA->Size().x, 80.0f);
}

TEST(LayoutDirtyTest, NothingOffACanvasOrInactiveIsLaidOutUntilItJoinsOne) {
    Engine::HeadlessRunner runner;
    Screen screen;
    // Created without a parent, so it has no canvas above it and gets no layout calls, however
    // many frames run.
    GameObject* loose = GameObject::CreateWith<RectTransform>("Loose");
    auto* counter = loose->AddComponent<CountingController>();
    runner.RunFrames(3);
    EXPECT_EQ(counter->calls, 0);

    // Joining the canvas is enough to get it laid out, without any change to its own values.
    // Exactly 2 calls also means that it is not laid out twice in that frame.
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
    // The hook sets up the next probe that is created, so it has to be in place before the
    // component is added.
    EngineTest::Probe::configureNext = [&](EngineTest::Probe& probe) {
        probe.onUpdate = [&](EngineTest::Probe&) {
            heightsRead.push_back(leafRect->Size().y);
            labelTopsRead.push_back(screen.label->WorldCorners()[1].y);
            // Only the first update makes the change. It reads 10, the old height, and then asks
            // for 35; the layout phase later in that frame has to apply it before the second
            // update reads.
            if (heightsRead.size() == 1) {
                screen.leaf->SetPreferredHeight(35);
            }
        };
    };
    GameObject::Create("Reader")->AddComponent<EngineTest::Probe>();
    // Cleared so that a later probe doesn't run a lambda that refers to the locals of this test.
    EngineTest::Probe::configureNext = nullptr;

    runner.RunFrames(2);
    ASSERT_EQ(heightsRead.size(), 2u);
    EXPECT_FLOAT_EQ(heightsRead[0], 10.0f);
    EXPECT_FLOAT_EQ(heightsRead[1], 35.0f);
    // The row grew from its cells' 20 to 35, so the label below it moved down by 15.
    EXPECT_FLOAT_EQ(labelTopsRead[0] - labelTopsRead[1], 15.0f);
}

// A list of four rows of three cells, all under one layout root. The first cell of the second
// row holds a column with a wrapping label; the first cell of the third row holds a stretched
// panel whose group sizes a bar to its width; the last cell counts the layout calls it gets.
struct List {
    GameObject* canvas = nullptr;
    RectTransform* list = nullptr;
    std::vector<RectTransform*> rows;
    std::vector<std::vector<LayoutElement*>> cells;
    LayoutElement* rowElement = nullptr;
    Engine::Text* label = nullptr;
    RectTransform* bar = nullptr;
    CountingController* counter = nullptr;

    // Every row starts with three cells of 50 by 20. The changes to single cells, rows and nested
    // parts rely on these numbers to stay within a row's height or to exceed it.
    List() {
        canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        RectTransform* window = MakeRect("Window", canvas, {400, 600});
        list = MakeRect("List", window->GetGameObject(), {0, 0});
        // The list fills the window and has no fitter, so its own size doesn't depend on its rows.
        // A row that grows therefore pushes the rows below it and leaves those above alone.
        list->SetAnchors({0, 0}, {1, 1});
        auto* column = list->GetGameObject()->AddComponent<Engine::VerticalLayoutGroup>();
        column->SetSpacing(4);
        column->SetChildForceExpandHeight(false);
        for (int r = 0; r < 4; ++r) {
            RectTransform* row = MakeRect("Row" + std::to_string(r), list->GetGameObject());
            auto* line = row->GetGameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
            line->SetSpacing(2);
            line->SetChildForceExpandWidth(false);
            // Without forced expansion a low cell keeps its own height while the highest cell sets
            // the height of the row.
            line->SetChildForceExpandHeight(false);
            rows.push_back(row);
            cells.emplace_back();
            for (int c = 0; c < 3; ++c) {
                RectTransform* cell = MakeRect("Cell" + std::to_string(c), row->GetGameObject());
                cells.back().push_back(Element(cell, 50, 20));
            }
        }
        // A second source of layout values on the row beside its group. It stays without values
        // until a change gives it a flexible height.
        rowElement = rows[2]->GetGameObject()->AddComponent<LayoutElement>();

        GameObject* nested = cells[1][0]->GetGameObject();
        // The fixed 50 by 20 has to go so that the nested group's content decides the size of this
        // cell. The slot is set to null instead of being erased, so the other cells keep their
        // indices; changes must not use this one.
        Engine::Destroy(cells[1][0]);
        cells[1][0] = nullptr;
        auto* inner = nested->AddComponent<Engine::VerticalLayoutGroup>();
        inner->SetChildForceExpandHeight(false);
        RectTransform* labelRect = MakeRect("Label", nested);
        label = labelRect->GetGameObject()->AddComponent<Engine::Text>();
        label->SetFontSize(10);
        label->SetText("short");
        // The width is fixed at 60 and the height left to the text, so more words mean more lines
        // and a higher label.
        Element(labelRect, 60, -1);

        RectTransform* panel = MakeRect("Panel", cells[2][0]->GetGameObject(), {0, 0});
        // Stretched over its cell with no extra size, the panel follows the cell although the cell
        // has no group of its own. A layout that went down through groups alone would miss it.
        panel->SetAnchors({0, 0}, {1, 1});
        panel->GetGameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
        bar = MakeRect("Bar", panel->GetGameObject());
        // The flexible width lets the bar take all the width of the panel, so it goes from 50 to
        // 90 along with its cell.
        Element(bar, 10, 5)->SetFlexibleWidth(1);

        // Placed in the last row, the counter tells whether a change further up caused that row to
        // be laid out again.
        counter = cells[3][2]->GetGameObject()->AddComponent<CountingController>();
    }

    std::vector<Screen::Placement> Snapshot() const { return Screen::SnapshotOf(canvas); }
};

struct ListChange {
    const char* what;
    std::function<void(List&)> prepare;
    std::function<void(List&)> apply;
    // Whether the last row is placed again (the change moves or resizes it).
    bool reachesLastRow;
};

TEST(LayoutDirtyTest, AChangeInsideOneLayoutRootIsLaidOutAlongItsChainAsAFullRebuildWouldLayItOut) {
    // The height of a row is that of its highest cell. A cell going from 20 to 12 leaves the row
    // at 20, because its neighbours still need that much, and the work can stop there. A cell
    // going to 45 makes the row 25 higher, and the three rows below move down by as much.
    const std::vector<ListChange> changes = {
        {"cell width, the row keeps its height",
         {},
         [](List& l) { l.cells[0][1]->SetPreferredWidth(80); },
         false},
        {"cell height within the row's height",
         {},
         [](List& l) { l.cells[0][1]->SetPreferredHeight(12); },
         false},
        {"cell height grows the row and moves the rows below",
         {},
         [](List& l) { l.cells[0][1]->SetPreferredHeight(45); },
         true},
        {"cell height shrinks the last row",
         {},
         [](List& l) {
             // All three cells have to shrink; a single one left at 20 would hold the row at its
             // old height.
             for (LayoutElement* cell : l.cells[3]) {
                 cell->SetPreferredHeight(8);
             }
         },
         true},
        {"flexible width flips on", {}, [](List& l) { l.cells[0][2]->SetFlexibleWidth(1); }, false},
        {"flexible width flips off", [](List& l) { l.cells[0][2]->SetFlexibleWidth(1); },
         [](List& l) { l.cells[0][2]->SetFlexibleWidth(-1); }, false},
        {"flexible height of a row flips on", {}, [](List& l) { l.rowElement->SetFlexibleHeight(1); }, true},
        {"label in a nested group wraps onto more lines",
         {},
         [](List& l) {
             // This makes 160 characters for a label 60 wide. The extra height climbs through the
             // nested group to the second row and moves the rows below it.
             std::string words;
             for (int i = 0; i < 40; ++i) {
                 words += "abc ";
             }
             l.label->SetText(words);
         },
         true},
        {"resized cell resizes its stretched panel's bar",
         {},
         [](List& l) { l.cells[2][0]->SetPreferredWidth(90); },
         false},
        {"resized cell, its stretched panel's bar grows the row",
         {},
         [](List& l) {
             l.cells[2][0]->SetPreferredWidth(90);
             Engine::LayoutElement* bar = l.bar->GetGameObject()->GetComponent<LayoutElement>();
             bar->SetPreferredHeight(30);
         },
         true},
        {"changes in two rows in one frame",
         {},
         [](List& l) {
             // The two changes lie on different chains that meet at the list. The first leaves its
             // row's height alone; the second raises its row from 20 to 26 and so moves the last
             // row down by 6. Neither may hide the other.
             l.cells[0][0]->SetPreferredWidth(30);
             l.cells[2][2]->SetPreferredHeight(26);
         },
         true},
        {"row moved to the top", {}, [](List& l) { l.rows[3]->GetGameObject()->SetAsFirstSibling(); }, true},
        {"cell deactivated", {}, [](List& l) { l.cells[1][2]->GetGameObject()->SetActive(false); }, false},
    };
    for (const ListChange& change : changes) {
        SCOPED_TRACE(change.what);
        // A new runner and list for each change, so that the call count and the tree start from
        // the same state.
        Engine::HeadlessRunner runner;
        List list;
        runner.RunFrames(3);
        if (change.prepare) {
            change.prepare(list);
            runner.RunFrames(3);
        }
        const auto before = list.Snapshot();
        // Read after everything has settled and just before the change, so a difference comes from
        // the one frame that follows.
        const int calls = list.counter->calls;
        change.apply(list);
        runner.Step();
        const auto after = list.Snapshot();
        EXPECT_NE(after, before);
        // The count is checked only where the last row must be left alone. For the other changes
        // the flag demands no extra call; the snapshots judge those.
        if (!change.reachesLastRow) {
            EXPECT_EQ(list.counter->calls, calls) << "the last row was laid out again";
        }
        // This lays out the last row as well, so the counter has to be checked before it.
        LayoutRebuilder::ForceRebuildLayoutImmediate(Rect(list.canvas));
        EXPECT_EQ(after, list.Snapshot());
        runner.RunFrames(2);
        const long long rebuilds = LayoutRebuilder::RebuildCount();
        runner.RunFrames(3);
        EXPECT_EQ(LayoutRebuilder::RebuildCount(), rebuilds);
        // Besides the rebuild count, the picture is compared with that of the change frame, so a
        // layout that drifts to its final place over several frames also fails.
        EXPECT_EQ(after, list.Snapshot()) << "settled where the change frame left it";
    }
}

}  // namespace
