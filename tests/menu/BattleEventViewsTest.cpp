// The battle event's views on their own: the teams' bar, a ladder step in each of its states,
// the attack button's faces, the charge countdown to the server's midnight, the team emblem and
// the home widget.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/time/TimeManager.h"
#include "data/events/BattleEvent.h"
#include "data/events/BattleEventResources.h"
#include "data/stuff/ReceivedItem.h"
#include "data/stuff/Stuff.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/TrackEntry.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/shell/RegisterMenuTemplates.h"
#include "menu/battleevents/AnimationReceivedItemView.h"
#include "menu/battleevents/AttackButton.h"
#include "menu/battleevents/AttackInfoView.h"
#include "menu/battleevents/RewardView.h"
#include "ui/views/TeamIconView.h"
#include "ui/views/TeamProgressView.h"
#include "menu/home/BattleEventView.h"
#include "ui/WindowTestFixture.h"

namespace {

using Ornavel::BattleEventReward;
using Ornavel::E_ReceivedItemType;
using Ornavel::Menu::BattleEvents::AnimationReceivedItemView;
using Ornavel::Menu::BattleEvents::AttackButton;
using Ornavel::Menu::BattleEvents::AttackInfoView;
using Ornavel::Menu::BattleEvents::RewardView;
using Ornavel::Menu::BattleEvents::TeamIconView;
using Ornavel::Menu::BattleEvents::TeamProgressView;
using Status = AnimationReceivedItemView::E_Status;

// Ten seconds before midnight, so the charge countdown starts at 00:00:10 and a test can cross
// into the next day within a few frames.
const Base::DateTime kNow{2026, 7, 14, 23, 59, 50};

// Gives each test a canvas to build views on, the texts they format and a fixed network time. The
// views are driven directly through their setters, with no page or server behind them.
class BattleEventViewsTest : public WindowTest::MainScene {
protected:
    void RegisterExtras() override {
        Ornavel::Menu::RegisterMenuTemplates();
        Engine::Resources::RegisterAudioClip("Sounds/Tick", 0.1f);
        // The animated view of 7 gold.
        Engine::Resources::RegisterTemplate(
            std::string(Ornavel::BattleEventResources::kAnimationReceivedItemViewPathPrefix) + "1_1",
            [] { return AnimationReceivedItemView::CreateTemplate("GoldItem"); });
    }
    void SetUp() override {
        MainScene::SetUp();
        // Adds the formats these views use to the shared window texts. The tests compare the
        // filled result: 2 charges read "Attacks: 2", and two hours left read "2 h".
        Ornavel::Core::Localization::Instance()->SetLanguage(
            "EN", std::string(WindowTest::kTexts) +
                      "battle_event_available_attack ~ Attacks: {0}\n"
                      "left_hours ~ {0} h\nleft_minutes ~ {0} min\nleft_seconds ~ {0} s\n");
        // The countdowns are measured from this time, so it is set before a test creates or fills
        // a view.
        Ornavel::Core::TimeManager::Instance()->SetNetworkDateTime(kNow);
        canvas = Engine::UiBuilder::CreateCanvas("Canvas")->GetGameObject();
    }

    // Runs one frame for each second, so a countdown passes through every second instead of
    // jumping to the end. The old frame length is put back, so later steps keep the pace the test
    // had before.
    void RunSeconds(int seconds) {
        const float frame = runner.FrameSeconds();
        runner.SetFrameSeconds(1.0f);
        runner.RunFrames(seconds);
        runner.SetFrameSeconds(frame);
    }

    Engine::GameObject* canvas = nullptr;
};

// Gives "none" for an image without a sprite, so a missing sprite fails as a readable name
// mismatch and not as a null dereference. The image itself must not be null.
std::string SpriteName(const Engine::Image* image) {
    return image->GetSprite() != nullptr ? image->GetSprite()->Name() : "none";
}

// The expected numbers fit 0.5 plus or minus a hundredth of the logarithm of the lead, within the
// tolerance. For 120 to 20 the lead is 100 and the base 1.2: the logarithm is about 25.26, which
// gives 0.7526. For 5000 to 3 the base is 1.1 and the logarithm of 4997 about 89.36, which gives
// 1.3936. A lead of 1 has logarithm 0, so 41 to 40 stays in the middle though "+ 1" is shown.
TEST_F(BattleEventViewsTest, TheBarSplitsLogarithmicallyByTheLeadAndClampsAtTheEnds) {
    struct Case {
        int player;
        int opponent;
        float progress;
        // "" when no difference is shown.
        std::string difference;
        std::string differenceSprite;
        float differenceX;
        float differenceScale;
    };
    const Case cases[] = {
        {40, 40, 0.5f, "", "", 0.0f, 1.0f},
        {41, 40, 0.5f, "+ 1", "TeamDifferenceFill_1", -240.0f, 1.0f},
        {120, 20, 0.75257f, "+ 100", "TeamDifferenceFill_1", -240.0f, 1.0f},
        {20, 120, 0.24743f, "+ 100", "TeamDifferenceFill_2", 150.0f, -1.0f},
        // The minus sign of the smaller total counts as a digit: base 1.2 as for 20.
        {95, -5, 0.75257f, "+ 100", "TeamDifferenceFill_1", -240.0f, 1.0f},
        {5000, 3, 1.39363f, "+ 4997", "TeamDifferenceFill_1", -240.0f, 1.0f},
        {3, 5000, -0.39363f, "+ 4997", "TeamDifferenceFill_2", 150.0f, -1.0f},
    };
    constexpr float width = 700.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.player) + " to " + std::to_string(c.opponent));
        TeamProgressView* bar = TeamProgressView::Create(canvas, width);
        // Only teams 1 and 2 have points and the player is in team 1, so Init must find 2 as the
        // opponent. Both totals are set before Init reads them.
        TeamProgressView::Points points;
        points.Set(1, c.player);
        points.Set(2, c.opponent);
        bar->Init(1, 1, points);
        EXPECT_EQ(bar->OpponentTeamId(), 2);
        EXPECT_NEAR(bar->Progress(), c.progress, 1e-4f);
        // Progress is expected unclamped, while the fill and the arrow stop at the bar's ends:
        // 1.39363 gives the full width of 700 and -0.39363 gives 0.
        const float clamped = std::fmin(std::fmax(c.progress, 0.0f), 1.0f);
        EXPECT_NEAR(bar->PlayerFillImage()->GetRectTransform()->Size().x, width * clamped, 0.05f);
        EXPECT_NEAR(bar->ArrowImage()->GetRectTransform()->AnchoredPosition().x, width * clamped, 0.05f);
        EXPECT_EQ(bar->PlayerPointsText()->GetText(), std::to_string(c.player));
        EXPECT_EQ(bar->OpponentPointsText()->GetText(), std::to_string(c.opponent));
        EXPECT_EQ(SpriteName(bar->PlayerFillImage()), "TeamFill_1");
        EXPECT_EQ(SpriteName(bar->OpponentFillImage()), "TeamFill_2");
        Engine::Text* difference = bar->DifferencePointsText();
        Engine::Image* differenceFill = bar->DifferenceFillImage();
        EXPECT_EQ(difference->GetGameObject()->IsActiveSelf(), !c.difference.empty());
        EXPECT_EQ(differenceFill->GetGameObject()->IsActiveSelf(), !c.difference.empty());
        // With equal totals the difference is hidden, so its text, place and sprite are left
        // unchecked for that row.
        if (!c.difference.empty()) {
            EXPECT_EQ(difference->GetText(), c.difference);
            EXPECT_EQ(difference->GetRectTransform()->AnchoredPosition().x, c.differenceX);
            EXPECT_EQ(SpriteName(differenceFill), c.differenceSprite);
            // The difference fill spans from the middle of the bar to the arrow. At 120 to 20 that
            // is |350 - 526.8|, about 176.8; at 41 to 40 it is 0.
            EXPECT_NEAR(differenceFill->GetRectTransform()->Size().x,
                        std::fabs(0.5f * width - width * clamped), 0.05f);
            // The fill is mirrored when the player trails, so that it reaches from the middle
            // towards the other side.
            EXPECT_EQ(differenceFill->GetTransform()->LocalScale().x, c.differenceScale);
        }
        // Each row builds its own bar, so this one is removed before the next is created on the
        // same canvas.
        Engine::Destroy(bar->GetGameObject());
    }
}

// The lower bound belongs to the step and the target ends it: 99 is not started, 100 is in
// progress with an empty fill, and 200 is already reached. Between them the fill is the share of
// the way, (150 - 100) / (200 - 100) = 0.5. The received flag turns a reached step into a claimed
// one, which loses its button and its animation.
TEST_F(BattleEventViewsTest, ALadderStepShowsItsStateByThePointsAgainstItsBounds) {
    struct Case {
        const char* name;
        int points;
        bool received;
        bool select;
        std::string pointText;
        float fill;
        bool receivedShown;
        float alpha;
        bool button;
        Status status;
    };
    // Bounds 100 (the step below) to 200.
    const Case cases[] = {
        {"not started", 99, false, false, "", 0.0f, false, 1.0f, false, Status::WithoutAnimation},
        {"in progress at its lower bound", 100, false, true, "100/200", 0.0f, false, 1.0f, false,
         Status::Idle},
        {"in progress", 150, false, true, "150/200", 0.5f, false, 1.0f, false, Status::Idle},
        {"reached at its target", 200, false, false, "", 1.0f, false, 1.0f, true, Status::Jump},
        {"claimed", 260, true, false, "", 1.0f, true, 0.5f, false, Status::WithoutAnimation},
    };
    const auto prefab = Engine::Resources::Load<Engine::Template>("Menu/BattleEvents/RewardView");
    ASSERT_NE(prefab, nullptr);
    // The extra flag may change only the background sprite and the progress colour. Running every
    // state with both values shows that layout, texts and button do not depend on it.
    for (const bool extra : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (extra ? " (extra)" : ""));
            auto* view = prefab->Instantiate<RewardView>(canvas);
            ASSERT_NE(view, nullptr);
            // Here the points come before Init, while the claim test below sets them after it. A
            // view has to reach the right state in either order.
            view->SetCurrPoints(c.points);
            view->Init(std::make_shared<BattleEventReward>(
                           9, 200,
                           std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{
                               std::make_shared<Ornavel::ReceivedItem>(E_ReceivedItemType::Stuff, 1, 7)},
                           extra),
                       100, c.received);
            EXPECT_EQ(view->GetRectTransform()->Size().y, c.select ? 250.0f : 190.0f);
            EXPECT_EQ(view->BgImage()->GetGameObject()->IsActiveSelf(), c.select);
            EXPECT_EQ(view->GlowGO()->IsActiveSelf(), c.select);
            // Checked in every state, including those where the background is hidden, so the
            // sprite has to follow the extra flag alone.
            EXPECT_EQ(SpriteName(view->BgImage()), extra ? "RewardExtraSelectBg" : "RewardSelectBg");
            EXPECT_EQ(view->ProgressImage()->GetColor(), extra ? Engine::Color::FromBytes(47, 69, 122, 255)
                                                               : Engine::Color::FromBytes(10, 21, 40, 255));
            EXPECT_EQ(view->TargetPointText()->GetGameObject()->IsActiveSelf(), !c.select);
            EXPECT_EQ(view->TargetPointText()->GetText(), "200");
            EXPECT_EQ(view->PointText()->GetGameObject()->IsActiveSelf(), c.select);
            // The "current/target" text is compared only while it is on screen; the rows that hide
            // it leave pointText empty.
            if (c.select) {
                EXPECT_EQ(view->PointText()->GetText(), c.pointText);
            }
            EXPECT_FLOAT_EQ(view->FillProgressImage()->FillAmount(), c.fill);
            EXPECT_EQ(view->ReceivedGO()->IsActiveSelf(), c.receivedShown);
            const Engine::Transform* reward = view->RewardContainer()->GetTransform();
            EXPECT_EQ(reward->LocalScale().x, c.select ? 1.2f : 0.8f);
            EXPECT_EQ(reward->LocalPosition().x, c.select ? 180.0f : 134.0f);
            EXPECT_EQ(view->RewardCanvasGroup()->Alpha(), c.alpha);
            EXPECT_EQ(view->ReceiveButton()->GetGameObject()->IsActiveSelf(), c.button);
            AnimationReceivedItemView* item = view->ItemView();
            ASSERT_NE(item, nullptr);
            // The 7 is the count given to the received item above.
            EXPECT_EQ(item->CountText()->GetText(), "x7");
            EXPECT_EQ(item->Status(), c.status);
            // The still icon and the skeleton take turns: exactly one of them is shown, and the
            // skeleton only for a step in progress or waiting to be claimed.
            EXPECT_EQ(item->IconImage()->GetGameObject()->IsActiveSelf(),
                      c.status == Status::WithoutAnimation);
            EXPECT_EQ(item->SkeletonGraphic()->GetGameObject()->IsActiveSelf(),
                      c.status != Status::WithoutAnimation);
            // The track is read only where an animation is expected. Both animations loop, so a
            // reached step keeps jumping until it is claimed.
            if (c.status != Status::WithoutAnimation) {
                const auto track = item->SkeletonGraphic()->GetCurrent(0);
                ASSERT_NE(track, nullptr);
                EXPECT_EQ(track->AnimationName(), c.status == Status::Idle ? "idle" : "jump");
                EXPECT_TRUE(track->Loop());
            }
            Engine::Destroy(view->GetGameObject());
        }
    }
}

TEST_F(BattleEventViewsTest, AReachedStepReportsItsClaimAndTurnsClaimedOnlyWhenTold) {
    auto* view = Engine::Resources::Load<Engine::Template>("Menu/BattleEvents/RewardView")
                     ->Instantiate<RewardView>(canvas);
    // Bounds 0 to 50 with an empty reward list. The id 4 differs from the points and the bounds,
    // so the claim below can only be carrying the id.
    view->Init(std::make_shared<BattleEventReward>(
                   4, 50, std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{}, false),
               0, false);
    // 80 is past the target of 50, so this call moves the already initialised view to the reached
    // state and brings up its button.
    view->SetCurrPoints(80);
    std::vector<int> claims;
    view->onReceiveButtonClicked.Subscribe([&](int id) { claims.push_back(id); });
    runner.Step();
    const int clicks = Clicks();
    view->ReceiveButton()->Click();
    EXPECT_EQ(claims, std::vector<int>{4});
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_TRUE(view->ReceiveButton()->GetGameObject()->IsActiveSelf()) << "the claim is the server's call";
    // The press only raises the event. Whoever handles the claim has to call this once it is
    // granted, or the button stays.
    view->ReciveReward();
    EXPECT_FALSE(view->ReceiveButton()->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(view->ReceivedGO()->IsActiveSelf());
}

TEST_F(BattleEventViewsTest, TheAttackButtonShowsOneFaceAndThePriceOfItsFirstLine) {
    struct Case {
        int free;
        int ads;
        const char* face;
    };
    // One button goes through all the rows, so each row also shows that the face of the row before
    // was hidden again.
    AttackButton* button = AttackButton::Create(canvas);
    // Free attacks win over ads, as 2 and 3 show the free face, and ads win over paying. The paid
    // face is left for when both counts are 0.
    for (const Case& c : {Case{1, 0, "free"}, Case{2, 3, "free"}, Case{0, 1, "ads"}, Case{0, 0, "paid"}}) {
        SCOPED_TRACE(std::to_string(c.free) + "/" + std::to_string(c.ads));
        button->SetAttacks(c.free, c.ads);
        EXPECT_EQ(button->FreeGO()->IsActiveSelf(), std::string(c.face) == "free");
        EXPECT_EQ(button->AdsGO()->IsActiveSelf(), std::string(c.face) == "ads");
        EXPECT_EQ(button->PaidGO()->IsActiveSelf(), std::string(c.face) == "paid");
    }
    const Ornavel::Stuff price(Ornavel::E_StuffTypeId::Gold, 50);
    button->Init(&price);
    EXPECT_EQ(button->PriceText()->GetText(), "-50");
    // A null price has to clear the text; otherwise the "-50" of the call before would stay.
    button->Init(nullptr);
    EXPECT_EQ(button->PriceText()->GetText(), "");

    int clicked = 0;
    button->onClicked.Subscribe([&] { ++clicked; });
    runner.Step();
    // Taken just before the press and compared as a difference, so clicks counted earlier do not
    // matter.
    const int clicks = Clicks();
    button->GetButton()->Click();
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(Clicks(), clicks + 1);
}

TEST_F(BattleEventViewsTest, TheChargesCountDownToTheServersMidnightAndThenReadEmpty) {
    AttackInfoView* info = AttackInfoView::Create(canvas);
    // The next day's date is midnight, ten seconds after kNow. The 3 is the number of charges
    // promised at the refill and is shown as "+3".
    info->Init(3, kNow.AddDays(1).Date());
    info->SetAvailableAttackFree(0);
    EXPECT_FALSE(info->AvailablePanelGO()->IsActiveSelf());
    EXPECT_TRUE(info->TimerPanelGO()->IsActiveSelf());
    EXPECT_EQ(info->AddAttackText()->GetText(), "+3");
    EXPECT_EQ(info->TimerText()->GetText(), "00:00:10");
    RunSeconds(4);
    EXPECT_EQ(info->TimerText()->GetText(), "00:00:06");
    // Four and seven seconds make eleven, one past midnight, so the text must be empty and not
    // zero or negative.
    RunSeconds(7);
    EXPECT_EQ(info->TimerText()->GetText(), "");
    RunSeconds(3);
    EXPECT_EQ(info->TimerText()->GetText(), "") << "nothing refreshes the charges at the refill";

    // New charges swap the two panels without another Init, even after the countdown has run out.
    info->SetAvailableAttackFree(2);
    EXPECT_TRUE(info->AvailablePanelGO()->IsActiveSelf());
    EXPECT_FALSE(info->TimerPanelGO()->IsActiveSelf());
    EXPECT_EQ(info->CountText()->GetText(), "Attacks: 2");
    // The same value again refreshes nothing: the text edited here stays.
    info->CountText()->SetText("kept");
    info->SetAvailableAttackFree(2);
    EXPECT_EQ(info->CountText()->GetText(), "kept");
}

TEST_F(BattleEventViewsTest, TheTeamEmblemIdlesAndCheersOnceBeforeIdlingAgain) {
    auto* icon = Engine::Resources::Load<Engine::Template>("Menu/BattleEvents/TeamIconView")
                     ->Instantiate<TeamIconView>(canvas);
    ASSERT_NE(icon, nullptr);
    Engine::SkeletonAnimation* skeleton = icon->SkeletonGraphic();
    // Nothing has been asked of the icon yet, so a fresh instance has to start its idle loop by
    // itself.
    ASSERT_NE(skeleton->GetCurrent(0), nullptr);
    EXPECT_EQ(skeleton->GetCurrent(0)->AnimationName(), "idle");
    EXPECT_TRUE(skeleton->GetCurrent(0)->Loop());
    icon->ShowReceiveAnimation();
    EXPECT_EQ(skeleton->GetCurrent(0)->AnimationName(), "receive");
    EXPECT_FALSE(skeleton->GetCurrent(0)->Loop());
    // Ten frames of 0.1 make one second, which must be enough for the cheer to end and for the
    // idle loop to take over the same track.
    runner.SetFrameSeconds(0.1f);
    runner.RunFrames(10);
    EXPECT_EQ(skeleton->GetCurrent(0)->AnimationName(), "idle");
    EXPECT_TRUE(skeleton->GetCurrent(0)->Loop());
}

TEST_F(BattleEventViewsTest, TheHomeWidgetHidesWithoutAnEventCountsDownAndTicksOnEachIcon) {
    auto* widget = Engine::Resources::Load<Engine::Template>("Menu/Home/BattleEventView")
                       ->Instantiate<Ornavel::Menu::Home::BattleEventView>(canvas);
    ASSERT_NE(widget, nullptr);
    Engine::Animator* animator = widget->GetAnimator();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("IdleAnimation"));

    widget->Set(nullptr);
    EXPECT_FALSE(widget->GetGameObject()->IsActiveSelf());
    // The event has 2 hours and 125 seconds left, 7325 in all, and the widget shows only the
    // largest unit: "2 h". After 3600 seconds 3725 remain, which reads "1 h".
    const Ornavel::BattleEvent event(70, 1, true, 1, 0, 0, 1, 0, {}, kNow - Base::TimeSpan::FromSeconds(60),
                                     kNow + Base::TimeSpan::FromSeconds(2 * 3600 + 125));
    widget->Set(&event);
    EXPECT_TRUE(widget->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(widget->TimerText()->GetText(), "2 h");
    RunSeconds(3600);
    EXPECT_EQ(widget->TimerText()->GetText(), "1 h");

    const int ticks = Audio().CountPlayed("Tick");
    widget->StartChangeAnimation(5);
    // The same icon again, with no frame between, must still tick and start the animation from its
    // beginning, so neither call may be skipped as a repeat.
    widget->StartChangeAnimation(5);
    EXPECT_EQ(Audio().CountPlayed("Tick"), ticks + 2);
    const Engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(state.IsName("ChangeAnimation"));
    EXPECT_FLOAT_EQ(state.normalizedTime, 0.0f) << "each icon restarts the bounce";

    int clicked = 0;
    widget->onClicked.Subscribe([&] { ++clicked; });
    const int clicks = Clicks();
    widget->GetButton()->Click();
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(Clicks(), clicks + 1);

    // Hidden, the countdown stops.
    widget->Set(nullptr);
    // The text serves as a marker: a countdown still running would overwrite it. The 7200 seconds
    // also pass the event's end, as only 3725 were left.
    widget->TimerText()->SetText("stopped");
    RunSeconds(7200);
    EXPECT_EQ(widget->TimerText()->GetText(), "stopped");
}

}  // namespace
