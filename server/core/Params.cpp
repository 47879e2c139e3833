/*
 * Turns raw query or form text into an ordered list of decoded name and value pairs, then converts
 * single fields on request. Every typed read goes through Text, which looks the name up with Find
 * and throws Refused when it is absent; text that fails its conversion throws Refused with a
 * different code. Nothing is converted while decoding, so a bad value goes unnoticed until a
 * handler asks for that field.
 */
#include "server/core/Params.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "server/core/Refusal.h"

namespace Ornavel::Server {
namespace {

// Gives -1 for a non-hex character, because 0 is a valid digit; callers must test for >= 0.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string PercentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 2 < text.size()) {
            const int high = HexDigit(text[i + 1]);
            const int low = HexDigit(text[i + 2]);
            if (high >= 0 && low >= 0) {
                // "%4a" gives 4 * 16 + 10 = 74, 'J'. The continue skips the plus rule below, so
                // "%2B" stays a plus sign even in a form body.
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(c == '+' && plusIsSpace ? ' ' : c);
    }
    return out;
}

[[noreturn]] void Missing(std::string_view name) {
    throw Refused(Code::SOMETHING_NOT_FOUND, "missing field " + std::string(name));
}

[[noreturn]] void Malformed(std::string_view name, std::string_view expected) {
    throw Refused(Code::RECIPE_IS_NOT_VALID, "field " + std::string(name) + " is not " + std::string(expected));
}

template <class T>
T ParseInteger(std::string_view name, const std::string& text) {
    T value{};
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [at, error] = std::from_chars(begin, end, value);
    // from_chars stops at the first character it can't use, so "12x" is caught by `at != end`; a
    // number too large for T sets `error`. Leading spaces and a leading '+' are refused too.
    if (text.empty() || error != std::errc() || at != end)
        Malformed(name, "an integer");
    return value;
}

}  // namespace

Params Params::Decode(std::string_view text, bool plusIsSpace) {
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view part = text.substr(start, end - start);
        if (!part.empty()) {
            // Splitting comes before decoding, so an escaped '&' or '=' stays inside its field.
            // Only the first '=' separates: "a=b=c" gives "a" and "b=c".
            const std::size_t equals = part.find('=');
            if (equals == std::string_view::npos)
                fields.emplace_back(PercentDecode(part, plusIsSpace), std::string());
            else
                fields.emplace_back(PercentDecode(part.substr(0, equals), plusIsSpace),
                                    PercentDecode(part.substr(equals + 1), plusIsSpace));
        }
        start = end + 1;
    }
    return Params(std::move(fields));
}

// With duplicate names the first wins. Router::ThirdSalt reads through here as well, so the
// signature covers the same value the handler gets.
std::optional<std::string> Params::Find(std::string_view name) const {
    for (const auto& [key, value] : fields_)
        if (key == name)
            return value;
    return std::nullopt;
}

std::string Params::Text(std::string_view name) const {
    auto value = Find(name);
    if (!value)
        Missing(name);
    return *value;
}

int Params::Int(std::string_view name) const {
    return ParseInteger<int>(name, Text(name));
}

std::int64_t Params::Int64(std::string_view name) const {
    return ParseInteger<std::int64_t>(name, Text(name));
}

// The match is exact: "true" and "1" are refused.
bool Params::Bool(std::string_view name) const {
    const std::string value = Text(name);
    if (value == "True")
        return true;
    if (value == "False")
        return false;
    Malformed(name, "True or False");
}

nlohmann::json Params::Json(std::string_view name) const {
    const std::string text = Text(name);
    // The false turns parse exceptions off; a thrown parse error would reach the router as a
    // server error instead of a refusal naming the field.
    auto value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded())
        Malformed(name, "JSON");
    return value;
}

std::vector<int> Params::IntArray(std::string_view name) const {
    const nlohmann::json value = Json(name);
    if (!value.is_array())
        Malformed(name, "an array of integers");
    std::vector<int> out;
    for (const auto& element : value) {
        // A number written as 1.0 is a float to the parser and is refused.
        if (!element.is_number_integer())
            Malformed(name, "an array of integers");
        const auto number = element.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            Malformed(name, "an array of integers");
        out.push_back(static_cast<int>(number));
    }
    return out;
}

}  // namespace Ornavel::Server
