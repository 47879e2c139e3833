/*
 * Looks up the shader property ids once, at construction, and uses them for the writes that Update
 * and Set both make through Apply.
 */
#include "core/behaviours/IntensityRGBHelper.h"

#include "engine/ui/canvas/Material.h"

namespace Ornavel::Core {

IntensityRGBHelper::IntensityRGBHelper()
    : rId_(Engine::Material::PropertyToID("_R")),
      gId_(Engine::Material::PropertyToID("_G")),
      bId_(Engine::Material::PropertyToID("_B")),
      intensityId_(Engine::Material::PropertyToID("_Intensity")) {}

// The values are stored even without a material; one assigned later receives them at the next
// Update.
void IntensityRGBHelper::Set(float r, float g, float b, float intensity) {
    r_ = r;
    g_ = g;
    b_ = b;
    intensity_ = intensity;
    Apply();
}

void IntensityRGBHelper::Update() {
    Apply();
}

void IntensityRGBHelper::Apply() {
    if (!material_) {
        return;
    }
    // The material is held by shared pointer, so its other holders see these values too.
    material_->SetFloat(rId_, r_);
    material_->SetFloat(gId_, g_);
    material_->SetFloat(bId_, b_);
    material_->SetFloat(intensityId_, intensity_);
}

}  // namespace Ornavel::Core
