/*
 * Scrolls a texture in two steps: Start makes the material copy, and Update moves that copy's
 * offset, or just advances the accumulator when Start found no graphic.
 */
#include "core/behaviours/UiOffsetAnimation.h"

#include "engine/loop/Time.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Material.h"

namespace Ornavel::Core {

void UiOffsetAnimation::Start() {
    Engine::Graphic* graphic = graphic_.Get();
    if (graphic == nullptr) {
        return;
    }
    const std::shared_ptr<Engine::Material>& shared = graphic->GetMaterial();
    material_ = shared ? std::make_shared<Engine::Material>(*shared) : std::make_shared<Engine::Material>();
    graphic->SetMaterial(material_);
}

void UiOffsetAnimation::Update() {
    factor_ += Engine::Time::FixedDeltaTime();
    // With a step of 0.25 the offset uses 0.25, 0.5, 0.75 and then 0, because the reset comes
    // before the write.
    if (factor_ >= 1.0f) {
        factor_ = 0.0f;
    }
    if (material_) {
        material_->SetMainTextureOffset(offsetPerSecond_ * factor_);
    }
}

}  // namespace Ornavel::Core
