// Reward item counts and rank-point looks, the stat views' labels and bars, the rank badge's
// points-change timeline, the floating number, the tips rotation and the fade turnaround.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/stuff/ReceivedItem.h"
#include "data/seasons/Season.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/RegisterWindowTemplates.h"
#include "ui/widgets/PopUpView.h"
#include "ui/views/RankView.h"
#include "ui/views/ReceivedItemSmallView.h"
#include "ui/views/ReceivedItemView.h"
#include "ui/views/ShipStatView.h"
#include "ui/widgets/ShowAndHideTransiter.h"

namespace UiTest {
namespace {

using Ornavel::E_ReceivedItemType;
using Ornavel::ReceivedItem;
namespace UI = Ornavel::UI;

// Shared ground for the view tests: a headless runner that supplies the frames and one root object
// under which views and labels are built. The runner is declared first, so it is constructed
// before the root object is created.
class ItemStatViews : public ::testing::Test {
protected:
    Engine::HeadlessRunner runner_;
    Engine::GameObject* root_ = Engine::GameObject::Create("Root");
    // Makes a new empty label under the root on each call, so views in one test do not share a
    // text.
    Engine::Text* Label(const char* name) { return Engine::UiBuilder::CreateText(root_, name, ""); }
};

TEST_F(ItemStatViews, CountLabelsAndRankPointLooks) {
    auto* view = root_->AddComponent<UI::ReceivedItemView>();
    // Only the count label is wired; the other parts are null, and SetCount has to work without
    // them.
    view->SetParts(nullptr, nullptr, nullptr, Label("Count"));
    // Zero shows nothing, a negative count gets a minus followed by a space, and a positive one
    // has no sign.
    for (const auto& [count, text] :
         std::vector<std::pair<int, std::string>>{{0, ""}, {-5, "- 5"}, {12, "12"}}) {
        view->SetCount(count);
        EXPECT_EQ(view->CountText()->GetText(), text) << count;
    }

    auto* rank = Engine::GameObject::Create("Rank", root_)->AddComponent<UI::RankPointsReceivedItemView>();
    Engine::Image* bg = Engine::UiBuilder::CreatePanel(root_, "Bg", {10, 10});
    rank->SetParts(bg, nullptr, nullptr, Label("RankCount"));
    // Two separate sprite objects, because the background is compared by pointer below.
    const auto normal = std::make_shared<Engine::Sprite>("normal", "normal", 1, 1);
    const auto negative = std::make_shared<Engine::Sprite>("negative", "negative", 1, 1);
    rank->SetNormalBgSprite(normal);
    rank->SetNegativeBgSprite(negative);
    // A loss of points switches three things together: the background sprite, the text colour and
    // the font size. The maximum for automatic resizing must follow the font size to 56, or
    // resizing could hold the text to another limit.
    rank->Set(ReceivedItem(E_ReceivedItemType::RankPoints, 0, -30));
    EXPECT_EQ(bg->GetSprite(), negative);
    EXPECT_EQ(rank->CountText()->GetColor(), Engine::Color::FromBytes(255, 40, 73, 255));
    EXPECT_EQ(rank->CountText()->FontSize(), 56);
    EXPECT_EQ(rank->CountText()->ResizeTextMaxSize(), 56);
    EXPECT_EQ(rank->CountText()->GetText(), "- 30");
    // The same view is set again, so this also proves that a gain takes back the whole look left
    // by the loss.
    rank->Set(ReceivedItem(E_ReceivedItemType::RankPoints, 0, 30));
    EXPECT_EQ(bg->GetSprite(), normal);
    EXPECT_EQ(rank->CountText()->GetColor(), Engine::Color::White());
    EXPECT_EQ(rank->CountText()->FontSize(), 40);
    EXPECT_EQ(rank->CountText()->GetText(), "30");
}

// The stat view with the two bars it drives, kept together so that a test can read the bars
// directly.
struct StatView {
    UI::ShipChangeStatView* view;
    UI::ProgressFillView* bar;
    UI::ProgressFillView* after;
};

// Builds a stat view with real labels and bars: one bar for the value, the other for what it
// becomes after the change.
StatView MakeStatView(Engine::GameObject* root) {
    auto* bar = Engine::GameObject::Create("Bar", root)->AddComponent<UI::ProgressFillView>();
    auto* after = Engine::GameObject::Create("After", root)->AddComponent<UI::ProgressFillView>();
    auto* view = Engine::GameObject::Create("Stat", root)->AddComponent<UI::ShipChangeStatView>();
    view->SetParts(Engine::UiBuilder::CreateText(root, "Stat", ""), bar);
    view->SetChangeParts(Engine::UiBuilder::CreateText(root, "Add", ""), after);
    return {view, bar, after};
}

TEST_F(ItemStatViews, StatViewsLabelsBarsAndChanges) {
    const StatView s = MakeStatView(root_);
    const Engine::Color green = Engine::Color::FromBytes(0, 255, 0, 255);
    const Engine::Color red = Engine::Color::FromBytes(255, 85, 84, 255);

    // The arguments are the value, the maximum and the value after the change. The bar shows 100 /
    // 200 = 0.5, the second bar 120 / 200 = 0.6, and the added text the difference, 120 - 100 =
    // +20.
    s.view->Set(100, 200, 120, false);
    EXPECT_EQ(s.view->StatText()->GetText(), "100");
    EXPECT_FLOAT_EQ(s.bar->Value(), 0.5f);
    EXPECT_EQ(s.view->AddText()->GetText(), "+20");
    EXPECT_EQ(s.view->AddText()->GetColor(), green);
    EXPECT_TRUE(s.after->GetGameObject()->IsActiveSelf());
    EXPECT_FLOAT_EQ(s.after->Value(), 0.6f);
    // With the last argument true the main label shows the value after the change instead of the
    // present one.
    s.view->Set(100, 200, 120, true);
    EXPECT_EQ(s.view->StatText()->GetText(), "120");

    // For a drop the main bar takes the lower value, 120 / 200 = 0.6 and not 150 / 200 = 0.75, and
    // the second bar is hidden.
    s.view->Set(150, 200, 120, false);
    EXPECT_FLOAT_EQ(s.bar->Value(), 0.6f);
    EXPECT_EQ(s.view->AddText()->GetText(), "-30");
    EXPECT_EQ(s.view->AddText()->GetColor(), red);
    EXPECT_FALSE(s.after->GetGameObject()->IsActiveSelf());

    // With no change there is nothing to add, so the added text and the second bar are both
    // hidden.
    s.view->Set(100, 200, 100, false);
    EXPECT_FALSE(s.view->AddText()->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(s.after->GetGameObject()->IsActiveSelf());

    // The float overload treats values as multipliers and shows the part above 1. So 1.1 reads
    // +10.0%, and the bar is (1.1 - 1) / (1.5 - 1) = 0.2. After the change it is 0.2 / 0.5 = 0.4,
    // and the difference 1.2 - 1.1 is again 10%.
    s.view->Set(1.1f, 1.5f, 1.2f, false);
    EXPECT_EQ(s.view->StatText()->GetText(), "+10.0%");
    EXPECT_EQ(s.view->AddText()->GetText(), "+10.0%");
    EXPECT_NEAR(s.bar->Value(), 0.2f, 1e-5);
    EXPECT_NEAR(s.after->Value(), 0.4f, 1e-5);
    s.view->Set(1.25f, 1.5f);
    EXPECT_EQ(s.view->StatText()->GetText(), "+25.0%");

    // A maximum without a range: an empty bar, never NaN.
    s.view->Set(5, 0);
    EXPECT_EQ(s.bar->Value(), 0.0f);
    // A multiplier range starts at 1, so a maximum of 1.0 leaves a range of zero, just as a
    // maximum of 0 does for whole numbers.
    s.view->Set(1.2f, 1.0f);
    EXPECT_EQ(s.bar->Value(), 0.0f);
    s.view->Set(0, 0, 10, false);
    EXPECT_EQ(s.after->Value(), 0.0f);
}

// Adds a rank view with its progress image, points label and canvas group, and a helper that plays
// a points change and records the fill.
class RankChange : public ItemStatViews {
protected:
    void SetUp() override {
        view_ = root_->AddComponent<UI::RankView>();
        points_ = Label("Points");
        progress_ = Engine::UiBuilder::CreatePanel(root_, "Progress", {10, 10});
        group_ = root_->AddComponent<Engine::CanvasGroup>();
        view_->SetParts(nullptr, nullptr, nullptr, nullptr, progress_, group_, points_);
        // The rank spans 100 to 200 points, so the fill for p points is (p - 100) / 100 in the
        // tests below.
        view_->Set(
            std::make_shared<Ornavel::Rank>(3, 100, 200, 0, 0, std::vector<std::shared_ptr<ReceivedItem>>{}));
    }
    // The fill after each step (the first is taken as the routine starts), until it ends.
    std::vector<float> Run(int before, int now) {
        bool done = false;
        view_->StartRoutine([this, before, now, &done]() -> Engine::Routine {
            // The routine waits for the whole animation, so the flag is set only once ShowChange
            // has finished.
            co_await view_->ShowChange(before, now);
            done = true;
        });
        std::vector<float> fills{progress_->FillAmount()};
        // At most 40 steps of 0.1 s, or 4 s; an animation that has not ended by then fails the
        // check after the loop.
        for (int i = 0; i < 40 && !done; ++i) {
            runner_.Step(0.1f);
            // The label keeps the old points through the whole change; only the fill moves.
            EXPECT_EQ(points_->GetText(), std::to_string(before));
            // Repeated fills are dropped, so the size of the result is the number of different
            // steps seen.
            if (fills.back() != progress_->FillAmount()) {
                fills.push_back(progress_->FillAmount());
            }
        }
        EXPECT_TRUE(done);
        return fills;
    }

    UI::RankView* view_ = nullptr;
    Engine::Text* points_ = nullptr;
    Engine::Image* progress_ = nullptr;
    Engine::CanvasGroup* group_ = nullptr;
};

TEST_F(RankChange, RisesInTenStepsWithTheLastClampedFallsAndStandsStill) {
    std::vector<float> expected;
    // A rise of 37 points in ten steps goes by 4: nine fills from 104 to 136, that is 0.04 to
    // 0.36. A tenth full step would reach 140, so it is clamped to 137, the 0.37 added below.
    for (int p = 104; p <= 136; p += 4) {
        expected.push_back((p - 100) / 100.0f);
    }
    expected.push_back(0.37f);
    const std::vector<float> up = Run(100, 137);
    ASSERT_EQ(up.size(), expected.size());
    for (std::size_t i = 0; i < up.size(); ++i) {
        EXPECT_NEAR(up[i], expected[i], 1e-5) << i;
    }
    EXPECT_EQ(group_->Alpha(), 1.0f);

    const std::vector<float> down = Run(150, 120);
    EXPECT_NEAR(down.back(), 0.2f, 1e-5);

    // Without a change only the fill read before the first step is recorded.
    EXPECT_EQ(Run(150, 150).size(), 1u);
}

TEST_F(RankChange, LockedRankShowsThePointsToOpenIt) {
    // 40 points are below the rank's start of 100, so the view shows that threshold in place of
    // progress and hides the bar.
    view_->SetRankPoints(40);
    EXPECT_EQ(points_->GetText(), "100");
    EXPECT_EQ(group_->Alpha(), 1.0f);
    EXPECT_FALSE(progress_->GetGameObject()->IsActiveSelf());
    // Inside the range the points group turns transparent and the bar shows (150 - 100) / 100 =
    // 0.5.
    view_->SetRankPoints(150);
    EXPECT_EQ(group_->Alpha(), 0.0f);
    EXPECT_NEAR(progress_->FillAmount(), 0.5f, 1e-5);
}

TEST_F(ItemStatViews, PopUpNumbersSignOnlyGains) {
    auto* popUp = Engine::GameObject::Create("PopUp", root_)->AddComponent<UI::PopUpView>();
    popUp->SetParts(Label("PopUpText"), nullptr);
    // Zero has no sign, and a loss is written "-3" without the space that the count labels of the
    // item view use.
    popUp->Set(0);
    EXPECT_EQ(popUp->GetText()->GetText(), "0");
    popUp->Set(7);
    EXPECT_EQ(popUp->GetText()->GetText(), "+7");
    popUp->Set(-3);
    EXPECT_EQ(popUp->GetText()->GetText(), "-3");
}

TEST_F(ItemStatViews, FadeOutDuringFadeInTurnsAroundFromWhereItWas) {
    Engine::GameObject* panel = Engine::GameObject::Create("Panel", root_);
    auto* group = panel->AddComponent<Engine::CanvasGroup>();
    auto* transiter = panel->AddComponent<UI::ShowAndHideTransiter>();
    transiter->SetCanvasGroup(group);
    transiter->Hide(false);
    EXPECT_FALSE(panel->IsActiveSelf());
    transiter->Show(true);
    // Four steps of 0.1 s bring the factor to 0.4, so a full fade takes one second.
    for (int i = 0; i < 4; ++i) {
        runner_.Step(0.1f);
    }
    EXPECT_NEAR(transiter->Factor(), 0.4f, 1e-4);
    transiter->Hide(true);
    EXPECT_FALSE(transiter->IsShow());
    // The fade-out goes on from 0.4, and three steps lower it to 0.1. Had it started again from
    // full, the alpha would be 0.7 here.
    for (int i = 0; i < 3; ++i) {
        runner_.Step(0.1f);
    }
    EXPECT_TRUE(panel->IsActiveSelf());
    EXPECT_NEAR(group->Alpha(), 0.1f, 1e-4);
    // The first of these steps comes to about zero, where rounding may leave a tiny rest; the
    // second makes sure the end is reached and the panel switched off.
    runner_.Step(0.1f);
    runner_.Step(0.1f);
    EXPECT_FALSE(panel->IsActiveSelf());
    EXPECT_EQ(transiter->CurrTransitionType(), UI::ShowAndHideTransiter::TransitionType::None);
}

// The extra views of a reward row come from the registered built-in small view and are made
// again at each Set.
TEST_F(ItemStatViews, SmallViewGroupRebuildsItsExtraViewsFromTheRegisteredTemplate) {
    UI::RegisterWindowTemplates();
    Engine::GameObject* container = Engine::GameObject::Create("Container", root_);
    auto* first = Engine::GameObject::Create("First", container)->AddComponent<UI::ReceivedItemSmallView>();
    // This label hangs under the root and not under the container, so the child counts below count
    // views alone.
    first->SetParts(nullptr, Label("FirstCount"));
    auto* group = root_->AddComponent<UI::ReceivedItemGroupSmallView>();
    group->SetParts(first, container->GetTransform());
    const auto items = [](std::vector<int> counts) {
        std::vector<std::shared_ptr<ReceivedItem>> list;
        for (int count : counts) {
            list.push_back(std::make_shared<ReceivedItem>(E_ReceivedItemType::RankPoints, 0, count));
        }
        return list;
    };
    const auto counts = [group] {
        std::vector<std::string> texts;
        for (const auto& extra : group->ExtraReceivedItemSmallViews()) {
            // A destroyed view is reported as "gone" instead of being read, which shows up plainly
            // in the compared list.
            texts.push_back(extra.Get() != nullptr ? extra.Get()->CountText()->GetText() : "gone");
        }
        return texts;
    };

    // The first item goes to the fixed view and each further one to an extra view. The small view
    // writes -3 without a space.
    group->Set(items({5, 7, -3}));
    EXPECT_EQ(first->CountText()->GetText(), "5");
    EXPECT_EQ(counts(), (std::vector<std::string>{"7", "-3"}));
    runner_.Step();
    EXPECT_EQ(container->GetChildCount(), 3);

    group->Set(items({1, 2}));
    EXPECT_EQ(first->CountText()->GetText(), "1");
    EXPECT_EQ(counts(), (std::vector<std::string>{"2"}));
    // The step gives the replaced views a frame to leave the container. One fixed and one new view
    // make 2; with the two old ones left over it would be 4.
    runner_.Step();
    EXPECT_EQ(container->GetChildCount(), 2);

    // A single item needs only the fixed view, so the extras must all go.
    group->Set(items({4}));
    EXPECT_TRUE(group->ExtraReceivedItemSmallViews().empty());
    runner_.Step();
    EXPECT_EQ(container->GetChildCount(), 1);
}

}  // namespace
}  // namespace UiTest
