#include "engine/animation/ParticleSystem.h"

#include <cmath>

#include "engine/loop/Time.h"

namespace Engine {

void ParticleSystem::Play() {
    emitting_ = true;
    alive_ = true;
    time_ = 0.0f;
    remaining_ = 0.0f;
}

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

void ParticleSystem::Stopped() {
    alive_ = false;
    onStopped.Raise();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake_) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    emitting_ = false;
    alive_ = false;
    time_ = 0.0f;
}

void ParticleSystem::Update() {
    const float delta = unscaled_ ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    if (emitting_) {
        time_ += delta;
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

}  // namespace Engine
