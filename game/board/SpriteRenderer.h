#pragma once
#include <memory>
#include <utility>

#include "engine/assets/Sprite.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/canvas/Color.h"
#include "engine/ui/canvas/Material.h"

namespace Ornavel::Game {

// What the board draws a chip with: a sprite in the scene (not on a canvas) with a material,
// which may be shared (the grey material of the Octopus debuff is one object for every chip).
// The board only sets it; the frame draws it under the scene cameras, centred on its object:
// `Simple` at the sprite's own size (`pixelsPerUnit` picture pixels to a world unit), `Sliced`
// and `Tiled` filling `size` with the sprite's border kept, mirrored by the flips, tinted by its
// colour. Without a picture it draws a placeholder over `size` (or 100 by 100 pixels).
class SpriteRenderer : public Engine::Component, public Engine::Renderer {
public:
    enum class DrawMode { Simple, Sliced, Tiled };

    const std::shared_ptr<const Engine::Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Engine::Sprite> sprite) { sprite_ = std::move(sprite); }
    const std::shared_ptr<Engine::Material>& GetSharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Engine::Material> material) { material_ = std::move(material); }
    Engine::Color GetColor() const { return color_; }
    void SetColor(Engine::Color color) { color_ = color; }
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    DrawMode GetDrawMode() const { return drawMode_; }
    void SetDrawMode(DrawMode mode) { drawMode_ = mode; }
    // World units; what sliced and tiled drawing fill.
    Engine::Vector2 Size() const { return size_; }
    void SetSize(Engine::Vector2 size) { size_ = size; }
    // Picture pixels to a world unit; values that are not above 0 read as 1.
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float value) { pixelsPerUnit_ = value > 0.0f ? value : 1.0f; }

    // The rectangle it draws in its object's space, centred on the object.
    Engine::Rect LocalRect() const;

    const Engine::Component& RendererComponent() const override { return *this; }
    bool DrawsInWorld() const override { return enabled_; }
    bool WorldBounds(Engine::Rect& bounds) const override;
    void Render(const Engine::CameraView& view, Engine::ICanvasRenderer& out) const override;

private:
    std::shared_ptr<const Engine::Sprite> sprite_;
    std::shared_ptr<Engine::Material> material_;
    Engine::Color color_ = Engine::Color::White();
    bool enabled_ = true;
    bool flipX_ = false;
    bool flipY_ = false;
    DrawMode drawMode_ = DrawMode::Simple;
    Engine::Vector2 size_;
    float pixelsPerUnit_ = 1.0f;
};

}  // namespace Ornavel::Game
