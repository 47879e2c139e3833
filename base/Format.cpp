/*
 * Fills a template's placeholders with argument texts and turns single values into text.
 * FormatWith walks the template once from left to right, handing each '{' that is not doubled to
 * ReadPlaceholder; a well-formed item names an argument, whose Text picks the conversion by the
 * held type through TextVisitor. Failure travels as an empty optional, from the number formatter
 * or the parser up to FormatWith, which then copies the template's own characters. The ToString
 * overloads skip templates and convert one value directly.
 */
#include "base/Format.h"

#include "base/NumberFormatter.h"

namespace Base {
namespace {

// Limits that keep a hostile template from asking for huge texts.
constexpr int kMaxIndexDigits = 6;
// An upper bound on the padding one placeholder can add; a larger width makes the whole
// placeholder plain text.
constexpr int kMaxWidth = 1000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

struct Placeholder {
    std::size_t index = 0;
    int width = 0;
    bool leftAlign = false;
    std::string_view format;
    std::size_t end = 0;  // one past the closing brace
};

// Reads "{index[,width][:format]}" starting at the '{' at `start`.
std::optional<Placeholder> ReadPlaceholder(std::string_view text, std::size_t start) {
    Placeholder item;
    std::size_t pos = start + 1;
    int digits = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        // Six digits at most keep the index far below overflow, and a seventh rejects the
        // placeholder.
        if (++digits > kMaxIndexDigits)
            return std::nullopt;
        item.index = item.index * 10 + static_cast<std::size_t>(text[pos] - '0');
        ++pos;
    }
    if (digits == 0)
        return std::nullopt;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    if (pos < text.size() && text[pos] == ',') {
        ++pos;
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
        if (pos < text.size() && text[pos] == '-') {
            item.leftAlign = true;
            ++pos;
        }
        int widthDigits = 0;
        while (pos < text.size() && IsDigit(text[pos])) {
            item.width = item.width * 10 + (text[pos] - '0');
            // Both tests run per digit, so the int cannot overflow: "1000" passes, "1001" and the
            // five-digit "00010" are rejected.
            if (++widthDigits > 4 || item.width > kMaxWidth)
                return std::nullopt;
            ++pos;
        }
        if (widthDigits == 0)
            return std::nullopt;
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
    }
    if (pos < text.size() && text[pos] == ':') {
        const std::size_t formatStart = ++pos;
        while (pos < text.size() && text[pos] != '}') {
            // A '{' inside the format rejects the item, so in "{0:a{1}" the first brace becomes
            // text and "{1}" is still read.
            if (text[pos] == '{')
                return std::nullopt;
            ++pos;
        }
        item.format = text.substr(formatStart, pos - formatStart);
    }
    if (pos >= text.size() || text[pos] != '}')
        return std::nullopt;
    item.end = pos + 1;
    return item;
}

struct TextVisitor {
    std::string_view format;

    std::optional<std::string> operator()(std::int64_t v) const { return NumberFormatter::Format(v, format); }
    std::optional<std::string> operator()(std::uint64_t v) const {
        return NumberFormatter::Format(v, format);
    }
    std::optional<std::string> operator()(double v) const { return NumberFormatter::Format(v, format); }
    std::optional<std::string> operator()(float v) const { return NumberFormatter::Format(v, format); }
    std::optional<std::string> operator()(Decimal v) const {
        if (format.empty())
            return v.ToString();
        return NumberFormatter::Format(v, format);
    }
    std::optional<std::string> operator()(const std::string& v) const { return v; }
    std::optional<std::string> operator()(bool v) const { return std::string(v ? "True" : "False"); }
    std::optional<std::string> operator()(const DateTime& v) const { return v.ToString(format); }
    std::optional<std::string> operator()(const TimeSpan& v) const {
        return format.empty() ? v.ToString() : v.ToString(format);
    }
};

}  // namespace

std::optional<std::string> FormatArg::Text(std::string_view format) const {
    return std::visit(TextVisitor{format}, value_);
}

std::string FormatWith(std::string_view text, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(text.size() + 16 * args.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '}') {
            // "}}" is one brace; a lone one is copied as it stands.
            pos += pos + 1 < text.size() && text[pos + 1] == '}' ? 2 : 1;
            out += '}';
            continue;
        }
        if (c != '{') {
            // The current character is no brace, so the match lies beyond `pos` and each pass
            // copies at least one character.
            const std::size_t next = text.find_first_of("{}", pos);
            const std::size_t end = next == std::string_view::npos ? text.size() : next;
            out.append(text.substr(pos, end - pos));
            pos = end;
            continue;
        }
        // Doubled braces are tested before placeholders, so "{{0}}" gives "{0}" and no argument is
        // read.
        if (pos + 1 < text.size() && text[pos + 1] == '{') {
            out += '{';
            pos += 2;
            continue;
        }
        const auto item = ReadPlaceholder(text, pos);
        if (!item) {
            // Not a placeholder: the brace is text, and scanning goes on after it.
            out += '{';
            ++pos;
            continue;
        }
        std::optional<std::string> value;
        if (item->index < args.size())
            value = args[item->index].Text(item->format);
        if (!value) {
            // The width is not applied here: with one argument, "{5,8}" comes out as those five
            // characters.
            out.append(text.substr(pos, item->end - pos));
        } else {
            const std::size_t width = static_cast<std::size_t>(item->width);
            // Padding goes before the text for a positive width and after it for a negative one; a
            // text already as wide is kept whole, never cut. With 42, "{0,5}" gives three spaces
            // and "42".
            if (!item->leftAlign && value->size() < width)
                out.append(width - value->size(), ' ');
            out += *value;
            if (item->leftAlign && value->size() < width)
                out.append(width - value->size(), ' ');
        }
        // The inserted text is not scanned again, so braces inside an argument stay plain text.
        pos = item->end;
    }
    return out;
}

std::string ToString(int value) {
    return std::to_string(value);
}
std::string ToString(long value) {
    return std::to_string(value);
}
std::string ToString(long long value) {
    return std::to_string(value);
}
std::string ToString(unsigned value) {
    return std::to_string(value);
}
std::string ToString(unsigned long value) {
    return std::to_string(value);
}
std::string ToString(unsigned long long value) {
    return std::to_string(value);
}
std::string ToString(double value) {
    // An empty format yields a text for every double, NaN and infinities included, so the optional
    // holds a value here.
    return *NumberFormatter::Format(value, "");
}
std::string ToString(float value) {
    return *NumberFormatter::Format(value, "");
}
std::string ToString(bool value) {
    return value ? "True" : "False";
}
std::string ToString(Decimal value) {
    return value.ToString();
}

}  // namespace Base
