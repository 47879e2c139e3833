/*
 * Drifts a fog strip from its own copy of the position: Awake reads the transform once and Update
 * overwrites it afterwards, so later moves from outside are lost.
 */
#include "game/battle/Fog.h"

#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"
#include "game/rules/DeviceRandomSource.h"
#include "game/board/SpriteRenderer.h"

namespace Ornavel::Game::Battle {

void Fog::ShowAtRandom() {
    IRandomSource& random = random_ != nullptr ? *random_ : DeviceRandomSource::Shared();
    const bool shown = random.Value() > 0.5f;
    if (SpriteRenderer* renderer = renderer_.Get()) {
        renderer->SetEnabled(shown);
    }
}

void Fog::Awake() {
    ShowAtRandom();
    position_ = GetTransform()->LocalPosition();
}

void Fog::Update() {
    position_.x += speed_ * Engine::Time::DeltaTime();
    if (position_.x > limitX_) {
        // The overshoot is dropped: with a limit of 10, reaching 10.3 restarts at -10.
        position_.x = -limitX_;
        ShowAtRandom();
    }
    GetTransform()->SetLocalPosition(position_);
}

}  // namespace Ornavel::Game::Battle
