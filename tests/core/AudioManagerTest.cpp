/*
 * Drives AudioManager through a headless engine loop and checks what reaches the headless audio
 * output. The fixture registers clips and sets a volume for each channel; the tests then issue
 * play, change, mute or pause calls, advance frames, and read the result from the music source or
 * from the output's records. Timing checks compare engine time, not wall-clock time, and allow
 * about one and a half frames of error.
 */
#include "core/AudioManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/HeadlessRunner.h"
#include "engine/assets/Resources.h"
#include "engine/loop/Time.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioOutput.h"

namespace CoreTest {
namespace {

using Ornavel::Core::AudioManager;
using Chanel = AudioManager::E_AudioChanel;

// Registered clips go by their full path, such as Music/Menu, while output records and IsPlayMusic
// use the last part alone, Menu.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Half a second is short enough for effects, yet outlasts the single frame after which the
        // overlap test counts them.
        for (const char* clip : {"Sounds/Click", "Sounds/Reward"}) {
            Engine::Resources::RegisterAudioClip(clip, 0.5f);
        }
        // At 60 seconds these clips cannot run out within a test, so a clip that is no longer
        // playing was stopped or replaced.
        for (const char* clip :
             {"Music/Menu", "Music/Battle1", "Music/Battle2", "Voice/Combo1", "Voice/Combo2"}) {
            Engine::Resources::RegisterAudioClip(clip, 60.0f);
        }
        audio = AudioManager::Instance();
        // The three volumes differ so that a level read back shows which channel it came from.
        audio->SetVolume(Chanel::Sound, 0.8f);
        audio->SetVolume(Chanel::Music, 0.5f);
        audio->SetVolume(Chanel::Voice, 1.0f);
        runner.Step();
    }

    static Engine::HeadlessAudioOutput& Output() { return *Engine::AudioOutput::Headless(); }
    Engine::AudioSource* Music() const { return audio->GetSource(Chanel::Music); }
    // The voices of that clip still playing.
    static std::vector<Engine::AudioRecord> PlayingOf(const std::string& clip) {
        std::vector<Engine::AudioRecord> playing;
        for (const Engine::AudioRecord& record : Output().Playing()) {
            if (record.clip == clip) {
                playing.push_back(record);
            }
        }
        return playing;
    }

    Engine::HeadlessRunner runner;
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, SoundsOverlapOnTheSoundChannelAndAMissingClipPlaysNothing) {
    // The missing clip comes first, while the record list is still empty, so even a voice that
    // started and ended at once would show.
    audio->PlaySound("Sounds/Missing");
    EXPECT_TRUE(Output().Records().empty());

    audio->PlaySound("Sounds/Click");
    audio->PlaySound("Sounds/Reward");
    runner.Step();
    ASSERT_EQ(Output().Playing().size(), 2u);
    for (const Engine::AudioRecord& record : Output().Playing()) {
        // Both sounds play as one-shots, which lets the second start without cutting off the
        // first.
        EXPECT_TRUE(record.oneShot);
        EXPECT_FLOAT_EQ(record.volume, 0.8f);
    }
    EXPECT_EQ(Output().Records()[0].clip, "Click");
    EXPECT_EQ(Output().Records()[1].clip, "Reward");
}

TEST_F(AudioManagerTest, AMusicChangeDuringAFadeGoesOnFromTheVolumeReachedOnUnscaledTime) {
    // The game is paused; the fade keeps its pace all the same.
    Engine::Time::SetTimeScale(0.0f);
    audio->PlayMusic("Music/Menu", true, 0.0f);
    audio->ChangeMusic("Music/Battle1", true);
    runner.RunFrames(12);
    // The two bounds below prove that the fade down is under way and unfinished: at 0.5 it would
    // not have begun, and at 0 the clip might already have been swapped.
    const float reached = Music()->Volume();
    ASSERT_GT(reached, 0.0f);
    ASSERT_LT(reached, 0.5f);
    EXPECT_TRUE(audio->IsPlayMusic("Menu"));

    const double changedAt = Engine::Time::UnscaledTime();
    audio->ChangeMusic("Music/Battle2", false);
    // No jump back to the channel volume: the next step goes down from where the first stopped.
    EXPECT_NEAR(Music()->Volume(), reached - Engine::Time::UnscaledDeltaTime(), 1e-6f);

    ASSERT_TRUE(runner.RunUntil([&] { return audio->IsPlayMusic("Battle2"); }, 120));
    const double faded = Engine::Time::UnscaledTime() - changedAt;
    // The fade moves one unit of volume per second, so the time to silence equals the volume it
    // began from: from 0.3 it would take about 0.3 seconds.
    EXPECT_NEAR(faded, reached, runner.FrameSeconds() * 1.5);
    // Battle1 was still waiting for silence when the second request replaced it, so it never
    // started.
    EXPECT_EQ(Output().CountPlayed("Battle1"), 0);
    EXPECT_TRUE(PlayingOf("Menu").empty());
    const std::vector<Engine::AudioRecord> battle = PlayingOf("Battle2");
    ASSERT_EQ(battle.size(), 1u);
    EXPECT_FALSE(battle[0].loop);
    EXPECT_FLOAT_EQ(battle[0].startPosition, 0.0f);

    // Back up to the channel volume in about as many seconds as that volume, and exactly to it.
    const double startedAt = Engine::Time::UnscaledTime();
    ASSERT_TRUE(runner.RunUntil([&] { return Music()->Volume() >= 0.5f; }, 120));
    EXPECT_NEAR(Engine::Time::UnscaledTime() - startedAt, 0.5, runner.FrameSeconds() * 1.5);
    // The last step may overshoot by a fraction of a frame; the end sets the volume exactly.
    runner.RunFrames(5);
    EXPECT_EQ(Music()->Volume(), 0.5f);
    EXPECT_EQ(audio->GetVolume(Chanel::Music), 0.5f);
}

TEST_F(AudioManagerTest, AMutedMusicChannelChangesSilentlyAndIsHeardAtItsVolumeWhenUnmuted) {
    audio->SetMute(Chanel::Music, true);
    audio->ChangeMusic("Music/Menu", true);
    runner.RunSeconds(1.0f);
    ASSERT_TRUE(audio->IsPlayMusic("Menu"));
    // The clip runs at volume zero instead of being held back, and at(0) would throw if no Menu
    // voice were playing.
    EXPECT_EQ(PlayingOf("Menu").at(0).volume, 0.0f);
    audio->SetMute(Chanel::Music, false);
    // No frame runs between unmuting and this check, so the channel volume has to reach the
    // playing voice at once.
    EXPECT_FLOAT_EQ(PlayingOf("Menu").at(0).volume, 0.5f);
}

TEST_F(AudioManagerTest, AChangeToAMissingClipLeavesTheMusicAlone) {
    audio->PlayMusic("Music/Menu", true, 0.0f);
    audio->ChangeMusic("Music/Missing", true);
    runner.RunFrames(10);
    EXPECT_TRUE(audio->IsPlayMusic("Menu"));
    // Exact equality after ten frames shows that no fade began; even one step down would have
    // changed the volume.
    EXPECT_EQ(Music()->Volume(), 0.5f);
    EXPECT_EQ(Output().Records().size(), 1u);
}

TEST_F(AudioManagerTest, MusicPlaysFromItsOffsetPausesAndStops) {
    audio->PlayMusic("Music/Menu", false, 2.5f);
    EXPECT_TRUE(audio->IsPlayMusic());
    EXPECT_TRUE(audio->IsPlayMusic("Menu"));
    EXPECT_FALSE(audio->IsPlayMusic("Battle1"));
    EXPECT_FLOAT_EQ(Output().Last()->startPosition, 2.5f);
    runner.RunSeconds(1.0f);
    // Playback time counts from the start offset: 2.5 plus one second played gives 3.5.
    EXPECT_NEAR(audio->GetMusicTime(), 3.5f, runner.FrameSeconds() * 1.5f);

    audio->PauseMusic(true);
    const float pausedAt = audio->GetMusicTime();
    // A paused clip counts as not playing, yet it keeps its position and resumes without another
    // PlayMusic call.
    EXPECT_FALSE(audio->IsPlayMusic());
    runner.RunSeconds(1.0f);
    EXPECT_EQ(audio->GetMusicTime(), pausedAt);
    audio->PauseMusic(false);
    EXPECT_TRUE(audio->IsPlayMusic("Menu"));

    audio->StopMusic();
    EXPECT_FALSE(audio->IsPlayMusic());
    EXPECT_TRUE(PlayingOf("Menu").empty());
}

TEST_F(AudioManagerTest, AVoiceClipReplacesTheOneThatPlays) {
    audio->PlayVoice("Voice/Combo1");
    runner.RunSeconds(1.0f);
    audio->PlayVoice("Voice/Combo2");
    EXPECT_TRUE(audio->IsPlayVoice());
    // The first clip has most of its 60 seconds left, so only the replacement can have ended it.
    EXPECT_TRUE(PlayingOf("Combo1").empty());
    ASSERT_EQ(PlayingOf("Combo2").size(), 1u);
    EXPECT_FALSE(PlayingOf("Combo2")[0].loop);
    EXPECT_FLOAT_EQ(PlayingOf("Combo2")[0].startPosition, 0.0f);
    audio->PlayVoice("Voice/Missing");
    // A request for a missing clip leaves the current voice running rather than silencing the
    // channel.
    EXPECT_EQ(PlayingOf("Combo2").size(), 1u);
    audio->StopVoice();
    EXPECT_FALSE(audio->IsPlayVoice());
}

}  // namespace
}  // namespace CoreTest
