/*
 * Plays clips through the real output device while SDL writes the mixed sound to a file instead of
 * a speaker, then judges the result by the loudest sample in that file. The fixture generates a
 * test tone, opens the device and installs it as the engine's output, so a source's calls reach
 * it. Tests step frames at roughly real time, because the device consumes sound at its own pace.
 * The file is complete once the device is closed, so the peak comes last in each test.
 */
#include "platform/desktop/DesktopAudioOutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/scene/GameObject.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV of a sine at 440 Hz, at half of full scale.
void WriteTone(const fs::path& file, float seconds, int rate = 44100) {
    // A quarter of a second at 44100 Hz gives 11025 frames.
    const auto frames = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    std::vector<std::int16_t> samples(frames);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // The amplitude of 16000 is the number that the peak limits in the tests are built around.
        samples[i] = static_cast<std::int16_t>(16000.0 * std::sin(2.0 * M_PI * 440.0 * i / rate));
    }
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // Writes the number's bytes as they lie in memory. WAV wants the lowest byte first, which is
    // the order on a little-endian machine.
    const auto u32 = [&](std::uint32_t value) { out.write(reinterpret_cast<const char*>(&value), 4); };
    const auto u16 = [&](std::uint16_t value) { out.write(reinterpret_cast<const char*>(&value), 2); };
    const std::uint32_t bytes = frames * 2;
    out.write("RIFF", 4);
    // The size field counts what follows it: 36 bytes of header plus the samples. For the
    // quarter-second tone that is 36 + 22050 = 22086.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // The format block: 16 bytes long, PCM, one channel, the rate, bytes per second, bytes per
    // frame and bits per sample. With one channel of two bytes, 44100 Hz makes 88200 bytes per
    // second.
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

// Opens the sound device on SDL's disk driver, which writes the mixed stream to a file, so a test
// hears what the device was given.
class DesktopAudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both variables have to be set before the device is opened, since that is when SDL picks
        // its driver and output file.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", Mixed().c_str(), 1);
        Engine::Resources::SetRoot(folder_.Path() / "resources");
        WriteTone(folder_.Path() / "resources" / "Sounds" / "Tone.wav", 0.25f);
        std::string error;
        output_ = Platform::DesktopAudioOutput::Open(error);
        // If the device does not open, the test body is skipped, but TearDown still runs and
        // restores the environment.
        ASSERT_NE(output_, nullptr) << error;
        Engine::AudioOutput::Set(output_);
        // The pointer does not own the source; the component belongs to its game object.
        source_ = Engine::GameObject::Create("Speaker")->AddComponent<Engine::AudioSource>();
    }
    void TearDown() override {
        // Also runs after a test that has closed the device itself, in which case output_ is
        // already null.
        Close();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }

    std::string Mixed() const { return (folder_.Path() / "mixed.raw").string(); }

    // Waits (two seconds at most) until the device has written this many more bytes.
    void WaitForMixed(std::uintmax_t bytes) {
        std::error_code ignored;
        const std::uintmax_t start = fs::file_size(Mixed(), ignored);
        // A steady clock, so that a change of the system time cannot lengthen or shorten the wait.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (fs::file_size(Mixed(), ignored) < start + bytes && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::shared_ptr<const Engine::AudioClip> Tone() {
        return Engine::Resources::Load<Engine::AudioClip>("Sounds/Tone");
    }

    // Frames at the device's pace until the condition holds or two seconds went by.
    bool RunWhile(const std::function<bool()>& condition) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (condition() && std::chrono::steady_clock::now() < until) {
            // The pause lets the device play on in real time. Without it, the frames would run far
            // ahead of the sound.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            runner_.Step();
        }
        // Asks the condition once more, so the result is true if it ended and false if time ran
        // out first.
        return !condition();
    }

    // Closes the device (the disk driver's file is complete then) and gives the loudest sample
    // it was sent.
    int Close() {
        // The engine's shared reference and the fixture's own are both dropped before the file is
        // read, because the device must be closed by then.
        Engine::AudioOutput::Reset();
        output_.reset();
        std::ifstream in(Mixed(), std::ios::binary);
        int peak = 0;
        std::int16_t sample = 0;
        // Reads one 16-bit sample at a time and stops at the end of the file. An empty or missing
        // file gives a peak of 0, the same as silence.
        while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        return peak;
    }

    // Declared before output_ and so destroyed after it: the device writes into this folder for as
    // long as it is open.
    TestSupport::TempFolder folder_{"ornavel-sound"};
    Engine::HeadlessRunner runner_;
    std::shared_ptr<Platform::DesktopAudioOutput> output_;
    Engine::AudioSource* source_ = nullptr;
};

TEST_F(DesktopAudioOutputTest, StartedClipsReachTheDeviceAtTheirVolumeAndMutingSilencesThem) {
    struct Case {
        const char* name;
        std::function<void(Engine::AudioSource&)> set;
        // The limits for the loudest sample. The tone peaks at about 16000, so full volume allows
        // 15000 to 16100 and half volume 7500 to 8100. Silent cases demand exactly 0.
        int minimum;
        int maximum;
    };
    const std::vector<Case> cases = {
        {"full volume", [](Engine::AudioSource&) {}, 15000, 16100},
        {"half volume", [](Engine::AudioSource& source) { source.SetVolume(0.5f); }, 7500, 8100},
        {"half listener volume", [](Engine::AudioSource&) { Engine::AudioListener::SetVolume(0.5f); }, 7500,
         8100},
        {"muted source", [](Engine::AudioSource& source) { source.SetMute(true); }, 0, 0},
        {"listener paused (total mute)", [](Engine::AudioSource&) { Engine::AudioListener::SetPause(true); },
         0, 0},
        {"zero volume", [](Engine::AudioSource& source) { source.SetVolume(0.0f); }, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The device is closed before its file is removed, and reopened for each case. Otherwise a
        // louder earlier case would still be in the file and set the peak.
        Close();
        fs::remove(Mixed());
        std::string error;
        output_ = Platform::DesktopAudioOutput::Open(error);
        ASSERT_NE(output_, nullptr) << error;
        Engine::AudioOutput::Set(output_);
        // The listener's volume and pause are global and would carry over, for example the half
        // volume into the muted case. The source is shared between cases as well and is put back
        // to full volume and unmuted.
        Engine::AudioListener::ResetGlobals();
        source_->SetVolume(1.0f);
        source_->SetMute(false);
        // Applied before Play, so the very first mixed block already has the case's setting.
        test.set(*source_);

        source_->SetClip(Tone());
        source_->Play();
        // A paused listener keeps the clip from ending, so waiting for the end would just run into
        // the time limit. This case waits a fixed time instead and expects the voice to be still
        // there.
        if (Engine::AudioListener::Pause()) {
            // Held where it is: the device runs on without it.
            runner_.RunFrames(3);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            EXPECT_EQ(output_->VoiceCount(), 1);
        } else {
            // The clip's length is the decoded one, so the source ends it as the device does.
            EXPECT_TRUE(RunWhile([&] { return source_->IsPlaying() || output_->VoiceCount() > 0; }));
        }
        const int peak = Close();
        EXPECT_GE(peak, test.minimum);
        EXPECT_LE(peak, test.maximum);
    }
    // Leaves the global listener as it was found, since tests that run later in this process share
    // it.
    Engine::AudioListener::ResetGlobals();
}

TEST_F(DesktopAudioOutputTest, UnmutingAPlayingClipIsHeardAndPausingHoldsIt) {
    source_->SetClip(Tone());
    // Looping keeps the quarter-second tone from ending during the waits, so a missing voice can
    // only mean that it was dropped.
    source_->SetLoop(true);
    source_->SetMute(true);
    source_->Play();
    runner_.RunFrames(3);
    ASSERT_EQ(output_->VoiceCount(), 1) << "a muted clip plays on silently";
    source_->SetMute(false);
    // Paused right after unmuting, so the tone has hardly any time to be heard before the pause;
    // the sound checked at the end is meant to come from after UnPause.
    source_->Pause();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(output_->VoiceCount(), 1) << "a paused loop is held, not ended";
    source_->UnPause();
    // Two blocks of the device: at least one of them mixed after the unpause.
    WaitForMixed(2 * 1024 * 4 + 1);
    // Stop takes the voice away at once, without a frame in between.
    source_->Stop();
    EXPECT_EQ(output_->VoiceCount(), 0);
    // Nearly the full amplitude shows that unmuting reached the voice already playing, not just
    // the next one to start.
    EXPECT_GE(Close(), 15000);
}

TEST_F(DesktopAudioOutputTest, OneShotsOverlapAndEndAtTheirDecodedLength) {
    // The length comes from the decoded samples: 11025 frames at 44100 Hz are 0.25 seconds.
    EXPECT_NEAR(output_->LengthOf(*Tone()), 0.25f, 0.001f);
    source_->PlayOneShot(Tone());
    source_->PlayOneShot(Tone());
    // The second one-shot is added to the first and does not replace it.
    EXPECT_EQ(source_->OneShotCount(), 2);
    // Waits for both sides, the source's count and the device's voices, since they end separately.
    EXPECT_TRUE(RunWhile([&] { return source_->OneShotCount() > 0 || output_->VoiceCount() > 0; }));
    // Two tones started together add up to more than one (at worst a mixing block apart).
    EXPECT_GE(Close(), 20000);
}

TEST_F(DesktopAudioOutputTest, OggClipsDecode) {
    const fs::path sounds = folder_.Path() / "resources" / "Music";
    fs::create_directories(sounds);
    // Copied below the resource root, because clips are loaded by their path from there and
    // without an extension.
    fs::copy_file(fs::path(ORNAVEL_TEST_DATA_DIR) / "sound" / "Chime.ogg", sounds / "Chime.ogg");
    const auto clip = Engine::Resources::Load<Engine::AudioClip>("Music/Chime");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(output_->LengthOf(*clip), 0.2f, 0.01f);
    source_->PlayOneShot(clip);
    EXPECT_TRUE(RunWhile([&] { return output_->VoiceCount() > 0; }));
    // Asks only that something clearly audible came out; the exact peak of the recording does not
    // matter here.
    EXPECT_GT(Close(), 5000);
}

TEST_F(DesktopAudioOutputTest, AClipWithoutAPlayableFileIsSilentWithOneWarning) {
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the clip is loaded.
    std::ofstream(folder_.Path() / "resources" / "Sounds" / "Broken.wav") << "not a sound";
    // Registers a clip with a length of one second and no file behind it.
    Engine::Resources::RegisterAudioClip("Sounds/Ghost", 1.0f);
    struct Case {
        const char* path;
        const char* warning;
        float length;
    };
    // The two ways a clip can be unplayable. The one without a file keeps its registered length of
    // 1; the one that does not decode has length 0.
    for (const Case& test : {Case{"Sounds/Ghost", "has no sound file", 1.0f},
                             Case{"Sounds/Broken", "does not decode", 0.0f}}) {
        SCOPED_TRACE(test.path);
        const auto clip = Engine::Resources::Load<Engine::AudioClip>(test.path);
        ASSERT_NE(clip, nullptr);
        // A new capture for each case, so the warning count below starts from zero.
        TestSupport::LogCapture log;
        source_->SetClip(clip);
        source_->Play();
        source_->PlayOneShot(clip);
        runner_.RunFrames(2);
        // The third attempt to play the same clip, after Play and PlayOneShot. One warning in
        // total means it is given once per clip and not once per attempt.
        source_->Play();
        EXPECT_EQ(output_->VoiceCount(), 0);
        EXPECT_EQ(output_->LengthOf(*clip), test.length) << "the registered length stands";
        // Counted after LengthOf as well, so asking for the length must not add a warning. ASSERT
        // also guards the access to the first line that follows.
        ASSERT_EQ(log.Count(), 1u);
        EXPECT_TRUE(log.Contains(test.warning)) << log.Lines()[0];
        EXPECT_TRUE(log.Contains(test.path));
        source_->Stop();
    }
    // Across both clips the device was sent nothing but silence.
    EXPECT_EQ(Close(), 0);
}

}  // namespace
