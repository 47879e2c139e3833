/*
 * Holds the current output in a function-local static, headless from first use; since Set ignores
 * null, Get can dereference it unchecked. A reference from Get may dangle after Set or Reset.
 */
#include "engine/audio/AudioOutput.h"

namespace Engine {

namespace {

std::shared_ptr<IAudioOutput>& Current() {
    static std::shared_ptr<IAudioOutput> output = std::make_shared<HeadlessAudioOutput>();
    return output;
}

}  // namespace

IAudioOutput& AudioOutput::Get() {
    return *Current();
}

void AudioOutput::Set(std::shared_ptr<IAudioOutput> output) {
    if (output) {
        Current() = std::move(output);
    }
}

HeadlessAudioOutput* AudioOutput::Headless() {
    return dynamic_cast<HeadlessAudioOutput*>(Current().get());
}

void AudioOutput::Reset() {
    Current() = std::make_shared<HeadlessAudioOutput>();
}

}  // namespace Engine
