/*
 * Runs the clock of a particle effect and derives its particles from that clock when asked. Two
 * flags hold the state: both set while emitting, only alive_ while the last particles fade,
 * neither when stopped. Update moves time_ while emitting and then counts remaining_ down, passing
 * through EndEmission to Stopped, which raises onStopped. Drawing and bounds both go through
 * LiveParticles, which stores nothing.
 */
#include "engine/animation/ParticleSystem.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/loop/Time.h"
#include "engine/render/CameraView.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

void ParticleSystem::Play() {
    emitting_ = true;
    alive_ = true;
    time_ = 0.0f;
    remaining_ = 0.0f;
}

// Does nothing on a stopped effect, so onStopped is not raised a second time. Without clear, a
// call during the fade changes nothing either, and the countdown goes on.
void ParticleSystem::Stop(bool clear) {
    if (!IsPlaying()) {
        return;
    }
    if (clear) {
        emitting_ = false;
        Stopped();
        return;
    }
    if (emitting_) {
        EndEmission();
    }
}

void ParticleSystem::EndEmission() {
    emitting_ = false;
    remaining_ = startLifetime_;
    if (remaining_ <= 0.0f) {
        Stopped();
    }
}

// The flag is cleared before the event, so a listener may call Play and its restart is not
// overwritten here.
void ParticleSystem::Stopped() {
    alive_ = false;
    onStopped.Raise();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake_) {
        Play();
    }
}

// Clears the state directly rather than through Stopped, which is what keeps onStopped silent.
void ParticleSystem::OnDisable() {
    emitting_ = false;
    alive_ = false;
    time_ = 0.0f;
}

void ParticleSystem::Update() {
    const float delta = unscaled_ ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    if (emitting_) {
        time_ += delta;
        // The small tolerance absorbs rounding in the summed frame times, which could otherwise
        // cost one more frame. With a duration of 1, a step from 0.9 to 1.2 wraps to 0.2 when
        // looping; otherwise the 0.2 is taken off the remaining lifetime, so 0.5 becomes 0.3. A
        // loop with a duration of 0 ends at once, as fmod needs a divisor other than 0.
        if (time_ + 1e-5f >= duration_) {
            if (loop_ && duration_ > 0.0f) {
                time_ = std::fmod(time_, duration_);
            } else {
                // The particles of the last moment still live their lifetime from here.
                const float over = time_ - duration_;
                time_ = duration_;
                EndEmission();
                if (alive_) {
                    remaining_ -= over;
                }
            }
        }
        return;
    }
    if (alive_) {
        remaining_ -= delta;
        if (remaining_ <= 1e-5f) {
            Stopped();
        }
    }
}

std::vector<ParticleSystem::Particle> ParticleSystem::LiveParticles() const {
    std::vector<Particle> particles;
    if (!IsPlaying() || maxParticles_ <= 0) {
        return particles;
    }
    const float lifetime = startLifetime_ > 0.0f ? startLifetime_ : duration_;
    // Time since Play: within the duration while emitting, past it while the last ones live on.
    const float now = emitting_ ? time_ : duration_ + (startLifetime_ - remaining_);
    if (lifetime <= 0.0f) {
        return particles;
    }
    for (int i = 0; i < maxParticles_; ++i) {
        // Births are spread evenly: with 12 particles over 1 second, particle 3 is born at 0.25,
        // and at time 0.4 its age is 0.15.
        const float born = duration_ * static_cast<float>(i) / static_cast<float>(maxParticles_);
        const float age = now - born;
        if (age < 0.0f || age >= lifetime) {
            continue;
        }
        // A fixed spread of directions: the golden angle keeps neighbours apart.
        const float angle = static_cast<float>(i) * 2.399963f;
        const float distance = startSpeed_ * age;
        const float life = age / lifetime;
        Particle particle;
        particle.position = {std::cos(angle) * distance, std::sin(angle) * distance};
        // Over its life a particle shrinks to half its size and fades to nothing: halfway it has
        // 0.75 of the size and half the alpha.
        particle.size = startSize_ * (1.0f - 0.5f * life);
        particle.color = startColor_.WithAlpha(startColor_.a * (1.0f - life));
        particles.push_back(particle);
    }
    return particles;
}

bool ParticleSystem::WorldBounds(Rect& bounds) const {
    const std::vector<Particle> particles = LiveParticles();
    if (particles.empty()) {
        return false;
    }
    // A generous square that holds every particle for its whole life, not a tight fit. The
    // defaults give 100 * 1 + 10 = 110 to each side. The speed is taken without its sign, as a
    // negative one only reverses the directions.
    const float reach = std::fabs(startSpeed_) * (startLifetime_ > 0.0f ? startLifetime_ : duration_) + startSize_;
    bounds = WorldBoundsOf(*GetTransform(), {-reach, -reach, 2.0f * reach, 2.0f * reach});
    return true;
}

void ParticleSystem::Render(const CameraView& view, ICanvasRenderer& out) const {
    DrawPrimitive primitive;
    primitive.kind = DrawKind::Rect;
    primitive.objectName = GetGameObject()->Name();
    for (const Particle& particle : LiveParticles()) {
        const float half = particle.size * 0.5f;
        primitive.color = particle.color;
        primitive.quad = ScreenQuad(*GetTransform(),
                                    {particle.position.x - half, particle.position.y - half, particle.size, particle.size},
                                    view);
        out.Draw(primitive);
    }
}

}  // namespace Engine
