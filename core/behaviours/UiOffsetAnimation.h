#pragma once
// A scrolling texture: at its start hook it gives its graphic a copy of the graphic's material
// (so the offset stays its own), then every frame its accumulator grows by the engine's fixed
// time step, wrapping to 0 at 1, and the material's main texture offset becomes the accumulator
// times `offsetPerSecond`.
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Material.h"

namespace Ornavel::Core {

class UiOffsetAnimation : public Engine::Behaviour {
public:
    Engine::Graphic* GetGraphic() const { return graphic_.Get(); }
    void SetGraphic(Engine::Graphic* graphic) { graphic_ = graphic; }
    Engine::Vector2 OffsetPerSecond() const { return offsetPerSecond_; }
    void SetOffsetPerSecond(Engine::Vector2 offset) { offsetPerSecond_ = offset; }
    float Factor() const { return factor_; }
    // The graphic's own copy, from the start hook on.
    const std::shared_ptr<Engine::Material>& GetMaterial() const { return material_; }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::Graphic> graphic_;
    Engine::Vector2 offsetPerSecond_{1.0f, 0.0f};
    float factor_ = 0.0f;
    std::shared_ptr<Engine::Material> material_;
};

}  // namespace Ornavel::Core
