#pragma once
// Literal text inside the custom date and time-span patterns: a quoted run ('...' or "...",
// to the end of the pattern when the quote is never closed) or one character after '\'.
// Shared by DateTime and TimeSpan so both read literals the same way.
#include <cstddef>
#include <string>
#include <string_view>

namespace Base::Detail {

// `format[i]` is a quote or a backslash. Appends the literal it opens and returns the index of
// the first pattern character after it (which may lie past the end of the pattern).
inline std::size_t AppendPatternLiteral(std::string& out, std::string_view format, std::size_t i) {
    const char c = format[i];
    if (c == '\\') {
        if (i + 1 < format.size()) {
            out += format[i + 1];
        }
        return i + 2;
    }
    const std::size_t close = format.find(c, i + 1);
    const std::size_t end = close == std::string_view::npos ? format.size() : close;
    out.append(format.substr(i + 1, end - i - 1));
    return close == std::string_view::npos ? end : end + 1;
}

}  // namespace Base::Detail
