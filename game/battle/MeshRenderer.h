#pragma once
// What the battle scene draws a textured mesh with (a ship's skin): its own material, whose main
// texture, "_MaskTex" damage overlay and "_Color" tint the views set. A renderer reads it.
#include <memory>

#include "engine/scene/Component.h"
#include "engine/ui/canvas/Color.h"
#include "engine/ui/canvas/Material.h"

namespace Ornavel::Game::Battle {

class MeshRenderer : public Engine::Component {
public:
    static constexpr const char* kColor = "_Color";
    static constexpr const char* kMaskTexture = "_MaskTex";

    // Never null; each renderer starts with a material of its own.
    Engine::Material& GetMaterial() const { return *material_; }
    const std::shared_ptr<Engine::Material>& GetSharedMaterial() const { return material_; }
    Engine::Color GetColor() const { return material_->GetColor(kColor).value_or(Engine::Color::White()); }
    void SetColor(Engine::Color color) { material_->SetColor(kColor, color); }
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

private:
    std::shared_ptr<Engine::Material> material_ = std::make_shared<Engine::Material>("Skin", "Game/ShipSkin");
    bool enabled_ = true;
};

}  // namespace Ornavel::Game::Battle
