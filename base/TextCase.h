#pragma once
// Lower-casing of UTF-8 text for the letters of the client's languages: Latin (with the accented
// letters of Latin-1 and the ligature Œ) and Cyrillic. Other characters, and bytes that are not
// valid UTF-8, are copied as they are, so the result is never shorter or broken.
#include <string>
#include <string_view>

namespace Base {

std::string ToLowerUtf8(std::string_view text);

}  // namespace Base
