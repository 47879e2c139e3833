/*
 * Checks the three ways a value changes over time here: curves through keys, fixed easing
 * functions and tweens that drive a component. Curves and eases are pure functions and are
 * compared at chosen points. Tweens need a runner, because they advance only as frames are
 * stepped, and a completion counter shows whether they finished or were stopped.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/Time.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Ease.h"
#include "engine/animation/Tween.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"

namespace {

using Engine::AnimationCurve;
using Engine::Ease;
using Engine::Easing;
using Engine::Tween;
using Engine::Vector3;

TEST(AnimationCurveTest, EvaluatesLinearSmoothAndClampedEnds) {
    const AnimationCurve line = AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, 2.0f}});
    const AnimationCurve bump = AnimationCurve::Smooth({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    const AnimationCurve ease = AnimationCurve::EaseInOut();
    struct Case {
        const AnimationCurve* curve;
        float time;
        float value;
    };
    // The line climbs 2 per unit of time, so 0.25 gives 0.5. Before the first key and after the
    // last one the end values hold, hence 0 at -1 and 2 at 3.
    const Case cases[] = {
        {&line, 0.25f, 0.5f},
        {&line, 0.5f, 1.0f},
        {&line, -1.0f, 0.0f},
        {&line, 3.0f, 2.0f},
        {&bump, 0.5f, 1.0f},
        {&bump, 0.0f, 0.0f},
        {&ease, 0.5f, 0.5f},
        // Flat ends: the Hermite blend 3t² - 2t³ at a quarter.
        {&ease, 0.25f, 0.15625f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve->Evaluate(c.time), c.value, 1e-5f) << c.time;
    }
    EXPECT_NEAR(bump.Evaluate(0.25f), bump.Evaluate(0.75f), 1e-5f) << "symmetric points, symmetric curve";
    // Straight from (0, 0) to (0.5, 1) the value at 0.25 would be exactly 0.5.
    EXPECT_GT(bump.Evaluate(0.25f), 0.5f) << "smooth slopes bulge above the straight line";
    // A curve without keys evaluates to zero.
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

TEST(EaseTest, EveryEaseRunsFromZeroToOne) {
    // The enum is walked by number, so OutBounce has to remain its last value for the loop to
    // reach a newly added ease.
    for (int e = 0; e <= static_cast<int>(Ease::OutBounce); ++e) {
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f) << e;
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f) << e;
    }
    // InQuad squares the time, 0.5² = 0.25, and OutQuad mirrors it, 1 - 0.5² = 0.75.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.8f), 1.0f) << "overshoots";
}

// Frames of 0.125 s, exact in binary, so "on time" means an exact frame.
class TweenTest : public ::testing::Test {
protected:
    Engine::HeadlessRunner runner{0.125f};
    Engine::GameObject* object = Engine::GameObject::Create("Target");
    int completions = 0;
};

TEST_F(TweenTest, CompletesOnTimeOnScaledAndUnscaledClocks) {
    struct Case {
        const char* name;
        float timeScale;
        bool unscaled;
        int framesToComplete;  // -1: never
    };
    // The tween lasts 0.5 s, which is 4 frames of 0.125 s. At half speed each frame counts for
    // 0.0625 s, so it takes 8.
    const Case cases[] = {
        {"scaled", 1.0f, false, 4},
        {"scaled at half speed", 0.5f, false, 8},
        {"scaled while paused", 0.0f, false, -1},
        {"unscaled while paused", 0.0f, true, 4},
    };
    for (const Case& c : cases) {
        Engine::Time::SetTimeScale(c.timeScale);
        // All cases share one target, and a finished tween leaves it at 100, so position and
        // counter start afresh.
        object->GetTransform()->SetLocalPosition(Vector3::Zero());
        completions = 0;
        Tween tween = Tween::MoveLocal(object->GetTransform(), {100, 0, 0}, 0.5f)
                          .SetEase(Ease::Linear)
                          .SetUnscaled(c.unscaled)
                          .OnComplete([this] { ++completions; });
        int frames = 0;
        // The limit of 20 frames ends the paused case, whose tween would stay active forever.
        while (tween.IsActive() && frames < 20) {
            runner.Step();
            ++frames;
            // With linear easing, half the frames means half the way: 2 of 4 or 4 of 8 gives x =
            // 50.
            if (c.framesToComplete > 0 && frames == c.framesToComplete / 2) {
                EXPECT_FLOAT_EQ(object->GetTransform()->LocalPosition().x, 50.0f) << c.name << ": half way";
            }
        }
        if (c.framesToComplete < 0) {
            EXPECT_TRUE(tween.IsActive()) << c.name;
            EXPECT_EQ(object->GetTransform()->LocalPosition().x, 0.0f) << c.name;
            tween.Kill();
            EXPECT_EQ(completions, 0) << c.name << ": a killed tween does not call back";
        } else {
            EXPECT_EQ(frames, c.framesToComplete) << c.name;
            EXPECT_EQ(completions, 1) << c.name;
            EXPECT_EQ(object->GetTransform()->LocalPosition(), Vector3(100, 0, 0)) << c.name;
        }
    }
}

TEST_F(TweenTest, DestroyedTargetsStopSilentlyAndKillCanComplete) {
    auto* image =
        Engine::GameObject::CreateWith<Engine::RectTransform>("Image")->AddComponent<Engine::Image>();
    Tween fade = Tween::Fade(image, 0.0f, 1.0f).OnComplete([this] { ++completions; });
    runner.Step();
    EXPECT_LT(image->GetColor().a, 1.0f);
    Engine::Destroy(image->GetGameObject());
    // Ten frames are 1.25 s, longer than the fade, so a completion would have shown by now.
    runner.RunFrames(10);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(completions, 0);
    fade.Kill(true);
    EXPECT_EQ(completions, 0) << "a handle outliving its object is harmless";

    // A target component destroyed on its own, while its object lives on.
    auto* group = object->AddComponent<Engine::CanvasGroup>();
    // No handle is kept here, so the counter alone tells whether the tween completed.
    Tween::Fade(group, 0.0f, 1.0f).OnComplete([this] { ++completions; });
    runner.Step();
    Engine::Destroy(group);
    runner.RunFrames(10);
    EXPECT_EQ(completions, 0);

    Tween scale = Tween::Scale(object->GetTransform(), {2, 2, 2}, 1.0f).OnComplete([this] { ++completions; });
    // Killing with true jumps to the end value and calls back at once, without a frame. The count
    // of 1 comes from this tween alone.
    scale.Kill(true);
    EXPECT_EQ(object->GetTransform()->LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(completions, 1);
}

}  // namespace
