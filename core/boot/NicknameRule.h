#pragma once
// The nickname rule, shared by every window that takes a nickname: the whole text is 2 to 16
// UTF-16 code units (a character outside the Basic Multilingual Plane counts 2), and each
// character is a letter of any script (\p{L}), a nonspacing mark (\p{Mn}), a decimal digit
// (\p{Nd}) or connector punctuation such as "_" (\p{Pc}). Spaces, other punctuation, symbols,
// emoji, superscripts, letter numbers such as "Ⅰ", line breaks and text that is not valid UTF-8
// are refused. AppConfig::USER_NICKNAME_REGEX names this rule; its text is not handed to a
// regular-expression engine, whose "\w" and "$" read it more loosely. Stateless, any thread.
#include <string_view>

namespace Ornavel::Core {

class NicknameRule {
public:
    static constexpr int kMinUnits = 2;
    static constexpr int kMaxUnits = 16;

    // `nickname` is UTF-8.
    static bool IsValid(std::string_view nickname);
    // The UTF-16 length of valid UTF-8 text.
    static int Utf16Length(std::string_view text);
};

}  // namespace Ornavel::Core
