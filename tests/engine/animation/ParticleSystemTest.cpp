/*
 * Follows an effect from emitting, through the time its last particles need to die, to the single
 * stop report. IsEmitting ends first and IsPlaying later, and the stops counter records the
 * reports.
 */
#include "engine/animation/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"

namespace {

// Frames of 0.25 s; a one-second effect whose particles live half a second.
class ParticleSystemTest : public ::testing::Test {
protected:
    Engine::HeadlessRunner runner{0.25f};
    Engine::GameObject* object = Engine::GameObject::Create("Effect");
    Engine::ParticleSystem* effect = nullptr;
    int stops = 0;

    void SetUp() override {
        // The object is inactive during setup, so play on awake starts with the duration, lifetime
        // and subscriber already in place.
        object->SetActive(false);
        effect = object->AddComponent<Engine::ParticleSystem>();
        effect->SetDuration(1.0f);
        effect->SetStartLifetime(0.5f);
        effect->onStopped.Subscribe([this] { ++stops; });
        object->SetActive(true);
    }
};

TEST_F(ParticleSystemTest, PlaysForItsDurationAndReportsTheStopOnceTheLastParticleIsGone) {
    EXPECT_TRUE(effect->IsPlaying()) << "plays on awake";
    // Four frames of 0.25 s use up the one second of emission. The last particles live another 0.5
    // s, so the stop comes two frames later.
    runner.RunFrames(4);
    EXPECT_FALSE(effect->IsEmitting());
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(stops, 0);
    runner.RunFrames(2);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(stops, 1);
    runner.RunFrames(4);
    EXPECT_EQ(stops, 1);

    // Taken from a pool again: it plays again; put back mid-play: no report.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(effect->IsEmitting());
    runner.Step();
    object->SetActive(false);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(stops, 1);
}

TEST_F(ParticleSystemTest, LoopingEffectPlaysUntilStopped) {
    effect->SetLoop(true);
    runner.RunFrames(12);
    EXPECT_TRUE(effect->IsEmitting());
    effect->Stop();
    EXPECT_EQ(stops, 0);
    // A plain stop lets living particles run out first, again two frames.
    runner.RunFrames(2);
    EXPECT_EQ(stops, 1);
    effect->Play();
    effect->Stop(true);
    EXPECT_EQ(stops, 2) << "cleared: at once";
}

}  // namespace
