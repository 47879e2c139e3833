#pragma once
// The grammar of the executable's command line, read with CLI11: which options exist, which take
// a value, `--help` and `--version`. What the values mean (a size, a frame count, a folder) is
// Boot::ParseCommandLine's to judge; this only hands it the options the user gave, in one form.
//
//   ornavel [--data-dir DIR] [--config FILE] [--log] [--frames N] [--window | --headless]
//           [--window-size WxH] [--screenshot FILE] [--tour DIR] [--help] [--version]
#include <optional>
#include <string>

#include "platform/CommandLine.h"

namespace Ornavel::Core {

struct CommandLineReading {
    // The options to run with, as "--name=value" and bare flags; none when the program
    // ends at once (help, version, or a command line it refuses).
    std::optional<Platform::CommandLine> run;
    // The exit status when it ends at once: 0 after help or version, 2 for a refusal.
    int exitStatus = 0;
    // The help or version text, for standard output.
    std::string output;
    // Why the command line was refused, for standard error.
    std::string error;
};

class CommandLineOptions {
public:
    static constexpr int kRefused = 2;

    // An unknown option, a stray argument or an option without its value is refused; a later
    // repeat of an option wins.
    static CommandLineReading Read(int argc, const char* const* argv, const std::string& version);
};

}  // namespace Ornavel::Core
