/*
 * Turns the command line into checked options and carries one run of the game from start to exit
 * status. ParseCommandLine judges the values and prepares the data folder; Run sets up the engine,
 * preferences and configuration, opens a window and a renderer where needed, then loads Main. From
 * there it goes one of three ways: the tour, frames paced on the real clock, or frames stepped at
 * once. The preference store is closed on every return after it was opened.
 */
#include "app/Boot.h"

#include <charconv>
#include <cstdlib>
#include <string_view>
#include <memory>

#include "base/Log.h"
#include "core/boot/AppConfig.h"
#include "core/boot/DeploymentConfig.h"
#include "core/boot/Preferences.h"
#include "core/boot/ServerConfig.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "app/RegisterScenes.h"
#include "app/Tour.h"
#include "engine/loop/Application.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/RealtimeRunner.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/loop/Screen.h"
#include "engine/render/SceneRenderer.h"
#include "platform/DataFolder.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/SoftwareCanvasRenderer.h"

namespace Ornavel::Core {

namespace {

constexpr const char* kRendererSetting = "ORNAVEL_RENDERER";

// "540x960": two whole numbers of at least 1.
bool ParseSize(const std::string& text, int& width, int& height) {
    const std::size_t separator = text.find('x');
    if (separator == std::string::npos) {
        return false;
    }
    const char* begin = text.data();
    const char* middle = begin + separator;
    const char* end = begin + text.size();
    // Success alone is not enough, because from_chars stops at the first character it cannot use:
    // in 540x960px it reads 960 and leaves heightEnd at the p, so the comparison with end refuses
    // the text. A refused text may already have changed width or height.
    const auto [widthEnd, widthFailure] = std::from_chars(begin, middle, width);
    const auto [heightEnd, heightFailure] = std::from_chars(middle + 1, end, height);
    return widthFailure == std::errc() && widthEnd == middle && heightFailure == std::errc() &&
           heightEnd == end && width >= 1 && height >= 1;
}

}  // namespace

// The first unusable value ends the reading with its reason in error, and an option not given
// keeps its default from BootOptions. The clock mode, the version and the tour callback and report
// are not set here.
std::optional<BootOptions> Boot::ParseCommandLine(const Platform::CommandLine& commandLine,
                                                  std::string& error) {
    BootOptions options;
    options.log = commandLine.Has(kLogOption);

    if (commandLine.Has(kWindowOption) && commandLine.Has(kHeadlessOption)) {
        error = "--window and --headless exclude each other";
        return std::nullopt;
    }
    // With neither option given, the presence of a display decides. The choice also picks the
    // default frame count, which --frames can still replace in both cases.
    options.window = commandLine.Has(kWindowOption) ||
                     (!commandLine.Has(kHeadlessOption) && Platform::DesktopWindow::DisplayAvailable());
    // A window stays open until it is closed.
    options.frames = options.window ? std::nullopt : std::optional<int>(BootOptions::kHeadlessFrames);
    if (commandLine.Has(kWindowSizeOption)) {
        const std::optional<std::string> text = commandLine.Value(kWindowSizeOption);
        if (!text || !ParseSize(*text, options.windowWidth, options.windowHeight)) {
            error = "--window-size needs a size such as 540x960";
            return std::nullopt;
        }
    }
    if (commandLine.Has(kScreenshotOption)) {
        const std::optional<std::string> file = commandLine.Value(kScreenshotOption);
        if (!file || file->empty()) {
            error = "--screenshot needs a file";
            return std::nullopt;
        }
        options.screenshot = *file;
    }
    if (commandLine.Has(kTourOption)) {
        const std::optional<std::string> folder = commandLine.Value(kTourOption);
        if (!folder || folder->empty()) {
            error = "--tour needs a folder";
            return std::nullopt;
        }
        options.tour = *folder;
    }

    if (commandLine.Has(kFramesOption)) {
        const std::optional<std::string> text = commandLine.Value(kFramesOption);
        // Stands for every unreadable case at once: no value, text that is not a number, trailing
        // characters as in 5s, or a number too large for int. A readable negative such as -3 fails
        // the same test below, while 0 passes.
        int frames = -1;
        if (text) {
            const char* end = text->data() + text->size();
            const auto [ptr, failure] = std::from_chars(text->data(), end, frames);
            if (failure != std::errc() || ptr != end) {
                frames = -1;
            }
        }
        if (frames < 0) {
            error = "--frames needs a whole number of frames, 0 or more";
            return std::nullopt;
        }
        options.frames = frames;
    }

    if (commandLine.Has(kConfigOption)) {
        const std::optional<std::string> file = commandLine.Value(kConfigOption);
        if (!file || file->empty()) {
            error = "--config needs a file";
            return std::nullopt;
        }
        options.configFile = *file;
    }

    if (commandLine.Has(Platform::DataFolder::kOption) && !commandLine.Value(Platform::DataFolder::kOption)) {
        error = "--data-dir needs a folder";
        return std::nullopt;
    }
    // Comes last because preparing may create the folder: a command line refused for another
    // option has already returned without making one.
    std::string problem;
    const std::optional<std::filesystem::path> folder = Platform::DataFolder::Prepare(commandLine, &problem);
    if (!folder) {
        error = problem;
        return std::nullopt;
    }
    options.dataFolder = *folder;
    return options;
}

int Boot::Run(const BootOptions& options, std::string& error) {
    // The runner resets the engine now and again when the run ends, so nothing of one run
    // leaks into the next.
    Engine::HeadlessRunner runner;
    Base::Log::SetEnabled(options.log);
    AppConfig::SetDevelopmentLog(options.log);

    Engine::Application::SetPersistentDataPath(options.dataFolder.string());
    Engine::Application::SetVersion(options.version);
    // The client is the Android build of the game: the server, the bundle server's folders and
    // the store all speak to that platform, whatever machine runs it.
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    // Once the store is open, each later return must first call SetStore with nullptr.
    if (!Preferences::Open(options.dataFolder)) {
        error = "cannot use the data folder " + options.dataFolder.string();
        return 1;
    }

    // Overrides from an earlier run in the same process are cleared even when no file is given.
    // The server and application settings are refreshed only after the file has been loaded.
    DeploymentConfig::Clear();
    if (options.configFile && !DeploymentConfig::LoadFile(*options.configFile, error)) {
        Preferences::SetStore(nullptr);
        return 2;
    }
    ServerConfig::Unload();
    AppConfig::Reload();

    // Locals are destroyed in reverse order, so the renderer, which may have been given this
    // window's native handle, goes before the window, and the runner goes last.
    std::unique_ptr<Platform::DesktopWindow> window;
    if (options.window) {
        window = Platform::DesktopWindow::Open({options.windowWidth, options.windowHeight, "Ornavel"}, error);
        if (!window) {
            Preferences::SetStore(nullptr);
            return 3;
        }
    }
    // Stays null in a plain headless run. The draw lambda below uses it unchecked, so draw may be
    // called only when a window, a screenshot or a tour was asked for.
    std::unique_ptr<Platform::SoftwareCanvasRenderer> frame;
    if (window || options.screenshot || options.tour) {
        Platform::SoftwareCanvasRenderer::Settings settings{Engine::Screen::Width(), Engine::Screen::Height(),
                                                            Platform::SoftwareCanvasRenderer::DefaultFontFile(),
                                                            Engine::Resources::Root()};
        // A window draws with the display's accelerated renderer where it offers one, unless the
        // setting asks for the software renderer, which is also the fallback.
        const char* renderer = std::getenv(kRendererSetting);
        if (window && (renderer == nullptr || std::string_view(renderer) != "software")) {
            settings.window = window->NativeHandle();
        }
        frame = std::make_unique<Platform::SoftwareCanvasRenderer>(std::move(settings));
        Base::Log::Info("Boot", "the frame is drawn by the " + frame->RendererName() + " renderer");
    }
    // Drawing reads the scenes only, so a frame drawn or not gives the same game. A frame that
    // shows what the last one showed is not drawn again; the window is still refreshed now and
    // then, so a window uncovered or resized shows the picture again.
    constexpr int kRefreshFrames = 30;
    // Counts the frames drawn since the last change. While the picture stands still, counts 1 to
    // 29 present nothing and count 30 gives 30 % 30 = 0 and presents again; a changed frame is
    // presented at once.
    int unchanged = 0;
    const auto draw = [&] {
        frame->BeginFrame();
        Engine::SceneRenderer::Render(*frame);
        const bool changed = frame->EndFrame();
        unchanged = changed ? 0 : unchanged + 1;
        if (window && (changed || unchanged % kRefreshFrames == 0)) {
            window->Present(*frame);
        }
    };

    RegisterScenes();
    Engine::SceneManager::LoadScene(static_cast<int>(E_SceneBuildIndex::Main));
    if (options.tour) {
        // The tour steps the fake clock itself and draws only the frames it keeps.
        Tour::Hooks hooks;
        hooks.step = [&] {
            if (window) {
                window->PumpEvents();
            }
            runner.Step();
        };
        // Draws afresh before saving, because the step hook draws nothing. The atStop hook hands
        // out this same frame, so it shows whatever was drawn last.
        hooks.savePicture = [&](const std::filesystem::path& file, std::string& problem) {
            draw();
            return frame->SavePng(file, problem);
        };
        hooks.atStop = [&](const TourStop& stop) {
            if (options.atTourStop) {
                options.atTourStop(stop, *frame);
            }
        };
        TourReport report = Tour::Run(*options.tour, hooks);
        // One unreached stop or any missing content is enough for status 5. The report must be
        // read before it is moved out to the caller below.
        int status = 0;
        for (const TourStop& stop : report.stops) {
            if (!stop.Reached()) {
                status = 5;
            }
        }
        if (!report.missing.Empty()) {
            status = 5;
        }
        if (status != 0) {
            error = "the tour left stops unreached or found content missing; see " +
                    (*options.tour / Tour::kReportFile).string();
        }
        if (options.tourReport != nullptr) {
            *options.tourReport = std::move(report);
        }
        Preferences::SetStore(nullptr);
        return status;
    }
    int ran = 0;
    const auto wantsMore = [&] { return !options.frames || ran < *options.frames; };
    if (options.realtime) {
        Engine::RealtimeRunner realtime;
        // Called before each frame: the previous one is shown, then the input that came with it is taken.
        realtime.Run([&] {
            // With a limit of 3, the callback entered a fourth time draws frame 3, finds ran equal
            // to 3 and returns false. Testing the limit before drawing would leave the last frame
            // unshown.
            if (window && ran > 0) {
                draw();
            }
            if (!wantsMore()) {
                return false;
            }
            if (window) {
                window->PumpEvents();
            }
            ++ran;
            return true;
        });
    } else {
        // Here the picture is drawn in the same pass as its step. A quit request is noticed before
        // the next step, and a limit of 0 steps nothing.
        while (wantsMore() && !Engine::Application::IsQuitRequested()) {
            if (window) {
                window->PumpEvents();
            }
            runner.Step();
            ++ran;
            if (window) {
                draw();
            }
        }
    }

    int status = 0;
    // A headless run has drawn nothing yet, so the picture is made here. A failed save only sets
    // the status, so the store is still closed below.
    if (options.screenshot) {
        draw();
        if (!frame->SavePng(*options.screenshot, error)) {
            status = 4;
        }
    }
    Preferences::SetStore(nullptr);
    return status;
}

}  // namespace Ornavel::Core
