#pragma once
// What can be told of a picture without an image library: its format and size, read from the
// PNG or JPEG header. No image library is linked, so this is the "does it decode" check of the
// texture cache and of bundle sprites: the signature, a header with a width and a height above
// zero, and the format's end marker as the last bytes (a PNG's IEND chunk, a JPEG's EOI), so a
// file cut short by a crash or a broken transfer is refused. Pixel data is not examined.
#include <cstdint>
#include <optional>
#include <span>

namespace Ornavel::Core {

struct PictureHeader {
    enum class Format { Png, Jpeg };

    Format format = Format::Png;
    int width = 0;
    int height = 0;

    static std::optional<PictureHeader> Read(std::span<const std::uint8_t> bytes);
};

}  // namespace Ornavel::Core
