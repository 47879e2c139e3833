/*
 * Lower-cases UTF-8 by decoding one sequence at a time, folding its code point through fixed
 * ranges and encoding it again. ToLowerUtf8 drives the scan, LowerOf maps a single code point and
 * Append writes the result back as bytes. Nothing depends on the process locale or on stored
 * state.
 */
#include "base/TextCase.h"

#include <cstddef>
#include <cstdint>

namespace Base {

namespace {

char32_t LowerOf(char32_t c) {
    if (c >= U'A' && c <= U'Z') {
        return c + 0x20;
    }
    // Latin-1 capitals À..Þ, except the multiplication sign.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
        return c + 0x20;
    }
    if (c == 0x152) {
        return 0x153;  // Œ
    }
    if (c == 0x178) {
        return 0xFF;  // Ÿ
    }
    if (c >= 0x410 && c <= 0x42F) {
        return c + 0x20;  // А..Я
    }
    // These capitals lie 0x50 below their small letters, not 0x20 as in the range above: Ё at
    // 0x401 becomes 0x451.
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;  // Ѐ..Џ, with Ё
    }
    return c;
}

void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::string ToLowerUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07;
        }
        // The bounds test comes first so that the loop cannot read past the end of a truncated
        // sequence. A lead byte that matches no pattern keeps length 0 and fails here too.
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            valid = IsContinuation(byte);
            c = (c << 6) | (byte & 0x3F);
        }
        // Skipping just one byte lets a good character after a broken lead still be folded: 0xC3
        // followed by 'A' gives 0xC3 and 'a'.
        if (!valid) {
            out += text[i];
            ++i;
            continue;
        }
        // Only two-byte sequences hold letters this folds; longer ones (and overlong forms) are
        // copied byte for byte.
        if (length == 2 && c >= 0x80) {
            // The overlong pair 0xC1 0x81 decodes to 0x41; without the 0x80 bound it would shrink
            // to the single byte 'a'.
            Append(out, LowerOf(c));
        } else if (length == 1) {
            out += static_cast<char>(LowerOf(c));
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

}  // namespace Base
