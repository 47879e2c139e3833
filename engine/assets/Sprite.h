#pragma once
// A picture by name: the handle the UI draws with. Loaded by `Resources` from a built-in image
// (PNG sizes are read from the header; nothing is decoded) or registered in code; shared,
// immutable; no frame phase.
//
// Its border (pixels kept unstretched at the left, bottom, right and top edges) is what sliced
// and tiled drawing keeps at the corners; it is declared beside the picture in
// "<resource path>.sprite.json" as {"border": [left, bottom, right, top]}, 0 when not declared.
#include <string>
#include <utility>

#include "engine/math/Vector2.h"

namespace Engine {

struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    bool IsZero() const { return left <= 0.0f && bottom <= 0.0f && right <= 0.0f && top <= 0.0f; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

class Sprite {
public:
    Sprite(std::string name, std::string path, int width, int height, SpriteBorder border = {})
        : name_(std::move(name)), path_(std::move(path)), width_(width), height_(height), border_(border) {}

    // The last segment of the resource path ("ChipIcon_3").
    const std::string& Name() const { return name_; }
    // The resource path it was loaded under ("ChipIcons/ChipIcon_3").
    const std::string& Path() const { return path_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    Vector2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    const SpriteBorder& Border() const { return border_; }

private:
    std::string name_;
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    SpriteBorder border_;
};

}  // namespace Engine
