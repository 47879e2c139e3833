#pragma once
// Drives four float properties of a material's shader ("_R", "_G", "_B", "_Intensity"): it
// writes its values every frame, and `Set` stores new ones and writes them at once.
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/ui/canvas/Material.h"

namespace Ornavel::Core {

class IntensityRGBHelper : public Engine::Behaviour {
public:
    IntensityRGBHelper();

    const std::shared_ptr<Engine::Material>& GetMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<Engine::Material> material) { material_ = std::move(material); }
    float R() const { return r_; }
    float G() const { return g_; }
    float B() const { return b_; }
    float Intensity() const { return intensity_; }

    void Set(float r, float g, float b, float intensity);

protected:
    void Update() override;

private:
    void Apply();

    std::shared_ptr<Engine::Material> material_;
    float r_ = 0.0f;
    float g_ = 0.0f;
    float b_ = 0.0f;
    float intensity_ = 0.0f;
    int rId_;
    int gId_;
    int bId_;
    int intensityId_;
};

}  // namespace Ornavel::Core
