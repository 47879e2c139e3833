/*
 * Supplies what drawable elements share: layout marking, tint fades, a rectangle hit test and the
 * filling in of draw primitives. CrossFadeColor records a start, an end and a duration and asks
 * for updates; Update then advances the tint and gives up its updates when the fade is done. The
 * tint stays apart from the graphic's own colour, and MakePrimitive multiplies the two only when
 * drawing.
 */
#include "engine/ui/canvas/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Engine {

void Graphic::Awake() {
    RectTransform::Ensure(GetGameObject());
}

void Graphic::OnEnable() {
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void Graphic::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void Graphic::SetLayoutDirty() {
    if (IsActiveAndEnabled()) {
        LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
    }
}

RectTransform* Graphic::GetRectTransform() const {
    return RectTransform::Of(GetGameObject());
}

Canvas* Graphic::GetCanvas() const {
    return Canvas::Of(GetGameObject());
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    // Channels not asked for keep their present value, even mid-fade: if alpha has reached 0.4 on
    // its way to 0, a colour-only fade leaves it at 0.4.
    Color wanted = tint_;
    if (useRGB) {
        wanted.r = target.r;
        wanted.g = target.g;
        wanted.b = target.b;
    }
    if (useAlpha) {
        wanted.a = target.a;
    }
    if (!(duration > 0.0f) || !IsActiveAndEnabled()) {
        // Inactive graphics take the end state at once: their Update would not run the fade.
        tint_ = wanted;
        fading_ = false;
        return;
    }
    // Starting from the current tint means an interrupted fade continues without a jump.
    fadeFrom_ = tint_;
    fadeTo_ = wanted;
    fadeDuration_ = duration;
    fadeElapsed_ = 0.0f;
    fadeUnscaled_ = ignoreTimeScale;
    fading_ = true;
    SetWantsUpdate(true);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The white is a placeholder; with useRGB false only the alpha is used.
    CrossFadeColor(Color(1.0f, 1.0f, 1.0f, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::Update() {
    if (!fading_) {
        // Reached when a fade was ended outside Update, or by subclasses that stay on the walk.
        if (!UpdatesAlways()) {
            SetWantsUpdate(false);
        }
        return;
    }
    fadeElapsed_ += fadeUnscaled_ ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    if (fadeElapsed_ >= fadeDuration_) {
        // Assigning the target lands on it exactly, however far the last frame overshot.
        tint_ = fadeTo_;
        fading_ = false;
        if (!UpdatesAlways()) {
            SetWantsUpdate(false);
        }
        return;
    }
    // At 0.05 of 0.2 seconds t is 0.25, so an alpha going from 1 to 0 stands at 0.75.
    tint_ = Color::Lerp(fadeFrom_, fadeTo_, fadeElapsed_ / fadeDuration_);
}

bool Graphic::IsRaycastLocationValid(Vector2 screenPoint) const {
    const RectTransform* rect = GetRectTransform();
    const Canvas* canvas = GetCanvas();
    if (rect == nullptr || canvas == nullptr) {
        return false;
    }
    return rect->ContainsWorldPoint(canvas->ScreenToWorld(screenPoint));
}

DrawPrimitive Graphic::MakePrimitive(DrawKind kind, float alpha) const {
    DrawPrimitive primitive;
    primitive.kind = kind;
    primitive.objectName = GetGameObject() != nullptr ? GetGameObject()->Name() : std::string();
    Color drawn = color_ * tint_;
    // The group alpha scales only the alpha channel: colour 0.8, tint 0.5 and groups 0.5 give 0.2.
    drawn.a *= alpha;
    primitive.color = drawn;
    primitive.material = material_;
    const RectTransform* rect = GetRectTransform();
    const Canvas* canvas = GetCanvas();
    // Off a canvas there is no mapping to the screen, so the quad keeps its initial values.
    if (rect != nullptr && canvas != nullptr) {
        const auto corners = rect->WorldCorners();
        for (std::size_t i = 0; i < corners.size(); ++i) {
            primitive.quad[i] = canvas->WorldToScreen(corners[i]);
        }
    }
    return primitive;
}

// The base draws nothing, yet it can still be hit, since hit testing uses only the rectangle.
void Graphic::Draw(ICanvasRenderer& /*renderer*/, float /*alpha*/) const {}

}  // namespace Engine
