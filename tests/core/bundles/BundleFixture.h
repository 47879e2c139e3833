#pragma once
// Small pictures and folders for the bundle and cache tests: PNG and JPEG files built byte by
// byte (no image library is linked), and a temporary folder removed with the object.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <stdlib.h>

#include "base/Log.h"
#include "support/TempFolder.h"

namespace BundleTest {

inline std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return crc ^ 0xffffffffu;
}

inline void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

inline void PngChunk(std::vector<std::uint8_t>& out, std::string_view type,
                     const std::vector<std::uint8_t>& data) {
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> typed(type.begin(), type.end());
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutBig32(out, Crc32(typed.data(), typed.size()));
}

// A PNG file with a real IHDR, a token IDAT and IEND, all with correct CRCs.
inline std::vector<std::uint8_t> Png(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    std::vector<std::uint8_t> header;
    PutBig32(header, width);
    PutBig32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PngChunk(out, "IHDR", header);
    PngChunk(out, "IDAT", {0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    PngChunk(out, "IEND", {});
    return out;
}

// A JPEG file: SOI, an APP0 segment, a frame header of the given marker (0xc0 baseline, 0xc2
// progressive), a token scan and EOI.
inline std::vector<std::uint8_t> Jpeg(std::uint16_t width, std::uint16_t height, std::uint8_t frame = 0xc0) {
    std::vector<std::uint8_t> out = {0xff, 0xd8};
    out.insert(out.end(), {0xff, 0xe0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01, 0x01, 0x00, 0x00, 0x01,
                           0x00, 0x01, 0x00, 0x00});
    out.insert(out.end(), {0xff, frame, 0x00, 0x0b, 0x08, static_cast<std::uint8_t>(height >> 8),
                           static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(width >> 8),
                           static_cast<std::uint8_t>(width), 0x01, 0x01, 0x11, 0x00});
    out.insert(out.end(), {0xff, 0xda, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3f, 0x00, 0x12, 0x34});
    out.insert(out.end(), {0xff, 0xd9});
    return out;
}

inline std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

using TemporaryFolder = TestSupport::TempFolder;

// Captures the log lines written while it lives, with the log switched on (a boot test may have
// switched it off for the process), and restores the log afterwards.
class LogLines {
public:
    LogLines() : wasEnabled_(Base::Log::IsEnabled()) {
        Base::Log::SetEnabled(true);
        Base::Log::SetMinimumLevel(Base::LogLevel::Debug);
        Base::Log::SetSink([this](Base::LogLevel, std::string_view line) { lines_.emplace_back(line); });
    }
    ~LogLines() {
        Base::Log::SetSink({});
        Base::Log::SetEnabled(wasEnabled_);
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    const std::vector<std::string>& All() const { return lines_; }
    bool Empty() const { return lines_.empty(); }
    void Clear() { lines_.clear(); }
    std::size_t Containing(std::string_view text) const {
        return static_cast<std::size_t>(
            std::count_if(lines_.begin(), lines_.end(),
                          [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

private:
    bool wasEnabled_;
    std::vector<std::string> lines_;
};

// Every regular file below the folder, as paths relative to it, sorted.
inline std::vector<std::string> FilesBelow(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file()) {
            files.push_back(it->path().lexically_relative(folder).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace BundleTest
