#include "base/Log.h"

#include <cstdio>
#include <mutex>

namespace Base {
namespace {

struct LogState {
    std::mutex mutex;
    bool enabled = true;
    LogLevel minimum = LogLevel::Debug;
    Log::Sink sink;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace

void Log::SetEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().enabled = enabled;
}

bool Log::IsEnabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimum = level;
}

void Log::SetSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    State().sink = std::move(sink);
}

void Log::Write(LogLevel level, std::string_view prefix, std::string_view message) {
    std::string line;
    line.reserve(prefix.size() + 1 + message.size());
    if (!prefix.empty()) {
        line.append(prefix);
        line.push_back(' ');
    }
    line.append(message);

    // The sink is copied out so that a sink which itself logs cannot deadlock.
    Sink sink;
    {
        std::lock_guard lock(State().mutex);
        if (!State().enabled || level < State().minimum) {
            return;
        }
        sink = State().sink;
    }
    if (sink) {
        sink(level, line);
    } else {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
    }
}

}  // namespace Base
