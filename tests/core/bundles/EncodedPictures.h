#pragma once
// Real PNG and JPEG files made with the image libraries' own encoders, and the ways of breaking
// one behind an intact header, for the tests of the full picture decode.
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <png.h>
#include <turbojpeg.h>

#include "core/bundles/BundleFixture.h"

namespace BundleTest {

// Busy RGBA pixels, so the compressed data is not a few bytes of one colour.
inline std::vector<std::uint8_t> Pattern(int width, int height) {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(static_cast<std::uint8_t>((x * 7 + y * 13) ^ (x * y)));
            pixels.push_back(static_cast<std::uint8_t>(x * 31 + y));
            pixels.push_back(static_cast<std::uint8_t>(y * 17 - x));
            pixels.push_back(static_cast<std::uint8_t>(255 - x - y));
        }
    }
    return pixels;
}

inline std::vector<std::uint8_t> EncodedPng(int width, int height) {
    const std::vector<std::uint8_t> pixels = Pattern(width, height);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr) == 0) {
        throw std::runtime_error(image.message);
    }
    std::vector<std::uint8_t> out(size);
    if (png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr) == 0) {
        throw std::runtime_error(image.message);
    }
    out.resize(size);
    return out;
}

inline std::vector<std::uint8_t> EncodedJpeg(int width, int height, bool progressive = false) {
    const std::vector<std::uint8_t> pixels = Pattern(width, height);
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    const int flags = progressive ? TJFLAG_PROGRESSIVE : 0;
    const int result =
        tjCompress2(handle, pixels.data(), width, 0, height, TJPF_RGBA, &jpeg, &size, TJSAMP_420, 85, flags);
    std::vector<std::uint8_t> out;
    if (result == 0) {
        out.assign(jpeg, jpeg + size);
    }
    tjFree(jpeg);
    tjDestroy(handle);
    if (result != 0) {
        throw std::runtime_error("the JPEG encoder failed");
    }
    return out;
}

inline std::size_t Find(const std::vector<std::uint8_t>& bytes, std::vector<std::uint8_t> what) {
    for (std::size_t at = 0; at + what.size() <= bytes.size(); ++at) {
        if (std::equal(what.begin(), what.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at))) {
            return at;
        }
    }
    throw std::runtime_error("marker not found");
}

// The PNG with its (first) IDAT chunk's data cut to half, the chunk's length and CRC made right
// again, so every chunk checks out and only the image data is short.
inline std::vector<std::uint8_t> PngWithShortImageData(const std::vector<std::uint8_t>& png) {
    const std::size_t type = Find(png, {'I', 'D', 'A', 'T'});
    const std::size_t start = type - 4;
    const std::uint32_t length = (std::uint32_t{png[start]} << 24) | (std::uint32_t{png[start + 1]} << 16) |
                                 (std::uint32_t{png[start + 2]} << 8) | std::uint32_t{png[start + 3]};
    std::vector<std::uint8_t> data(png.begin() + static_cast<std::ptrdiff_t>(type + 4),
                                   png.begin() + static_cast<std::ptrdiff_t>(type + 4 + length / 2));
    std::vector<std::uint8_t> out(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(start));
    PngChunk(out, "IDAT", data);
    out.insert(out.end(), png.begin() + static_cast<std::ptrdiff_t>(type + 4 + length + 4), png.end());
    return out;
}

// The PNG with bytes in the middle of its image data overwritten, the chunk's CRC made right
// again, so the damage shows only when the data is inflated.
inline std::vector<std::uint8_t> PngWithDamagedImageData(const std::vector<std::uint8_t>& png) {
    const std::size_t type = Find(png, {'I', 'D', 'A', 'T'});
    const std::size_t start = type - 4;
    const std::uint32_t length = (std::uint32_t{png[start]} << 24) | (std::uint32_t{png[start + 1]} << 16) |
                                 (std::uint32_t{png[start + 2]} << 8) | std::uint32_t{png[start + 3]};
    std::vector<std::uint8_t> data(png.begin() + static_cast<std::ptrdiff_t>(type + 4),
                                   png.begin() + static_cast<std::ptrdiff_t>(type + 4 + length));
    for (std::size_t i = data.size() / 3; i < data.size() / 3 + 16 && i < data.size(); ++i) {
        data[i] = static_cast<std::uint8_t>(data[i] ^ 0xa5);
    }
    std::vector<std::uint8_t> out(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(start));
    PngChunk(out, "IDAT", data);
    out.insert(out.end(), png.begin() + static_cast<std::ptrdiff_t>(type + 4 + length + 4), png.end());
    return out;
}

// The JPEG with the second half of its (first) scan's entropy-coded data removed; the frame
// header, the scan header and the end marker stay.
inline std::vector<std::uint8_t> JpegWithShortScan(const std::vector<std::uint8_t>& jpeg) {
    const std::size_t scan = Find(jpeg, {0xff, 0xda});
    const std::size_t dataStart = scan + 2 + ((std::size_t{jpeg[scan + 2]} << 8) | jpeg[scan + 3]);
    const std::size_t end = jpeg.size() - 2;
    std::vector<std::uint8_t> out(
        jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(dataStart + (end - dataStart) / 2));
    out.insert(out.end(), {0xff, 0xd9});
    return out;
}

}  // namespace BundleTest
