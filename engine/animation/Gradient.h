#pragma once
// Colour over a normalized time 0..1, as designers draw it for trails: colour keys and alpha keys,
// each blended linearly between its neighbours and held before the first and after the last key.
// Without colour keys the colour is white, without alpha keys the alpha is 1. A plain value; any
// phase.
#include <vector>

#include "engine/ui/canvas/Color.h"

namespace Engine {

struct GradientColorKey {
    Color color;
    float time = 0.0f;
    bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
    bool operator==(const GradientAlphaKey&) const = default;
};

class Gradient {
public:
    Gradient() = default;
    // Keys are kept sorted by time (keys of equal time keep their order).
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }
    Color Evaluate(float time) const;

    bool operator==(const Gradient&) const = default;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace Engine
