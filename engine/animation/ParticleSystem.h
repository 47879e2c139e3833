#pragma once
// A particle effect as the game sees it: it plays for its duration (or loops), stops emitting
// when told or when the duration ends, and reports `onStopped` once its last particle is gone
// (`startLifetime` seconds after emission ended; at once for a lifetime of 0). With play-on-awake
// it starts whenever its object becomes active, so a pooled effect plays again each time it is
// taken from the pool; deactivating it clears it without a report. A behaviour owned by its
// object; time advances in its Update, scaled unless `useUnscaledTime`.
//
// It is a world renderer too: its particles are drawn from its playback time alone (nothing is
// simulated, so drawing changes nothing): `maxParticles` leave the object's origin evenly over
// the duration, each in a direction of its own at `startSpeed` world units a second, as squares
// of `startSize` in `startColor` that fade out over their lifetime (`startLifetime`, or the
// duration when that is 0).
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/ui/canvas/Color.h"

namespace Engine {

class ParticleSystem : public Behaviour, public Renderer {
public:
    Event<> onStopped;

    float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds > 0.0f ? seconds : 0.0f; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
    float StartLifetime() const { return startLifetime_; }
    void SetStartLifetime(float seconds) { startLifetime_ = seconds > 0.0f ? seconds : 0.0f; }
    bool UseUnscaledTime() const { return unscaled_; }
    void SetUseUnscaledTime(bool value) { unscaled_ = value; }

    // Starts from the beginning (a playing effect restarts).
    void Play();
    // Stops emitting; with `clear` the live particles vanish too and the report comes at once.
    void Stop(bool clear = false);
    // Emitting, or particles still alive.
    bool IsPlaying() const { return emitting_ || alive_; }
    bool IsEmitting() const { return emitting_; }
    // Seconds since Play, within the current loop.
    float PlaybackTime() const { return time_; }

    Color StartColor() const { return startColor_; }
    void SetStartColor(Color color) { startColor_ = color; }
    float StartSize() const { return startSize_; }
    void SetStartSize(float size) { startSize_ = size > 0.0f ? size : 0.0f; }
    float StartSpeed() const { return startSpeed_; }
    void SetStartSpeed(float speed) { startSpeed_ = speed; }
    int MaxParticles() const { return maxParticles_; }
    void SetMaxParticles(int count) { maxParticles_ = count > 0 ? count : 0; }

    struct Particle {
        Vector2 position;  // in the object's space
        float size = 0.0f;
        Color color;
    };
    // The particles alive now.
    std::vector<Particle> LiveParticles() const;

    const Component& RendererComponent() const override { return *this; }
    bool DrawsInWorld() const override { return IsActiveAndEnabled() && IsPlaying(); }
    bool WorldBounds(Rect& bounds) const override;
    void Render(const CameraView& view, ICanvasRenderer& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void EndEmission();
    void Stopped();

    float duration_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    float startLifetime_ = 0.0f;
    bool unscaled_ = false;
    bool emitting_ = false;
    bool alive_ = false;
    float time_ = 0.0f;
    float remaining_ = 0.0f;
    Color startColor_ = Color::White();
    float startSize_ = 10.0f;
    float startSpeed_ = 100.0f;
    int maxParticles_ = 12;
};

}  // namespace Engine
