#pragma once
// A dark backdrop whose top edge follows another rectangle: after every frame's updates its top
// edge offset becomes the target's anchored y, its right offset staying as it is.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class RectTransform;
}  // namespace Engine

namespace Ornavel::UI {

class BgBlackout : public Engine::Behaviour {
public:
    void SetParts(Engine::RectTransform* selftRT, Engine::RectTransform* targetRT);

private:
    void LateUpdate() override;

    Engine::Ref<Engine::RectTransform> selftRT_;
    Engine::Ref<Engine::RectTransform> targetRT_;
};

}  // namespace Ornavel::UI
