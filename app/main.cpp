// The client's entry point: boots the permanent scene and runs its frames on the real clock, in a
// desktop window when a display is there, else headless. `ornavel --help` lists the options.
#include <cstdio>
#include <string>

#include "app/Boot.h"
#include "app/CommandLineOptions.h"

int main(int argc, char** argv) {
    const Ornavel::Core::CommandLineReading reading =
        Ornavel::Core::CommandLineOptions::Read(argc, argv, ORNAVEL_VERSION);
    if (!reading.run) {
        std::fputs(reading.output.c_str(), stdout);
        if (!reading.error.empty()) {
            std::fprintf(stderr, "ornavel: %s\n", reading.error.c_str());
        }
        return reading.exitStatus;
    }
    std::string error;
    std::optional<Ornavel::Core::BootOptions> options =
        Ornavel::Core::Boot::ParseCommandLine(*reading.run, error);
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
