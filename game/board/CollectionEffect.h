#pragma once
// The trail that carries a scored chip to the attack or defence icon: shown at a scene point, it
// flies along a curve (the spherical blend of the two points about the scene origin) for half a
// second of real time, calls `onTrackEnded` on the frame after it arrived, and goes back to its
// pool once its trail has faded (the trail's own time, real time too). A pooled object; a Show
// while flying starts the flight again.
#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/loop/RoutineHandle.h"
#include "engine/math/Vector3.h"
#include "engine/animation/Gradient.h"

namespace Engine {
class TrailRenderer;
}  // namespace Engine

namespace Ornavel::Game {

class CollectionEffect : public Engine::Behaviour {
public:
    // Set by the spawner before Show; kept across uses of the pooled object until set again.
    std::function<void()> onTrackEnded;

    // The trail takes `gradients[gradientIndex]` (0 attack, 1 defence in the HUD's use); an
    // index outside the list keeps the trail's colours, with a warning.
    void Show(Engine::Vector3 startPosition, Engine::Vector3 endPosition, int gradientIndex);

    Engine::TrailRenderer* Trail() const { return trailRenderer_.Get(); }
    void SetTrail(Engine::TrailRenderer* trail);
    const std::vector<Engine::Gradient>& Gradients() const { return gradients_; }
    void SetGradients(std::vector<Engine::Gradient> gradients) { gradients_ = std::move(gradients); }
    Engine::Vector3 StartPosition() const { return startPosition_; }
    Engine::Vector3 EndPosition() const { return endPosition_; }
    Engine::Vector3 CurrPosition() const { return currPosition_; }

protected:
    void Awake() override;

private:
    Engine::Routine TrackCoroutine();

    Engine::Ref<Engine::TrailRenderer> trailRenderer_;
    std::vector<Engine::Gradient> gradients_;
    Engine::Vector3 startPosition_;
    Engine::Vector3 endPosition_;
    Engine::Vector3 currPosition_;
    Engine::RoutineHandle track_;
};

}  // namespace Ornavel::Game
