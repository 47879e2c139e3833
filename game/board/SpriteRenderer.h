#pragma once
#include <memory>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/canvas/Color.h"
#include "engine/ui/canvas/Material.h"

namespace Ornavel::Game {

// What the board draws a chip with: a sprite in the scene (not on a canvas) with a material,
// which may be shared (the grey material of the Octopus debuff is one object for every chip).
// A renderer reads it; the board only sets it.
class SpriteRenderer : public Engine::Component {
public:
    const std::shared_ptr<const Engine::Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Engine::Sprite> sprite) { sprite_ = std::move(sprite); }
    const std::shared_ptr<Engine::Material>& GetSharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Engine::Material> material) { material_ = std::move(material); }
    Engine::Color GetColor() const { return color_; }
    void SetColor(Engine::Color color) { color_ = color; }
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

private:
    std::shared_ptr<const Engine::Sprite> sprite_;
    std::shared_ptr<Engine::Material> material_;
    Engine::Color color_ = Engine::Color::White();
    bool enabled_ = true;
};

}  // namespace Ornavel::Game
