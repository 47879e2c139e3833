/*
 * Draws the chosen part of a texture, or a plain rectangle when there is none, and reports a size
 * to layout.
 */
#include "engine/ui/canvas/RawImage.h"

#include "engine/ui/canvas/RectTransform.h"

namespace Engine {

void RawImage::SetTexture(std::shared_ptr<const Texture2D> texture) {
    if (texture != texture_) {
        texture_ = std::move(texture);
        SetLayoutDirty();
    }
}

void RawImage::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (texture_ == nullptr || rect == nullptr) {
        return;
    }
    rect->SetAnchorMax(rect->AnchorMin());
    // A texture of 200 by 100 with a uvRect 0.5 wide and 1 high gives 100 by 100.
    rect->SetSizeDelta({static_cast<float>(texture_->Width()) * uvRect_.width,
                        static_cast<float>(texture_->Height()) * uvRect_.height});
}

void RawImage::Draw(ICanvasRenderer& renderer, float alpha) const {
    DrawPrimitive primitive = MakePrimitive(texture_ != nullptr ? DrawKind::Texture : DrawKind::Rect, alpha);
    primitive.texture = texture_;
    primitive.uvRect = uvRect_;
    renderer.Draw(primitive);
}

float RawImage::PreferredWidth() const {
    // The whole texture counts here, whatever part uvRect shows, so changing uvRect needs no
    // layout mark.
    return texture_ != nullptr ? static_cast<float>(texture_->Width()) : 0.0f;
}
float RawImage::PreferredHeight() const {
    return texture_ != nullptr ? static_cast<float>(texture_->Height()) : 0.0f;
}

}  // namespace Engine
