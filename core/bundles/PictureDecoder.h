#pragma once
// Decodes a PNG or JPEG picture in full, so a file whose header is right but whose image data is
// cut short or damaged is told apart from a good one. PictureHeader's cheap check runs first;
// then libpng (its simplified reader) or TurboJPEG decodes every row, with any decoder warning
// counted as a failure for JPEG (where damage often shows only as a warning) and libpng's own
// error rules for PNG (damaged image data is an error there). The pixels are decoded to one grey
// byte per pixel and dropped: the caller hands the encoded bytes to the renderer and only needs
// to know that they decode and what size they have. Pictures above kMaxPixels are refused
// before any pixel is decoded, so a small file cannot ask for a huge buffer. Stateless, any
// thread.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/bundles/PictureHeader.h"

namespace Ornavel::Core {

class PictureDecoder {
public:
    static constexpr std::int64_t kMaxPixels = std::int64_t{4096} * 4096;

    struct Decoded {
        std::optional<PictureHeader> picture;
        // Why the bytes do not decode; empty on success.
        std::string error;
    };

    static Decoded Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace Ornavel::Core
