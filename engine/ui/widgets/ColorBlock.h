#pragma once
// The colours a selectable tints its target graphic with in each interaction state, multiplied
// by `colorMultiplier`, fading over `fadeDuration` seconds of unscaled time. A plain value.
#include "engine/ui/canvas/Color.h"

namespace Engine {

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color::FromBytes(245, 245, 245);
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color selectedColor = Color::FromBytes(245, 245, 245);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;

    bool operator==(const ColorBlock&) const = default;
};

}  // namespace Engine
