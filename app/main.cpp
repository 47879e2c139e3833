// The client's entry point: boots the permanent scene and runs its frames on the real clock, in a
// desktop window when a display is there, else headless.
//
//   ornavel [--data-dir DIR] [--config FILE] [--log] [--frames N] [--window | --headless]
//           [--window-size WxH] [--screenshot FILE]
#include <cstdio>
#include <string>

#include "app/Boot.h"
#include "platform/CommandLine.h"

int main(int argc, char** argv) {
    const Platform::CommandLine commandLine(argc, argv);
    std::string error;
    std::optional<Ornavel::Core::BootOptions> options =
        Ornavel::Core::Boot::ParseCommandLine(commandLine, error);
    if (!options) {
        std::fprintf(stderr, "ornavel: %s\n", error.c_str());
        return 2;
    }
    options->version = ORNAVEL_VERSION;
    options->realtime = true;
    const int status = Ornavel::Core::Boot::Run(*options, error);
    if (status != 0) {
        std::fprintf(stderr, "ornavel: %s\n", error.c_str());
    }
    return status;
}
