#pragma once
// The base of everything a canvas draws: a colour, whether it takes taps (`raycastTarget`), an
// optional material, and the tint that selectables fade between their state colours. A behaviour
// on a RectTransform object (one is put in place when the object has a plain transform), owned
// by it; drawn and hit-tested only below an enabled canvas. The drawn colour is colour × tint with
// the alpha of the canvas groups above multiplied in. Tint fades advance in this behaviour's
// Update, on unscaled time when asked (selectables do), so they run while the game is paused; a
// graphic without a fade leaves the frame's Update walk until the next fade starts.
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/canvas/Color.h"
#include "engine/ui/canvas/ICanvasRenderer.h"
#include "engine/ui/canvas/Material.h"

namespace Engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    Color GetColor() const { return color_; }
    virtual void SetColor(Color color) { color_ = color; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    const std::shared_ptr<Material>& GetMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    RectTransform* GetRectTransform() const;
    // The nearest enabled canvas above (or on) this object; null when it is not on a canvas.
    Canvas* GetCanvas() const;

    // Fades the tint to `target` over `duration` seconds (at once for 0). Without `useAlpha` the
    // tint's alpha stays, without `useRGB` its colour channels stay.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    Color TintColor() const { return tint_; }
    bool IsFading() const { return fading_; }

    // Whether a screen point on this graphic counts as a hit; the rectangle by default.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const;
    // Hands this graphic's primitive to the renderer; `alpha` is the canvas groups' product.
    virtual void Draw(ICanvasRenderer& renderer, float alpha) const;
    // Sizes the rectangle to the content's own size (an image to its sprite); nothing by default.
    virtual void SetNativeSize() {}

protected:
    void Awake() override;
    // A graphic that is a layout element (a label, an image) changes its parent's layout as it
    // comes and goes.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // A graphic whose own Update has work every frame (an animated one) says so here, so the
    // base does not take it off the walk between fades.
    virtual bool UpdatesAlways() const { return false; }

    // Marks the layout of this graphic's object dirty after a property its layout sizes read
    // changed (nothing to do while disabled).
    void SetLayoutDirty();

    // A primitive of the given kind over this graphic's rectangle, with its drawn colour.
    DrawPrimitive MakePrimitive(DrawKind kind, float alpha) const;

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    std::shared_ptr<Material> material_;

    Color tint_ = Color::White();
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    float fadeDuration_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    bool fading_ = false;
    bool fadeUnscaled_ = true;
};

}  // namespace Engine
