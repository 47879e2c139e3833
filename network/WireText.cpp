/*
 * Turns numbers, flags and integer lists into the text sent over the wire.
 */
#include "network/WireText.h"

#include <charconv>

namespace Ornavel::Network {

std::string WireText::Of(int value) {
    char buffer[16];
    // to_chars writes no terminating zero, so the text is cut at result.ptr. The longest int,
    // -2147483648, takes 11 of the 16 characters, so the conversion always fits.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

std::string WireText::Of(bool value) {
    return value ? "True" : "False";
}

std::string WireText::Of(const std::vector<int>& values) {
    return Platform::Json::Write(values);
}

}  // namespace Ornavel::Network
