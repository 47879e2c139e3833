/*
 * Checks how a gradient blends its keys and how a trail gains and loses points as its object
 * moves. The fixture steps a headless loop in fixed frames: a test moves the object, runs frames,
 * then reads the point count, positions and colours. The fixture's alpha keys fall from 1 to 0
 * over a point's life, so the alpha of a point tells its age.
 */
#include "engine/animation/TrailRenderer.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"
#include "engine/animation/Gradient.h"

namespace {

using Engine::Color;
using Engine::Gradient;
using Engine::Vector3;

void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST(Gradient, BlendsColourAndAlphaKeysApartAndHoldsTheEnds) {
    // The colour keys are listed with position 1 before position 0, so blending must not rely on
    // the order given. At 0.25 the colour is a quarter of the way from red to blue, while the
    // alpha, which falls from 1 to 0 by position 0.5, is half gone.
    const Gradient gradient({{Color(0, 0, 1), 1.0f}, {Color(1, 0, 0), 0.0f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}});
    ExpectColor(gradient.Evaluate(-1.0f), Color(1, 0, 0, 1));
    ExpectColor(gradient.Evaluate(0.25f), Color(0.75f, 0, 0.25f, 0.5f));
    ExpectColor(gradient.Evaluate(0.75f), Color(0.25f, 0, 0.75f, 0.0f));
    ExpectColor(gradient.Evaluate(2.0f), Color(0, 0, 1, 0));
    ExpectColor(Gradient().Evaluate(0.5f), Color::White());
    // Alpha comes from the alpha keys only.
    ExpectColor(Gradient({{Color(0, 1, 0, 0.2f), 0.0f}}, {}).Evaluate(0.5f), Color(0, 1, 0, 1));
    // Two keys at the same position make a hard step, and at that very position the later key
    // wins.
    const Gradient step({{Color(1, 0, 0), 0.5f}, {Color(0, 1, 0), 0.5f}}, {});
    ExpectColor(step.Evaluate(0.5f), Color(0, 1, 0));
}

// Frames of 0.1 s; a trail of 0.25 s.
class TrailRendererTest : public ::testing::Test {
protected:
    Engine::HeadlessRunner runner{0.1f};
    Engine::GameObject* object = Engine::GameObject::Create("Trail");
    Engine::TrailRenderer* trail = object->AddComponent<Engine::TrailRenderer>();

    void SetUp() override {
        trail->SetTime(0.25f);
        trail->SetColorGradient(Gradient({}, {{1.0f, 0.0f}, {0.0f, 1.0f}}));
    }
    void MoveTo(float x) { object->GetTransform()->SetPosition(Vector3(x, 0.0f, 0.0f)); }
};

TEST_F(TrailRendererTest, LaysAPointWhereTheObjectMovedAndDropsItAfterItsTime) {
    runner.Step();
    ASSERT_EQ(trail->PositionCount(), 1);
    MoveTo(0.05f);
    runner.Step();
    EXPECT_EQ(trail->PositionCount(), 1) << "moved less than the vertex distance";
    for (float x : {10.0f, 20.0f, 30.0f}) {
        MoveTo(x);
        runner.Step();
    }
    ASSERT_EQ(trail->PositionCount(), 3) << "the first point is 0.3 s old";
    EXPECT_EQ(trail->GetPosition(0), Vector3(10, 0, 0));
    EXPECT_EQ(trail->GetPosition(2), Vector3(30, 0, 0));
    EXPECT_NEAR(trail->ColorAt(2).a, 1.0f, 1e-5f);
    EXPECT_NEAR(trail->ColorAt(0).a, 0.2f, 1e-4f) << "0.2 s of 0.25";

    trail->SetEmitting(false);
    // Nothing new is laid now, so two frames bring the ages to 0.4, 0.3 and 0.2 s and just the
    // newest point is still under 0.25.
    runner.RunFrames(2);
    EXPECT_EQ(trail->PositionCount(), 1);
    runner.Step();
    EXPECT_EQ(trail->PositionCount(), 0);
}

TEST_F(TrailRendererTest, ScaledTrailsStandStillInAPauseAndUnscaledOnesAgeOn) {
    Engine::Time::SetTimeScale(0.0f);
    // The first point is laid even though scaled time stands still; its age then stays 0, so its
    // alpha stays 1.
    MoveTo(5.0f);
    runner.Step();
    ASSERT_EQ(trail->PositionCount(), 1);
    runner.RunFrames(5);
    ASSERT_EQ(trail->PositionCount(), 1);
    EXPECT_NEAR(trail->ColorAt(0).a, 1.0f, 1e-5f);

    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
    trail->SetUseUnscaledTime(true);
    runner.Step();
    ASSERT_EQ(trail->PositionCount(), 1) << "laid again where the object stands";
    runner.RunFrames(2);
    EXPECT_NEAR(trail->ColorAt(0).a, 0.2f, 1e-4f);
    runner.Step();
    ASSERT_EQ(trail->PositionCount(), 1);
    EXPECT_NEAR(trail->ColorAt(0).a, 1.0f, 1e-5f) << "the old point expired and a new one was laid";
}

}  // namespace
