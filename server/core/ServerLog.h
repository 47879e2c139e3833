#pragma once
// The server's own log: one line per event on standard error. Nothing secret is ever given to it:
// no key, salt, signature, token, receipt or field value, only paths, codes and counts.
#include <string_view>

namespace Ornavel::Server::ServerLog {

void SetEnabled(bool enabled);
void Line(std::string_view text);

}  // namespace Ornavel::Server::ServerLog
