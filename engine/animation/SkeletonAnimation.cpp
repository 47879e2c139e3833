/*
 * Plays skeleton clips on numbered tracks, each with a current entry and a queue of entries to
 * follow, and draws the resulting pose. Update passes the scaled frame time to Advance for each
 * track, which moves the entry's time, raises the start, event, complete and end callbacks, and
 * promotes queued entries. Listeners may change tracks or destroy the object, so Advance asks
 * StillCurrent after each callback and stops if its entry was replaced. The pose comes from track
 * 0 alone and goes through DrawRegions both on a canvas (Draw) and in the world (Render).
 */
#include "engine/animation/SkeletonAnimation.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/render/CameraView.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/MissingAssetObserver.h"
#include "engine/assets/Resources.h"
#include "engine/loop/Time.h"

namespace Engine {

namespace {

// Bounds the work of one step on a looping clip given an absurd frame time.
constexpr int kMaxLoopsPerStep = 1000;
// Queued entries promoted back to back within one step (clips shorter than a frame).
constexpr int kMaxPromotionsPerStep = 64;

}  // namespace

// The tracks are cleared while the old data is still set, so onEnd listeners run before the swap.
// The skin falls back to the first one listed, and the setup pose shows until an entry advances.
void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    ClearTracks();
    data_ = std::move(data);
    skin_ = data_ != nullptr && !data_->skins.empty() ? data_->skins.front() : std::string();
    setupPose_ = true;
}

// Grows the list on demand. The index must not be negative, which MakeEntry has checked for its
// callers. Growing can move the tracks in memory, so a reference from here must not be used after
// a callback that might add a track.
SkeletonAnimation::Track& SkeletonAnimation::TrackAt(int track) {
    if (static_cast<std::size_t>(track) >= tracks_.size()) {
        tracks_.resize(static_cast<std::size_t>(track) + 1);
    }
    return tracks_[static_cast<std::size_t>(track)];
}

// Checks the request and builds an entry without touching the tracks, so a failed SetAnimation or
// AddAnimation leaves playback as it was.
std::shared_ptr<TrackEntry> SkeletonAnimation::MakeEntry(int track, std::string_view animation, bool loop) {
    const std::string owner = GetGameObject() != nullptr ? GetGameObject()->Name() : std::string();
    if (track < 0) {
        Base::Log::Warning("SkeletonAnimation", "negative track on " + owner);
        return nullptr;
    }
    const SkeletonAnimationData* data = data_ != nullptr ? data_->FindAnimation(animation) : nullptr;
    if (data == nullptr) {
        Base::Log::Warning("SkeletonAnimation", "no animation " + std::string(animation) + " on " + owner);
        // Without data the skeleton itself was reported missing when it did not load.
        if (data_ != nullptr) {
            Resources::TellMissingAsset(MissingAssetKind::Animation, data_->name + "/" + std::string(animation));
        }
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>();
    entry->trackIndex_ = track;
    entry->name_ = data->name;
    // The clip found above belongs to this skeleton data, so the entry records the data along with
    // it.
    entry->data_ = data_;
    entry->animation_ = data;
    entry->loop_ = loop;
    entry->duration_ = data->duration;
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, std::string_view animation,
                                                            bool loop) {
    std::shared_ptr<TrackEntry> entry = MakeEntry(track, animation, loop);
    if (!entry) {
        return nullptr;
    }
    Track& slot = TrackAt(track);
    // Queued entries never played: they go without an end.
    for (const auto& queued : slot.queue) {
        queued->ended_ = true;
    }
    slot.queue.clear();
    // The new entry is in place before the old one ends, so an onEnd listener already finds it
    // through GetCurrent. The slot is not touched after End, because the listener may have changed
    // the tracks.
    std::shared_ptr<TrackEntry> old = std::move(slot.current);
    slot.current = entry;
    if (old) {
        End(old);
    }
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, std::string_view animation, bool loop,
                                                            float delay) {
    std::shared_ptr<TrackEntry> entry = MakeEntry(track, animation, loop);
    if (!entry) {
        return nullptr;
    }
    Track& slot = TrackAt(track);
    // The new entry follows the last one in line, and its delay is measured on that entry's track
    // time.
    const std::shared_ptr<TrackEntry> last = slot.queue.empty() ? slot.current : slot.queue.back();
    if (!last) {
        // On an empty track there is nothing to follow: the entry becomes current at once, and
        // Advance counts its delay down as plain waiting time.
        entry->delay_ = std::max(delay, 0.0f);
        slot.current = entry;
        return entry;
    }
    // A delay of 0 or less is relative to the end of the previous clip, or of its present cycle
    // when it loops. For a looping clip of 2 seconds at track time 5 that end is 2 * (1 + 2) = 6,
    // so a delay of -0.5 becomes 5.5. A clip that has already run past its end counts from its
    // present time.
    if (delay <= 0.0f) {
        const float duration = last->duration_;
        if (duration > 0.0f) {
            delay += last->loop_ ? duration * (1.0f + std::floor(last->trackTime_ / duration))
                                 : std::max(duration, last->trackTime_);
        } else {
            delay += last->trackTime_;
        }
    }
    entry->delay_ = delay;
    slot.queue.push_back(entry);
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) {
        return nullptr;
    }
    return tracks_[static_cast<std::size_t>(track)].current;
}

// Raises onEnd at most once for an entry. The flag is set before the event, so a listener that
// ends the same entry again causes no second report.
void SkeletonAnimation::End(const std::shared_ptr<TrackEntry>& entry) {
    if (entry->ended_) {
        return;
    }
    entry->ended_ = true;
    onEnd.Raise(*entry);
}

void SkeletonAnimation::ClearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) {
        return;
    }
    Track& slot = tracks_[static_cast<std::size_t>(track)];
    // Queued entries are only marked as ended; onEnd is raised for the current entry alone.
    for (const auto& queued : slot.queue) {
        queued->ended_ = true;
    }
    slot.queue.clear();
    std::shared_ptr<TrackEntry> old = std::move(slot.current);
    slot.current.reset();
    if (old) {
        End(old);
    }
}

void SkeletonAnimation::ClearTracks() {
    // The size is read again on each pass because an onEnd listener can add tracks, or destroy the
    // object, which empties the list.
    for (int track = 0; track < static_cast<int>(tracks_.size()); ++track) {
        ClearTrack(track);
        if (IsDestroyed()) {
            return;
        }
    }
}

// An unknown name logs a warning and keeps the skin that was set before.
bool SkeletonAnimation::SetSkin(std::string_view skin) {
    if (data_ == nullptr || !data_->HasSkin(skin)) {
        Base::Log::Warning("SkeletonAnimation",
                           "no skin " + std::string(skin) + " on " +
                               (GetGameObject() != nullptr ? GetGameObject()->Name() : ""));
        return false;
    }
    skin_ = std::string(skin);
    return true;
}

// Tells whether the entry still plays on its track after a callback. The size test matters because
// OnDestroy empties the list.
bool SkeletonAnimation::StillCurrent(int track, const std::shared_ptr<TrackEntry>& entry) const {
    return !IsDestroyed() && static_cast<std::size_t>(track) < tracks_.size() &&
           tracks_[static_cast<std::size_t>(track)].current == entry;
}

// Moves one track forward by a step and returns false as soon as a callback has taken the entry
// off the track. The local shared pointer keeps the entry alive even if a listener clears the
// track.
bool SkeletonAnimation::Advance(int track, const std::shared_ptr<TrackEntry>& first, float delta) {
    std::shared_ptr<TrackEntry> entry = first;
    float d = delta * entry->timeScale_;
    if (entry->delay_ > 0.0f) {
        entry->delay_ -= d;
        if (entry->delay_ > 0.0f) {
            return true;
        }
        // Time left over from the delay goes into playback: with 0.1 left to wait and a step of
        // 0.25, the clip starts 0.15 in.
        d = -entry->delay_;
        entry->delay_ = 0.0f;
    }
    // Each pass plays one entry and, if the next one is due, carries on with it in the same step.
    // When the limit is reached, the last promoted entry waits for the next step to start.
    for (int promotions = 0; promotions <= kMaxPromotionsPerStep; ++promotions) {
        if (!entry->started_) {
            entry->started_ = true;
            onStart.Raise(*entry);
            if (!StillCurrent(track, entry)) {
                return false;
            }
        }
        setupPose_ = false;
        const double from = entry->trackTime_;
        const bool inclusive = entry->fresh_;
        entry->fresh_ = false;
        entry->trackTime_ += d;
        const double to = entry->trackTime_;
        const double duration = entry->duration_;
        const auto& events = entry->animation_->events;

        // The window leaves out its start and includes its end, so an event on the border of two
        // steps fires once: at 0.1 it belongs to the step 0 to 0.1, not to 0.1 to 0.2. The first
        // step of an entry includes its start too, or events at time 0 would be lost.
        auto inWindow = [from, to, inclusive](double at) {
            return (inclusive ? at >= from : at > from) && at <= to;
        };
        auto complete = [this, &entry, track] {
            ++entry->completions_;
            onComplete.Raise(*entry);
            return StillCurrent(track, entry);
        };
        // A clip without length fires all its events in its first step and completes once, however
        // long it stays current.
        if (duration <= 0.0) {
            for (const SkeletonEventData& event : events) {
                if (inclusive) {
                    onEvent.Raise(*entry, event);
                    if (!StillCurrent(track, entry)) {
                        return false;
                    }
                }
            }
            if (entry->completions_ == 0 && !complete()) {
                return false;
            }
        } else if (entry->loop_) {
            // Cycles are counted in whole numbers: past 2^53 adding 1 to a double no longer
            // changes it.
            const double firstCycle = std::floor(from / duration);
            const double span = std::floor(to / duration) - firstCycle;
            // The span is bounded before the cast, as a double too large for an int has no defined
            // conversion. The negated comparison also turns NaN into 0.
            const int cycles =
                !(span > 0.0) ? 0 : (span < kMaxLoopsPerStep ? static_cast<int>(span) : kMaxLoopsPerStep);
            // Goes through every cycle the step touches. For a clip of 1 second stepping from 0.8
            // to 2.3, cycles 0, 1 and 2 are visited; 0 and 1 complete at 1.0 and 2.0, while 2 only
            // fires its events up to 2.3. Within a cycle the events come before its completion.
            for (int i = 0; i <= cycles; ++i) {
                const double cycle = firstCycle + i;
                for (const SkeletonEventData& event : events) {
                    // An event placed beyond the clip's end is skipped; otherwise it would fire
                    // during the following cycle.
                    if (event.time <= duration && inWindow(cycle * duration + event.time)) {
                        onEvent.Raise(*entry, event);
                        if (!StillCurrent(track, entry)) {
                            return false;
                        }
                    }
                }
                const double end = (cycle + 1.0) * duration;
                if (end > from && end <= to && !complete()) {
                    return false;
                }
            }
        } else {
            for (const SkeletonEventData& event : events) {
                if (event.time <= duration && inWindow(event.time)) {
                    onEvent.Raise(*entry, event);
                    if (!StillCurrent(track, entry)) {
                        return false;
                    }
                }
            }
            // True only in the step that crosses the end, so a clip without loop completes once,
            // although its track time keeps growing while it stays current.
            if (from < duration && to >= duration && !complete()) {
                return false;
            }
        }

        // Looked up only now, since the callbacks above may have made the list grow and move.
        // StillCurrent has confirmed that the index is valid.
        Track& slot = tracks_[static_cast<std::size_t>(track)];
        if (slot.queue.empty()) {
            return true;
        }
        std::shared_ptr<TrackEntry> next = slot.queue.front();
        // The delay of a queued entry is a point on the track time of the entry before it, not a
        // countdown.
        if (to < next->delay_) {
            return true;
        }
        // What the step overshot goes to the next entry at that entry's own speed: reaching 1.3
        // with a delay of 1.0 leaves 0.3, which moves a clip with a time scale of 2 by 0.6.
        const float excess = static_cast<float>(to - next->delay_);
        slot.queue.pop_front();
        // Cleared so that Advance does not wait for the same delay again in later steps. The
        // promotion is finished before End, so onEnd listeners see the new entry as current.
        next->delay_ = 0.0f;
        slot.current = next;
        End(entry);
        if (!StillCurrent(track, next)) {
            return false;
        }
        entry = next;
        d = excess * entry->timeScale_;
    }
    return true;
}

// The component's time scale is applied here and the entry's own in Advance, so the two multiply.
// The entry is copied and the size read again on each pass, because callbacks can change the list.
void SkeletonAnimation::Update(float deltaSeconds) {
    const float delta = deltaSeconds * timeScale_;
    for (int track = 0; track < static_cast<int>(tracks_.size()); ++track) {
        const std::shared_ptr<TrackEntry> entry = tracks_[static_cast<std::size_t>(track)].current;
        if (entry) {
            Advance(track, entry, delta);
        }
        if (IsDestroyed()) {
            return;
        }
    }
}

void SkeletonAnimation::Update() {
    Graphic::Update();
    Update(unscaled_ ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void SkeletonAnimation::OnDestroy() {
    // No callbacks from here: the listeners' objects may be going down with this one.
    for (Track& track : tracks_) {
        if (track.current) {
            track.current->ended_ = true;
        }
        for (const auto& queued : track.queue) {
            queued->ended_ = true;
        }
    }
    tracks_.clear();
}

// Tracks above 0 raise callbacks but do not affect the picture. Until an entry has got past its
// delay, the rig is posed without a clip.
std::vector<PosedRegion> SkeletonAnimation::CurrentPose() const {
    if (data_ == nullptr) {
        return {};
    }
    const std::shared_ptr<TrackEntry> entry = GetCurrent(0);
    if (entry && !setupPose_) {
        return data_->rig.Pose(skin_, entry->AnimationName(), entry->AnimationTime());
    }
    return data_->rig.Pose(skin_, {}, 0.0f);
}

namespace {

// The primitive a skeleton without anything to pose stands in with.
DrawPrimitive SkeletonPlaceholder(DrawPrimitive primitive, const SkeletonData* data, const std::string& skin,
                                  const std::shared_ptr<TrackEntry>& entry, bool setupPose) {
    primitive.kind = DrawKind::Skeleton;
    primitive.placeholder = true;
    primitive.skeleton = data != nullptr ? data->name : std::string();
    primitive.skin = skin;
    // The time is left out: a placeholder looks the same all through a clip, and a frame that
    // shows what the last one showed is not drawn again.
    if (entry && !setupPose) {
        primitive.animation = entry->AnimationName();
    }
    return primitive;
}

// Draws the regions in the order given, each from a fresh copy of the base primitive so that
// nothing carries over. Canvas and world drawing differ only in the scale and the point mapping
// they pass in. A region without a sprite becomes a plain rectangle marked as a placeholder.
template <class ToScreen>
void DrawRegions(const std::vector<PosedRegion>& regions, const DrawPrimitive& base, float pixelScale,
                 ToScreen&& toScreen, ICanvasRenderer& renderer) {
    for (const PosedRegion& region : regions) {
        DrawPrimitive primitive = base;
        primitive.kind = region.sprite != nullptr ? DrawKind::Sprite : DrawKind::Rect;
        primitive.placeholder = region.sprite == nullptr;
        primitive.sprite = region.sprite;
        primitive.spritePixelScale = pixelScale;
        primitive.color = base.color * region.color;
        for (std::size_t i = 0; i < region.corners.size(); ++i) {
            primitive.quad[i] = toScreen(region.corners[i]);
        }
        renderer.Draw(primitive);
    }
}

}  // namespace

void SkeletonAnimation::Draw(ICanvasRenderer& renderer, float alpha) const {
    DrawPrimitive primitive = MakePrimitive(DrawKind::Skeleton, alpha);
    const std::vector<PosedRegion> regions = CurrentPose();
    const RectTransform* rect = GetRectTransform();
    const Canvas* canvas = GetCanvas();
    if (regions.empty() || rect == nullptr || canvas == nullptr) {
        renderer.Draw(SkeletonPlaceholder(std::move(primitive), data_.get(), skin_, GetCurrent(0), setupPose_));
        return;
    }
    // Skeleton units are the object's own units: its origin is the skeleton's root.
    DrawRegions(regions, primitive, canvas->ScaleFactor(),
                [&](Vector2 point) { return canvas->WorldToScreen(rect->TransformPoint({point.x, point.y, 0.0f})); },
                renderer);
}

// Without a canvas the skeleton draws itself in the world; with one it leaves that to Draw.
bool SkeletonAnimation::DrawsInWorld() const {
    return IsEnabled() && GetCanvas() == nullptr;
}

bool SkeletonAnimation::WorldBounds(Rect& bounds) const {
    const std::optional<Rect> posed = SkeletonRig::BoundsOf(CurrentPose());
    // Uses the bounds of the pose, then the object's rectangle, then an empty one. The result is
    // in skeleton units until worldScale_ is applied below.
    const Rect local = posed ? *posed : (GetRectTransform() != nullptr ? GetRectTransform()->GetRect() : Rect());
    bounds = WorldBoundsOf(*GetTransform(), {local.x * worldScale_, local.y * worldScale_, local.width * worldScale_,
                                             local.height * worldScale_});
    // Only the object's own alpha decides the answer; the bounds are filled in either way.
    return GetColor().a > 0.0f;
}

void SkeletonAnimation::Render(const CameraView& view, ICanvasRenderer& out) const {
    DrawPrimitive primitive;
    primitive.objectName = GetGameObject()->Name();
    primitive.color = GetColor() * TintColor();
    primitive.material = GetMaterial();
    const Transform& transform = *GetTransform();
    const std::vector<PosedRegion> regions = CurrentPose();
    if (regions.empty()) {
        const Rect local = GetRectTransform() != nullptr ? GetRectTransform()->GetRect() : Rect();
        primitive.quad = ScreenQuad(transform, {local.x * worldScale_, local.y * worldScale_, local.width * worldScale_,
                                                local.height * worldScale_},
                                    view);
        out.Draw(SkeletonPlaceholder(std::move(primitive), data_.get(), skin_, GetCurrent(0), setupPose_));
        return;
    }
    // One skeleton unit covers worldScale_ world units, so at 100 pixels per unit and a scale of
    // 0.01 it is one pixel on screen. The same factor is applied to the corners, which keeps
    // sprite scale and placement in step.
    DrawRegions(regions, primitive, view.pixelsPerUnit * worldScale_,
                [&](Vector2 point) {
                    return view.ToScreen(transform.TransformPoint({point.x * worldScale_, point.y * worldScale_, 0.0f}));
                },
                out);
}

}  // namespace Engine
