// The battle season page reached from the menu: the statuses of the ladder and what each cell
// shows, the points panel, separator and scroll at the current level and at the top, claims on
// the server, the pass at its normal and its sale price, and levels bought for game currency.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BattleSeasonMenuFixture.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/TrackEntry.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "menu/pages/MainPage.h"
#include "menu/battleseason/BattlePointsPanel.h"
#include "menu/battleseason/BattleSeasonBanner.h"
#include "menu/battleseason/InfoButton.h"
#include "menu/battleseason/LevelNumberView.h"
#include "menu/battleseason/OverBattlePointsView.h"
#include "menu/battleseason/RewardView.h"
#include "menu/battleseason/RewardsLevelView.h"
#include "menu/battleseason/SeparatorView.h"
#include "menu/economy/store/StorePageWithTabGroup.h"
#include "ui/dialogs/ErrorWindow.h"
#include "windows/season/BattleSeasonInfoWindow.h"
#include "windows/season/BattleSeasonRewardsLevelBuyWindow.h"
#include "windows/season/BattleSeasonSaleInfoWindow.h"
#include "windows/rewards/MultiRewardWindow.h"
#include "windows/rewards/RewardWindow.h"
#include "windows/offers/StoreTransitWindow.h"

namespace MenuTest {
namespace {

using Ornavel::E_ProductGroup;
using Ornavel::E_StuffTypeId;
using Ornavel::Stuff;
using Ornavel::Menu::BattleSeason::E_RewardStatus;
using Ornavel::Menu::BattleSeason::RewardsLevelView;
using Ornavel::Menu::BattleSeason::RewardView;
using TestSupport::FakeReply;
using namespace Ornavel::UI::Window;

// Both paths serve two purposes: SetReply scripts the fake server's answer under them, and
// RequestsTo looks up what the page sent there. A claim and a purchase are therefore checked from
// both ends with the same key.
constexpr const char* kRewardPath = "user/battle_season/reward";
constexpr const char* kBuyPath = "product/buy";

// Turns a status into the word used in the expected ladders, so a failed comparison prints
// readable text instead of enum numbers.
const char* Name(E_RewardStatus status) {
    switch (status) {
        case E_RewardStatus::None:
            return "None";
        case E_RewardStatus::Locked:
            return "Locked";
        case E_RewardStatus::NotProgress:
            return "NotProgress";
        case E_RewardStatus::InProgress:
            return "InProgress";
        case E_RewardStatus::Completed:
            return "Completed";
        case E_RewardStatus::Received:
            return "Received";
    }
    // The switch has no default case. A value outside the listed ones lands here and yields a word
    // that no expected ladder contains, so the comparison fails visibly.
    return "?";
}

// What a cell shows: "-" when hidden, else its status and the parts on show.
std::string Face(const RewardView* cell, E_RewardStatus status) {
    // This reads the cell's own active flag, so a hidden parent does not turn the result into "-".
    // A level without a reward on this side gives "-" whatever its status says.
    if (!cell->GetGameObject()->IsActiveSelf()) {
        return "-";
    }
    std::string face = Name(status);
    if (cell->LockedGO()->IsActiveSelf()) {
        face += "+lock";
    }
    if (cell->ReceivedGO()->IsActiveSelf()) {
        face += "+mark";
    }
    if (cell->ReceiveButton()->GetGameObject()->IsActiveSelf()) {
        face += "+claim";
    }
    return face;
}

// "free | premium" for every row in order.
std::vector<std::string> Ladder(const Ornavel::Menu::BattleSeason::BattleSeasonPage& page) {
    std::vector<std::string> rows;
    for (const auto& [level, ref] : page.RewardsLevelViews()) {
        const RewardsLevelView& row = *ref;
        rows.push_back(Face(row.NormalRewardView(), row.NormalRewardStatus()) + " | " +
                       Face(row.PremiumRewardView(), row.PremiumRewardStatus()));
    }
    return rows;
}

class BattleSeasonPageTest : public BattleSeasonMenuFixture {
protected:
    // The lookup result is dereferenced without a check, so the level must be one that the held
    // season defines. Levels count from 1.
    static RewardsLevelView* Row(const BattleSeasonPage& page, int level) {
        return page.RewardsLevelViews().Get(level)->Get();
    }
    // Rows get their position from the layout, so this is meaningful after the frames that
    // OpenPage runs. The value falls as the level rises, because the ladder grows downwards.
    static float RowY(const BattleSeasonPage& page, int level) {
        return static_cast<const Engine::RectTransform*>(Row(page, level)->GetTransform())
            ->AnchoredPosition()
            .y;
    }
    static float SeparatorY(const BattleSeasonPage& page) {
        return page.GetSeparatorView()->SelfRT()->AnchoredPosition().y;
    }
    // The moment a player could tap the window after it showed.
    void TapLater() { runner.RunFrames(2); }
};

TEST_F(BattleSeasonPageTest, EveryCellShowsItsStatusFromThePointsThePassAndTheClaims) {
    // The data store and the test share this state object. The cases below change it in place
    // instead of opening a new page for each one.
    const auto state = HoldSeason(50);
    BattleSeasonPage* page = OpenPage();
    ASSERT_EQ(page->RewardsLevelViews().Count(), 4u);
    EXPECT_EQ(page->LastRewardsLevel(), 4);
    EXPECT_FALSE(Row(*page, 2)->PremiumRewardView()->GetGameObject()->IsActiveSelf()) << "one-sided level";
    EXPECT_FALSE(Row(*page, 3)->NormalRewardView()->GetGameObject()->IsActiveSelf()) << "one-sided level";
    for (int level = 1; level <= 4; ++level) {
        // The object is on for every row but the last, so with four levels it shows on 1 to 3 and
        // is off on 4.
        EXPECT_EQ(Row(*page, level)->BrGO()->IsActiveSelf(), level < 4) << level;
    }

    struct Case {
        const char* name;
        int points;
        bool premium;
        std::vector<int> received;
        std::vector<std::string> ladder;
    };
    // A level is completed once the points reach its target, and the next one is then in progress.
    // At 100 points level 1 is completed and level 2, with target 200, is in progress; at 250
    // points it is level 3, with target 300. Without the pass the premium side reads locked
    // whatever the points.
    const std::vector<Case> cases{
        {"inside the first level",
         50,
         false,
         {},
         {"InProgress | Locked+lock", "NotProgress | -", "- | Locked+lock", "NotProgress | Locked+lock"}},
        {"exactly at a target, with the pass",
         100,
         true,
         {},
         {"Completed+claim | Completed+claim", "InProgress | -", "- | NotProgress",
          "NotProgress | NotProgress"}},
        {"claims recorded",
         250,
         true,
         {1, 101, 2},
         {"Received+mark | Received+mark", "Received+mark | -", "- | InProgress",
          "NotProgress | NotProgress"}},
        {"a claimed premium reward reads locked without the pass",
         250,
         false,
         {101},
         {"Completed+claim | Locked+lock", "Completed+claim | -", "- | Locked+lock",
          "NotProgress | Locked+lock"}},
        {"at the top",
         400,
         true,
         {},
         {"Completed+claim | Completed+claim", "Completed+claim | -", "- | Completed+claim",
          "Completed+claim | Completed+claim"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writing these fields notifies nobody, so the page would keep the previous case's faces
        // until the event below is raised. All three fields are replaced each time, so no case
        // inherits claims or the pass from the one before.
        state->BattlePoints = c.points;
        state->PremiumAvailable = c.premium;
        state->ReceivedRewardIds = c.received;
        // The data store's road for new points refreshes the page.
        DataManager::onBattlePointsAdded.Raise();
        EXPECT_EQ(Ladder(*page), c.ladder);
        // The pass button after the ladder is offered while the player lacks the pass and goes
        // away once it is owned.
        EXPECT_EQ(page->BattleSeasonInfoButton()->GetGameObject()->IsActiveSelf(), !c.premium);
    }
}

TEST_F(BattleSeasonPageTest, BuyingThePassTurnsAReachedPremiumRewardClaimableAtOnce) {
    // With 150 points level 1 is past its target of 100, so its premium reward is held back by the
    // missing pass alone.
    HoldSeason(150);
    BattleSeasonPage* page = OpenPage();
    EXPECT_EQ(Ladder(*page)[0], "Completed+claim | Locked+lock");
    Ornavel::Menu::BattleSeason::InfoButton* info = page->Banner()->GetInfoButton();
    EXPECT_TRUE(info->GetButton()->Interactable());
    // No points event is raised in this test. The changed ladder and info button must come from
    // what ActivatePremium itself sets off on the page already open.
    ASSERT_TRUE(Store().ActivatePremium());
    EXPECT_EQ(Ladder(*page)[0], "Completed+claim | Completed+claim") << "refreshed by the premium event";
    EXPECT_FALSE(info->GetButton()->Interactable());
    EXPECT_TRUE(info->PremiumAvailableGO()->IsActiveSelf());
    EXPECT_FALSE(page->BattleSeasonInfoButton()->GetGameObject()->IsActiveSelf());
}

TEST_F(BattleSeasonPageTest, PointsPanelSeparatorAndScrollFollowTheCurrentLevelAndTheTop) {
    const auto state = HoldSeason(250);
    BattleSeasonPage* page = OpenPage();
    const auto* layout = page->GetSeparatorView()->GetVerticalLayoutGroup();
    const float top = static_cast<float>(layout->Padding().top);
    const float half = 0.5f * page->GetSeparatorView()->SelfRT()->GetRect().height;
    // The position checks below are built from row coordinates. If the rows had not been laid out
    // yet, those checks would compare meaningless values, so the test stops here in that case.
    ASSERT_LT(RowY(*page, 2), RowY(*page, 1)) << "the layout has placed the rows";

    const auto* points = page->GetBattlePointsPanel();
    // 250 points fall between the targets 200 and 300, so the current level is 3 and the text
    // shows the total against that level's target, not the progress made since level 2.
    EXPECT_EQ(points->BattlePointsText()->GetText(), "250/300");
    EXPECT_EQ(points->LevelText()->GetText(), "3");
    // The arrow loops its active animation while there is a level to reach. At the top, checked
    // further down, it holds the static one without looping.
    EXPECT_EQ(points->ArrowSG()->GetCurrent(0)->AnimationName(), points->ActiveArrowAnimation());
    EXPECT_TRUE(points->ArrowSG()->GetCurrent(0)->Loop());
    EXPECT_TRUE(page->GetSeparatorView()->ContentGO()->IsActiveSelf());
    // The expected place is worked out from the current row: one row height down from its
    // position, the layout's top padding added back, then half the separator's own height down, so
    // it tracks row 3 even if the sizes in the template change.
    EXPECT_FLOAT_EQ(SeparatorY(*page), RowY(*page, 3) - RewardsLevelView::kHeight + top - half);
    EXPECT_FALSE(page->GetOverBattlePointsView()->SwapPanel()->IsActiveSelf());
    EXPECT_GT(page->GetScrollRect()->VerticalNormalizedPosition(), 0.0f);

    struct Case {
        int points;
        const char* surplus;  // null: no surplus shown
    };
    // Both cases are at the top, where the last target is 400. Exactly 400 leaves nothing over and
    // shows no surplus, while 450 shows 450 - 400 = 50.
    for (const Case c : {Case{400, nullptr}, Case{450, "50"}}) {
        SCOPED_TRACE(c.points);
        state->BattlePoints = c.points;
        DataManager::onBattlePointsAdded.Raise();
        // The refresh from the event is followed by an explicit scroll, so the normalized position
        // below belongs to the new current level and not to the one the page opened at.
        page->ScrollToCurrentLevel();
        EXPECT_EQ(points->BattlePointsText()->GetText(), std::to_string(c.points));
        EXPECT_EQ(points->LevelText()->GetText(), "MAX");
        EXPECT_EQ(points->ArrowSG()->GetCurrent(0)->AnimationName(), points->StaticArrowAnimation());
        EXPECT_FALSE(points->ArrowSG()->GetCurrent(0)->Loop());
        EXPECT_FALSE(page->GetSeparatorView()->ContentGO()->IsActiveSelf());
        // At the top there is no current row to sit under. The separator takes the last row's
        // place and moves down by one more layout spacing, although its content is hidden.
        EXPECT_FLOAT_EQ(SeparatorY(*page),
                        RowY(*page, 4) - RewardsLevelView::kHeight + top - half - layout->Spacing())
            << "below the last row";
        EXPECT_EQ(page->GetScrollRect()->VerticalNormalizedPosition(), 0.0f) << "the ladder's end";
        const auto* over = page->GetOverBattlePointsView();
        EXPECT_EQ(over->SwapPanel()->IsActiveSelf(), c.surplus != nullptr);
        if (c.surplus != nullptr) {
            EXPECT_EQ(over->BpText()->GetText(), c.surplus);
            // The gold text equals the points text, so each surplus point is shown as one gold.
            EXPECT_EQ(over->GoldText()->GetText(), c.surplus);
        }
    }
    // The surplus view and the pass button follow the ladder.
    Engine::Transform* container = page->RewardsLevelContainer();
    // The children are counted from the end, because the rows share this container and their
    // number depends on the season. The check comes after several refreshes, so it also shows that
    // these did not disturb the order.
    const int count = container->GetGameObject()->GetChildCount();
    EXPECT_EQ(container->GetGameObject()->GetChild(count - 1),
              page->BattleSeasonInfoButton()->GetGameObject());
    EXPECT_EQ(container->GetGameObject()->GetChild(count - 2),
              page->GetOverBattlePointsView()->GetGameObject());
}

TEST_F(BattleSeasonPageTest, TheBannerShowsTheSeasonFromItsBundleAndItsTimeLeft) {
    // 9000 seconds are two and a half hours, shown as "2 h" because the part hour is dropped. The
    // spare half hour also keeps the text steady while the server clock moves on during opening.
    HoldSeason(0, false, {}, StandardLevels(), 9000);
    BattleSeasonPage* page = OpenPage();
    const auto* banner = page->Banner();
    ASSERT_NE(banner->BgImage()->GetSprite(), nullptr) << "the season's picture from its bundle";
    // The three pictures served by the fixture differ in width: 30 is the Bg picture of season 7,
    // against 40 and 41 for the two home banners. The width therefore tells which picture was
    // loaded.
    EXPECT_EQ(banner->BgImage()->GetSprite()->Width(), 30);
    // The number and the name are looked up by the definition's id 7, not by the state record's id
    // 70.
    EXPECT_EQ(banner->NumberText()->GetText(), "Season 7");
    EXPECT_EQ(banner->NameText()->GetText(), "Kraken Tide");
    EXPECT_EQ(banner->DateEndText()->GetText(), "2 h");
    EXPECT_EQ(banner->GetInfoButton()->StickerText()->GetText(), "Get the pass");
}

TEST_F(BattleSeasonPageTest, ASeasonWithoutRewardsShowsTheBannerAndSellsNoLevels) {
    // The levels product is held on purpose. With it in place, the missing window at the end can
    // be put down to the season having no levels.
    Store().SetProducts({{kLevelsId, MakeProduct(kLevelsId, E_ProductGroup::BattleSeasonRewarsLevel, false,
                                                 {Stuff(E_StuffTypeId::Gold, 1)})}});
    // The last argument is an explicit empty list, which replaces the default of four standard
    // levels.
    HoldSeason(30, false, {}, {});
    BattleSeasonPage* page = OpenPage();
    EXPECT_EQ(page->LastRewardsLevel(), 0);
    EXPECT_TRUE(page->RewardsLevelViews().Empty());
    EXPECT_EQ(page->Banner()->NumberText()->GetText(), "Season 7");
    EXPECT_EQ(page->GetBattlePointsPanel()->LevelText()->GetText(), "MAX");
    // Without levels the player counts as being at the top, and no target uses up any points, so
    // all 30 are surplus.
    EXPECT_EQ(page->GetOverBattlePointsView()->BpText()->GetText(), "30");
    page->ShowBuyRewardsLevelWindow();
    runner.Step();
    EXPECT_EQ(Manager()->GetInTurn<BattleSeasonRewardsLevelBuyWindow>(), nullptr);
}

TEST_F(BattleSeasonPageTest, AClaimSendsTheDefinitionsIdBooksTheItemsAndShowsTheRewardWindow) {
    Ornavel::DataManager::FrameTypeMap frames;
    // The key 5 matches the type_id of the second item in the reply below, so that item can be
    // resolved when it is booked and shown.
    frames.Set(5, std::make_shared<Ornavel::FrameType>(5, Ornavel::E_FrameRarity::Epic, 2));
    Store().SetFrameTypes(std::move(frames));
    HoldSeason(150, true);
    BattleSeasonPage* page = OpenPage();
    // The reply grants 25 gold while the definition of reward 1 grants 1. The later count
    // therefore proves that the server's answer is booked, not the amount in the season
    // definition.
    server_.SetReply(kRewardPath, FakeReply::Ok(R"({"received_items":[{"type":1,"type_id":1,"count":25},)"
                                                R"({"type":9,"type_id":5,"count":1}]})"));
    // The click counter is compared with its value just before the tap, so clicks from opening the
    // page do not matter.
    const int clicks = Clicks();
    Row(*page, 1)->NormalRewardView()->ReceiveButton()->Click();
    EXPECT_EQ(Clicks(), clicks + 1);
    ASSERT_TRUE(RunUntil([&] { return Manager()->GetInTurn<RewardWindow>() != nullptr; }));

    const auto sent = server_.RequestsTo(kRewardPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].QueryValue("battle_season_id"), std::to_string(kInfoId))
        << "the definition, not the state";
    EXPECT_EQ(sent[0].QueryValue("reward_id"), "1");
    EXPECT_EQ(WindowsTest::RewardCatalogue::Count(E_StuffTypeId::Gold), WindowsTest::kOwnedGold + 25);
    EXPECT_EQ(Store().BattleSeason()->ReceivedRewardIds, std::vector<int>{1});
    // Only the free side was claimed. The premium reward of the same level has its own id, 101,
    // and stays claimable.
    EXPECT_EQ(Ladder(*page)[0], "Received+mark | Completed+claim");

    RewardWindow* reward = Manager()->GetInTurn<RewardWindow>();
    EXPECT_EQ(reward->TitleText()->GetText(), "Reward");
    EXPECT_EQ(reward->MessageText()->GetText(), "From the pass");
    EXPECT_TRUE(reward->CustomizationButton()->GetGameObject()->IsActiveSelf());
    // The window is still moving in when it is first found, so the test waits for its animation to
    // end before pressing a button.
    ASSERT_TRUE(runner.RunUntil([&] { return reward->IsStopped(); }, 600));
    // The window may be destroyed on closing, which would leave the plain pointer dangling. The
    // reference turns false in that case, so the wait accepts both a destroyed and a merely
    // inactive window.
    const Engine::Ref<RewardWindow> held(reward);
    reward->CloseButtons().front()->Click();
    ASSERT_TRUE(runner.RunUntil([&] { return !held || !held->IsActive(); }, 600)) << "hidden with animation";
}

TEST_F(BattleSeasonPageTest, ARefusedClaimShowsTheCodeAndLeavesTheLadderForAnotherTry) {
    HoldSeason(150, true);
    BattleSeasonPage* page = OpenPage();
    // The refusal carries a code and a text. The window's title is built from the code, which is
    // what the test looks for.
    server_.SetReply(kRewardPath, FakeReply::Refusal(659, "not yet"));
    Row(*page, 1)->PremiumRewardView()->ReceiveButton()->Click();
    ASSERT_TRUE(RunUntil([&] { return Manager()->GetInTurn<ErrorWindow>() != nullptr; }));
    ErrorWindow* error = Manager()->GetInTurn<ErrorWindow>();
    EXPECT_EQ(error->TitleText()->GetText(), "Error 659");
    EXPECT_EQ(Manager()->GetInTurn<RewardWindow>(), nullptr);
    // A refused claim must change nothing locally: no id is recorded, no wood is added, and the
    // claim button stays, which is what makes the second try possible.
    EXPECT_TRUE(Store().BattleSeason()->ReceivedRewardIds.empty());
    EXPECT_EQ(WindowsTest::RewardCatalogue::Count(E_StuffTypeId::Wood), WindowsTest::kOwnedWood);
    EXPECT_EQ(Ladder(*page)[0], "Completed+claim | Completed+claim");

    TapLater();
    const Engine::Ref<ErrorWindow> held(error);
    error->OkButton()->Click();
    EXPECT_TRUE(!held || !held->IsActive()) << "hidden without animation";
    Settle();
    // The scripted reply is replaced before the second tap, since the path still answers with the
    // refusal. This time the server grants 101 wood, the amount that reward 101 defines.
    server_.SetReply(kRewardPath,
                     FakeReply::Ok(R"({"received_items":[{"type":1,"type_id":2,"count":101}]})"));
    Row(*page, 1)->PremiumRewardView()->ReceiveButton()->Click();
    ASSERT_TRUE(RunUntil([&] { return Manager()->GetInTurn<RewardWindow>() != nullptr; }));
    // The request log is not cleared between the tries, so the refused claim and the accepted one
    // add up to two.
    EXPECT_EQ(server_.RequestsTo(kRewardPath).size(), 2u);
    EXPECT_EQ(Store().BattleSeason()->ReceivedRewardIds, std::vector<int>{101});
}

TEST_F(BattleSeasonPageTest, ThePassIsBoughtAtItsNormalOrSalePriceAndItsWindowClosesOnlyOnSuccess) {
    struct Case {
        const char* name;
        bool sale;
        bool fromBanner;
        Platform::DesktopStore::PurchaseAnswer answer;
    };
    using Answer = Platform::DesktopStore::PurchaseAnswer;
    // The cases are crossed so that each price and each button meets both a purchase that succeeds
    // and one that the store declines.
    const std::vector<Case> cases{
        {"normal price from the button after the ladder", false, false, Answer::Success},
        {"sale price from the banner", true, true, Answer::Success},
        {"normal price from the banner, store declines", false, true, Answer::Failure},
        {"sale price, store declines", true, false, Answer::Failure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto products = Ornavel::StoreTopic::ProductMap{};
        products.Set(kPassId, MakeProduct(kPassId, E_ProductGroup::BattleSeasonPass, true));
        if (c.sale) {
            products.Set(kSaleId, MakeProduct(kSaleId, E_ProductGroup::BattleSeasonPassSale, true));
        }
        Store().SetProducts(std::move(products));
        if (c.sale) {
            // MakeProduct leaves the end date at the minimum value. The sale needs an end ahead of
            // the server clock to count as running, so it is set an hour ahead before the page is
            // opened and its sticker read.
            Store().BattleSeasonPassSaleProduct()->SetEndDate(Now().AddSeconds(3600));
        }
        ASSERT_EQ(Store().IsBattleSeasonPassSaleAvailable(), c.sale);
        // A fresh state is held for every case, because a successful purchase earlier in the loop
        // has switched the pass on in the old one.
        HoldSeason(150);
        BattleSeasonPage* page = OpenPage();
        EXPECT_EQ(page->Banner()->GetInfoButton()->StickerText()->GetText(),
                  c.sale ? "Pass on sale" : "Get the pass");
        store_->ScriptPurchase(c.answer);
        server_.SetReply(kBuyPath, FakeReply::Ok(R"({"received_items":[{"type":7,"type_id":0,"count":1}]})"));
        // The log still holds the purchase of an earlier case. Clearing it lets the checks below
        // expect exactly one request, or none.
        server_.Loopback().ClearRequests();

        if (c.fromBanner) {
            page->Banner()->GetInfoButton()->GetButton()->Click();
        } else {
            page->BattleSeasonInfoButton()->Click();
        }
        // The two offers are different window types. The common base type and the button pointer
        // let the rest of the case run the same steps for both.
        DefaultAnimationWindow* window = nullptr;
        Engine::Button* buy = nullptr;
        if (c.sale) {
            auto* sale = Manager()->GetInTurn<BattleSeasonSaleInfoWindow>();
            ASSERT_NE(sale, nullptr);
            // Finding the right window is not enough, since both could have been opened. The other
            // offer must be absent, and the normal branch checks the same the other way round.
            ASSERT_EQ(Manager()->GetInTurn<BattleSeasonInfoWindow>(), nullptr);
            window = sale;
            buy = sale->BuyButton();
        } else {
            auto* info = Manager()->GetInTurn<BattleSeasonInfoWindow>();
            ASSERT_NE(info, nullptr);
            ASSERT_EQ(Manager()->GetInTurn<BattleSeasonSaleInfoWindow>(), nullptr);
            window = info;
            buy = info->BuyButton();
        }
        const Engine::Ref<DefaultAnimationWindow> held(window);
        ASSERT_TRUE(runner.RunUntil([&] { return window->IsStopped(); }, 600));
        buy->Click();
        const bool success = c.answer == Answer::Success;
        if (success) {
            // The purchase shows what it granted and is booked once that window is closed.
            ASSERT_TRUE(RunUntil([&] { return Manager()->GetInTurn<MultiRewardWindow>() != nullptr; }));
            const Engine::Ref<MultiRewardWindow> granted(Manager()->GetInTurn<MultiRewardWindow>());
            // The offer must still be open behind the granted items. It closes after the player
            // has dismissed them, which the wait further down checks.
            EXPECT_TRUE(held && held->IsActive());
            ASSERT_TRUE(runner.RunUntil(
                [&] {
                    // The current page can still be null while the window is starting, so it is
                    // tested before its animation is asked about.
                    return granted && granted->CurrentPage() != nullptr &&
                           granted->CurrentPage()->IsStopped();
                },
                600));
            granted->CurrentPage()->CloseButtons().front()->Click();
            ASSERT_TRUE(RunUntil([&] { return !held || !held->IsActive(); }));
            const auto sent = server_.RequestsTo(kBuyPath);
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].FormValue("product_id"), std::to_string(c.sale ? kSaleId : kPassId));
            EXPECT_TRUE(Store().BattleSeason()->PremiumAvailable);
            EXPECT_EQ(Ladder(*page)[0], "Completed+claim | Completed+claim");
        } else {
            // Nothing visible marks the end of a declined purchase, so the pending work is run out
            // first. Otherwise the absence of a request would prove little.
            Settle();
            EXPECT_TRUE(held && held->IsActive()) << "a failed purchase leaves the offer open";
            EXPECT_TRUE(server_.RequestsTo(kBuyPath).empty());
            EXPECT_FALSE(Store().BattleSeason()->PremiumAvailable);
        }
        // A declined purchase leaves its offer open. It is removed so that the next case does not
        // find an old window when it asks for the one it has just opened.
        Manager()->DestroyAllWindows();
        page->GetGameObject()->SetActive(false);
        runner.RunFrames(2);
    }
}

TEST_F(BattleSeasonPageTest, LevelsAreSoldUpToTheTopAndPricedInHardCurrencyOrNotAtAll) {
    struct Case {
        const char* name;
        E_StuffTypeId currency;
        int owned;
        int count;
        // "bought", "store prompt" or "nothing".
        const char* outcome;
    };
    // One level costs 40, so three cost 120. The 300 in the first case cover that and leave 180;
    // the 50 in the others would pay for one level but not for three. A shortage of pearls leads
    // to the store, while a shortage of gold opens no prompt.
    const std::vector<Case> cases{
        {"enough pearls", E_StuffTypeId::HardCurrency, 300, 3, "bought"},
        {"short of pearls", E_StuffTypeId::HardCurrency, 50, 3, "store prompt"},
        {"short of gold", E_StuffTypeId::Gold, 50, 3, "nothing"},
    };
    std::vector<LevelSpec> thirty;
    for (int level = 1; level <= 30; ++level) {
        thirty.push_back({100 * level, level, 0});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store().SetProducts({{kLevelsId, MakeProduct(kLevelsId, E_ProductGroup::BattleSeasonRewarsLevel,
                                                     false, {Stuff(c.currency, 40)})}});
        // ChangeStuff takes a difference, not a total. Subtracting what the player has now brings
        // the amount to exactly the owned value of the case, whatever the case before left behind.
        Store().ChangeStuff(c.currency, c.owned - WindowsTest::RewardCatalogue::Count(c.currency));
        // On level 7 of 30.
        HoldSeason(650, false, {}, thirty);
        BattleSeasonPage* page = OpenPage();
        server_.SetReply(kBuyPath,
                         FakeReply::Ok(R"({"received_items":[{"type":18,"type_id":0,"count":3}]})"));
        server_.Loopback().ClearRequests();
        page->GetSeparatorView()->BuyButton()->Click();
        auto* window = Manager()->GetInTurn<BattleSeasonRewardsLevelBuyWindow>();
        ASSERT_NE(window, nullptr);
        // With 650 points the current level is 7, whose target is 700. It can be bought as well,
        // so the limit is 30 - 7 + 1 = 24.
        EXPECT_EQ(window->CountMax(), 24) << "the current level and every one above it";
        ASSERT_TRUE(runner.RunUntil([&] { return window->IsStopped(); }, 600));
        window->GetInputField()->SetText(std::to_string(c.count));
        // The text is set and the end of editing is raised by hand, as when a player leaves the
        // field. The next line makes sure that the window took the count before the purchase
        // relies on it.
        window->GetInputField()->onEndEdit.Raise(std::to_string(c.count));
        ASSERT_EQ(window->Count(), c.count);
        window->BuyButton()->Click();
        Settle();
        const std::string outcome = c.outcome;
        const auto sent = server_.RequestsTo(kBuyPath);
        if (outcome == "bought") {
            // Levels 7, 8 and 9 are bought, so the points rise to level 9's target of 900. The 50
            // points already earned towards level 7 are not added on top, which would give 950.
            // Level 10 is then the current one.
            ASSERT_TRUE(RunUntil([&] { return Store().BattleSeason()->BattlePoints == 900; }));
            // The log is read again here, because the copy in sent was taken before this wait and
            // may lack the request.
            ASSERT_EQ(server_.RequestsTo(kBuyPath).size(), 1u);
            EXPECT_EQ(server_.RequestsTo(kBuyPath)[0].FormValue("count"), "3");
            EXPECT_EQ(WindowsTest::RewardCatalogue::Count(c.currency), c.owned - 120);
            EXPECT_EQ(page->GetBattlePointsPanel()->LevelText()->GetText(), "10")
                << "refreshed by the points";
        } else {
            EXPECT_TRUE(sent.empty());
        }
        auto* transit = Manager()->GetInTurn<StoreTransitWindow>();
        // The prompt is checked in both directions: it must appear for the pearl shortage and must
        // be absent after a purchase or a gold shortage.
        ASSERT_EQ(transit != nullptr, outcome == "store prompt");
        if (transit != nullptr) {
            EXPECT_EQ(transit->ProductGroup(), E_ProductGroup::HardCurrency);
            // The number behind the enum value is pinned too, so renumbering the group would fail
            // here even though the comparison by name above still passes.
            EXPECT_EQ(static_cast<int>(transit->ProductGroup()), 34);
            EXPECT_EQ(transit->TitleText()->GetText(), "Message");
            // The text is put together from two entries: the message pattern and the currency's
            // name, "Pearls".
            EXPECT_EQ(transit->MessageText()->GetText(), "Not enough Pearls");
            int oks = 0;
            // The test adds its own listener to the one that opens the store. Both must run, so
            // the counter is checked here and the store page at the end of the block.
            transit->onOkButtonClicked.Subscribe([&oks] { ++oks; });
            ASSERT_TRUE(runner.RunUntil([&] { return transit->IsStopped(); }, 600));
            const Engine::Ref<StoreTransitWindow> held(transit);
            transit->OkButton()->Click();
            EXPECT_EQ(oks, 1) << "the menu's store opening still hears the OK";
            ASSERT_TRUE(runner.RunUntil([&] { return !held || !held->IsActive(); }, 600));
            const auto* main = dynamic_cast<Ornavel::Menu::MainPage*>(menu_->MainPage());
            ASSERT_NE(main, nullptr);
            EXPECT_TRUE(runner.RunUntil(
                [&] {
                    // The store is not a page of the menu itself but the current page inside the
                    // main page, so both levels are checked once the switch is over.
                    return !menu_->IsSwitching() && menu_->CurrPage() == main &&
                           dynamic_cast<Ornavel::Menu::Store::StorePageWithTabGroup*>(main->CurPage()) !=
                               nullptr;
                },
                600))
                << "the OK opens the store";
        }
        // The page and any window left over are put away, so the next case opens a fresh page on
        // its own season state and finds its own windows.
        Manager()->DestroyAllWindows();
        page->GetGameObject()->SetActive(false);
        runner.RunFrames(2);
    }
}

TEST_F(BattleSeasonPageTest, NoLevelWindowAtTheTopOrWithoutTheLevelsProduct) {
    // 400 points are the target of level 4, the last one, so no level is left to sell even after
    // the product has been added below.
    HoldSeason(400);
    BattleSeasonPage* page = OpenPage();
    page->ShowBuyRewardsLevelWindow();
    EXPECT_EQ(Manager()->GetInTurn<BattleSeasonRewardsLevelBuyWindow>(), nullptr) << "no product";
    Store().SetProducts({{kLevelsId, MakeProduct(kLevelsId, E_ProductGroup::BattleSeasonRewarsLevel, false,
                                                 {Stuff(E_StuffTypeId::HardCurrency, 40)})}});
    page->ShowBuyRewardsLevelWindow();
    EXPECT_EQ(Manager()->GetInTurn<BattleSeasonRewardsLevelBuyWindow>(), nullptr) << "every level reached";
}

}  // namespace
}  // namespace MenuTest
