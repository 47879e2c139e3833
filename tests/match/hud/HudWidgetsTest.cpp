/*
 * Tests the HUD's widgets one at a time under a bare root, without the match or the rest of the
 * HUD. Each test creates its widget, calls it as its owner would and steps a headless runner by a
 * fixed 0.05 s, so durations turn into whole frame counts. The checks read texts, fills, sprites
 * and active flags straight from the widget's parts. Panels get short clips of their own, whose
 * end events finish a show or a hide; without stepped frames those never come.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/HeadlessAudioOutput.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "game/hud/Clips.h"
#include "game/hud/HudWidgets.h"
#include "game/hud/Panels.h"
#include "ui/dialogs/PreloaderView.h"
#include "ui/widgets/ShowAndHideTransiter.h"

namespace HudTest {
namespace {

using Ornavel::Game::E_BoostType;
using Ornavel::Game::UI::BattlePanel;
using Ornavel::Game::UI::BoostButton;
using Ornavel::Game::UI::DotPreloader;
using Ornavel::Game::UI::HpBar;
using Ornavel::Game::UI::NoMoreStepsFlyPanel;
using Ornavel::Game::UI::StatIcon;

// A clip of 0.2 s takes 4 of these frames, one of 0.25 s takes 5, and a wait of one second takes
// 20.
constexpr float kFrame = 0.05f;

std::string TextOf(const Engine::Text* text) {
    return text ? text->GetText() : std::string("<none>");
}

// Widgets under a root, 20 frames a second.
class HudWidgets : public ::testing::Test {
protected:
    // The click sound is registered first because the boost button's test counts how often it is
    // played.
    void SetUp() override {
        Engine::Resources::RegisterAudioClip("Sounds/Click", 0.1f);
        root = Engine::GameObject::CreateWith<Engine::RectTransform>("Root");
        runner.Step();
    }

    static Engine::HeadlessAudioOutput& Audio() { return *Engine::AudioOutput::Headless(); }

    Engine::HeadlessRunner runner{kFrame};
    Engine::GameObject* root = nullptr;
};

// The cap sits between 99 and 100: 99 is still written out, while 100 and 1000 both become "99+".
TEST_F(HudWidgets, BoostButtonCountsUpTo99AndShowsItsStateAndKindOnATap) {
    BoostButton* button = BoostButton::Create(root, "BoostButton_2", E_BoostType::Shuffle);
    struct Case {
        int count;
        const char* shown;
    };
    for (const Case& c : std::vector<Case>{{0, "0"}, {7, "7"}, {99, "99"}, {100, "99+"}, {1000, "99+"}}) {
        button->SetCount(c.count);
        EXPECT_EQ(TextOf(button->CountText()), c.shown) << c.count;
    }

    const auto on = std::make_shared<const Engine::Sprite>("on", "on", 8, 8);
    const auto off = std::make_shared<const Engine::Sprite>("off", "off", 8, 8);
    const auto onBg = std::make_shared<const Engine::Sprite>("onBg", "onBg", 8, 8);
    const auto offBg = std::make_shared<const Engine::Sprite>("offBg", "offBg", 8, 8);
    // The sprites go in as pairs, on and off for the icon and then for the count's background.
    // SetActive picks one of each pair and sets whether the button can be pressed, so the three
    // have to change together in both directions.
    button->SetSprites(on, off, onBg, offBg);
    button->SetActive(false);
    EXPECT_FALSE(button->GetButton()->Interactable());
    EXPECT_EQ(button->IconImage()->GetSprite(), off);
    EXPECT_EQ(button->CountBgImage()->GetSprite(), offBg);
    button->SetActive(true);
    EXPECT_TRUE(button->GetButton()->Interactable());
    EXPECT_EQ(button->IconImage()->GetSprite(), on);
    EXPECT_EQ(button->CountBgImage()->GetSprite(), onBg);

    std::vector<E_BoostType> taps;
    button->onClicked.Subscribe([&](E_BoostType kind) { taps.push_back(kind); });
    // Measured before the tap, so that the check sees one new click and not a total.
    const int clicks = Audio().CountPlayed("Click");
    button->GetButton()->Click();
    EXPECT_EQ(taps, std::vector<E_BoostType>{E_BoostType::Shuffle});
    EXPECT_EQ(Audio().CountPlayed("Click"), clicks + 1);
}

// The fill moves by one whole bar a second, whatever the hit points: 0.05 of the bar in each
// frame. From 500 to 250 the target is 0.5, so after 5 frames the fill is at 0.75 and after 10 it
// arrives.
TEST_F(HudWidgets, HpBarShowsTheNumberAtOnceAndEasesTheFillOneBarASecondThenFadesItsHighlight) {
    HpBar* bar = HpBar::Create(root);
    runner.Step();
    bar->Init(500);
    EXPECT_EQ(TextOf(bar->GetText()), "500");
    EXPECT_FLOAT_EQ(bar->FillImage()->FillAmount(), 1.0f);
    EXPECT_FALSE(bar->Active()->GetGameObject()->IsActiveSelf());

    bar->SetHp(250);
    EXPECT_EQ(TextOf(bar->GetText()), "250");
    EXPECT_FLOAT_EQ(bar->FillImage()->FillAmount(), 1.0f) << "the fill follows, it does not jump";
    runner.RunFrames(5);
    EXPECT_NEAR(bar->FillImage()->FillAmount(), 0.75f, 1e-4f);
    // The full bar is 300 wide, so at a fill of 0.75 the highlight measures 225.
    EXPECT_NEAR(bar->Active()->SizeDelta().x, 0.75f * 300.0f, 1e-2f)
        << "the highlight is as wide as the fill";
    EXPECT_TRUE(bar->ActiveTransiter()->IsShow());
    runner.RunFrames(5);
    EXPECT_NEAR(bar->FillImage()->FillAmount(), 0.5f, 1e-4f);
    // These five frames fall after the fill has arrived. They show that it stops at 0.5, and they
    // use up 0.25 s of the highlight's wait.
    runner.RunFrames(5);
    EXPECT_FLOAT_EQ(bar->FillImage()->FillAmount(), 0.5f) << "never past the target";
    EXPECT_TRUE(bar->ActiveTransiter()->IsShow()) << "the highlight stays 0.5 s after the fill stopped";
    // With these six, eleven frames or 0.55 s have passed since the fill stopped, just over the
    // 0.5 s the highlight waits.
    runner.RunFrames(6);
    EXPECT_FALSE(bar->ActiveTransiter()->IsShow());

    // 400 of 500 sets the target to 0.8. Two frames add 0.1 to the 0.5 the fill rests at, so it is
    // caught on its way up at 0.6.
    bar->SetHp(400);
    runner.RunFrames(2);
    EXPECT_NEAR(bar->FillImage()->FillAmount(), 0.6f, 1e-4f) << "it rises the same way";
}

TEST_F(HudWidgets, HpBarBlinkTintsTheFillUntilStoppedBackToItsOwnColour) {
    HpBar* bar = HpBar::Create(root);
    runner.Step();
    bar->Init(100);
    const Engine::Color rest = bar->FillImage()->GetColor();
    const Engine::Color tint(1.0f, 0.0f, 0.0f);
    // If the two colours were equal, the last check would pass even when nothing is restored.
    ASSERT_NE(rest, tint);
    bar->PlayBlink();
    EXPECT_TRUE(bar->GetAnimator()->IsEnabled());
    // No frame runs between PlayBlink and StopBlink, so the tint is set by hand. StopBlink must
    // both switch the animator off and write the bar's own colour back, since stopping alone would
    // leave the fill tinted.
    bar->FillImage()->SetColor(tint);
    bar->StopBlink();
    EXPECT_FALSE(bar->GetAnimator()->IsEnabled());
    EXPECT_EQ(bar->FillImage()->GetColor(), rest);
}

// The panel together with the parts it was given, so that a test can read the labels and flags the
// panel writes to.
struct PanelParts {
    BattlePanel* panel = nullptr;
    BattlePanel::Parts parts;
};

// Builds a battle panel with the parts it writes to and leaves it hidden, the state from which
// Show starts. The clips and parts must be set before the first Show, which plays the one and
// fills the other. The objects hang under the given root.
PanelParts MakeBattlePanel(Engine::GameObject* root) {
    Engine::GameObject* object =
        Engine::UiBuilder::CreateRect(root, "BattlePanel", {100, 100})->GetGameObject();
    PanelParts made;
    made.panel = object->AddComponent<BattlePanel>();
    // Both clips last 0.2 s, four frames, and name the event that marks their end. The panel
    // counts as animated until that event has been handled.
    made.panel->SetAnimator(Ornavel::Game::UI::AddClips(
        object,
        {{"ShowAnimation", 0.2f, "OnEndShowAnimation"}, {"HideAnimation", 0.2f, "OnEndHideAnimation"}}));
    // A reference into the result, so filling it also fills what the caller gets back.
    BattlePanel::Parts& p = made.parts;
    p.attackText = Engine::UiBuilder::CreateText(object, "Attack", "");
    p.defenseText = Engine::UiBuilder::CreateText(object, "Defense", "");
    p.attackRecord = Engine::UiBuilder::CreateRect(object, "AttackRecord", {1, 1})->GetGameObject();
    p.defenseRecord = Engine::UiBuilder::CreateRect(object, "DefenseRecord", {1, 1})->GetGameObject();
    p.attackShipBonusText = Engine::UiBuilder::CreateText(object, "AttackBonus", "");
    p.attackShipBonusPercentText = Engine::UiBuilder::CreateText(object, "AttackPercent", "");
    p.defenseShipBonusText = Engine::UiBuilder::CreateText(object, "DefenseBonus", "");
    p.defenseShipBonusPercentText = Engine::UiBuilder::CreateText(object, "DefensePercent", "");
    p.attackStatIcon = StatIcon::Create(object, "AttackIcon");
    p.defenseStatIcon = StatIcon::Create(object, "DefenseIcon");
    p.preloader = Engine::UiBuilder::CreateRect(object, "Preloader", {1, 1})
                      ->GetGameObject()
                      ->AddComponent<Ornavel::UI::PreloaderView>();
    made.panel->SetParts(p);
    object->SetActive(false);
    return made;
}

// The percentage is the modifier less one, times a hundred, with a plus sign and one decimal:
// 1.123 gives "+12.3%", and 1.0 still gives "+0.0%" rather than an empty label.
TEST_F(HudWidgets, BattlePanelShowsTheBonusPercentagesWithOneDecimal) {
    PanelParts made = MakeBattlePanel(root);
    struct Case {
        float attackModifier;
        float defenseModifier;
        const char* attack;
        const char* defense;
    };
    for (const Case& c : std::vector<Case>{{1.0f, 1.0f, "+0.0%", "+0.0%"},
                                           {1.05f, 1.25f, "+5.0%", "+25.0%"},
                                           {1.123f, 2.0f, "+12.3%", "+100.0%"}}) {
        made.panel->Show(10, true, 20, false, c.attackModifier, c.defenseModifier);
        EXPECT_EQ(TextOf(made.parts.attackShipBonusPercentText), c.attack) << c.attackModifier;
        EXPECT_EQ(TextOf(made.parts.defenseShipBonusPercentText), c.defense) << c.defenseModifier;
    }
    // The flags passed to Show decide the record marks: every case passes true for the attack and
    // false for the defense.
    EXPECT_TRUE(made.parts.attackRecord->IsActiveSelf());
    EXPECT_FALSE(made.parts.defenseRecord->IsActiveSelf());
    EXPECT_TRUE(made.parts.preloader->GetGameObject()->IsActiveSelf()) << "waiting for the verdict";
    made.panel->HidePreloader();
    EXPECT_FALSE(made.parts.preloader->GetGameObject()->IsActiveSelf());
}

// The bonus is the gain over the values given to Show, held at its highest. From 100 up to 130 it
// reaches 30 and stays there as the attack is spent, while the attack's own label follows it down
// to 0.
TEST_F(HudWidgets, BattlePanelKeepsTheLargestBonusWhileTheAttackIsSpent) {
    PanelParts made = MakeBattlePanel(root);
    made.panel->Show(100, false, 40, false, 1.0f, 1.0f);
    EXPECT_EQ(TextOf(made.parts.attackShipBonusText), "0");
    for (int attack = 101; attack <= 130; ++attack) {
        made.panel->SetAttack(attack);
    }
    // The defense keeps its own starting value: 45 less the 40 it was shown with gives 5.
    made.panel->SetDefense(45);
    EXPECT_EQ(TextOf(made.parts.attackShipBonusText), "30");
    EXPECT_EQ(TextOf(made.parts.defenseShipBonusText), "5");
    // Runs from 129 down to 9 in steps of ten, so zero itself is not reached here and is set
    // separately afterwards.
    for (int attack = 129; attack >= 0; attack -= 10) {
        made.panel->SetAttack(attack);
    }
    made.panel->SetAttack(0);
    EXPECT_EQ(TextOf(made.parts.attackText), "0");
    EXPECT_EQ(TextOf(made.parts.attackShipBonusText), "30");

    // Showing again replaces the starting value and drops the kept maximum; otherwise 52 would
    // still read "30" instead of "2".
    made.panel->Show(50, false, 10, false, 1.0f, 1.0f);
    EXPECT_EQ(TextOf(made.parts.attackShipBonusText), "0") << "a new showing starts from nothing";
    made.panel->SetAttack(52);
    EXPECT_EQ(TextOf(made.parts.attackShipBonusText), "2");
}

TEST_F(HudWidgets, APanelIsAnimatedFromItsShowUntilTheFrameAfterItsClipEnded) {
    PanelParts made = MakeBattlePanel(root);
    int showed = 0;
    made.panel->onShowed.Subscribe([&] { ++showed; });
    made.panel->Show(1, false, 1, false, 1.0f, 1.0f);
    EXPECT_TRUE(made.panel->IsAnimated());
    EXPECT_TRUE(made.panel->GetGameObject()->IsActiveSelf());
    int frames = 0;
    // The bound of 100 frames turns a clip that fails to end into a failed check instead of an
    // endless loop.
    while (made.panel->IsAnimated() && frames < 100) {
        runner.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 4) << "a clip of 0.2 s";
    EXPECT_EQ(showed, 1);
    // Hiding takes its own four frames, and the object is switched off only when they are over, so
    // the clip can play to its end.
    made.panel->Hide();
    EXPECT_TRUE(made.panel->IsAnimated());
    runner.RunFrames(4);
    EXPECT_FALSE(made.panel->IsAnimated());
    EXPECT_FALSE(made.panel->GetGameObject()->IsActiveSelf());

    made.panel->Hide();
    EXPECT_FALSE(made.panel->IsAnimated()) << "hiding a hidden panel would never end";
}

// IsShow holds from the call until the banner has flown out, while IsAnimation holds only during
// the two flights. Between them the banner stands at its position for the wait passed to
// ShowAndHide.
TEST_F(HudWidgets, NoMoreStepsBannerShowsBothGainsStandsItsWaitAndFliesOut) {
    Engine::RectTransform* rect = Engine::UiBuilder::CreateRect(root, "NoMoreSteps", {100, 100});
    auto* banner = rect->GetGameObject()->AddComponent<NoMoreStepsFlyPanel>();
    banner->SetRect(rect);
    banner->position = {0.0f, 120.0f};
    banner->SetAnimator(Ornavel::Game::UI::AddClips(
        rect->GetGameObject(),
        {{"ShowAnimation", 0.25f, "OnEndShowAnimation"}, {"HideAnimation", 0.25f, "OnEndHideAnimation"}}));
    banner->SetParts(Engine::UiBuilder::CreateText(rect->GetGameObject(), "Attack", ""),
                     Engine::UiBuilder::CreateText(rect->GetGameObject(), "Defense", ""));
    rect->GetGameObject()->SetActive(false);

    banner->ShowAndHide(50, 50, 1.0f);
    EXPECT_EQ(TextOf(banner->AttackText()), "+50");
    EXPECT_EQ(TextOf(banner->DefenseText()), "+50");
    EXPECT_TRUE(banner->IsShow());
    EXPECT_TRUE(banner->IsAnimation());
    runner.RunFrames(5);
    EXPECT_FALSE(banner->IsAnimation()) << "flown in after 0.25 s";
    EXPECT_EQ(rect->AnchoredPosition(), (Engine::Vector2{0.0f, 120.0f}));
    // Nineteen frames are 0.95 s of the one-second wait. The two after them bring it to 1.05 s, so
    // the flight out is checked on either side of its start.
    runner.RunFrames(19);
    EXPECT_FALSE(banner->IsAnimation()) << "still standing";
    runner.RunFrames(2);
    EXPECT_TRUE(banner->IsAnimation()) << "flying out after a second";
    // The flight out takes 0.25 s, and six frames give it 0.3 s to finish.
    runner.RunFrames(6);
    EXPECT_FALSE(banner->IsShow());
}

TEST_F(HudWidgets, DotPreloaderLightsOneMoreDotEachPeriodThenNoneForOnePeriod) {
    // The object is created inactive so that the dots and the speed are in place before the
    // preloader first runs.
    Engine::GameObject* object = Engine::GameObject::Create("Dots", root);
    object->SetActive(false);
    auto* dots = object->AddComponent<DotPreloader>();
    std::vector<Engine::GameObject*> list;
    for (int i = 0; i < 3; ++i) {
        list.push_back(Engine::GameObject::Create("Dot" + std::to_string(i), object));
    }
    dots->SetDots(list);
    // The speed counts steps a second, so 2 gives a period of 0.5 s.
    dots->speed = 2.0f;
    // Writes the dots as a pattern, "**." for two of three lit. It reads each dot's own flag, so
    // the pattern can still be read when the parent is inactive.
    const auto lit = [&] {
        std::string shown;
        for (Engine::GameObject* dot : list) {
            shown += dot->IsActiveSelf() ? '*' : '.';
        }
        return shown;
    };
    object->SetActive(true);
    // 0.5 s is ten frames of 0.05 s; sample in the middle of each period, twice round.
    std::vector<std::string> seen;
    // Half a period of lead puts each sample well away from the moment a dot switches, so a small
    // rounding error in time cannot change what is seen.
    runner.RunFrames(5);
    // A round has four states for three dots, one to three lit and then none, so eight periods
    // cover two rounds and show that it starts over.
    for (int period = 0; period < 8; ++period) {
        seen.push_back(lit());
        runner.RunFrames(10);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"*..", "**.", "***", "...", "*..", "**.", "***", "..."}));

    object->SetActive(false);
    const std::string stopped = lit();
    // Thirty frames are three periods, less than a full round of four, so a preloader still
    // running would show a different pattern.
    runner.RunFrames(30);
    EXPECT_EQ(lit(), stopped) << "a disabled preloader stands still";
}

}  // namespace
}  // namespace HudTest
