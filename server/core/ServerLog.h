#pragma once
// The server's own log: one line per event on standard error. Nothing secret is ever given to it:
// no key, salt, signature, token, receipt or field value, only paths, codes and counts.
#include <functional>
#include <string_view>

namespace Ornavel::Server::ServerLog {

void SetEnabled(bool enabled);
void Line(std::string_view text);
// Replaces standard error as the lines' destination; an empty sink restores it (tests read the
// log through one).
void SetSink(std::function<void(std::string_view)> sink);

}  // namespace Ornavel::Server::ServerLog
