#pragma once
// A 2D skeletal view: plays the animations of its SkeletonData on numbered tracks. `SetAnimation`
// replaces what a track plays (the old entry ends) and drops its queue; `AddAnimation` queues an
// entry to start `delay` seconds after the previous entry of the track started, or, with a delay
// of 0 or less, when the previous entry ends (its next loop end for a looping one) plus the delay.
// Each step, in this behaviour's Update (scaled time times `timeScale`, unscaled when asked),
// fires per track in order: `onStart` when an entry begins playing, `onEvent` for every named
// event whose time it passes (on every loop), `onComplete` whenever an entry reaches the end of
// its clip (every loop), `onEnd` when an entry stops being played (replaced, cleared or followed
// by its queued successor). Callbacks may set, queue and clear animations and destroy the view.
//
// As a graphic it draws on a canvas and can take taps like any graphic; game views that must not
// catch touches switch `raycastTarget` off. Outside a canvas it is a world renderer under the
// scene cameras, `worldScale` world units to a skeleton unit. Either way it draws the regions of
// its rig posed by track 0 at its time (slot colours times its own), or, when the rig has nothing
// to show, a placeholder over its rectangle. A behaviour owned by its object.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/animation/SkeletonData.h"
#include "engine/animation/TrackEntry.h"
#include "engine/render/Renderer.h"
#include "engine/ui/canvas/Graphic.h"

namespace Engine {

class SkeletonAnimation : public Graphic, public Renderer {
public:
    Event<const TrackEntry&> onStart;
    Event<const TrackEntry&> onComplete;
    Event<const TrackEntry&> onEnd;
    Event<const TrackEntry&, const SkeletonEventData&> onEvent;

    const std::shared_ptr<const SkeletonData>& GetSkeletonData() const { return data_; }
    // Clears every track (ending their entries) and takes the default skin: the first one.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    bool IsValid() const { return data_ != nullptr; }

    // Null (with a warning) for an unknown animation or a negative track; nothing changes then.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view animation, bool loop);
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view animation, bool loop, float delay);
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    const std::string& Skin() const { return skin_; }
    // False (with a warning, the skin unchanged) for a skin the data does not have.
    bool SetSkin(std::string_view skin);

    // Puts the bones back in their rest pose; the next step poses them from the tracks again.
    void SetToSetupPose() { setupPose_ = true; }
    bool IsSetupPose() const { return setupPose_; }

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    bool UseUnscaledTime() const { return unscaled_; }
    void SetUseUnscaledTime(bool value) { unscaled_ = value; }

    // Advances every track now.
    void Update(float deltaSeconds);

    // World units per skeleton unit outside a canvas; values not above 0 read as 1.
    float WorldScale() const { return worldScale_; }
    void SetWorldScale(float scale) { worldScale_ = scale > 0.0f ? scale : 1.0f; }

    // The regions of the current pose, in the skeleton's space.
    std::vector<PosedRegion> CurrentPose() const;

    void Draw(ICanvasRenderer& renderer, float alpha) const override;

    const Component& RendererComponent() const override { return *this; }
    bool DrawsInWorld() const override;
    bool WorldBounds(Rect& bounds) const override;
    void Render(const CameraView& view, ICanvasRenderer& out) const override;

protected:
    void Update() override;
    bool UpdatesAlways() const override { return true; }
    void OnDestroy() override;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };

    std::shared_ptr<TrackEntry> MakeEntry(int track, std::string_view animation, bool loop);
    Track& TrackAt(int track);
    void End(const std::shared_ptr<TrackEntry>& entry);
    // Advances one entry; false when a callback changed the track or destroyed the view.
    bool Advance(int track, const std::shared_ptr<TrackEntry>& entry, float delta);
    bool StillCurrent(int track, const std::shared_ptr<TrackEntry>& entry) const;

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    std::string skin_;
    bool setupPose_ = true;
    float timeScale_ = 1.0f;
    bool unscaled_ = false;
    float worldScale_ = 1.0f;
};

}  // namespace Engine
