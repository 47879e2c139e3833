/*
 * Turns text into percent-encoded form byte by byte and reads queries back into pairs. EncodeForm
 * passes names and values through Encode before adding its own '&' and '=', and DecodeQuery splits
 * on those characters before it decodes, so an encoded separator inside a value never splits a
 * field. Nothing is kept between calls.
 */
#include "base/Url.h"

namespace Base::Url {
namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

// Gives 0 to 15, or -1 for a character that is no hex digit, so a caller can test a pair before
// combining it.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string DecodeComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            // "%2F" gives 2 * 16 + 15 = 47, which is '/'.
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            // Skips the two digits; the loop's own step passes the '%'.
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

std::string Encode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (const char ch : value) {
        // Where char is signed, byte 0xC3 would be negative and index outside kHex; unsigned, it
        // gives 'C' and '3'.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty())
            out.push_back('&');
        out += Encode(name);
        out.push_back('=');
        out += Encode(value);
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> DecodeQuery(std::string_view query) {
    std::vector<std::pair<std::string, std::string>> result;
    if (!query.empty() && query.front() == '?')
        query.remove_prefix(1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view field = query.substr(0, amp);
        // Without the npos case, amp + 1 would wrap to 0 and the last field would repeat forever.
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        if (field.empty())
            continue;
        // Only the first '=' splits: "a=b=c" gives "a" and "b=c".
        const std::size_t eq = field.find('=');
        if (eq == std::string_view::npos) {
            result.emplace_back(DecodeComponent(field), std::string{});
        } else {
            result.emplace_back(DecodeComponent(field.substr(0, eq)), DecodeComponent(field.substr(eq + 1)));
        }
    }
    return result;
}

}  // namespace Base::Url
