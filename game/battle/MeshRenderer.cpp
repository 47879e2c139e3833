/*
 * Turns the material's textures and tint into one or two draw calls over the same quad, the mask
 * after the main picture so that it lies on top.
 */
#include "game/battle/MeshRenderer.h"

#include "engine/render/CameraView.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Ornavel::Game::Battle {

bool MeshRenderer::WorldBounds(Engine::Rect& bounds) const {
    bounds = WorldBoundsOf(*GetTransform(), localBounds_);
    // The bounds are filled in either way; a tint with zero alpha only makes the result false.
    return GetColor().a > 0.0f;
}

void MeshRenderer::Render(const Engine::CameraView& view, Engine::ICanvasRenderer& out) const {
    Engine::DrawPrimitive primitive;
    primitive.objectName = GetGameObject()->Name();
    primitive.color = GetColor();
    primitive.material = material_;
    primitive.quad = ScreenQuad(*GetTransform(), localBounds_, view);
    if (std::shared_ptr<const Engine::Texture2D> texture = material_->MainTexture()) {
        primitive.kind = Engine::DrawKind::Texture;
        primitive.texture = std::move(texture);
        out.Draw(primitive);
    } else {
        primitive.kind = Engine::DrawKind::Rect;
        primitive.placeholder = true;
        out.Draw(primitive);
    }
    // The primitive is reused with its quad and tint, but kind and placeholder are set again
    // because the branch without a main texture changed them.
    if (std::shared_ptr<const Engine::Texture2D> mask = material_->GetTexture(kMaskTexture)) {
        primitive.kind = Engine::DrawKind::Texture;
        primitive.placeholder = false;
        primitive.texture = std::move(mask);
        out.Draw(primitive);
    }
}

}  // namespace Ornavel::Game::Battle
