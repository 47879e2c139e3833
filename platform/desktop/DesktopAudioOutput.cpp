/*
 * Plays clips by mixing them in software inside SDL_mixer's music hook, without using the
 * library's own channels. Open sets up the device, learns the rate and channel count it really
 * got, and only then installs the hook. From there two threads meet at one list of voices under a
 * mutex: the main thread adds, removes and adjusts voices, while the audio thread advances them
 * and drops those that have ended. Decoded samples are cached by clip path, never change once
 * loaded, and are shared with the voices by pointer.
 */
#include "platform/desktop/DesktopAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "base/Log.h"
#include "engine/assets/Resources.h"

namespace Platform {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
// At the requested rate, 1024 frames are about 23 ms of sound for each callback.
constexpr int kChunkFrames = 1024;

// A clip's samples in the device's format: signed 16-bit, interleaved.
struct Decoded {
    std::vector<Sint16> samples;
    int frames = 0;
};

// One playback in progress. `frame` is the next frame to mix, counted in device frames rather than
// seconds or samples.
struct Voice {
    std::uint64_t id = 0;
    std::shared_ptr<const Decoded> sound;
    int frame = 0;
    float volume = 1.0f;
    bool loop = false;
    bool paused = false;
};

}  // namespace

struct DesktopAudioOutput::Impl {
    // Open overwrites both with the device's real values before the hook is installed. They stay
    // fixed afterwards, so both threads read them without the lock.
    int frequency = kFrequency;
    int channels = kChannels;

    // Main thread only.
    std::map<std::string, std::shared_ptr<const Decoded>, std::less<>> decoded;
    std::set<std::string, std::less<>> warned;

    // Shared with the audio thread.
    mutable std::mutex mutex;
    std::vector<Voice> voices;

    // The hook has to go first: this body runs before the members are destroyed, and the callback
    // uses the mutex and the voices.
    ~Impl() {
        // After this returns the audio thread no longer calls into this object.
        Mix_HookMusic(nullptr, nullptr);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Warn(const std::string& path, std::string_view reason) {
        if (warned.insert(path).second) {
            Base::Log::Warning("DesktopAudioOutput", "the sound \"" + path + "\" " + std::string(reason));
        }
    }

    // The file's sound in the device's format. The file is closed here whatever the decoder
    // made of it (SDL_mixer leaves it open when it does not know the format).
    static Mix_Chunk* Decode(const std::filesystem::path& file) {
        SDL_RWops* source = SDL_RWFromFile(file.string().c_str(), "rb");
        if (source == nullptr) {
            return nullptr;
        }
        Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 0);
        SDL_RWclose(source);
        return chunk;
    }

    // The clip's samples, decoded at its first use; null when it has none to play.
    std::shared_ptr<const Decoded> Load(const Engine::AudioClip& clip) {
        const std::string& path = clip.Path();
        if (const auto it = decoded.find(path); it != decoded.end()) {
            return it->second;
        }
        std::shared_ptr<const Decoded> result;
        const std::optional<std::filesystem::path> file = Engine::Resources::AudioFile(path);
        if (!file) {
            Warn(path, "has no sound file; it plays silently");
        } else if (Mix_Chunk* chunk = Decode(*file)) {
            auto sound = std::make_shared<Decoded>();
            // `alen` counts bytes. In stereo, 176400 bytes are 88200 samples, or 44100 frames.
            const std::size_t count = chunk->alen / sizeof(Sint16);
            sound->samples.resize(count);
            std::copy_n(reinterpret_cast<const Sint16*>(chunk->abuf), count, sound->samples.begin());
            sound->frames = static_cast<int>(count / static_cast<std::size_t>(channels));
            Mix_FreeChunk(chunk);
            result = std::move(sound);
        } else {
            Warn(path, std::string("does not decode (") + Mix_GetError() + "); it plays silently");
        }
        // A failure is cached as null too, so a missing or undecodable file is tried only once.
        decoded.emplace(path, result);
        return result;
    }

    // The audio thread's part: adds every voice that plays into the block, which holds silence
    // or what was mixed before.
    static void Mix(void* self, Uint8* stream, int length) {
        auto& impl = *static_cast<Impl*>(self);
        auto* out = reinterpret_cast<Sint16*>(stream);
        // A stereo block of 4096 bytes holds 2048 samples, which is 1024 frames.
        const int frames = length / static_cast<int>(sizeof(Sint16)) / impl.channels;
        const std::lock_guard lock(impl.mutex);
        for (Voice& voice : impl.voices) {
            if (voice.paused || !voice.sound || voice.sound->frames == 0) {
                continue;
            }
            const Decoded& sound = *voice.sound;
            for (int i = 0; i < frames && voice.frame < sound.frames; ++i) {
                // A voice at volume zero skips the mixing but still moves on, so it is at the
                // right place when turned up again. A paused voice keeps its frame.
                if (voice.volume > 0.0f) {
                    for (int c = 0; c < impl.channels; ++c) {
                        Sint16& sample = out[i * impl.channels + c];
                        const float value = static_cast<float>(sample) +
                                            static_cast<float>(sound.samples[static_cast<std::size_t>(
                                                voice.frame * impl.channels + c)]) *
                                                voice.volume;
                        // Clamped after each voice, since a sum outside 16 bits must not reach the
                        // cast: 30000 plus 10000 at volume 0.5 gives 35000, stored as 32767.
                        sample = static_cast<Sint16>(std::clamp(value, -32768.0f, 32767.0f));
                    }
                }
                // Rewinding inside the block leaves no gap. A looping clip of 300 frames fills a
                // block of 1024 with three full passes and 124 frames of a fourth.
                if (++voice.frame == sound.frames && voice.loop) {
                    voice.frame = 0;
                }
            }
        }
        // Looping voices were rewound above, so they never count as ended here.
        std::erase_if(impl.voices, [](const Voice& voice) {
            return !voice.sound || voice.frame >= voice.sound->frames;
        });
    }

    // The caller must hold the mutex for as long as it uses the pointer, because adding or erasing
    // voices can move them.
    Voice* Find(std::uint64_t id) {
        for (Voice& voice : voices) {
            if (voice.id == id) {
                return &voice;
            }
        }
        return nullptr;
    }
};

std::shared_ptr<DesktopAudioOutput> DesktopAudioOutput::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound: ") + SDL_GetError();
        return nullptr;
    }
    // OGG support is loaded on demand; WAV needs nothing, so a failure here is not yet one.
    Mix_Init(MIX_INIT_OGG);
    // The device may change the rate and channel count but not the sample format, because the
    // mixer works on 16-bit samples only.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kChannels, kChunkFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        error = std::string("no sound: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // From here on Impl's destructor undoes the setup, so the failure below needs no cleanup of
    // its own.
    auto impl = std::make_unique<Impl>();
    Uint16 format = 0;
    if (Mix_QuerySpec(&impl->frequency, &format, &impl->channels) == 0 || format != AUDIO_S16SYS ||
        impl->channels < 1) {
        error = "no sound: the device does not take 16-bit samples";
        return nullptr;
    }
    // The hook keeps this raw pointer. Moving the unique_ptr afterwards leaves the Impl at the
    // same address.
    Mix_HookMusic(&Impl::Mix, impl.get());
    return std::shared_ptr<DesktopAudioOutput>(new DesktopAudioOutput(std::move(impl)));
}

DesktopAudioOutput::DesktopAudioOutput(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because deleting an Impl needs its complete type.
DesktopAudioOutput::~DesktopAudioOutput() = default;

void DesktopAudioOutput::Start(const Engine::AudioPlayback& playback) {
    if (!playback.clip) {
        return;
    }
    Voice voice;
    voice.id = playback.id;
    // Loaded before the lock is taken, so the audio thread never waits for a file to be read and
    // decoded.
    voice.sound = impl_->Load(*playback.clip);
    if (!voice.sound || voice.sound->frames == 0) {
        return;
    }
    voice.volume = std::clamp(playback.volume, 0.0f, 1.0f);
    voice.loop = playback.loop;
    const double start = std::max(0.0, static_cast<double>(playback.startPosition)) * impl_->frequency;
    // Compared as doubles first, since converting a double too large for an int is undefined.
    voice.frame = start < static_cast<double>(voice.sound->frames) ? static_cast<int>(start) : voice.sound->frames;
    if (voice.frame >= voice.sound->frames) {
        if (!voice.loop) {
            return;
        }
        // A loop started past its end wraps around: 2.5 s at 44100 Hz is frame 110250, which in a
        // clip of 44100 frames becomes frame 22050.
        voice.frame = static_cast<int>(std::fmod(start, static_cast<double>(voice.sound->frames)));
    }
    const std::lock_guard lock(impl_->mutex);
    impl_->voices.push_back(std::move(voice));
}

void DesktopAudioOutput::Stop(std::uint64_t id) {
    const std::lock_guard lock(impl_->mutex);
    std::erase_if(impl_->voices, [id](const Voice& voice) { return voice.id == id; });
}

void DesktopAudioOutput::SetPaused(std::uint64_t id, bool paused) {
    const std::lock_guard lock(impl_->mutex);
    if (Voice* voice = impl_->Find(id)) {
        voice->paused = paused;
    }
}

void DesktopAudioOutput::SetVolume(std::uint64_t id, float volume) {
    const std::lock_guard lock(impl_->mutex);
    if (Voice* voice = impl_->Find(id)) {
        // std::clamp would hand a NaN back unchanged, so it is turned into silence first.
        voice->volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    }
}

// May decode the clip at its first use, and touches the cache, so it belongs on the main thread.
// Without samples it falls back to the length the clip itself states.
float DesktopAudioOutput::LengthOf(const Engine::AudioClip& clip) const {
    const std::shared_ptr<const Decoded> sound = impl_->Load(clip);
    if (!sound || sound->frames == 0) {
        return clip.Length();
    }
    return static_cast<float>(sound->frames) / static_cast<float>(impl_->frequency);
}

// Paused voices count; an ended one leaves the count with the callback that finishes it.
int DesktopAudioOutput::VoiceCount() const {
    const std::lock_guard lock(impl_->mutex);
    return static_cast<int>(impl_->voices.size());
}

int DesktopAudioOutput::Frequency() const {
    return impl_->frequency;
}

}  // namespace Platform
