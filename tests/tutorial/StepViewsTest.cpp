// The hint views and the pointing hand: showing and hiding with and without their clips, the
// cloud's size, Next and skip handlers that live until a hide, the data views' shows, the voice
// clip stopped by a hide, and the pointer's states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TutorialTestSupport.h"
#include "core/AudioManager.h"
#include "core/localization/Localization.h"
#include "data/DataManager.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/HeadlessAudioOutput.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/text/Text.h"
#include "support/LogCapture.h"
#include "tutorial/Pointer.h"
#include "tutorial/steps/AttackAndDefenseStep.h"
#include "tutorial/steps/DefenseAndHpStep.h"
#include "tutorial/steps/EndMatchStep.h"
#include "tutorial/steps/LuckyChipStep.h"
#include "tutorial/steps/StartOrSkipStep.h"
#include "tutorial/steps/WithNextButtonStep.h"
#include "ui/views/ReceivedItemView.h"

namespace TutorialTest {
namespace {

using Ornavel::Core::AudioManager;
using Ornavel::Tutorial::E_PointerState;
using Ornavel::Tutorial::Pointer;
using namespace Ornavel::Tutorial::Steps;

// Builds hint views and pointers in code, drives them through Show and Hide, and checks what is
// visible, playing or audible afterwards. A test makes its view with MakeStep, with or without an
// animator, and calls RunClip when a show or hide clip has to reach its end. An animated hide
// finishes only in those later frames, so the checks before and after RunClip look at two
// different states. Clicks counts click sounds, which tells a button that merely sounded from one
// that also reached a handler.
class StepViews : public ::testing::Test {
protected:
    // The voice lasts 5 seconds, far longer than a hide clip, so when it falls silent at the end
    // of a hide the hide must have stopped it. The music is long for the same reason.
    void SetUp() override {
        Engine::Resources::RegisterAudioClip("Sounds/Click", 0.1f);
        Engine::Resources::RegisterAudioClip("Voices/Hint", 5.0f);
        Engine::Resources::RegisterAudioClip("Music/Game", 60.0f);
    }

    // The count runs on within a test and is not reset by reading it, so later expectations
    // include the earlier clicks: 1, then 2, then 3.
    static int Clicks() { return Engine::AudioOutput::Headless()->CountPlayed("Click"); }
    // Frames enough for a clip to reach its end event.
    void RunClip() { runner_.RunFrames(static_cast<int>(kClipSeconds * 60.0f) + 2); }

    // Clips advance only in the frames a test asks for here. A check that follows Show, Hide or
    // Click with no frame between sees the immediate effect of that call.
    Engine::HeadlessRunner runner_;
};

// Goes through all four pairs of having an animator and asking for an animation. Only the pair
// with both may play a clip; the other three must be fully on or off as soon as the call returns.
TEST_F(StepViews, ShowAndHideAreAtOnceWithoutAClipAndIsActiveHoldsThroughTheHideClip) {
    struct Case {
        bool withAnimator;
        bool withAnimation;
        bool animated;
    };
    // The first case asks for an animation from a view that has no animator, and the third has an
    // animator but asks for none. Both must fall back to the immediate change.
    for (const Case c : {Case{false, true, false}, Case{false, false, false}, Case{true, false, false},
                         Case{true, true, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "animator " << c.withAnimator << ", animation " << c.withAnimation);
        auto* step = MakeStep<WithNextButtonStep>("Hint", c.withAnimator);
        step->Show(c.withAnimation);
        EXPECT_TRUE(step->IsActive());
        if (c.animated) {
            EXPECT_TRUE(step->GetAnimator()->IsEnabled());
            EXPECT_TRUE(step->GetAnimator()->GetCurrentAnimatorStateInfo(0).IsName("ShowAnimation"));
            RunClip();
        }
        // For the case without an animation this checks that an immediate show leaves the animator
        // off; for the animated case, that the end of the show clip switched it off.
        if (c.withAnimator) {
            EXPECT_FALSE(step->GetAnimator()->IsEnabled());
        }

        step->Hide(c.withAnimation);
        if (c.animated) {
            EXPECT_TRUE(step->IsActive());
            EXPECT_TRUE(step->GetAnimator()->GetCurrentAnimatorStateInfo(0).IsName("HideAnimation"));
            // Stops three frames short of the clip's length. A clip of half a second, for example,
            // would have run 27 of its 30 frames here, and the RunClip below would then add 32 and
            // pass the end.
            runner_.RunFrames(static_cast<int>(kClipSeconds * 60.0f) - 3);
            EXPECT_TRUE(step->IsActive());
            RunClip();
        }
        EXPECT_FALSE(step->IsActive());
        if (c.withAnimator) {
            EXPECT_FALSE(step->GetAnimator()->IsEnabled());
        }
        Engine::Object::Destroy(step->GetGameObject());
    }
}

TEST_F(StepViews, EveryHideGivesTheCloudTheSizeItHadWhenTheViewFirstShowed) {
    auto* step = MakeStep<WithNextButtonStep>("Hint", false);
    Engine::RectTransform* cloud = step->CloudRT();
    // A view hidden before it ever showed has nothing remembered and keeps its cloud.
    cloud->SetSizeDelta({10.0f, 10.0f});
    // Restoring a size that was never remembered would overwrite the 10 by 10 set just above.
    step->Hide(false);
    EXPECT_EQ(cloud->SizeDelta(), (Engine::Vector2{10.0f, 10.0f}));

    cloud->SetSizeDelta({400.0f, 200.0f});
    step->Show(false);
    // The size is taken when the view shows, not when it is made: the cloud was 10 by 10 before
    // and is 400 by 200 at this Show.
    EXPECT_EQ(step->CloudSize(), (Engine::Vector2{400.0f, 200.0f}));
    // Two rounds prove that restoring does not use up the remembered size. The cloud is stretched
    // to 520 by 260, then to 520 by 261, and each hide brings back 400 by 200.
    for (int round = 0; round < 2; ++round) {
        // What a show clip or a text does to the cloud while the view is up.
        cloud->SetSizeDelta({520.0f, 260.0f + round});
        step->Hide(false);
        EXPECT_EQ(cloud->SizeDelta(), (Engine::Vector2{400.0f, 200.0f}));
        step->Show(false);
    }
}

// Follows one view through a show, a hide clip and a second show. Handlers are subscribed before
// Show both times, so Show itself must not drop them; only a hide does.
TEST_F(StepViews, NextHandlersLiveUntilTheViewHidesAndNextAfterwardsOnlyClicks) {
    auto* step = MakeStep<WithNextButtonStep>("Hint", true);
    int nexts = 0;
    step->onNextButtonClicked.Subscribe([&] { ++nexts; });
    step->Show(true);
    RunClip();
    step->NextButton()->Click();
    EXPECT_EQ(nexts, 1);
    EXPECT_EQ(Clicks(), 1);

    // During the hide clip the button is still on screen: it clicks, and reaches no handler.
    step->Hide(true);
    // Makes sure the hide clip is still running. The click below then proves that handlers are
    // dropped when the hide begins, not when its clip ends.
    ASSERT_TRUE(step->IsActive());
    step->NextButton()->Click();
    EXPECT_EQ(nexts, 1);
    EXPECT_EQ(Clicks(), 2);
    RunClip();

    // Shown again, only fresh handlers run.
    int fresh = 0;
    step->onNextButtonClicked.Subscribe([&] { ++fresh; });
    step->Show(false);
    // Had the first handler survived the hide, this click would raise nexts to 2.
    step->NextButton()->Click();
    EXPECT_EQ(nexts, 1);
    EXPECT_EQ(fresh, 1);
    EXPECT_EQ(Clicks(), 3);
}

TEST_F(StepViews, SkipHandlersAreDroppedByAHideToo) {
    auto* step = MakeStep<StartOrSkipStep>("StartOrSkip", false);
    // The skip button is built and handed over here, while the Next button used below already
    // comes with MakeStep.
    step->SetSkipButton(Engine::UiBuilder::CreateButton(step->GetGameObject(), "SkipButton", "Skip"));
    int skips = 0;
    int nexts = 0;
    step->onSkipButtonClicked.Subscribe([&] { ++skips; });
    step->onNextButtonClicked.Subscribe([&] { ++nexts; });
    step->Show(false);
    step->SkipButton()->Click();
    EXPECT_EQ(skips, 1);
    // A skip click must not raise the Next event as well, although both buttons belong to the same
    // view.
    EXPECT_EQ(nexts, 0);
    EXPECT_EQ(Clicks(), 1);

    step->Hide(false);
    step->Show(false);
    // Both buttons still make their sound after the hide, so the one earlier click and these two
    // give 3, while neither handler count moves. The hide had no clip, so the immediate path drops
    // handlers too.
    step->SkipButton()->Click();
    step->NextButton()->Click();
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(nexts, 0);
    EXPECT_EQ(Clicks(), 3);
}

// Calls Show through base pointers, as code that knows nothing of each view's data would. The
// views need that data to fill their texts, so this Show must refuse instead of showing them
// blank.
TEST_F(StepViews, ThePlainShowOfTheDataViewsStaysHiddenWithAWarning) {
    TestSupport::LogCapture log;
    std::vector<WithNextButtonStep*> views{MakeStep<LuckyChipStep>("LuckyChip", true),
                                           MakeStep<AttackAndDefenseStep>("Score", true),
                                           MakeStep<DefenseAndHpStep>("DefenseAndHp", true)};
    for (WithNextButtonStep* view : views) {
        SCOPED_TRACE(view->GetGameObject()->Name());
        // Without clearing, the warning of the first view would satisfy the check for the other
        // two.
        log.Clear();
        view->Show(true);
        EXPECT_FALSE(view->IsActive());
        EXPECT_TRUE(log.Contains("Use another Show"));
    }
}

TEST_F(StepViews, TheDataViewsShowLikeAnyViewAndFillTheirTexts) {
    // The dictionary is plain text with one entry a line, a tilde between key and text, and {0} as
    // the place for the round number.
    Ornavel::Core::Localization::Instance()->SetLanguage(
        "EN", "game_round_final ~ Final round\ngame_round_number ~ Round {0}\n");
    // Both sprites differ in size from the 10 by 10 panel made below, so an icon of 64 by 48
    // proves that the view resized it to its sprite.
    Engine::Resources::RegisterSprite("ChipIcons/ChipIcon_3", 64, 48);
    Engine::Resources::RegisterSprite("ChipIcons/ChipIcon_6", 32, 40);

    auto* lucky = MakeStep<LuckyChipStep>("LuckyChip", true);
    Engine::GameObject* object = lucky->GetGameObject();
    auto* icon = Engine::UiBuilder::CreatePanel(object, "Icon", {10.0f, 10.0f});
    lucky->SetParts(Engine::UiBuilder::CreateText(object, "Number", ""), icon);
    // Round 2 with the final flag off gives the numbered text. The second Show below passes round
    // 3 with the flag on and gets the final text, with the number left out.
    lucky->Show(2, false, Ornavel::Game::E_ChipType::Cannon, true);
    EXPECT_TRUE(lucky->IsActive());
    EXPECT_TRUE(lucky->GetAnimator()->GetCurrentAnimatorStateInfo(0).IsName("ShowAnimation"));
    EXPECT_EQ(lucky->NumberText()->GetText(), "Round 2");
    ASSERT_NE(icon->GetSprite(), nullptr);
    EXPECT_EQ(icon->GetSprite()->Path(), "ChipIcons/ChipIcon_3");
    EXPECT_EQ(icon->GetRectTransform()->Size(), (Engine::Vector2{64.0f, 48.0f}));
    lucky->Hide(false);
    lucky->Show(3, true, Ornavel::Game::E_ChipType::Shield, false);
    EXPECT_EQ(lucky->NumberText()->GetText(), "Final round");
    EXPECT_EQ(icon->GetSprite()->Path(), "ChipIcons/ChipIcon_6");

    auto* score = MakeStep<AttackAndDefenseStep>("Score", false);
    score->SetParts(Engine::UiBuilder::CreateText(score->GetGameObject(), "Attack", ""),
                    Engine::UiBuilder::CreateText(score->GetGameObject(), "Defense", ""));
    // This view has no animator, so asking for an animation still shows it at once.
    score->Show(37, 12, true);
    EXPECT_TRUE(score->IsActive());
    EXPECT_EQ(score->AttackText()->GetText(), "37");
    EXPECT_EQ(score->DefenseText()->GetText(), "12");

    auto* hp = MakeStep<DefenseAndHpStep>("DefenseAndHp", false);
    hp->SetHpText(Engine::UiBuilder::CreateText(hp->GetGameObject(), "Hp", ""));
    hp->Show(95, true);
    EXPECT_TRUE(hp->IsActive());
    EXPECT_EQ(hp->HpText()->GetText(), "95");
}

// Both count texts start as 99, so finding them empty proves that Show cleared them.
TEST_F(StepViews, TheEndMatchViewShowsExperienceAndRankPointsWithoutANumber) {
    auto* step = MakeStep<EndMatchStep>("EndMatch", false);
    auto view = [&](const char* name) {
        Engine::GameObject* object =
            Engine::UiBuilder::CreateRect(step->GetGameObject(), name, {100.0f, 100.0f})->GetGameObject();
        // Wrapping one side in std::string compares the characters; two plain pointers would
        // compare addresses. The branches meet in ReceivedItemView*, which works because the rank
        // points view derives from it.
        auto* item = name == std::string("Exp")
                         ? object->AddComponent<Ornavel::UI::ReceivedItemView>()
                         : object->AddComponent<Ornavel::UI::RankPointsReceivedItemView>();
        item->SetParts(nullptr, nullptr, nullptr, Engine::UiBuilder::CreateText(object, "Count", "99"));
        return item;
    };
    Ornavel::UI::ReceivedItemView* exp = view("Exp");
    Ornavel::UI::ReceivedItemView* rankPoints = view("RankPoints");
    step->SetReceivedItemViews(exp, rankPoints);
    step->Show(false);
    EXPECT_EQ(exp->CountText()->GetText(), "");
    EXPECT_EQ(rankPoints->CountText()->GetText(), "");
}

// Voice and music play side by side, so the music still playing after each hide shows that the
// stop is limited to the voice.
TEST_F(StepViews, HidingStopsAPlayingVoiceClipAndNothingElse) {
    AudioManager* audio = AudioManager::Instance();
    auto* step = MakeStep<WithNextButtonStep>("Hint", true);
    audio->PlayMusic("Music/Game", true, 0.0f);
    step->Show(false);
    audio->PlayVoice("Voices/Hint");
    ASSERT_TRUE(audio->IsPlayVoice());
    step->Hide(true);
    runner_.Step();
    EXPECT_TRUE(audio->IsPlayVoice()) << "the voice plays until the hide has ended";
    RunClip();
    EXPECT_FALSE(audio->IsPlayVoice());
    EXPECT_TRUE(audio->IsPlayMusic());

    // Hides once more with no voice playing and no clip to wait for; finding nothing to stop must
    // not affect the music either.
    step->Show(false);
    step->Hide(false);
    EXPECT_FALSE(audio->IsPlayVoice());
    EXPECT_TRUE(audio->IsPlayMusic());
}

TEST_F(StepViews, APointerAppliesItsStateWheneverItsObjectBecomesActive) {
    struct Case {
        E_PointerState state;
        const char* playing;
        bool active;
    };
    // MoveChest and Hide both leave the animator in Idle. What separates them is the active flag:
    // MoveChest keeps the hand on, Hide switches it off.
    for (const Case c : {Case{E_PointerState::Indicate, "IndicateAnimation", true},
                         Case{E_PointerState::MoveChest, "Idle", true},
                         Case{E_PointerState::SwapChipToLeft, "SwapChipToLeftAnimation", true},
                         Case{E_PointerState::SwapChipToRight, "SwapChipToRightAnimation", true},
                         Case{E_PointerState::SwapChipToUp, "SwapChipToUpAnimation", true},
                         Case{E_PointerState::SwapChipToDown, "SwapChipToDownAnimation", true},
                         Case{E_PointerState::Hide, "Idle", false}}) {
        SCOPED_TRACE(c.playing);
        // The hand lies inside a hidden hint view, as in a layout.
        Engine::GameObject* view = Engine::GameObject::Create("View");
        view->SetActive(false);
        Engine::GameObject* hand = Engine::GameObject::Create("Pointer", view);
        auto* pointer = hand->AddComponent<Pointer>();
        pointer->SetAnimator(AddAnimator(hand));
        pointer->GetAnimator()->SetEnabled(true);
        // The state is chosen while the parent is still off, so it has to take effect when the
        // parent is switched on below.
        pointer->SetPointerState(c.state);

        view->SetActive(true);
        // Checks the hand's own flag, not the one it inherits. For Hide it is false although the
        // parent has just been switched on, so the pointer switched off its own object.
        EXPECT_EQ(hand->IsActiveSelf(), c.active);
        EXPECT_TRUE(pointer->GetAnimator()->GetCurrentAnimatorStateInfo(0).IsName(c.playing));
        Engine::Object::Destroy(view);
    }
}

TEST_F(StepViews, ThePointingAnimationStartsAgainAtEveryShow) {
    Engine::GameObject* view = Engine::GameObject::Create("View");
    Engine::GameObject* hand = Engine::GameObject::Create("Pointer", view);
    // Switched off before the component is added, so the pointer's first activation comes when its
    // animator is already set.
    hand->SetActive(false);
    auto* pointer = hand->AddComponent<Pointer>();
    pointer->SetAnimator(AddAnimator(hand));
    pointer->GetAnimator()->SetEnabled(true);
    hand->SetActive(true);
    runner_.RunFrames(12);
    // Twelve frames are 0.2 seconds at 60 a second. The clip must be well under way, or the zero
    // below would not prove a restart.
    ASSERT_GT(pointer->GetAnimator()->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f);

    // Only the parent is toggled and no state is set again. The restart therefore comes from
    // activation alone, and the time is exactly zero because no frame has run since.
    view->SetActive(false);
    view->SetActive(true);
    EXPECT_TRUE(pointer->GetAnimator()->GetCurrentAnimatorStateInfo(0).IsName("IndicateAnimation"));
    EXPECT_EQ(pointer->GetAnimator()->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

}  // namespace
}  // namespace TutorialTest
