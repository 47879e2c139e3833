#pragma once
// The executable's boot: read the options, prepare the data folder and the preference store,
// apply the deployment overrides, register the scenes, load Main and run frames, in a desktop
// window or headless. The executable paces frames on the real clock; tests call `Run` directly
// on the fake clock, twice in one process if they like: each run starts from a reset engine and
// ends with the preference store closed.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/CommandLine.h"

namespace Platform {
class SoftwareCanvasRenderer;
}  // namespace Platform

namespace Ornavel::Core {

struct TourStop;
struct TourReport;

struct BootOptions {
    std::filesystem::path dataFolder;
    std::optional<std::filesystem::path> configFile;
    // Leaves the log on for development; every other start switches it off.
    bool log = false;
    // Frames to run before exiting; none runs until the application quits.
    std::optional<int> frames = kHeadlessFrames;
    // The frames are drawn in a desktop window of this size.
    bool window = false;
    int windowWidth = 540;
    int windowHeight = 960;
    // The last frame is saved there as a PNG picture.
    std::optional<std::filesystem::path> screenshot;
    // Frames are paced on the real clock; otherwise each lasts the fake clock's 1/60 s at once.
    bool realtime = false;
    // Runs the screenshot tour (app/Tour.h) into this folder instead of the frames: the frames
    // then last the fake clock's 1/60 s at once, paced or not, and `frames` does not apply.
    std::optional<std::filesystem::path> tour;
    // Told at every stop of the tour with the frame of that stop, drawn and saved.
    std::function<void(const TourStop&, const Platform::SoftwareCanvasRenderer&)> atTourStop;
    // Filled with the tour's report when given.
    TourReport* tourReport = nullptr;
    std::string version;

    static constexpr int kHeadlessFrames = 5;
};

class Boot {
public:
    static constexpr const char* kConfigOption = "--config";
    static constexpr const char* kLogOption = "--log";
    static constexpr const char* kFramesOption = "--frames";
    static constexpr const char* kWindowOption = "--window";
    static constexpr const char* kHeadlessOption = "--headless";
    static constexpr const char* kWindowSizeOption = "--window-size";
    static constexpr const char* kScreenshotOption = "--screenshot";
    static constexpr const char* kTourOption = "--tour";

    // The options of `--data-dir DIR` (else the default data folder, created), `--config FILE`,
    // `--log`, `--frames N`, `--window` or `--headless` (a window when a display is there),
    // `--window-size WxH`, `--screenshot FILE` and `--tour DIR`; nothing, with the reason, when an option is
    // unusable. A window runs until it is closed unless `--frames` is given; headless runs stop
    // after a few frames.
    static std::optional<BootOptions> ParseCommandLine(const Platform::CommandLine& commandLine,
                                                       std::string& error);

    // 0 after the frames ran; 1 when the preference store cannot be opened, 2 when the
    // configuration file cannot be used, 3 when no window can be opened, 4 when the screenshot
    // cannot be written (the reason in `error`), 5 when the tour left stops unreached or found
    // content missing (its report says which, in the folder's tour.txt).
    static int Run(const BootOptions& options, std::string& error);
};

}  // namespace Ornavel::Core
