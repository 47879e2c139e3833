#include "base/Log.h"

#include <cstdio>
#include <mutex>

namespace Base {
namespace {

struct LogState {
    std::mutex mutex;
    bool enabled = true;
    LogLevel minimum = LogLevel::Debug;
    Log::Sink sink;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void AppendHex(std::string& out, const char* lead, unsigned value, int digits) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += lead;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out += kHex[(value >> shift) & 0xf];
    }
}

// The length of the well-formed UTF-8 sequence at the start of `text` (shortest form, no
// surrogates, at most U+10FFFF) and its code point; 0 when it is not one.
std::size_t Utf8Sequence(std::string_view text, char32_t& point) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(0);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2, point = lead & 0x1f, minimum = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, point = lead & 0x0f, minimum = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, point = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) {
            return 0;
        }
        point = (point << 6) | (byte(i) & 0x3f);
    }
    if (point < minimum || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) {
        return 0;
    }
    return length;
}

// One event is one line of printable UTF-8, whatever the text came from: control characters
// (C0, DEL, C1) and the Unicode line and paragraph separators are written as escapes, and so is
// each byte that is not part of well-formed UTF-8.
void AppendEscaped(std::string& out, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c == '\n') {
                out += "\\n";
            } else if (c == '\r') {
                out += "\\r";
            } else if (c == '\t') {
                out += "\\t";
            } else if (c < 0x20 || c == 0x7f) {
                AppendHex(out, "\\x", c, 2);
            } else {
                out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        char32_t point = 0;
        const std::size_t length = Utf8Sequence(text.substr(i), point);
        if (length == 0) {
            AppendHex(out, "\\x", c, 2);
            ++i;
        } else if (point <= 0x9f || point == 0x2028 || point == 0x2029) {
            AppendHex(out, "\\u", static_cast<unsigned>(point), 4);
            i += length;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
}

}  // namespace

void Log::SetEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().enabled = enabled;
}

bool Log::IsEnabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimum = level;
}

void Log::SetSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    State().sink = std::move(sink);
}

void Log::Write(LogLevel level, std::string_view prefix, std::string_view message) {
    // The sink is copied out so that a sink which itself logs cannot deadlock.
    Sink sink;
    {
        std::lock_guard lock(State().mutex);
        if (!State().enabled || level < State().minimum) {
            return;
        }
        sink = State().sink;
    }
    std::string line;
    line.reserve(prefix.size() + 1 + message.size());
    if (!prefix.empty()) {
        AppendEscaped(line, prefix);
        line.push_back(' ');
    }
    AppendEscaped(line, message);
    if (sink) {
        sink(level, line);
    } else {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
    }
}

}  // namespace Base
