/*
 * Computes a scale factor from the screen size or a fixed setting and writes it into the root
 * canvas on the same object. The setters only store values, which take effect at the next Handle
 * call.
 */
#include "engine/ui/canvas/CanvasScaler.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/loop/Screen.h"
#include "engine/ui/canvas/Canvas.h"

namespace Engine {

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = match < 0.0f ? 0.0f : (match > 1.0f ? 1.0f : match);
}

float CanvasScaler::ComputeScaleFactor() const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) {
        return constantScaleFactor_ > 0.0f ? constantScaleFactor_ : 1.0f;
    }
    // Guards the divisions and logarithms below against zero, negative and NaN sizes.
    if (!(referenceResolution_.x > 0.0f) || !(referenceResolution_.y > 0.0f)) {
        return 1.0f;
    }
    const double widthLog = std::log2(static_cast<double>(Screen::Width()) / referenceResolution_.x);
    const double heightLog = std::log2(static_cast<double>(Screen::Height()) / referenceResolution_.y);
    // With reference 1080 by 1920, screen 2160 by 1920 and match 0.5, the logs are 1 and 0, the
    // blend 0.5 and the factor about 1.41.
    const double blended = widthLog + (heightLog - widthLog) * static_cast<double>(match_);
    return static_cast<float>(std::pow(2.0, blended));
}

void CanvasScaler::Handle() {
    if (auto* canvas = GetComponent<Canvas>()) {
        const float factor = ComputeScaleFactor();
        // Nested canvases take the root's factor. Skipping an equal factor avoids a needless
        // refit.
        if (canvas->IsRootCanvas() && factor != canvas->ScaleFactor()) {
            canvas->SetScaleFactor(factor);
        }
    }
}

void CanvasScaler::OnEnable() {
    Handle();
}

}  // namespace Engine
