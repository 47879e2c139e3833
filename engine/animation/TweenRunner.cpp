/*
 * Owns the running tweens of one object and advances them once per Update: wait out the delay,
 * capture the start value, apply the eased progress, then finish. Finish is the single exit,
 * reached from Update and Kill alike, and it removes the entry before running any callback. Update
 * and KillAll walk copies of the list, since callbacks may change it.
 */
#include "engine/animation/TweenRunner.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/loop/Time.h"

namespace Engine {

namespace {

// One counter serves all runners. Ids are incremented before use, so they start at 1 and the 0 of
// a default handle matches nothing.
std::uint64_t& NextTweenId() {
    static std::uint64_t id = 0;
    return id;
}

}  // namespace

TweenRunner* TweenRunner::For(GameObject* object) {
    if (object == nullptr || object->IsDestroyed()) {
        return nullptr;
    }
    if (auto* runner = object->GetComponent<TweenRunner>()) {
        return runner;
    }
    return object->AddComponent<TweenRunner>();
}

std::shared_ptr<TweenRunner::Entry> TweenRunner::Add(float duration, std::function<bool()> begin,
                                                     std::function<bool(float)> apply) {
    auto entry = std::make_shared<Entry>();
    entry->id = ++NextTweenId();
    entry->duration = duration > 0.0f ? duration : 0.0f;
    entry->begin = std::move(begin);
    entry->apply = std::move(apply);
    entries_.push_back(entry);
    return entry;
}

std::shared_ptr<TweenRunner::Entry> TweenRunner::Find(std::uint64_t id) const {
    for (const auto& entry : entries_) {
        if (entry->id == id && !entry->finished) {
            return entry;
        }
    }
    return nullptr;
}

// Marking and removing come first, so a callback that looks this tween up finds it inactive. The
// pointer passed in must live outside entries_, as the callers' local copies do, because the erase
// would disturb a reference into the list.
void TweenRunner::Finish(const std::shared_ptr<Entry>& entry, bool callBack) {
    entry->finished = true;
    std::erase(entries_, entry);
    if (callBack && entry->onComplete) {
        entry->onComplete();
    }
}

void TweenRunner::Kill(std::uint64_t id, bool complete) {
    const std::shared_ptr<Entry> entry = Find(id);
    if (!entry) {
        return;
    }
    // A tween killed during its delay has no start value yet, so begin runs before the jump to the
    // end. If either closure reports its target gone, the callback is skipped.
    if (complete) {
        if (!entry->started) {
            entry->started = true;
            if (!entry->begin()) {
                Finish(entry, false);
                return;
            }
        }
        if (!entry->apply(1.0f)) {
            Finish(entry, false);
            return;
        }
    }
    Finish(entry, complete);
}

void TweenRunner::KillAll(bool complete) {
    const auto entries = entries_;
    for (const auto& entry : entries) {
        Kill(entry->id, complete);
    }
}

void TweenRunner::Update() {
    // A snapshot: completions may add and kill tweens, which take effect from the next frame.
    const auto entries = entries_;
    for (const auto& entry : entries) {
        // An earlier callback in this pass may have killed this entry or destroyed the runner; the
        // snapshot still holds the entry, so both are checked each time.
        if (entry->finished || IsDestroyed()) {
            continue;
        }
        const float delta = entry->unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        // The frame that uses up the delay also plays in full: with 0.25 s of delay and 0.1 s
        // frames, the third frame starts the tween with 0.1 s elapsed.
        if (entry->delay > 0.0f) {
            entry->delay -= delta;
            if (entry->delay > 0.0f) {
                continue;
            }
        }
        if (!entry->started) {
            entry->started = true;
            if (!entry->begin()) {
                Finish(entry, false);
                continue;
            }
        }
        entry->elapsed += delta;
        // Sums of frame times are not exact: a tween of 0.5 s at 0.1 s a frame ends in the 5th frame.
        const bool done = entry->elapsed + 1e-5 >= entry->duration;
        const float progress =
            done || entry->duration <= 0.0f ? 1.0f : static_cast<float>(entry->elapsed / entry->duration);
        if (!entry->apply(Easing::Evaluate(entry->ease, progress))) {
            Finish(entry, false);
            continue;
        }
        if (done) {
            Finish(entry, true);
        }
    }
}

}  // namespace Engine
