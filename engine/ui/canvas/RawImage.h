#pragma once
// A texture made or downloaded at run time on a canvas (the captcha picture), with the part of it
// shown (`uvRect`). A graphic, so a behaviour owned by its object. A layout element reporting the
// texture's size; a new texture marks the layout dirty.
#include <memory>

#include "engine/math/Rect.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/layout/LayoutInterfaces.h"
#include "engine/ui/canvas/Texture2D.h"

namespace Engine {

class RawImage : public Graphic, public ILayoutElement {
public:
    const std::shared_ptr<const Texture2D>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<const Texture2D> texture);
    Rect UvRect() const { return uvRect_; }
    void SetUvRect(Rect rect) { uvRect_ = rect; }

    void SetNativeSize() override;
    void Draw(ICanvasRenderer& renderer, float alpha) const override;

    float PreferredWidth() const override;
    float PreferredHeight() const override;

private:
    std::shared_ptr<const Texture2D> texture_;
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace Engine
