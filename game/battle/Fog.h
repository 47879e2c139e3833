#pragma once
// A strip of fog drifting across the battle scene: it moves right at `speed` units a second
// (scaled time), jumps back to -limitX once past limitX, and shows or hides itself anew at
// random at creation and after each jump.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/math/Vector3.h"
#include "game/board/SpriteRenderer.h"

namespace Ornavel::Game {
class IRandomSource;
}  // namespace Ornavel::Game

namespace Ornavel::Game::Battle {

class Fog : public Engine::Behaviour {
public:
    float Speed() const { return speed_; }
    void SetSpeed(float value) { speed_ = value; }
    float LimitX() const { return limitX_; }
    void SetLimitX(float value) { limitX_ = value; }
    SpriteRenderer* Renderer() const { return renderer_.Get(); }
    void SetRenderer(SpriteRenderer* renderer) { renderer_ = renderer; }
    // The device's source unless set before the fog wakes; it must outlive the fog.
    void SetRandomSource(IRandomSource& random) { random_ = &random; }

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowAtRandom();

    float speed_ = 1.0f;
    float limitX_ = 0.0f;
    Engine::Ref<SpriteRenderer> renderer_;
    Engine::Vector3 position_;
    IRandomSource* random_ = nullptr;
};

}  // namespace Ornavel::Game::Battle
