/*
 * Turns a sprite component into one draw primitive per Render call. LocalRect settles the size in
 * object space, and both WorldBounds and Render build on it, so the bounds match what is drawn.
 */
#include "game/board/SpriteRenderer.h"

#include <utility>

#include "engine/render/CameraView.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Ornavel::Game {

namespace {

constexpr float kPlaceholderPixels = 100.0f;

}  // namespace

Engine::Rect SpriteRenderer::LocalRect() const {
    Engine::Vector2 extent = size_;
    const bool hasPicture = sprite_ != nullptr && sprite_->Width() > 0 && sprite_->Height() > 0;
    // Simple mode with a picture ignores size_: 200 by 100 pixels at 100 per unit give 2 by 1, so
    // the rectangle starts at (-1, -0.5). Otherwise size_ counts only if both sides are above 0.
    if (drawMode_ == DrawMode::Simple && hasPicture) {
        extent = sprite_->Size() / pixelsPerUnit_;
    } else if (extent.x <= 0.0f || extent.y <= 0.0f) {
        extent = hasPicture ? sprite_->Size() / pixelsPerUnit_
                            : Engine::Vector2(kPlaceholderPixels, kPlaceholderPixels) / pixelsPerUnit_;
    }
    return {-extent.x * 0.5f, -extent.y * 0.5f, extent.x, extent.y};
}

bool SpriteRenderer::WorldBounds(Engine::Rect& bounds) const {
    bounds = WorldBoundsOf(*GetTransform(), LocalRect());
    // The bounds are filled in either way; false only tells that the colour is fully transparent.
    return color_.a > 0.0f;
}

void SpriteRenderer::Render(const Engine::CameraView& view, Engine::ICanvasRenderer& out) const {
    Engine::DrawPrimitive primitive;
    primitive.objectName = GetGameObject()->Name();
    primitive.color = color_;
    primitive.material = material_;
    primitive.quad = ScreenQuad(*GetTransform(), LocalRect(), view);
    // A flip mirrors the picture inside its own rectangle: the corners trade places.
    if (flipX_) {
        std::swap(primitive.quad[0], primitive.quad[3]);
        std::swap(primitive.quad[1], primitive.quad[2]);
    }
    // Applied after the X flip, so both together turn corners 0 1 2 3 into 2 3 0 1, a half turn.
    if (flipY_) {
        std::swap(primitive.quad[0], primitive.quad[1]);
        std::swap(primitive.quad[2], primitive.quad[3]);
    }
    if (sprite_ != nullptr) {
        primitive.kind = Engine::DrawKind::Sprite;
        primitive.sprite = sprite_;
        primitive.imageType = static_cast<int>(drawMode_);
        primitive.spritePixelScale = view.pixelsPerUnit / pixelsPerUnit_;
    } else {
        primitive.kind = Engine::DrawKind::Rect;
        primitive.placeholder = true;
    }
    out.Draw(primitive);
}

}  // namespace Ornavel::Game
