#pragma once
// A picture made or downloaded at run time (a captcha picture, a player's avatar) that a RawImage
// shows. It keeps its size and, when it came from a file or a download, the encoded bytes a
// renderer decodes; nothing is decoded here. Shared by whoever holds it, immutable; no frame phase.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class Texture2D {
public:
    Texture2D(std::string name, int width, int height, std::vector<std::uint8_t> encoded = {})
        : name_(std::move(name)), width_(width), height_(height), encoded_(std::move(encoded)) {}

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The encoded picture (PNG or JPEG bytes), empty for a texture made in code.
    const std::vector<std::uint8_t>& Encoded() const { return encoded_; }

private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> encoded_;
};

}  // namespace Engine
