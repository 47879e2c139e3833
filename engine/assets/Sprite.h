#pragma once
// A picture by name: the handle the UI draws with. Loaded by `Resources` from a built-in image
// (PNG sizes are read from the header; nothing is decoded) or registered in code; shared,
// immutable; no frame phase.
#include <string>
#include <utility>

#include "engine/math/Vector2.h"

namespace Engine {

class Sprite {
public:
    Sprite(std::string name, std::string path, int width, int height)
        : name_(std::move(name)), path_(std::move(path)), width_(width), height_(height) {}

    // The last segment of the resource path ("ChipIcon_3").
    const std::string& Name() const { return name_; }
    // The resource path it was loaded under ("ChipIcons/ChipIcon_3").
    const std::string& Path() const { return path_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    Vector2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

private:
    std::string name_;
    std::string path_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace Engine
