#pragma once
// One animation set or queued on a track of a SkeletonAnimation: which clip, whether it loops,
// how long it waits, and how far it has played. Shared between the skeleton and whoever keeps
// the entry; the skeleton alone changes it while it plays, so holding one is always safe and
// reads the final state once the entry has ended.
#include <memory>
#include <string>

namespace Engine {

struct SkeletonAnimationData;

class TrackEntry {
public:
    int TrackIndex() const { return trackIndex_; }
    const std::string& AnimationName() const { return name_; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // Seconds the entry still waits before it plays (for a queued entry: after the previous
    // entry's start).
    float Delay() const { return delay_; }
    float Duration() const { return duration_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }

    // Seconds played; setting it jumps there without firing the events in between.
    float TrackTime() const { return trackTime_; }
    void SetTrackTime(float seconds) { trackTime_ = seconds; }
    // The time within the clip: wrapped for a loop, held at the end otherwise.
    float AnimationTime() const;
    // A non-looping clip reached its end, or a looping one finished at least one loop.
    bool IsComplete() const { return completions_ > 0; }
    bool HasStarted() const { return started_; }
    bool HasEnded() const { return ended_; }

private:
    friend class SkeletonAnimation;

    int trackIndex_ = 0;
    std::string name_;
    std::shared_ptr<const void> data_;
    const SkeletonAnimationData* animation_ = nullptr;
    bool loop_ = false;
    float delay_ = 0.0f;
    float duration_ = 0.0f;
    float timeScale_ = 1.0f;
    float trackTime_ = 0.0f;
    int completions_ = 0;
    bool started_ = false;
    bool ended_ = false;
    bool fresh_ = true;
};

}  // namespace Engine
