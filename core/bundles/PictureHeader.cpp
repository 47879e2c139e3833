/*
 * Finds the format and size of a picture by walking its bytes. Read picks the format from the
 * leading signature; the PNG reader then looks at fixed offsets, while the JPEG reader steps from
 * segment to segment until it meets a frame header. Both also check the end of the file, and any
 * mismatch gives nullopt.
 */
#include "core/bundles/PictureHeader.h"

#include <algorithm>
#include <array>

namespace Ornavel::Core {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
// A zero-length IEND chunk with its fixed CRC.
constexpr std::array<std::uint8_t, 12> kPngEnd = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};

// Neither this nor BigEndian16 checks bounds; the caller makes sure that the bytes from `at` on
// exist.
std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

std::uint32_t BigEndian16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 8) | std::uint32_t{bytes[at + 1]};
}

std::optional<PictureHeader> ReadPng(std::span<const std::uint8_t> bytes) {
    // Signature, the IHDR chunk (length, type, 13 data bytes, CRC) and the IEND chunk.
    constexpr std::size_t kIhdrEnd = 8 + 4 + 4 + 13 + 4;
    // 33 bytes up to the end of IHDR plus 12 for IEND make 45, which covers the fixed offsets read
    // below.
    if (bytes.size() < kIhdrEnd + kPngEnd.size()) {
        return std::nullopt;
    }
    if (BigEndian32(bytes, 8) != 13 || bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' ||
        bytes[15] != 'R') {
        return std::nullopt;
    }
    const std::uint32_t width = BigEndian32(bytes, 16);
    const std::uint32_t height = BigEndian32(bytes, 20);
    // The PNG rule: both between 1 and 2^31 - 1.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) {
        return std::nullopt;
    }
    // Compared with the very last 12 bytes, so a file with extra data after IEND is refused as
    // well.
    if (!std::equal(kPngEnd.begin(), kPngEnd.end(), bytes.end() - kPngEnd.size())) {
        return std::nullopt;
    }
    return PictureHeader{PictureHeader::Format::Png, static_cast<int>(width), static_cast<int>(height)};
}

bool IsStartOfFrame(std::uint8_t marker) {
    // SOF0 to SOF15 without DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

std::optional<PictureHeader> ReadJpeg(std::span<const std::uint8_t> bytes) {
    // Four bytes are the least that can hold the opening and the closing marker without overlap.
    if (bytes.size() < 4 || bytes[bytes.size() - 2] != 0xff || bytes[bytes.size() - 1] != 0xd9) {
        return std::nullopt;
    }
    // Skips the opening marker, which Read has already matched.
    std::size_t at = 2;
    while (at < bytes.size()) {
        if (bytes[at] != 0xff) {
            return std::nullopt;
        }
        // Any number of fill bytes may precede a marker.
        while (at < bytes.size() && bytes[at] == 0xff) {
            ++at;
        }
        if (at >= bytes.size()) {
            return std::nullopt;
        }
        const std::uint8_t marker = bytes[at++];
        // These markers stand alone, with no length field after them, so the next marker follows
        // at once.
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            continue;
        }
        // The image data or the end came before any frame header.
        if (marker == 0xd8 || marker == 0xd9 || marker == 0xda || marker == 0x00) {
            return std::nullopt;
        }
        if (at + 2 > bytes.size()) {
            return std::nullopt;
        }
        const std::uint32_t length = BigEndian16(bytes, at);
        // The length counts its own two bytes but not the marker. A value of 0 would leave `at` in
        // place, and one past the end would send the reads below out of bounds.
        if (length < 2 || at + length > bytes.size()) {
            return std::nullopt;
        }
        // The fields end 7 bytes after `at`: length 2, precision 1, height 2, width 2. Height
        // comes before width, the reverse of PNG.
        if (IsStartOfFrame(marker)) {
            // Precision, height, width.
            if (length < 7) {
                return std::nullopt;
            }
            const std::uint32_t height = BigEndian16(bytes, at + 3);
            const std::uint32_t width = BigEndian16(bytes, at + 5);
            if (width == 0 || height == 0) {
                return std::nullopt;
            }
            return PictureHeader{PictureHeader::Format::Jpeg, static_cast<int>(width),
                                 static_cast<int>(height)};
        }
        // `at` stands on the length field, so this lands just after the segment: a first segment
        // of length 16 has its length at 4 and the next marker at 20.
        at += length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureHeader> PictureHeader::Read(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= kPngSignature.size() &&
        std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin())) {
        return ReadPng(bytes);
    }
    if (bytes.size() >= 2 && bytes[0] == 0xff && bytes[1] == 0xd8) {
        return ReadJpeg(bytes);
    }
    return std::nullopt;
}

}  // namespace Ornavel::Core
