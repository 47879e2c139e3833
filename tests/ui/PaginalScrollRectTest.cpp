#include "ui/pages/PaginalScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/widgets/NestedObject.h"

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::UiBuilder;
using Engine::Vector2;
using Engine::Vector3;
using Ornavel::UI::NestedObject;
using Ornavel::UI::PaginalScrollRect;

constexpr float kPageWidth = 1080.0f;
constexpr int kPageCount = 3;

// The content position of page i: minus the page's centre w / 2 + i * w.
float PageX(int index) {
    return -(kPageWidth / 2.0f + kPageWidth * static_cast<float>(index));
}

// A horizontal pager over three full-screen pages 1080 wide, laid side by side in its content
// and set up on an inactive object, so it initialises when activated as a template would.
class PagerTest : public ::testing::Test {
protected:
    Engine::HeadlessRunner runner;
    Engine::EventSystem* events = UiBuilder::CreateEventSystem();
    Engine::Canvas* canvas = UiBuilder::CreateCanvas();
    PaginalScrollRect* pager = nullptr;
    std::vector<GameObject*> pages;
    std::vector<int> changed;
    std::vector<int> stopped;

    void Build(int homePage) {
        GameObject* object = GameObject::CreateWith<RectTransform>("Pager", canvas->GetGameObject());
        object->SetActive(false);
        static_cast<RectTransform*>(object->GetTransform())->SetSizeDelta({kPageWidth, 1920});
        object->AddComponent<Engine::Image>();
        pager = object->AddComponent<PaginalScrollRect>();
        pager->SetVertical(false);

        RectTransform* viewport = UiBuilder::CreateStretched(object, "Viewport");
        auto* content = static_cast<RectTransform*>(
            GameObject::CreateWith<RectTransform>("Content", viewport->GetGameObject())->GetTransform());
        content->SetAnchors({0, 0}, {0, 1});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({kPageWidth * kPageCount, 0});
        std::vector<Engine::Ref<GameObject>> refs;
        for (int i = 0; i < kPageCount; ++i) {
            RectTransform* page = UiBuilder::CreateRect(content->GetGameObject(), "Page" + std::to_string(i),
                                                        {kPageWidth, 1920});
            page->SetAnchors({0, 0.5f}, {0, 0.5f});
            page->SetAnchoredPosition({kPageWidth / 2.0f + kPageWidth * static_cast<float>(i), 0});
            page->GetGameObject()->AddComponent<Engine::Image>();
            pages.push_back(page->GetGameObject());
            refs.emplace_back(page->GetGameObject());
        }
        pager->SetViewport(viewport);
        pager->SetContent(content);
        pager->SetPages(refs);
        pager->SetHomePageIndex(homePage);
        pager->onPageChanged.Subscribe([this](int index) { changed.push_back(index); });
        pager->onPageStoped.Subscribe([this](int index) { stopped.push_back(index); });
        object->SetActive(true);
        runner.Step();
    }

    Vector2 Centre() const { return UiBuilder::ScreenPointOf(pager); }
    float ContentX() const {
        pager->Content()->SyncPlacement();
        return pager->Content()->LocalPosition().x;
    }

    // A press at `from`, one move per frame in equal parts, and a release: the drag lasts
    // `frames` frames of 1/60 s.
    void Swipe(Vector2 from, Vector2 by, int frames) {
        events->PointerDown(from);
        for (int i = 1; i <= frames; ++i) {
            events->PointerMove(from + by * (static_cast<float>(i) / static_cast<float>(frames)));
            runner.Step();
        }
        events->PointerUp(from + by);
    }
    void Swipe(float dx, int frames) { Swipe(Centre(), {dx, 0}, frames); }

    void Settle() { runner.RunFrames(120); }
};

TEST_F(PagerTest, InitShowsTheHomePageAtOnce) {
    Build(1);
    EXPECT_EQ(changed, std::vector<int>{1});
    EXPECT_EQ(stopped, std::vector<int>{1});
    EXPECT_FLOAT_EQ(ContentX(), PageX(1));
    EXPECT_EQ(pager->CurrPageIndex(), 1);
    EXPECT_EQ(pager->PrevPageIndex(), 1);
    EXPECT_FLOAT_EQ(pager->PageRect().width, kPageWidth);
    EXPECT_FALSE(pager->IsLerp());
}

TEST_F(PagerTest, PageIndexByPositionRoundsHalvesToEven) {
    Build(0);
    struct Case {
        float x;
        int page;
    };
    // (|x| - 540) / 1080, a half to the even neighbour, clamped to pages 0..2.
    const Case cases[] = {
        {-540, 0},  {-1080, 0}, {-1081, 1}, {-1620, 1}, {-1700, 1}, {-2160, 2},
        {-2159, 1}, {-2700, 2}, {-9000, 2}, {0, 0},     {1700, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pager->GetPageIndexByPosition({c.x, 0, 0}), c.page) << c.x;
    }
}

TEST_F(PagerTest, FastSwipeStepsOnePageAndSlowOneSnapsToTheNearest) {
    Build(1);
    changed.clear();
    stopped.clear();

    // 150 units to the left within 0.15 s: the next page.
    Swipe(-150, 9);
    EXPECT_EQ(changed, std::vector<int>{2});
    EXPECT_TRUE(pager->IsLerp());
    Settle();
    EXPECT_EQ(stopped, std::vector<int>{2});
    EXPECT_FLOAT_EQ(ContentX(), PageX(2));

    // The same drag taking 0.3 s, pulled past the last page: the nearest page, the one it
    // started on; the elastic spring-back that runs beside the easing leaves it at rest there.
    changed.clear();
    stopped.clear();
    Swipe(-150, 18);
    EXPECT_EQ(changed, std::vector<int>{2});
    Settle();
    EXPECT_FLOAT_EQ(ContentX(), PageX(2));

    // A fast swipe to the right steps back one page.
    changed.clear();
    Swipe(300, 6);
    EXPECT_EQ(changed, std::vector<int>{1});
    EXPECT_EQ(pager->PrevPageIndex(), 2);
    Settle();
    EXPECT_FLOAT_EQ(ContentX(), PageX(1));
}

TEST_F(PagerTest, SlowDragEasesToThePageUnderTheContent) {
    Build(0);
    changed.clear();
    stopped.clear();
    // From -540 to -1700: round((1700 - 540) / 1080) = round(1.07) = 1.
    Swipe(-1160, 40);
    EXPECT_NEAR(ContentX(), -1700.0f, 0.01f);
    EXPECT_EQ(changed, std::vector<int>{1});
    Settle();
    EXPECT_EQ(stopped, std::vector<int>{1});
    EXPECT_FLOAT_EQ(ContentX(), PageX(1));
}

TEST_F(PagerTest, FastOutwardSwipeAtTheLastPageStartsNoMove) {
    Build(2);
    changed.clear();
    stopped.clear();
    // Far enough that the rubber band still lets the content move more than 100 units.
    Swipe(-400, 6);
    EXPECT_LT(ContentX(), PageX(2) - 100.0f);
    EXPECT_TRUE(changed.empty());
    EXPECT_FALSE(pager->IsLerp());
    Settle();
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(stopped.empty());
    EXPECT_EQ(pager->CurrPageIndex(), 2);
    EXPECT_NEAR(ContentX(), PageX(2), 0.5f) << "the elastic view springs back";
}

TEST_F(PagerTest, EasingEndsExactlyOnTheTargetOnce) {
    Build(1);
    stopped.clear();
    pager->ShowPage(2, true);
    // Each frame closes 10 × 1/60 of the distance; it ends once within 1.2 units.
    int expectedFrames = 0;
    for (double distance = kPageWidth; distance >= 1.2; distance *= 1.0 - 10.0 / 60.0) {
        ++expectedFrames;
    }
    int frames = 0;
    float previous = std::fabs(ContentX() - PageX(2));
    while (stopped.empty() && frames < 600) {
        runner.Step();
        ++frames;
        const float distance = std::fabs(ContentX() - PageX(2));
        if (stopped.empty()) {
            EXPECT_GE(distance, PaginalScrollRect::kStopDistance);
            EXPECT_LT(distance, previous);
        }
        previous = distance;
    }
    EXPECT_EQ(frames, expectedFrames);
    EXPECT_EQ(stopped, std::vector<int>{2});
    EXPECT_EQ(ContentX(), PageX(2)) << "placed exactly on the target";
    Settle();
    EXPECT_EQ(stopped, std::vector<int>{2});

    // A drag during easing cancels it.
    pager->ShowPage(0, true);
    runner.Step();
    events->PointerDown(Centre());
    events->PointerMove(Centre() + Vector2(-20, 0));
    EXPECT_TRUE(pager->IsDragged());
    EXPECT_FALSE(pager->IsLerp());
    events->PointerUp(Centre() + Vector2(-20, 0));
}

TEST_F(PagerTest, DisabledSwipeMovesNothingButShowPageStillWorks) {
    Build(1);
    changed.clear();
    stopped.clear();
    pager->SetSwipeEnabled(false);
    Swipe(-400, 6);
    Settle();
    EXPECT_FLOAT_EQ(ContentX(), PageX(1));
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(stopped.empty());

    pager->ShowPage(0, false);
    EXPECT_FLOAT_EQ(ContentX(), PageX(0));
    EXPECT_EQ(changed, std::vector<int>{0});
    EXPECT_EQ(stopped, std::vector<int>{0});
    pager->ShowPrevPage();
    EXPECT_EQ(changed, std::vector<int>{0}) << "no page before the first";
    pager->ShowPage(7, false);
    EXPECT_EQ(pager->CurrPageIndex(), 0) << "an index outside the pages is refused";
}

// An inner vertical list on the middle page hands horizontal drags to the pager.
TEST_F(PagerTest, NestedListRoutesDragsByTheLargerAxis) {
    Build(1);
    changed.clear();
    Engine::ScrollRect* list = UiBuilder::CreateScrollView(pages[1], "List", {kPageWidth, 1920}, true);
    for (int i = 0; i < 10; ++i) {
        UiBuilder::CreatePanel(list->Content()->GetGameObject(), "Row" + std::to_string(i),
                               {kPageWidth, 400});
    }
    list->SetInertia(false);
    auto* nested = list->GetGameObject()->AddComponent<NestedObject>();
    nested->SetParentScrollRect(pager);
    runner.Step();
    const float listTop = list->Content()->AnchoredPosition().y;

    // Mostly upward: the list scrolls, the pager stays.
    Swipe(Centre(), {30, 400}, 10);
    EXPECT_FALSE(nested->RouteToParent());
    EXPECT_NEAR(list->Content()->AnchoredPosition().y, listTop + 400.0f, 0.01f);
    EXPECT_FLOAT_EQ(ContentX(), PageX(1));
    EXPECT_TRUE(changed.empty());

    // As much sideways as upward: a tie stays with the list.
    Swipe(Centre(), {-200, 200}, 10);
    Settle();
    EXPECT_FLOAT_EQ(ContentX(), PageX(1));
    EXPECT_TRUE(changed.empty());

    // Mostly to the left and fast: the pager steps to the next page.
    Swipe(Centre(), {-300, 40}, 6);
    EXPECT_FALSE(nested->RouteToParent()) << "reset at the end of the drag";
    EXPECT_EQ(changed, std::vector<int>{2});
    Settle();
    EXPECT_FLOAT_EQ(ContentX(), PageX(2));
}

}  // namespace
