/*
 * Replaces control characters in each text, then passes it to the installed sink or standard
 * error, one caller at a time.
 */
#include "server/core/ServerLog.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace Ornavel::Server::ServerLog {
namespace {

std::atomic<bool> enabled{true};
std::mutex mutex;
std::function<void(std::string_view)> sink;

}  // namespace

void SetEnabled(bool value) {
    enabled.store(value);
}

void Line(std::string_view text) {
    if (!enabled.load())
        return;
    // Control characters would let a path forge a line of its own.
    std::string clean;
    clean.reserve(text.size());
    // Without the cast, UTF-8 bytes from 0x80 up could be negative where char is signed and become
    // '?'.
    for (const char c : text)
        clean.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c);
    // Held through the sink's call, so a sink must not call Line or SetSink itself.
    std::lock_guard lock(mutex);
    if (sink)
        sink(clean);
    else
        std::fprintf(stderr, "ornavel-server: %s\n", clean.c_str());
}

void SetSink(std::function<void(std::string_view)> value) {
    std::lock_guard lock(mutex);
    sink = std::move(value);
}

}  // namespace Ornavel::Server::ServerLog
