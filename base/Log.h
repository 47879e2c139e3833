#pragma once
// The process-wide log. Every line carries the writer's class name as a prefix
// ("NotificationManager onAllNotificationReceived: ..."). The boot object switches it off at
// every start; `--log` switches it on for development. A sink can be installed (tests capture
// lines with it); the default sink writes to standard error.
//
// What must never reach the log: the user key, push tokens, e-mail addresses, purchase receipts
// and URL queries. Values of that kind are held in `Base::Secret`, which has no text form, so
// the formatter cannot print one by accident.
#include <functional>
#include <string>
#include <string_view>

namespace Base {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view line)>;

    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Lines below this level are dropped even while the log is on.
    static void SetMinimumLevel(LogLevel level);

    // Replaces the sink; an empty sink restores the default (standard error).
    static void SetSink(Sink sink);

    // Writes "prefix message" (or just the message when the prefix is empty) as one line:
    // control characters become escapes ("\n", "\t", "\x1B", "\u009B"), as do the Unicode
    // line separators and every byte that is not well-formed UTF-8 ("\xFF"), so text from
    // outside cannot forge a line or reach the terminal as a command. A backslash stays as it is.
    static void Write(LogLevel level, std::string_view prefix, std::string_view message);

    static void Debug(std::string_view prefix, std::string_view message) { Write(LogLevel::Debug, prefix, message); }
    static void Info(std::string_view prefix, std::string_view message) { Write(LogLevel::Info, prefix, message); }
    static void Warning(std::string_view prefix, std::string_view message) {
        Write(LogLevel::Warning, prefix, message);
    }
    static void Error(std::string_view prefix, std::string_view message) { Write(LogLevel::Error, prefix, message); }
};

}  // namespace Base
