// The home page's battle season widget: which level it points at (the first reward still ahead
// or claimable now), the claim call-out, the lock and the rewards, the surplus once nothing is
// left, the shared animation phase written on each refresh, and the widget without a season.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BattleSeasonMenuFixture.h"
#include "engine/loop/Time.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/TrackEntry.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/text/Text.h"
#include "menu/home/battleseason/BattleSeasonView.h"
#include "menu/home/battleseason/OverBattlePointsPanel.h"
#include "menu/home/battleseason/ProgressPanel.h"
#include "menu/home/battleseason/RewardView.h"
#include "ui/views/ReceivedItemView.h"

namespace MenuTest {
namespace {

using Ornavel::Menu::Home::BattleSeason::BattleSeasonView;
using Ornavel::Menu::Home::BattleSeason::RewardView;

// Builds the widget from its template, feeds it through Init with the store's season state and
// definition, and reads the result back from its visible parts. A season has to be held before
// Init takes its pointers from the store. Later changes reach the widget through DataManager's
// static events, raised either by the store's own calls or directly by a test. The cases imply
// levels at 100, 200, 300 and 400 points, with free rewards 1, 2 and 4 and premium rewards 101,
// 103 and 104.
class HomeBattleSeasonWidgetTest : public BattleSeasonMenuFixture {
protected:
    // Finds the parent by its path in the live scene, so the menu has to be up first. The widget
    // comes back without Init; each test calls that itself once its season is held.
    BattleSeasonView* MakeWidget() {
        Engine::GameObject* panel = Engine::GameObject::Find("Canvas/AdaptivePanel");
        return Engine::Resources::Load<Engine::Template>("Menu/BattleSeasonView")
            ->Instantiate<BattleSeasonView>(panel);
    }
    // Reads the object's own active flag, so a panel can be told apart as shown or hidden whatever
    // its parents do.
    static bool Shown(const Engine::Component* component) {
        return component->GetGameObject()->IsActiveSelf();
    }
    // The count text of the item a reward view shows, or "-" when the view is hidden.
    static std::string Shows(const RewardView* view) {
        // A hidden view is answered before its item is looked at, so whatever an earlier refresh
        // left in it does not count.
        if (!Shown(view)) {
            return "-";
        }
        const Ornavel::UI::ReceivedItemView* item = view->ReceivedItemView();
        // A shown view without an item gives "?", which matches no expected value in the table, so
        // the comparison fails instead of a null pointer being followed.
        if (item == nullptr) {
            return "?";
        }
        EXPECT_FALSE(item->NameText()->GetGameObject()->IsActiveSelf()) << "the name is hidden";
        return item->CountText()->GetText();
    }
};

TEST_F(HomeBattleSeasonWidgetTest, ItPointsAtTheFirstRewardStillAheadOrClaimableNow) {
    struct Case {
        const char* name;
        int points;
        bool premium;
        std::vector<int> received;
        // Null: the surplus panel with this text instead.
        const char* progress;
        const char* surplus;
        bool callOut;
        bool lock;
        // Both reward texts are "-" whenever the call-out is expected, since the button then takes
        // the place of the reward views.
        std::string premiumReward;
        std::string normalReward;
    };
    // With 250 points and nothing claimed, level 1 wins because reward 1 is claimable, hence
    // 250/100 rather than 250/300. Once 1 and 2 are claimed, the reached but locked 101 is skipped
    // and level 3 is next, with 103 under the lock. At 450 points with all claimed, the surplus is
    // 450 - 400 = 50.
    const std::vector<Case> cases{
        {"a reached free reward waits though later levels are in progress",
         250,
         false,
         {},
         "250/100",
         nullptr,
         true,
         false,
         "-",
         "-"},
        {"a locked premium reward is passed by",
         250,
         false,
         {1, 2},
         "250/300",
         nullptr,
         false,
         true,
         "103",
         "-"},
        {"the next level ahead shows its one reward",
         120,
         true,
         {1, 101},
         "120/200",
         nullptr,
         false,
         false,
         "-",
         "2"},
        {"with the pass a reached premium reward waits",
         150,
         true,
         {1},
         "150/100",
         nullptr,
         true,
         false,
         "-",
         "-"},
        {"everything claimed", 450, true, {1, 101, 2, 103, 4, 104}, nullptr, "50", false, false, "", ""},
        {"only locked premium rewards remain", 400, false, {1, 2, 4}, nullptr, "0", false, false, "", ""},
    };
    // One widget serves all cases, so each Init has to overwrite what the case before it left,
    // including which panel is visible.
    BattleSeasonView* widget = MakeWidget();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto state = HoldSeason(c.points, c.premium, c.received);
        widget->Init(Store().BattleSeason(), Store().BattleSeasonInfo());
        const auto* progress = widget->GetProgressPanel();
        const auto* over = widget->GetOverBattlePointsPanel();
        // Exactly one of the two panels may be visible. These are assertions because the checks
        // below read only the panel expected here.
        ASSERT_EQ(Shown(progress), c.progress != nullptr);
        ASSERT_EQ(Shown(over), c.progress == nullptr);
        const char* skin = c.premium ? "premium" : "no_premium";
        if (c.progress == nullptr) {
            EXPECT_EQ(over->OverBpText()->GetText(), c.surplus);
            EXPECT_EQ(over->IconSG()->Skin(), skin);
            continue;
        }
        EXPECT_EQ(progress->NumberText()->GetText(), "Season 70");
        EXPECT_EQ(progress->IconSG()->Skin(), skin);
        EXPECT_EQ(progress->BpText()->GetText(), c.progress);
        EXPECT_EQ(Shown(progress->RewardButtonSG()), c.callOut);
        // The shine and the call-out exclude each other: one of them is visible whenever the
        // progress panel is.
        EXPECT_EQ(Shown(progress->ShineRewardSG()), !c.callOut);
        EXPECT_EQ(Shown(progress->LockedGO()->GetTransform()), c.lock);
        EXPECT_EQ(Shows(progress->PremiumRewardView()), c.premiumReward);
        EXPECT_EQ(Shows(progress->NormalRewardView()), c.normalReward);
    }
}

TEST_F(HomeBattleSeasonWidgetTest, ThePassEventsRefreshItWhileActiveAndTheSurplusFollowsTheLastClaim) {
    const auto state = HoldSeason(390, true, {1, 101, 2, 103});
    BattleSeasonView* widget = MakeWidget();
    widget->Init(Store().BattleSeason(), Store().BattleSeasonInfo());
    ASSERT_NE(widget->BannerImage()->GetSprite(), nullptr);
    EXPECT_EQ(widget->BannerImage()->GetSprite()->Width(), 41) << "the home banner of the state's season";
    EXPECT_EQ(widget->GetProgressPanel()->BpText()->GetText(), "390/400");

    // 390 + 10 reaches level 4 at 400. Init is not called again, so the call-out can only come
    // from the event that the store raises.
    ASSERT_TRUE(Store().AddBattlePoints(10));
    EXPECT_TRUE(Shown(widget->GetProgressPanel()->RewardButtonSG()));
    Store().CollectBattleSeasonReward(4, {});
    EXPECT_TRUE(Shown(widget->GetProgressPanel()->RewardButtonSG())) << "the premium reward of level 4 waits";
    // Level 4 has two rewards, so the surplus panel appears only after the second claim, at 400 -
    // 400 = 0.
    Store().CollectBattleSeasonReward(104, {});
    ASSERT_TRUE(Shown(widget->GetOverBattlePointsPanel()));
    EXPECT_EQ(widget->GetOverBattlePointsPanel()->OverBpText()->GetText(), "0");

    widget->GetGameObject()->SetActive(false);
    ASSERT_TRUE(Store().AddBattlePoints(25));
    EXPECT_EQ(widget->GetOverBattlePointsPanel()->OverBpText()->GetText(), "0")
        << "not listening while inactive";
    widget->GetGameObject()->SetActive(true);
    // The total is now 400 + 25 + 5 = 430, so the text is 30 and not 5: the surplus is worked out
    // from the whole total, and points added while inactive are not lost.
    ASSERT_TRUE(Store().AddBattlePoints(5));
    EXPECT_EQ(widget->GetOverBattlePointsPanel()->OverBpText()->GetText(), "30");

    // The counter is compared with its value before the click, so earlier clicks do not matter.
    const int clicks = Clicks();
    int opened = 0;
    widget->onClicked.Subscribe([&opened] { ++opened; });
    widget->GetButton()->Click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Clicks(), clicks + 1);
}

TEST_F(HomeBattleSeasonWidgetTest, EachRefreshWritesTheSharedPhaseOfTheEnginesClock) {
    HoldSeason(50);
    BattleSeasonView* widget = MakeWidget();
    widget->Init(Store().BattleSeason(), Store().BattleSeasonInfo());
    // Beyond one cycle, so that the phase wraps.
    while (Engine::Time::GameTime() < BattleSeasonView::ANIMATION_AFRAME_COUNT + 10.0) {
        runner.Step(0.5f);
    }
    // The clock is read anew on each call. No frame runs between an event and its checks, so this
    // equals the value written by the refresh; a clock of 170.5, for example, gives 10.5.
    const auto phase = [] { return static_cast<float>(std::fmod(Engine::Time::GameTime(), 160.0)); };
    const auto trackTime = [](const Engine::SkeletonAnimation* skeleton) {
        return skeleton->GetCurrent(0)->TrackTime();
    };
    Ornavel::DataManager::onBattlePointsAdded.Raise();
    EXPECT_TRUE(widget->BgSG()->IsSetupPose());
    EXPECT_FLOAT_EQ(trackTime(widget->BgSG()), phase());
    EXPECT_FLOAT_EQ(trackTime(widget->GetProgressPanel()->IconSG()), phase());
    EXPECT_FLOAT_EQ(trackTime(widget->GetProgressPanel()->ShineRewardSG()), phase());

    // The state is changed directly, which raises nothing by itself. With 100 points reward 1
    // becomes claimable, so the event that follows brings up the button whose track is checked.
    Store().BattleSeason()->BattlePoints = 100;
    Ornavel::DataManager::onPremiumActivated.Raise();
    EXPECT_FLOAT_EQ(trackTime(widget->GetProgressPanel()->RewardButtonSG()), phase());

    Store().BattleSeason()->BattlePoints = 500;
    Store().BattleSeason()->ReceivedRewardIds = {1, 2, 4};
    Ornavel::DataManager::onPremiumActivated.Raise();
    ASSERT_TRUE(Shown(widget->GetOverBattlePointsPanel()));
    // The surplus icon runs 0.2 behind the shared phase, unlike the other skeletons.
    EXPECT_FLOAT_EQ(trackTime(widget->GetOverBattlePointsPanel()->IconSG()), phase() - 0.2f);
}

TEST_F(HomeBattleSeasonWidgetTest, WithoutASeasonBothPanelsAreHiddenAndTheEventsChangeNothing) {
    BattleSeasonView* widget = MakeWidget();
    struct Case {
        const char* name;
        bool state;
        bool info;
    };
    for (const Case c : {Case{"nothing held", false, false}, Case{"no definition", true, false},
                         Case{"no state", false, true}}) {
        SCOPED_TRACE(c.name);
        HoldSeason(150);
        // The store holds a season in every case; only the arguments are null. The events below
        // therefore also show that the widget does not fetch the missing half from the store by
        // itself.
        widget->Init(c.state ? Store().BattleSeason() : nullptr,
                     c.info ? Store().BattleSeasonInfo() : nullptr);
        EXPECT_FALSE(Shown(widget->GetProgressPanel()));
        EXPECT_FALSE(Shown(widget->GetOverBattlePointsPanel()));
        Ornavel::DataManager::onPremiumActivated.Raise();
        Ornavel::DataManager::onBattlePointsAdded.Raise();
        // The payload is null and empty, so a handler that relied on it would fail here.
        Ornavel::DataManager::onBattleSeasonRewardCollected.Raise(nullptr, {});
        EXPECT_FALSE(Shown(widget->GetProgressPanel()));
        EXPECT_FALSE(Shown(widget->GetOverBattlePointsPanel()));
    }
}

}  // namespace
}  // namespace MenuTest
