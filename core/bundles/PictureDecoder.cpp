/*
 * Checks a picture by decoding it into a buffer that is thrown away. Decode reads the header,
 * applies the pixel limit, then hands the bytes to the PNG or JPEG routine. Those two report
 * through a text: empty means the picture decoded, anything else is the reason that Decode passes
 * on.
 */
#include "core/bundles/PictureDecoder.h"

#include <memory>
#include <vector>

#include <png.h>
#include <turbojpeg.h>

namespace Ornavel::Core {
namespace {

PictureDecoder::Decoded Refuse(std::string reason) {
    return PictureDecoder::Decoded{std::nullopt, std::move(reason)};
}

bool TooLarge(std::int64_t width, std::int64_t height) {
    // The 64-bit parameters keep the product of two int sizes from overflowing. A picture of
    // exactly 4096 x 4096 still passes.
    return width * height > PictureDecoder::kMaxPixels;
}

std::string DecodePng(std::span<const std::uint8_t> bytes, const PictureHeader& header) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // png_image_free is safe on a freed or never-opened image, so one guard covers every exit.
    const std::unique_ptr<png_image, void (*)(png_imagep)> release(&image, png_image_free);
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        return std::string("PNG: ") + image.message;
    }
    // The pixel limit was checked on the header's size, while the buffer below follows the
    // library's. Without this match a file read differently by the two could get round the limit.
    if (static_cast<int>(image.width) != header.width || static_cast<int>(image.height) != header.height) {
        return "PNG: the decoder reads another size than the header";
    }
    // Set before the buffer is sized, because PNG_IMAGE_SIZE depends on the format: at one byte
    // per pixel, 300 x 200 needs 60000 bytes.
    image.format = PNG_FORMAT_GRAY;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        return std::string("PNG: ") + image.message;
    }
    return {};
}

std::string DecodeJpeg(std::span<const std::uint8_t> bytes, const PictureHeader& header) {
    const std::unique_ptr<void, int (*)(tjhandle)> handle(tjInitDecompress(), tjDestroy);
    // A null handle is not passed to tjDestroy, since unique_ptr skips its deleter for null.
    if (!handle) {
        return std::string("JPEG: ") + tjGetErrorStr2(nullptr);
    }
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), &width,
                            &height, &subsampling, &colorspace) != 0) {
        return std::string("JPEG: ") + tjGetErrorStr2(handle.get());
    }
    if (width != header.width || height != header.height) {
        return "JPEG: the decoder reads another size than the header";
    }
    // CMYK pictures have no conversion to grey; they are decoded as they are.
    const bool cmyk = colorspace == TJCS_CMYK || colorspace == TJCS_YCCK;
    const int pixelFormat = cmyk ? TJPF_CMYK : TJPF_GRAY;
    // The pixel size is 1 byte for grey and 4 for CMYK, so 100 x 50 takes 5000 or 20000 bytes. The
    // 0 passed as pitch below means rows without padding, which this size relies on.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                     static_cast<std::size_t>(tjPixelSize[pixelFormat]));
    // A cut or damaged scan is only a warning to libjpeg (it fills the rest in grey), so
    // warnings stop the decoding; a progressive picture with absurdly many scans is refused.
    if (tjDecompress2(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), pixels.data(),
                      width, 0, height, pixelFormat, TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0) {
        return std::string("JPEG: ") + tjGetErrorStr2(handle.get());
    }
    return {};
}

}  // namespace

PictureDecoder::Decoded PictureDecoder::Decode(std::span<const std::uint8_t> bytes) {
    const auto header = PictureHeader::Read(bytes);
    if (!header) {
        return Refuse("not a complete PNG or JPEG file");
    }
    // Has to come before either decoder runs, as both allocate their buffer from the picture's
    // size.
    if (TooLarge(header->width, header->height)) {
        return Refuse("picture of " + std::to_string(header->width) + " x " + std::to_string(header->height) +
                      " pixels is above the limit");
    }
    std::string error =
        header->format == PictureHeader::Format::Png ? DecodePng(bytes, *header) : DecodeJpeg(bytes, *header);
    if (!error.empty()) {
        return Refuse(std::move(error));
    }
    return Decoded{header, {}};
}

}  // namespace Ornavel::Core
