#pragma once
// The nickname rule the client's dialogs apply: 2 to 16 characters, each a letter, a digit or an
// underscore in the Unicode sense ("^[\w_]{2,16}$" with Unicode classes). The server applies the
// same rule, so a name it stores is one the client would have let through.
#include <string>
#include <string_view>

namespace Ornavel::Server {

bool IsValidNickname(std::string_view nickname);
// The form two nicknames are compared in for uniqueness: ASCII letters folded to lower case.
std::string NicknameKey(std::string_view nickname);

}  // namespace Ornavel::Server
