/*
 * Turns the sprite and the fill settings into one primitive per draw and reports the sprite's size
 * to layout. Setters that can change that size mark the layout dirty; the fill amount cannot
 * change it, so it is only clamped.
 */
#include "engine/ui/canvas/Image.h"

#include "engine/ui/canvas/Canvas.h"

#include <cmath>

#include "engine/ui/canvas/RectTransform.h"

namespace Engine {

void Image::SetFillAmount(float amount) {
    // NaN fails both comparisons below and would pass through the clamp unchanged.
    if (std::isnan(amount)) {
        amount = 0.0f;
    }
    fillAmount_ = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount);
}

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    if (sprite != sprite_) {
        sprite_ = std::move(sprite);
        SetLayoutDirty();
    }
}

void Image::SetType(Type type) {
    if (type != type_) {
        type_ = type;
        SetLayoutDirty();
    }
}

void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (sprite_ == nullptr || rect == nullptr) {
        return;
    }
    // With both anchors at one point the parent's size drops out, so the size delta is the size
    // itself.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(sprite_->Size());
}

void Image::Draw(ICanvasRenderer& renderer, float alpha) const {
    DrawPrimitive primitive = MakePrimitive(sprite_ != nullptr ? DrawKind::Sprite : DrawKind::Rect, alpha);
    primitive.sprite = sprite_;
    primitive.imageType = static_cast<int>(type_);
    primitive.fillMethod = static_cast<int>(fillMethod_);
    // An amount of 0.3 set earlier is kept but has no effect until the type is Filled.
    primitive.fillAmount = type_ == Type::Filled ? fillAmount_ : 1.0f;
    primitive.fillOrigin = fillOrigin_;
    primitive.fillClockwise = fillClockwise_;
    // Sprite pixels are canvas units; the canvas's scale makes them screen pixels.
    if (const Canvas* canvas = GetCanvas()) {
        primitive.spritePixelScale = canvas->ScaleFactor();
    }
    renderer.Draw(primitive);
}

float Image::PreferredWidth() const {
    return sprite_ != nullptr && (type_ == Type::Simple || type_ == Type::Filled) ? sprite_->Size().x : 0.0f;
}

float Image::PreferredHeight() const {
    return sprite_ != nullptr && (type_ == Type::Simple || type_ == Type::Filled) ? sprite_->Size().y : 0.0f;
}

}  // namespace Engine
