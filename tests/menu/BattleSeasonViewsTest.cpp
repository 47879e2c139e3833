// The views of the battle season page on their own: the level number's animation around its
// bounds, the reward cell's faces by status, the pass button's faces and sticker, the header's
// clamp, the surplus view and the banner's countdown at and past the season's end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/time/TimeManager.h"
#include "core/time/Timer.h"
#include "data/seasons/BattleSeason.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/TrackEntry.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/shell/RegisterMenuTemplates.h"
#include "menu/battleseason/BattleSeasonBanner.h"
#include "menu/battleseason/InfoButton.h"
#include "menu/battleseason/LevelNumberView.h"
#include "menu/battleseason/OverBattlePointsView.h"
#include "menu/battleseason/RewardView.h"
#include "menu/battleseason/RewardsLevelView.h"
#include "menu/battleseason/SubPanel.h"
#include "ui/WindowTestFixture.h"
#include "ui/views/ReceivedItemView.h"
#include "windows/RewardFixture.h"

namespace MenuTest {
namespace {

using Ornavel::BattleSeasonReward;
using Ornavel::BattleSeasonRewardsLevel;
using namespace Ornavel::Menu::BattleSeason;

// One "key ~ text" pair per line, appended to the window tests' own texts in SetUp. The expected
// strings below are these texts with {0} filled in: season 7 reads "Season 7", two minutes left
// read "2 min".
constexpr const char* kTexts =
    "battle_season_premium_open ~ Get the pass\n"
    "battle_season_premium_open_sale ~ Pass on sale\n"
    "battle_season_number ~ Season {0}\n"
    "left_minutes ~ {0} min\n"
    "left_hours ~ {0} h\n"
    "left_days ~ {0} d\n";

// Each test starts with an empty canvas and puts its views on it in one of three ways: MakeRow for
// a reward row, Build for a view whose listeners need the whole tree, or the view's own Create.
class BattleSeasonViewsTest : public WindowTest::MainScene {
protected:
    void RegisterExtras() override { WindowsTest::RegisterItemViews(); }
    // The base scene comes first. The menu templates must be registered before MakeRow loads
    // "Menu/RewardsLevelView", and the canvas must exist before anything is instantiated on it.
    void SetUp() override {
        MainScene::SetUp();
        Ornavel::Core::Localization::Instance()->SetLanguage("EN", std::string(WindowTest::kTexts) + kTexts);
        Ornavel::Menu::RegisterMenuTemplates();
        canvas_ = Engine::UiBuilder::CreateCanvas("Canvas")->GetGameObject();
    }

    // The views wire their listeners when they wake, so they are built as templates are: the
    // whole tree first.
    template <class T, class F>
    T* Build(F create) {
        // The factory takes its own copy of create, so it does not depend on Build's argument
        // staying alive. A test calls Build at most once, so one template name is enough.
        Engine::Resources::RegisterTemplate("Tests/View", [create] {
            Engine::GameObject* root = Engine::UiBuilder::CreateStretched(nullptr, "Root")->GetGameObject();
            create(root);
            return root;
        });
        Engine::GameObject* root =
            Engine::Resources::Load<Engine::Template>("Tests/View")->Instantiate(canvas_);
        // What create returns is not used. The view is looked up in the tree that Instantiate
        // returned, so T must sit somewhere under the root.
        return root->GetComponentInChildren<T>();
    }

    // The row comes from the registered menu template, not from a hand-built tree, and has its
    // level before the test sees it. Statuses and points are left to the test: a cell's face is
    // checked only after a status is set and UpdateContent has run.
    RewardsLevelView* MakeRow(std::shared_ptr<BattleSeasonRewardsLevel> level, bool isLast) {
        auto* row = Engine::Resources::Load<Engine::Template>("Menu/RewardsLevelView")
                        ->Instantiate<RewardsLevelView>(canvas_);
        row->Init(std::move(level), isLast);
        return row;
    }

    // The id also goes into the gold item. The tests number premium rewards 100 + level and free
    // ones by the level itself, so 101 and 1 are the two rewards of level 1 and a claimed id tells
    // which cell it came from.
    static std::shared_ptr<BattleSeasonReward> Reward(int id, bool premium, int target) {
        return std::make_shared<BattleSeasonReward>(id, premium, target,
                                                    WindowsTest::Items{WindowsTest::Gold(id)});
    }

    Engine::GameObject* canvas_ = nullptr;
};

// Level 2 runs from 100 to 250 points and both bounds count as active: 99 is still locked, 100 and
// 250 are active, 251 is unlocked.
TEST_F(BattleSeasonViewsTest, TheLevelNumberIsActiveFromItsLowerBoundUpToAndAtItsTarget) {
    RewardsLevelView* row = MakeRow(
        std::make_shared<BattleSeasonRewardsLevel>(2, 100, 250, Reward(102, true, 250), nullptr), true);
    LevelNumberView* number = row->GetLevelNumberView();
    EXPECT_EQ(number->NumberText()->GetText(), "2");
    EXPECT_FALSE(row->BrGO()->IsActiveSelf()) << "no divider below the last row";
    // The level was given nullptr as its free reward, and the row hides that cell.
    EXPECT_FALSE(row->NormalRewardView()->GetGameObject()->IsActiveSelf());

    struct Case {
        int points;
        const std::string& animation;
    };
    for (const Case c : {Case{0, number->LockedAnimation()}, Case{99, number->LockedAnimation()},
                         Case{100, number->ActiveAnimation()}, Case{250, number->ActiveAnimation()},
                         Case{251, number->UnlockedAnimation()}}) {
        SCOPED_TRACE(c.points);
        row->UpdateContent(c.points);
        // The entry is read anew after each update, because the one row goes through all the cases
        // with rising points. The assertion below stops the test before a missing entry is
        // dereferenced.
        const auto entry = number->SkeletonGraphic()->GetCurrent(0);
        ASSERT_NE(entry, nullptr) << "the animation exists in the data";
        EXPECT_EQ(entry->AnimationName(), c.animation);
        EXPECT_TRUE(entry->Loop());
    }
}

TEST_F(BattleSeasonViewsTest, ARewardCellShowsItsStatusAndKeepsItsFaceForNoneOrAnUnknownValue) {
    RewardsLevelView* row = MakeRow(
        std::make_shared<BattleSeasonRewardsLevel>(1, 0, 100, Reward(101, true, 100), Reward(1, false, 100)),
        false);
    RewardView* cell = row->PremiumRewardView();
    EXPECT_TRUE(row->BrGO()->IsActiveSelf());

    // The three flags are the expected states of the received mark, the lock and the claim button,
    // in that order. At most one of them is on.
    struct Step {
        E_RewardStatus status;
        bool mark;
        bool lock;
        bool claim;
    };
    // The order matters. None and the unknown value 9 come straight after Completed, so a claim
    // button that is still showing proves that the cell kept its previous face. After NotProgress,
    // a kept face and a cleared one would look the same.
    const std::vector<Step> steps{
        {E_RewardStatus::Locked, false, true, false},
        {E_RewardStatus::NotProgress, false, false, false},
        {E_RewardStatus::Completed, false, false, true},
        {E_RewardStatus::None, false, false, true},
        {static_cast<E_RewardStatus>(9), false, false, true},
        {E_RewardStatus::Received, true, false, false},
        {E_RewardStatus::InProgress, false, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.status));
        row->SetPremiumRewardStatus(step.status);
        // Setting the status comes first and the faces are read after the update. The points stay
        // at 0 throughout, so only the status can change the face.
        row->UpdateContent(0);
        EXPECT_EQ(cell->ReceivedGO()->IsActiveSelf(), step.mark);
        EXPECT_EQ(cell->LockedGO()->IsActiveSelf(), step.lock);
        EXPECT_EQ(cell->ReceiveButton()->GetGameObject()->IsActiveSelf(), step.claim);
    }
}

// The same checks run over both cells of a row. They differ in the background type and in the id
// they pass on when claimed.
TEST_F(BattleSeasonViewsTest, ARewardCellDrawsItsFirstItemAndRelaysItsClaimThroughTheRow) {
    RewardsLevelView* row = MakeRow(
        std::make_shared<BattleSeasonRewardsLevel>(1, 0, 100, Reward(101, true, 100), Reward(1, false, 100)),
        false);
    for (RewardView* cell : {row->PremiumRewardView(), row->NormalRewardView()}) {
        const bool premium = cell == row->PremiumRewardView();
        SCOPED_TRACE(premium ? "premium" : "free");
        Ornavel::UI::ReceivedItemView* item = cell->ItemView();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetTransform()->GetParent(), cell->Container());
        EXPECT_EQ(item->NameText()->Alignment(), Engine::TextAnchor::MiddleCenter);
        EXPECT_EQ(item->NameText()->GetRectTransform()->SizeDelta(), (Engine::Vector2{380.0f, 90.0f}));
        // One comparison covers both cells: the premium background must be sliced and the free one
        // must not be.
        EXPECT_EQ(item->BgImage()->GetType() == Engine::Image::Type::Sliced, premium);
    }
    // Completed is the status that shows the claim button, so both cells get it before they are
    // clicked.
    row->SetNormalRewardStatus(E_RewardStatus::Completed);
    row->SetPremiumRewardStatus(E_RewardStatus::Completed);
    row->UpdateContent(100);
    std::vector<int> claimed;
    row->onReceiveButtonClicked.Subscribe([&claimed](int id) { claimed.push_back(id); });
    // The click count is compared as a difference, so whatever was counted before does not matter.
    // The two claims must add exactly two.
    const int clicks = Clicks();
    row->NormalRewardView()->ReceiveButton()->Click();
    row->PremiumRewardView()->ReceiveButton()->Click();
    EXPECT_EQ(claimed, (std::vector<int>{1, 101}));
    EXPECT_EQ(Clicks(), clicks + 2);
}

// The two flags act independently: the pass decides whether the button is usable and which face
// shows, the sale decides the sticker text alone. All four combinations are run on one banner, so
// each update must also undo the one before.
TEST_F(BattleSeasonViewsTest, ThePassButtonIsUsableOnlyWithoutThePassAndNamesTheSale) {
    auto* banner =
        Build<BattleSeasonBanner>([](Engine::GameObject* root) { BattleSeasonBanner::Create(root); });
    InfoButton* button = banner->GetInfoButton();
    int raised = 0;
    banner->onInfoButtonClicked.Subscribe([&raised] { ++raised; });
    struct Case {
        bool premium;
        bool sale;
        const char* sticker;
    };
    for (const Case c : {Case{false, false, "Get the pass"}, Case{false, true, "Pass on sale"},
                         Case{true, true, "Pass on sale"}, Case{true, false, "Get the pass"}}) {
        SCOPED_TRACE(std::to_string(c.premium) + std::to_string(c.sale));
        banner->UpdateContent(c.premium, c.sale);
        EXPECT_EQ(button->GetButton()->Interactable(), !c.premium);
        EXPECT_EQ(button->PremiumAvailableGO()->IsActiveSelf(), c.premium);
        EXPECT_EQ(button->PremiumNotAvailableGO()->IsActiveSelf(), !c.premium);
        EXPECT_EQ(button->StickerText()->GetText(), c.sticker);
    }
    // The loop ends with the pass owned, which leaves the button not interactable, so it is made
    // usable again before the click.
    banner->UpdateContent(false, false);
    const int clicks = Clicks();
    button->GetButton()->Click();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Clicks(), clicks + 1);
}

TEST_F(BattleSeasonViewsTest, TheBannersCountdownEmptiesItsTextAtTheEndOrAtOnceWhenEnded) {
    const Base::DateTime now = Ornavel::Core::TimeManager::Instance()->NetworkDateTime();
    BattleSeasonBanner* banner = BattleSeasonBanner::Create(canvas_);
    // The season began a day (86400 s) ago and ended 300 s ago. The text is checked after one
    // frame, since the countdown completes on its first tick.
    banner->Init(Ornavel::BattleSeasonInfo(7, {}, now.AddSeconds(-86400), now.AddSeconds(-300)));
    runner.Step();
    EXPECT_EQ(banner->DateEndText()->GetText(), "") << "completed on its first tick";
    EXPECT_EQ(banner->NumberText()->GetText(), "Season 7");

    BattleSeasonBanner* running = BattleSeasonBanner::Create(canvas_);
    // 130 s hold two whole minutes, hence "2 min". After 70 s about 60 s are left, shown as "1
    // min", and after another 61 s the total of 131 s is past the end and the text is empty.
    running->Init(Ornavel::BattleSeasonInfo(7, {}, now.AddSeconds(-86400), now.AddSeconds(130)));
    EXPECT_EQ(running->DateEndText()->GetText(), "2 min") << "written at once";
    runner.RunSeconds(70.0f);
    EXPECT_EQ(running->DateEndText()->GetText(), "1 min");
    runner.RunSeconds(61.0f);
    EXPECT_EQ(running->DateEndText()->GetText(), "");
}

// The header's y is the content's y held between 0 and 540, the height given to Create: -50 gives
// 0, 200 stays 200 and 900 gives 540.
TEST_F(BattleSeasonViewsTest, TheHeaderFollowsTheContentBetweenItsStartAndItsOwnHeight) {
    auto* header = Build<SubPanel>([](Engine::GameObject* root) {
        Engine::ScrollRect* scroll = Engine::UiBuilder::CreateScrollView(root, "Scroll", {1080.0f, 1600.0f});
        SubPanel::Create(scroll->Viewport()->GetGameObject(), scroll, 540.0f);
    });
    Engine::ScrollRect* scroll = header->GetScrollRect();
    struct Case {
        float content;
        float expected;
    };
    for (const Case c : {Case{-50.0f, 0.0f}, Case{0.0f, 0.0f}, Case{200.0f, 200.0f}, Case{540.0f, 540.0f},
                         Case{900.0f, 540.0f}}) {
        SCOPED_TRACE(c.content);
        // The content is placed by hand and the scroll event raised by hand, so no drag is needed.
        // The raised value is the same in each case, so the header must take its position from the
        // content.
        scroll->Content()->SetAnchoredPosition({0.0f, c.content});
        scroll->onValueChanged.Raise({0.0f, 0.0f});
        EXPECT_EQ(header->SelfRT()->AnchoredPosition(), (Engine::Vector2{0.0f, c.expected}));
    }
}

// The surplus is the points minus the last target of 600, and the panel shows only when that is
// above zero: 601 gives "1", while 600 hides it.
TEST_F(BattleSeasonViewsTest, TheSurplusViewShowsOnlyPointsBeyondTheLastTarget) {
    OverBattlePointsView* view = OverBattlePointsView::Create(canvas_);
    view->Init(600);
    struct Case {
        int points;
        const char* surplus;
    };
    // A nullptr means that the panel is hidden and its texts are not checked. 601 comes first so
    // that 600 has a shown panel to hide. The largest int gives 2147483647 - 600 = 2147483047. For
    // the smallest int a plain int subtraction of 600 would overflow, so that case guards against
    // a wrapped, positive surplus. It is written as -2147483647 - 1 because 2147483648 does not
    // fit an int.
    for (const Case c : {Case{601, "1"}, Case{600, nullptr}, Case{0, nullptr}, Case{2147483647, "2147483047"},
                         Case{-2147483647 - 1, nullptr}}) {
        SCOPED_TRACE(c.points);
        view->UpdateContent(c.points);
        EXPECT_EQ(view->SwapPanel()->IsActiveSelf(), c.surplus != nullptr);
        if (c.surplus != nullptr) {
            EXPECT_EQ(view->BpText()->GetText(), c.surplus);
            EXPECT_EQ(view->GoldText()->GetText(), c.surplus);
        }
    }
}

}  // namespace
}  // namespace MenuTest
