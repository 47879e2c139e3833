/*
 * Cuts a string into views of one code point each, taking the length from the lead byte and
 * checking the bytes after it. The views point into the caller's text, which must outlive them,
 * and joined in order they give back the input.
 */
#include "engine/ui/text/Utf8.h"

namespace Engine {

namespace {

std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    // A continuation byte or an invalid lead stands alone, so the scan always advances.
    return 1;
}

}  // namespace

std::vector<std::string_view> Utf8::CodePoints(std::string_view text) {
    std::vector<std::string_view> points;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
        // A sequence cut off by the end of the text falls back to its first byte.
        if (i + length > text.size()) {
            length = 1;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                length = 1;
                break;
            }
        }
        points.push_back(text.substr(i, length));
        i += length;
    }
    return points;
}

std::size_t Utf8::Length(std::string_view text) {
    return CodePoints(text).size();
}

}  // namespace Engine
