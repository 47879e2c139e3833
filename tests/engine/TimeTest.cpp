/*
 * Steps a headless runner and then reads the static Time values: scaled and unscaled deltas,
 * running totals and frame count. The scale belongs to Time rather than to the runner, and the
 * next step picks it up.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Probe.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/Time.h"

namespace EngineTest {
namespace {

using Engine::Time;

TEST(Time, ALongFrameIsTakenAsGiven) {
    Engine::HeadlessRunner runner;
    float seenInUpdate = 0.0f;
    AddProbe(Engine::GameObject::Create("Reader"), "R", nullptr,
             [&](Probe& p) { p.onUpdate = [&](Probe&) { seenInUpdate = Time::DeltaTime(); }; });
    runner.Step(0.5f);
    runner.Step(2.5f);
    EXPECT_EQ(seenInUpdate, 2.5f);
    EXPECT_EQ(Time::DeltaTime(), 2.5f);
    EXPECT_EQ(Time::UnscaledDeltaTime(), 2.5f);
    EXPECT_DOUBLE_EQ(Time::GameTime(), 3.0);
    EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 3.0);
    EXPECT_EQ(Time::FrameCount(), 2);
}

TEST(Time, AZeroScaleFreezesScaledTimeOnly) {
    Engine::HeadlessRunner runner(0.25f);
    runner.Step();
    Time::SetTimeScale(0.0f);
    runner.RunFrames(4);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_EQ(Time::UnscaledDeltaTime(), 0.25f);
    // One frame of 0.25 s ran at scale 1 and four at scale 0, so game time stays at 0.25 while
    // unscaled time reaches 5 × 0.25 = 1.25.
    EXPECT_DOUBLE_EQ(Time::GameTime(), 0.25);
    EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 1.25);
    EXPECT_EQ(Time::FrameCount(), 5);

    Time::SetTimeScale(2.0f);
    runner.Step();
    EXPECT_EQ(Time::DeltaTime(), 0.5f);
    EXPECT_DOUBLE_EQ(Time::GameTime(), 0.75);
}

TEST(Time, BadValuesAreRefusedWithAWarning) {
    Engine::HeadlessRunner runner;
    LogCapture capture;
    Time::SetTimeScale(-1.0f);
    Time::SetFixedDeltaTime(0.0f);
    runner.Step(-0.5f);
    EXPECT_EQ(capture.Count(), 3u);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::FixedDeltaTime(), 0.02f);
    // The refused negative frame still counts as a frame, but moves time by zero.
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_EQ(Time::FrameCount(), 1);
}

}  // namespace
}  // namespace EngineTest
