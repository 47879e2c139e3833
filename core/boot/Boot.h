#pragma once
// The executable's boot: read the options, prepare the data folder and the preference store,
// apply the deployment overrides, register the scenes, load Main and run headless frames. The
// tests call `Run` directly, twice in one process if they like: each run starts from a reset
// engine and ends with the preference store closed.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/CommandLine.h"

namespace Ornavel::Core {

struct BootOptions {
    std::filesystem::path dataFolder;
    std::optional<std::filesystem::path> configFile;
    // Leaves the log on for development; every other start switches it off.
    bool log = false;
    // Headless frames to run before exiting.
    int frames = 5;
    std::string version;
};

class Boot {
public:
    static constexpr const char* kConfigOption = "--config";
    static constexpr const char* kLogOption = "--log";
    static constexpr const char* kFramesOption = "--frames";

    // The options of `--data-dir DIR` (else the default data folder, created), `--config FILE`,
    // `--log` and `--frames N`; nothing, with the reason, when an option is unusable.
    static std::optional<BootOptions> ParseCommandLine(const Platform::CommandLine& commandLine,
                                                       std::string& error);

    // 0 after the frames ran; 1 when the preference store cannot be opened, 2 when the
    // configuration file cannot be used (the reason in `error`).
    static int Run(const BootOptions& options, std::string& error);
};

}  // namespace Ornavel::Core
