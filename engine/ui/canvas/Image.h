#pragma once
// A picture on a canvas: a sprite (or a plain rectangle of its colour when it has none), drawn
// simple (stretched), sliced (nine-sliced by the renderer), tiled, or filled (a progress bar or a
// radial timer showing `fillAmount` of the picture). A graphic, so a behaviour owned by its
// object. As a layout element it reports the sprite's size for simple and filled images; a new
// sprite or type marks the layout dirty.
#include <memory>

#include "engine/assets/Sprite.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/layout/LayoutInterfaces.h"

namespace Engine {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    Type GetType() const { return type_; }
    void SetType(Type type);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a value that is not a number reads as 0.
    void SetFillAmount(float amount);
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value) { preserveAspect_ = value; }

    // The rectangle takes the sprite's size in design pixels, anchored at one point.
    void SetNativeSize() override;

    void Draw(ICanvasRenderer& renderer, float alpha) const override;

    float PreferredWidth() const override;
    float PreferredHeight() const override;

private:
    std::shared_ptr<const Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace Engine
