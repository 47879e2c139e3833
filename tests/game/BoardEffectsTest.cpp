/*
 * Follows board effects frame by frame: a background that fades between two colours, a text that
 * flies upwards and fades, and a trail that travels along an arc. The fixtures share a runner that
 * has already run a frame, and durations are checked as frame counts at 60 a second. The
 * background is built directly, while the flying effects are registered as templates and spawned
 * from a pool, so their tests also cover the return to the pool and the reuse of an instance. A
 * time scale of 0 separates effects on real time from those on game time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"
#include "engine/animation/Gradient.h"
#include "engine/animation/TrailRenderer.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/Shadow.h"
#include "engine/ui/text/Text.h"
#include "game/board/CollectionEffect.h"
#include "game/board/GridBg.h"
#include "game/board/TextFly.h"
#include "support/LogCapture.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;
using Ornavel::Core::ObjectPool;
using Ornavel::Game::CollectionEffect;
using Ornavel::Game::GridBg;
using Ornavel::Game::TextFly;

// The path must be registered before this is called. The result belongs to the template itself:
// the tests pass it to ObjectPool to spawn from and to count by, and do not play it.
template <class T>
T* TemplateOf(const std::string& path) {
    return Engine::Resources::Load<Engine::Template>(path)->GetRoot()->GetComponent<T>();
}

// For blended colours, where rounding matters. The end colours of a fade are compared exactly
// instead.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// 60 frames a second; one frame has run, so a Show between frames reads a real frame time.
class BoardEffectsTest : public ::testing::Test {
protected:
    Engine::HeadlessRunner runner;

    void SetUp() override { runner.Step(); }

    // Steps frames until the condition holds; the number of frames it took (-1: not in 600).
    int FramesUntil(const std::function<bool()>& condition) {
        // The condition is tested before stepping, so one that already holds gives 0.
        for (int frames = 0; frames <= 600; ++frames) {
            if (condition()) {
                return frames;
            }
            runner.Step();
        }
        // A timeout also fails the callers that expect more than 0 frames, so an effect that never
        // ends cannot pass.
        return -1;
    }
};

class GridBgTest : public BoardEffectsTest {
protected:
    const Color normal{1.0f, 1.0f, 1.0f, 1.0f};
    const Color dark{0.4f, 0.2f, 0.1f, 1.0f};
    // Members are initialised in the order they are declared, after the base class with its
    // runner. The next two lines use this object, so it has to stay above them.
    GameObject* object = GameObject::CreateWith<Engine::RectTransform>("GridBg");
    Engine::Image* image = object->AddComponent<Engine::Image>();
    GridBg* bg = object->AddComponent<GridBg>();

    void SetUp() override {
        BoardEffectsTest::SetUp();
        bg->SetNormalColor(normal);
        bg->SetDarkColor(dark);
    }
};

TEST_F(GridBgTest, FadesFromTheOtherColourInAThirdOfASecondOfRealTime) {
    ASSERT_EQ(bg->GetImage(), image) << "the object's own image";
    image->SetColor(Color(0, 1, 0));
    // Game time stands still from here on, so the fade can only finish if it runs on real time.
    Engine::Time::SetTimeScale(0.0f);
    bg->Darken(true, true);
    // Darken takes the first step within the call: a frame of 1/60 s at three fades a second is
    // 0.05. The blend starts at the normal colour, so the green set above is dropped.
    ExpectColor(image->GetColor(), Color::Lerp(normal, dark, 3.0f / 60.0f));
    EXPECT_TRUE(bg->IsAnimating());
    // With the step made by Darken that is ten steps of 0.05, half of the fade.
    runner.RunFrames(9);
    ExpectColor(image->GetColor(), Color::Lerp(normal, dark, 0.5f));
    const int frames = FramesUntil([&] { return !bg->IsAnimating(); });
    EXPECT_NEAR(frames, 11, 1) << "20 frames of 1/60 s in all";
    // An exact comparison: the fade must end on the dark colour itself, not on a blend close to
    // it.
    EXPECT_EQ(image->GetColor(), dark);

    bg->Darken(false, true);
    ExpectColor(image->GetColor(), Color::Lerp(dark, normal, 3.0f / 60.0f));
    runner.RunFrames(30);
    EXPECT_EQ(image->GetColor(), normal);
}

TEST_F(GridBgTest, DarkenWithoutAnimationDuringAFadeStopsItAtTheDarkColour) {
    bg->Darken(false, true);
    // After 1 + 5 steps the fade is at 0.3, so there is still something to stop.
    runner.RunFrames(5);
    ASSERT_TRUE(bg->IsAnimating());
    bg->Darken(true, false);
    EXPECT_FALSE(bg->IsAnimating());
    EXPECT_EQ(image->GetColor(), dark);
    runner.RunFrames(30);
    EXPECT_EQ(image->GetColor(), dark) << "the stopped fade never writes again";

    bg->Darken(true, true);
    runner.RunFrames(3);
    // The reversed fade starts from the full dark colour and not from the blend reached so far,
    // which is 1 + 3 steps or 0.2 of the way.
    bg->Darken(false, true);
    // A new fade replaces the old.
    ExpectColor(image->GetColor(), Color::Lerp(dark, normal, 3.0f / 60.0f));
    runner.RunFrames(30);
    EXPECT_EQ(image->GetColor(), normal);
}

TEST_F(GridBgTest, AnInactiveBoardTakesTheColourAtOnce) {
    object->SetActive(false);
    // Animation is asked for, yet the colour is set within the call and no fade is left waiting
    // for the object to become active again.
    bg->Darken(true, true);
    EXPECT_EQ(image->GetColor(), dark);
    EXPECT_FALSE(bg->IsAnimating());
}

class TextFlyTest : public BoardEffectsTest {
protected:
    TextFly* templateFly = nullptr;

    void SetUp() override {
        BoardEffectsTest::SetUp();
        // Registered before TemplateOf loads it below. The label and shadow get colours of their
        // own, so that a second flight can be checked for restoring them.
        Engine::Resources::RegisterTemplate("Test/TextFly", [] {
            GameObject* root = GameObject::CreateWith<Engine::RectTransform>("TextFly");
            auto* label = root->AddComponent<Engine::Text>();
            label->SetColor(Color(1.0f, 0.5f, 0.0f, 1.0f));
            auto* shadow = root->AddComponent<Engine::Shadow>();
            shadow->SetEffectColor(Color(0.0f, 0.0f, 0.2f, 1.0f));
            auto* fly = root->AddComponent<TextFly>();
            fly->SetLabel(label);
            fly->SetShadow(shadow);
            // Progress grows by 2 a second, so a flight lasts 30 frames and each frame adds 1/30.
            fly->SetSpeed(2.0f);
            fly->SetDistance(120.0f);
            // Opaque for the first half of the flight, then fading out.
            fly->SetAlphaAnimationCurve(
                Engine::AnimationCurve::Linear({{0.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}}));
            return root;
        });
        templateFly = TemplateOf<TextFly>("Test/TextFly");
    }
};

TEST_F(TextFlyTest, WithSpeedTwoFliesHalfASecondAndReturnsOnTheFrameAfterItArrived) {
    GameObject* hud = GameObject::Create("Hud");
    TextFly* fly = ObjectPool::Spawn(templateFly, hud->GetTransform());
    const Vector3 from(100.0f, -50.0f, 0.0f);
    fly->Show("x2", from);
    EXPECT_EQ(fly->Label()->GetText(), "x2");
    // Show takes the first step itself, with the time of the current frame: progress 1/30, and so
    // 120 / 30 = 4 units up from -50.
    EXPECT_FLOAT_EQ(fly->Progress(), 2.0f / 60.0f);
    EXPECT_NEAR(fly->GetTransform()->Position().y, -50.0f + 120.0f / 30.0f, 1e-3f);

    runner.RunFrames(20);
    const float f = fly->Progress();
    // 1 + 20 steps of 1/30 make 0.7. The label's alpha is then 1 - 0.2 × 2 = 0.6, while the
    // shadow's has already reached 0.
    EXPECT_NEAR(f, 21.0f / 30.0f, 1e-4f);
    EXPECT_NEAR(fly->Label()->GetColor().a, 1.0f - (f - 0.5f) * 2.0f, 1e-4f);
    EXPECT_NEAR(fly->GetShadow()->EffectColor().a, 0.0f, 1e-4f) << "the shadow fades ahead";
    EXPECT_EQ(fly->Label()->GetColor().r, 1.0f) << "the colour stays";

    const int frames = FramesUntil([&] { return fly->Progress() >= 1.0f; });
    EXPECT_NEAR(21 + frames, 30, 1) << "frames after Show: about half a second";
    // Arrival and return happen on separate frames, so the text is still there at its end height
    // of -50 + 120 = 70 for one frame.
    EXPECT_TRUE(ObjectPool::IsSpawned(fly)) << "still flying on the frame it arrived";
    EXPECT_NEAR(fly->GetTransform()->Position().y, 70.0f, 1e-3f);
    runner.Step();
    // The pointer stays usable after the return, because the pool keeps the object inactive
    // instead of destroying it.
    EXPECT_FALSE(ObjectPool::IsSpawned(fly));
    EXPECT_FALSE(fly->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(ObjectPool::CountPooled(templateFly), 1);

    TextFly* again = ObjectPool::Spawn(templateFly, hud->GetTransform());
    // The pool hands out the same instance, still faded from its first flight, so Show has to
    // reset the progress and both colours.
    ASSERT_EQ(again, fly);
    again->Show("x3", Vector3());
    EXPECT_FLOAT_EQ(again->Progress(), 2.0f / 60.0f) << "a new flight";
    EXPECT_EQ(again->Label()->GetColor(), Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(again->GetShadow()->EffectColor(), Color(0.0f, 0.0f, 0.2f, 1.0f));
}

TEST_F(TextFlyTest, RunsOnGameTime) {
    TextFly* fly = ObjectPool::Spawn(templateFly);
    Engine::Time::SetTimeScale(0.0f);
    // Show reads the time of the current frame. Without this step it would still be the 1/60 s
    // from before the scale changed, and progress would not stay at 0.
    runner.Step();
    fly->Show("x2", Vector3());
    // Twice the length of a flight at normal speed, so a flight on real time would be over by now.
    runner.RunFrames(60);
    EXPECT_EQ(fly->Progress(), 0.0f);
    EXPECT_TRUE(ObjectPool::IsSpawned(fly));
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_GT(FramesUntil([&] { return !ObjectPool::IsSpawned(fly); }), 0);
}

class CollectionEffectTest : public BoardEffectsTest {
protected:
    CollectionEffect* templateEffect = nullptr;
    int ended = 0;
    // Single colours, so a comparison shows at once which gradient was chosen. Their order in
    // SetGradients makes attack index 0 and defense index 1.
    const Engine::Gradient attack{{{Color(1, 0, 0), 0.0f}}, {}};
    const Engine::Gradient defense{{{Color(0, 0, 1), 0.0f}}, {}};

    void SetUp() override {
        BoardEffectsTest::SetUp();
        Engine::Resources::RegisterTemplate("Test/CollectionEffect", [this] {
            GameObject* root = GameObject::Create("CollectionEffect");
            GameObject* trailObject = GameObject::Create("Trail", root);
            auto* trail = trailObject->AddComponent<Engine::TrailRenderer>();
            trail->SetTime(0.2f);
            // The trail must fade on real time as well, or the effect could not go back to the
            // pool while the time scale is 0.
            trail->SetUseUnscaledTime(true);
            auto* effect = root->AddComponent<CollectionEffect>();
            effect->SetGradients({attack, defense});
            return root;
        });
        templateEffect = TemplateOf<CollectionEffect>("Test/CollectionEffect");
    }

    CollectionEffect* Spawn() {
        CollectionEffect* effect = ObjectPool::Spawn(templateEffect);
        // Set on the spawned instance, not on the template, and again for each spawn, so arrivals
        // of a reused effect are counted too.
        effect->onTrackEnded = [this] { ++ended; };
        return effect;
    }
};

TEST_F(CollectionEffectTest, ShownWithStartEqualToEndStaysHalfASecondThenCallsBackAndGoesBackAfterItsTrail) {
    CollectionEffect* effect = Spawn();
    ASSERT_NE(effect->Trail(), nullptr) << "found below the effect";
    const Vector3 point(-200.0f, 455.0f, 0.0f);
    // With equal ends there is no distance to cover, but the flight still lasts its half second.
    // The loop below checks the position on each frame, and a NaN would fail that check as well.
    effect->Show(point, point, 1);
    EXPECT_EQ(effect->Trail()->ColorGradient(), defense);
    int frames = 0;
    // The limit of 100 ends the loop if the callback never comes.
    while (ended == 0 && frames < 100) {
        EXPECT_NEAR(Vector3::Distance(effect->GetTransform()->Position(), point), 0.0f, 1e-3f) << frames;
        runner.Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 1) << "half a second at 60 frames";
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(ObjectPool::IsSpawned(effect)) << "the trail is still fading";

    // The callback marks the arrival, and the return waits for the trail: 0.2 s at 60 frames is 12
    // frames. The return itself must not call back a second time.
    const int fade = FramesUntil([&] { return !ObjectPool::IsSpawned(effect); });
    EXPECT_NEAR(fade, 12, 1) << "the trail's 0.2 s";
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(ObjectPool::CountPooled(templateEffect), 1);
}

TEST_F(CollectionEffectTest, FliesAlongTheArcOnRealTimeAndAPooledTrailStartsClean) {
    CollectionEffect* effect = Spawn();
    Engine::Time::SetTimeScale(0.0f);
    runner.Step();
    effect->Show(Vector3(300.0f, 0.0f, 0.0f), Vector3(0.0f, 300.0f, 0.0f), 0);
    EXPECT_EQ(effect->Trail()->ColorGradient(), attack);
    // Show's own step and these 14 make 15 of 30. Halfway along the quarter circle the position is
    // about (212, 212), 300 from the origin; the middle of the chord would be (150, 150), only
    // about 212 away.
    runner.RunFrames(14);
    const Vector3 half = effect->CurrPosition();
    EXPECT_NEAR(half.Magnitude(), 300.0f, 1e-2f) << "on the arc, not the chord";
    EXPECT_NEAR(std::atan2(half.y, half.x), std::atan(1.0f), 1e-4f) << "halfway at half the time";
    EXPECT_EQ(effect->GetTransform()->Position(), half);
    // Game time is still stopped here, so both the flight and the fading of the trail have to
    // finish on real time.
    ASSERT_GT(FramesUntil([&] { return !ObjectPool::IsSpawned(effect); }), 0);
    EXPECT_EQ(ended, 1);

    CollectionEffect* again = Spawn();
    ASSERT_EQ(again, effect);
    again->Show(Vector3(-500.0f, -500.0f, 0.0f), Vector3(), 0);
    // The reused trail holds no points right after Show. The next frame adds the first one at the
    // new place, so no line joins the two flights.
    EXPECT_EQ(again->Trail()->PositionCount(), 0) << "no streak from the old end";
    runner.Step();
    ASSERT_EQ(again->Trail()->PositionCount(), 1);
}

TEST_F(CollectionEffectTest, AnUnknownGradientKeepsTheTrailsColours) {
    // Capturing starts before Show so that its message is caught.
    TestSupport::LogCapture log;
    CollectionEffect* effect = Spawn();
    effect->Show(Vector3(), Vector3(1.0f, 0.0f, 0.0f), 1);
    // The indexes 0 and 1 exist, so 2 is the first one out of range. The trail keeps the colours
    // given by the Show before it, and the flight starts over.
    effect->Show(Vector3(), Vector3(1.0f, 0.0f, 0.0f), 2);
    EXPECT_EQ(effect->Trail()->ColorGradient(), defense);
    EXPECT_TRUE(log.Contains("No gradient 2"));
    // Waiting for the return gives a leftover first flight time to call back too, which would make
    // the count 2.
    ASSERT_GT(FramesUntil([&] { return !ObjectPool::IsSpawned(effect); }), 0);
    EXPECT_EQ(ended, 1) << "the second Show restarted the flight";
}

}  // namespace
