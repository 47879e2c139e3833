#pragma once
// Sets the scale factor of the canvas on its object, so the design resolution fits the screen.
// `ScaleWithScreenSize` blends between fitting the width (match 0) and the height (match 1) on a
// logarithmic scale, as the usual engines do; `ConstantPixelSize` uses a fixed factor. Applied
// when enabled and again by every canvas update (the screen may have changed size). A subclass
// that chooses the match at creation sets it in its own OnEnable before calling this one's.
#include "engine/scene/Behaviour.h"
#include "engine/math/Vector2.h"

namespace Engine {

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode UiScaleMode() const { return scaleMode_; }
    void SetUiScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    Vector2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
    float MatchWidthOrHeight() const { return match_; }
    // Clamped to 0..1.
    void SetMatchWidthOrHeight(float match);
    float ConstantScaleFactor() const { return constantScaleFactor_; }
    void SetConstantScaleFactor(float factor) { constantScaleFactor_ = factor; }

    // The factor for the current screen size.
    float ComputeScaleFactor() const;
    // Writes the factor into the canvas on this object (nothing without one).
    void Handle();

protected:
    void OnEnable() override;

private:
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{1080.0f, 1920.0f};
    float match_ = 0.0f;
    float constantScaleFactor_ = 1.0f;
};

}  // namespace Engine
