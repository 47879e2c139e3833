#pragma once
// What the battle scene draws a textured mesh with (a ship's skin): its own material, whose main
// texture, "_MaskTex" damage overlay and "_Color" tint the views set. The mesh is a flat quad over
// `LocalBounds` in its object's space; the frame draws the main texture over it, the damage mask
// over that, both tinted, or a placeholder in the tint when the skin has no picture yet.
#include <memory>

#include "engine/math/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/canvas/Color.h"
#include "engine/ui/canvas/Material.h"

namespace Ornavel::Game::Battle {

class MeshRenderer : public Engine::Component, public Engine::Renderer {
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

    // The quad's rectangle in its object's space (world units before the object's scale).
    Engine::Rect LocalBounds() const { return localBounds_; }
    void SetLocalBounds(Engine::Rect bounds) { localBounds_ = bounds; }

    const Engine::Component& RendererComponent() const override { return *this; }
    bool DrawsInWorld() const override { return enabled_; }
    bool WorldBounds(Engine::Rect& bounds) const override;
    void Render(const Engine::CameraView& view, Engine::ICanvasRenderer& out) const override;

private:
    std::shared_ptr<Engine::Material> material_ = std::make_shared<Engine::Material>("Skin", "Game/ShipSkin");
    bool enabled_ = true;
    // A ship's hull: wider than tall, standing on its origin's waterline.
    Engine::Rect localBounds_{-1.5f, -0.4f, 3.0f, 2.2f};
};

}  // namespace Ornavel::Game::Battle
