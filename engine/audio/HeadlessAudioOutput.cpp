/*
 * Keeps a log of voices: Start appends a record, and the later calls find it by id and edit it in
 * place. Stopped voices stay in the log until Clear, so one list answers both what was played and
 * what is still playing. An id without a record is ignored, as for a voice started before Clear.
 */
#include "engine/audio/HeadlessAudioOutput.h"

#include "engine/loop/Time.h"

namespace Engine {

void HeadlessAudioOutput::Start(const AudioPlayback& playback) {
    AudioRecord record;
    record.id = playback.id;
    if (playback.clip) {
        record.clip = playback.clip->Name();
        record.clipPath = playback.clip->Path();
    }
    record.source = playback.source;
    record.volume = playback.volume;
    record.startPosition = playback.startPosition;
    record.startTime = Time::UnscaledTime();
    record.startFrame = Time::FrameCount();
    record.loop = playback.loop;
    record.oneShot = playback.oneShot;
    records_.push_back(std::move(record));
}

// The pointer is good only until the next Start or Clear, since either can invalidate the vector's
// elements.
AudioRecord* HeadlessAudioOutput::FindMutable(std::uint64_t id) {
    for (AudioRecord& record : records_) {
        if (record.id == id) {
            return &record;
        }
    }
    return nullptr;
}

const AudioRecord* HeadlessAudioOutput::Find(std::uint64_t id) const {
    for (const AudioRecord& record : records_) {
        if (record.id == id) {
            return &record;
        }
    }
    return nullptr;
}

void HeadlessAudioOutput::Stop(std::uint64_t id) {
    // The first stop time is kept; stopping the same voice again changes nothing.
    if (AudioRecord* record = FindMutable(id); record != nullptr && !record->stopTime) {
        record->stopTime = Time::UnscaledTime();
    }
}

void HeadlessAudioOutput::SetPaused(std::uint64_t id, bool paused) {
    if (AudioRecord* record = FindMutable(id)) {
        record->paused = paused;
    }
}

void HeadlessAudioOutput::SetVolume(std::uint64_t id, float volume) {
    if (AudioRecord* record = FindMutable(id)) {
        record->volume = volume;
    }
}

std::vector<AudioRecord> HeadlessAudioOutput::Playing() const {
    std::vector<AudioRecord> playing;
    for (const AudioRecord& record : records_) {
        // Only the stop time decides, so a paused voice is still listed.
        if (!record.stopTime) {
            playing.push_back(record);
        }
    }
    return playing;
}

// Counts starts, stopped voices included: one clip played three times gives 3.
int HeadlessAudioOutput::CountPlayed(std::string_view clipName) const {
    int count = 0;
    for (const AudioRecord& record : records_) {
        if (record.clip == clipName) {
            ++count;
        }
    }
    return count;
}

}  // namespace Engine
