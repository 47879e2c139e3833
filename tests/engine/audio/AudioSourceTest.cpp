/*
 * Checks an audio source against a headless output that records voices instead of sounding them. A
 * test plays clips of known length, steps the loop in quarter-second frames, and compares the
 * source's own state with the output's records: volume, position, pause and stop time. The
 * listener's volume and pause are global and act on top of the source's settings, so they are
 * reset around the tests.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/assets/Resources.h"
#include "engine/loop/Time.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"

namespace {

using Engine::AudioClip;
using Engine::AudioListener;
using Engine::AudioOutput;
using Engine::AudioSource;
using Engine::Resources;

// Frames of 0.25 s; clips registered with known lengths.
class AudioSourceTest : public ::testing::Test {
protected:
    Engine::HeadlessRunner runner{0.25f};
    AudioSource* source = nullptr;
    Engine::HeadlessAudioOutput* output = nullptr;

    void SetUp() override {
        // Listener and output state is static and would carry over from one test to the next. The
        // reset comes before the output pointer is fetched, so the pointer belongs to the state
        // the test runs with.
        AudioOutput::Reset();
        AudioListener::ResetGlobals();
        output = AudioOutput::Headless();
        Resources::RegisterAudioClip("Sounds/Click", 0.5f);
        Resources::RegisterAudioClip("Sounds/Reward", 1.0f);
        Resources::RegisterAudioClip("Music/Menu", 3.0f);
        Engine::GameObject* object = Engine::GameObject::Create("AudioManager");
        object->AddComponent<AudioListener>();
        source = object->AddComponent<AudioSource>();
    }
    void TearDown() override {
        AudioListener::ResetGlobals();
        AudioOutput::Reset();
    }

    // The path has to be one that SetUp registered.
    static std::shared_ptr<const AudioClip> Clip(const char* path) {
        return Resources::Load<AudioClip>(path);
    }
};

TEST_F(AudioSourceTest, OneShotsOverlapAtTheScaledVolumeAndEndWithTheirClip) {
    source->SetVolume(0.8f);
    AudioListener::SetVolume(0.5f);
    runner.Step();
    // One frame has run, hence the start time of 0.25. Volumes multiply: source 0.8 times listener
    // 0.5 gives 0.4 for the click, and the reward's own scale of 0.5 halves that to 0.2. The null
    // clip adds no voice.
    source->PlayOneShot(Clip("Sounds/Click"));
    source->PlayOneShot(Clip("Sounds/Reward"), 0.5f);
    source->PlayOneShot(nullptr);
    ASSERT_EQ(output->Playing().size(), 2u);
    const Engine::AudioRecord& click = output->Records()[0];
    EXPECT_EQ(click.clip, "Click");
    EXPECT_EQ(click.source, "AudioManager");
    EXPECT_TRUE(click.oneShot);
    EXPECT_FLOAT_EQ(click.volume, 0.4f);
    EXPECT_DOUBLE_EQ(click.startTime, 0.25);
    EXPECT_FLOAT_EQ(output->Records()[1].volume, 0.2f);

    runner.RunFrames(2);
    ASSERT_EQ(output->Playing().size(), 1u);
    EXPECT_EQ(output->Playing()[0].clip, "Reward");
    // Turning the listener down reaches the playing voice.
    AudioListener::SetVolume(1.0f);
    // The new volume is 0.8 * 0.5 * 1.0 = 0.4. This is the third frame, 0.75 s into the one-second
    // clip, so the next frame ends it.
    runner.Step();
    EXPECT_FLOAT_EQ(output->Playing()[0].volume, 0.4f);
    runner.Step();
    EXPECT_TRUE(output->Playing().empty());
    EXPECT_EQ(source->OneShotCount(), 0);
}

TEST_F(AudioSourceTest, MainClipStartsAtItsTimeAndFollowsPauseMuteAndTheListener) {
    source->SetClip(Clip("Music/Menu"));
    source->SetTime(1.0f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(output->Last()->startPosition, 1.0f);
    EXPECT_FALSE(output->Last()->oneShot);

    Engine::Time::SetTimeScale(0.0f);
    // Two frames add 0.5 s to the start position of 1.0, although the time scale is 0.
    runner.RunFrames(2);
    EXPECT_FLOAT_EQ(source->Time(), 1.5f) << "sound runs on while the game is paused";
    source->Pause();
    runner.RunFrames(2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(output->Last()->paused);
    EXPECT_FLOAT_EQ(source->Time(), 1.5f);
    // The source's own pause is lifted as the listener's is set, so the position staying at 1.5 is
    // the listener's doing alone.
    source->UnPause();
    AudioListener::SetPause(true);
    runner.RunFrames(2);
    EXPECT_FLOAT_EQ(source->Time(), 1.5f) << "the listener holds every source";
    EXPECT_TRUE(output->Last()->paused);
    AudioListener::SetPause(false);

    source->SetMute(true);
    runner.Step();
    EXPECT_FLOAT_EQ(output->Last()->volume, 0.0f);
    EXPECT_TRUE(source->IsPlaying()) << "muted, still playing";
    source->SetMute(false);
    // Unmuting reaches the voice at once, with no frame in between.
    EXPECT_FLOAT_EQ(output->Last()->volume, 1.0f);

    runner.RunFrames(4);  // 1.75 + 1.0 = 2.75 of 3
    EXPECT_TRUE(source->IsPlaying());
    // This frame reaches the clip's 3 s; the source stops by itself and its position goes back to
    // 0.
    runner.Step();
    EXPECT_FALSE(source->IsPlaying()) << "the clip ended";
    EXPECT_TRUE(output->Last()->stopTime.has_value());
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, LoopWrapsPlayRestartsAndStopEndsEverything) {
    source->SetClip(Clip("Sounds/Reward"));
    source->SetLoop(true);
    source->Play();
    // Five frames are 1.25 s, which in a looping clip of 1 s wraps to 0.25.
    runner.RunFrames(5);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0.25f);
    source->Play();
    EXPECT_EQ(output->Records().size(), 2u);
    EXPECT_TRUE(output->Records()[0].stopTime.has_value()) << "a restart replaces the voice";
    source->PlayOneShot(Clip("Sounds/Click"));
    source->Stop();
    EXPECT_TRUE(output->Playing().empty());
    EXPECT_FALSE(source->IsPlaying());

    // A clip whose length is unknown plays until stopped; its one-shots are left to the output.
    source->SetClip(std::make_shared<const AudioClip>("Voice", "Voices/Voice", 0.0f));
    source->Play();
    source->PlayOneShot(std::make_shared<const AudioClip>("Hit", "Sounds/Hit", 0.0f));
    // Forty frames are 10 s. A length of 0 means unknown, so the source can't tell when the main
    // clip ends and keeps no count of the one-shot.
    runner.RunFrames(40);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->OneShotCount(), 0);
    source->GetGameObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying()) << "deactivating stops";
}

}  // namespace
