/*
 * Runs the match HUD without a window and checks how it answers the game's events. The fixture
 * builds the HUD from its templates; the tests then raise static events of GameProcess and
 * BannerHandler, or call the HUD directly, and read the result back from the scene by object path.
 * Flying texts and trails come from object pools, so the tests tell spawned copies from recycled
 * ones before they count or measure them. Time moves only when the runner steps, which makes the
 * frame counts exact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/ObjectPool.h"
#include "core/localization/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/HeadlessAudioOutput.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "game/board/CollectionEffect.h"
#include "game/match/GameInterface.h"
#include "game/board/GameProcess.h"
#include "game/rules/Round.h"
#include "game/board/TextFly.h"
#include "game/hud/HudTemplates.h"
#include "game/hud/HudWidgets.h"
#include "game/hud/PlayerView.h"
#include "engine/loop/Screen.h"
#include "engine/ui/canvas/RectTransform.h"
#include "services/ads/AdsHandlers.h"

namespace HudTest {
namespace {

using Ornavel::Core::ObjectPool;
using Ornavel::Game::ChipMatchInfo;
using Ornavel::Game::CollectionEffect;
using Ornavel::Game::E_BoostType;
using Ornavel::Game::E_ChipType;
using Ornavel::Game::GameInterface;
using Ornavel::Game::GameProcess;
using Ornavel::Game::Round;
using Ornavel::Game::TextFly;
using Ornavel::Game::UI::BoostButton;
using Vec = Engine::Vector3;

constexpr float kFrame = 0.05f;

// The HUD as the game scene builds it, without ships, at 20 frames a second.
class HudTest : public ::testing::Test {
protected:
    // The order matters: the clip, the language and the templates are registered before the HUD
    // that uses them is built. The HUD's object stays inactive until BuildGameInterface has wired
    // it, so the component does not go live half built. One step then gives it a first frame.
    void SetUp() override {
        Engine::Resources::RegisterAudioClip("Sounds/Click", 0.1f);
        // The {0} takes the combo number, so a combo of 3 reads "Combo 3!", the text the combo
        // test compares with.
        Ornavel::Core::Localization::Instance()->SetLanguage("EN", "game_combo ~ Combo {0}!\n");
        Ornavel::Game::UI::RegisterHudTemplates();
        Engine::GameObject* object = Engine::GameObject::Create("GameInterface");
        object->SetActive(false);
        hud = object->AddComponent<GameInterface>();
        Ornavel::Game::UI::BuildGameInterface(*hud, nullptr);
        object->SetActive(true);
        runner.Step();
    }
    // The event is static and outlives the test. A handler left on it would still hold a reference
    // to the local list of a test that has ended.
    void TearDown() override { GameInterface::onBoostButtonClicked.Clear(); }

    // The pool is asked about its copies by the template's root, so this is the key for RecycleAll
    // and CountSpawned. The path must already be registered, as the loaded template is used
    // unchecked.
    static Engine::GameObject* TemplateRoot(const char* path) {
        return Engine::Resources::Load<Engine::Template>(path)->GetRoot();
    }
    // Gives null both when the path finds no object and when the object carries no Text.
    static Engine::Text* Find(const char* path) {
        Engine::GameObject* object = Engine::GameObject::Find(path);
        return object ? object->GetComponent<Engine::Text>() : nullptr;
    }
    static std::string TimerText() { return Find("Canvas/AdaptivePanel/TopPanel/TimerText")->GetText(); }

    Engine::HeadlessRunner runner{kFrame};
    GameInterface* hud = nullptr;
};

// The banner over the match pushes the top of the HUD (timer, round, both player cards) down
// below it while it shows, and lets it back up when it hides.
TEST_F(HudTest, TheBannerMovesTheTopOfTheHudDownWhileItShows) {
    Engine::Screen::SetDpi(516.0f);
    // Corner 1 serves as the top edge and corner 0, further down, as the bottom one. The lambda
    // looks the panel up on each call, so it reads the position after the latest event.
    const auto top = [] {
        const Engine::GameObject* panel = Engine::GameObject::Find("Canvas/AdaptivePanel/TopPanel");
        return panel != nullptr ? panel->GetComponent<Engine::RectTransform>()->WorldCorners()[1].y : 0.0f;
    };
    const auto* canvas = Engine::GameObject::Find("Canvas")->GetComponent<Engine::RectTransform>();
    const float canvasTop = canvas->WorldCorners()[1].y;
    // World size of one layout unit, which turns the expected shift into world units. On a canvas
    // 1920 units high that spans 19.2 world units, one unit is 0.01 and a shift of 180 units is
    // 1.8.
    const float unit = (canvas->WorldCorners()[1].y - canvas->WorldCorners()[0].y) / canvas->GetRect().height;
    ASSERT_NE(Engine::GameObject::Find("Canvas/AdaptivePanel/TopPanel/TimerText"), nullptr);
    EXPECT_FLOAT_EQ(top(), canvasTop) << "at the top of the screen without a banner";

    Ornavel::Services::BannerHandler::onBannerShown.Raise();
    EXPECT_NEAR(canvasTop - top(), 180.0f * unit, 0.01f) << "90 x 516 / 258 layout units lower";
    Ornavel::Services::BannerHandler::onBannerHided.Raise();
    EXPECT_FLOAT_EQ(top(), canvasTop);
    // The density is set through a static call and would otherwise carry over to later tests in
    // the same process.
    Engine::Screen::SetDpi(Engine::Screen::kDefaultDpi);
}

// The same 9.2 seconds reads "10" when the round is announced and "9" once time runs, so the two
// events must keep their own rounding. At 0.4 seconds left the timer already reads "0".
TEST_F(HudTest, TheTimerRoundsUpAtTheRoundsStartAndDownWhileItRuns) {
    Round round(9.2f, 3);
    round.Restart(2, E_ChipType::None, nullptr);
    GameProcess::onRoundBeforeStarted.Raise(round);
    EXPECT_EQ(TimerText(), "10");
    EXPECT_EQ(Find("Canvas/AdaptivePanel/TopPanel/RoundText")->GetText(), "2");
    GameProcess::onRoundTimeChanged.Raise(9.2f);
    EXPECT_EQ(TimerText(), "9");
    GameProcess::onRoundTimeChanged.Raise(0.4f);
    EXPECT_EQ(TimerText(), "0");

    // The 5 seconds raised next would show as "5" if the inactive HUD were still subscribed.
    hud->GetGameObject()->SetActive(false);
    GameProcess::onRoundTimeChanged.Raise(5.0f);
    EXPECT_EQ(TimerText(), "0") << "a disabled HUD does not listen";
}

// The first text stands 65 units above the line's middle and a second one 130. A combo or
// multiplier of 1 gets no text and leaves no gap: with combo 1 and multiplier 3, "x3" takes the
// lower place at 65.
TEST_F(HudTest, ALineShowsItsComboAndMultiplierTextsOneStepAboveTheOther) {
    struct Case {
        int combo;
        int multiplication;
        std::vector<std::pair<std::string, float>> texts;
    };
    const std::vector<Case> cases{
        {1, 1, {}},
        {3, 2, {{"Combo 3!", 65.0f}, {"x2", 130.0f}}},
        {1, 3, {{"x3", 65.0f}}},
        {2, 1, {{"Combo 2!", 65.0f}}},
    };
    Engine::GameObject* flyTemplate = TemplateRoot(Ornavel::Game::UI::kTextFlyPath);
    for (const Case& c : cases) {
        // Sends back the texts of the case before, which would otherwise still count as spawned
        // and be added to this one.
        ObjectPool::RecycleAll(flyTemplate);
        ChipMatchInfo info;
        info.combo = c.combo;
        info.multiplication = c.multiplication;
        info.middleChipsPosition = {10.0f, 20.0f, 0.0f};
        // A text shown at the middle itself, in the same frame, drifts as far as the line's.
        hud->ShowFlyText("probe", info.middleChipsPosition);
        GameProcess::onChipMatchCollected.Raise(info);
        float base = 0.0f;
        std::vector<std::pair<std::string, float>> shown;
        for (TextFly* fly : Engine::GameObject::FindObjectsOfType<TextFly>()) {
            // The search can also return copies resting in the pool, so those are passed over.
            if (ObjectPool::IsSpawned(fly->GetGameObject())) {
                if (fly->Label()->GetText() == "probe") {
                    base = fly->GetTransform()->Position().y;
                } else {
                    shown.emplace_back(fly->Label()->GetText(), fly->GetTransform()->Position().y);
                }
            }
        }
        // Taking off the probe's height removes the drift both have made, leaving the bare offset
        // of 65 or 130.
        for (auto& text : shown) {
            text.second -= base;
        }
        // Sorted from low to high, as the cases list their texts, so the order in which the search
        // finds them does not matter.
        std::sort(shown.begin(), shown.end(),
                  [](const auto& a, const auto& b) { return a.second < b.second; });
        // The loop below indexes the expected texts by the number shown, so a mismatch has to end
        // the test here.
        ASSERT_EQ(shown.size(), c.texts.size()) << "combo " << c.combo << " x" << c.multiplication;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].first, c.texts[i].first);
            EXPECT_NEAR(shown[i].second, c.texts[i].second, 1e-3f) << shown[i].first;
        }
    }
}

// Each chip sends one trail to every total the line feeds: four chips and two totals make eight.
// The amounts do not matter, as a defense of 2 still draws four trails.
TEST_F(HudTest, ALineOfFourFeedingBothTotalsSendsEightTrailsAndPulsesEachIconOnArrival) {
    Engine::GameObject* trailTemplate = TemplateRoot(Ornavel::Game::UI::kCollectionEffectPath);
    auto* card =
        Engine::GameObject::Find("Canvas/AdaptivePanel/TopPanel/PlayerView")->GetComponent<Ornavel::Game::UI::PlayerView>();
    ASSERT_NE(card, nullptr);
    ChipMatchInfo info;
    info.attack = 4;
    info.defense = 2;
    info.multiplication = 1;
    info.combo = 1;
    info.chipPositions = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    GameProcess::onChipMatchCollected.Raise(info);
    EXPECT_EQ(ObjectPool::CountSpawned(trailTemplate), 8);
    int toAttack = 0;
    int toDefense = 0;
    for (CollectionEffect* trail : Engine::GameObject::FindObjectsOfType<CollectionEffect>()) {
        if (!ObjectPool::IsSpawned(trail->GetGameObject())) {
            continue;
        }
        // A trail is told by where it ends: its target must equal the icon's position exactly.
        toAttack += trail->EndPosition() == card->AttackStatIcon()->GetTransform()->Position() ? 1 : 0;
        toDefense += trail->EndPosition() == card->DefenseStatIcon()->GetTransform()->Position() ? 1 : 0;
    }
    EXPECT_EQ(toAttack, 4);
    EXPECT_EQ(toDefense, 4);
    EXPECT_FALSE(card->AttackStatIcon()->GetAnimator()->IsEnabled());
    // The trails fly half a second; both icons pulse once they arrived.
    runner.RunFrames(12);
    // Twelve frames of 0.05 s are 0.6 s, just past the flight, so the pulse has started and is
    // still the current state.
    for (Ornavel::Game::UI::StatIcon* icon : {card->AttackStatIcon(), card->DefenseStatIcon()}) {
        EXPECT_TRUE(icon->GetAnimator()->IsEnabled());
        EXPECT_TRUE(icon->GetAnimator()->GetCurrentAnimatorStateInfo(0).IsName("PlaySingleAnimation"));
    }

    // Clears the first line's trails so that the next count holds only those of the second.
    ObjectPool::RecycleAll(trailTemplate);
    info.defense = 0;
    GameProcess::onChipMatchCollected.Raise(info);
    EXPECT_EQ(ObjectPool::CountSpawned(trailTemplate), 4) << "attack only: one trail a chip";
}

TEST_F(HudTest, ABoostTapClicksOnceAndNamesItsKindAndSetBoostIgnoresOtherKinds) {
    std::vector<E_BoostType> taps;
    GameInterface::onBoostButtonClicked.Subscribe([&](E_BoostType kind) { taps.push_back(kind); });
    // The count is taken before the taps, so only the difference of two clicks is checked,
    // whatever was played earlier.
    const int clicks = Engine::AudioOutput::Headless()->CountPlayed("Click");
    for (const char* path :
         {"Canvas/Panel/BottomPanel/BoostButton_0", "Canvas/Panel/BottomPanel/BoostButton_1"}) {
        Engine::GameObject* button = Engine::GameObject::Find(path);
        ASSERT_NE(button, nullptr) << path;
        button->GetComponent<Engine::Button>()->Click();
    }
    EXPECT_EQ(taps, (std::vector<E_BoostType>{E_BoostType::Catch, E_BoostType::Clean}));
    EXPECT_EQ(Engine::AudioOutput::Headless()->CountPlayed("Click"), clicks + 2);

    auto* hint =
        Engine::GameObject::Find("Canvas/Panel/BottomPanel/BoostButton_3")->GetComponent<BoostButton>();
    // The label stops at "99+" while BoostCount still gives the full 120, so the cap belongs to
    // the display and not to the stored number.
    hud->SetBoost(E_BoostType::Hint, 120, true);
    EXPECT_EQ(hint->CountText()->GetText(), "99+");
    EXPECT_TRUE(hint->GetButton()->Interactable());
    // Neither value may touch the Hint button; had one done so, its label would read "5" instead
    // of "99+".
    hud->SetBoost(static_cast<E_BoostType>(0), 5, false);
    hud->SetBoost(static_cast<E_BoostType>(5), 5, false);
    EXPECT_EQ(hint->CountText()->GetText(), "99+");
    EXPECT_EQ(hud->BoostCount(E_BoostType::Hint), 120);
}

}  // namespace
}  // namespace HudTest
