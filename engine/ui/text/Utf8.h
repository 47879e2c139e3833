#pragma once
// Splitting UTF-8 text into code points, for text measurement and character limits: a limit of
// 12 characters means 12 letters in every language, not 12 bytes. A malformed byte counts as one
// character of its own, so nothing is ever read past the end.
#include <cstddef>
#include <string_view>
#include <vector>

namespace Engine {

class Utf8 {
public:
    static std::vector<std::string_view> CodePoints(std::string_view text);
    static std::size_t Length(std::string_view text);
};

}  // namespace Engine
