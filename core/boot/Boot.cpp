/*
 * Turns the command line into options and carries out one headless run with them. ParseCommandLine
 * checks the options and prepares the data folder; Run then sets up the engine, opens the
 * preferences, loads the overrides, drops settings held from before and steps the scenes. That
 * order matters, because scene code may read preferences and settings as soon as it starts. The
 * settings holders are static and outlive a run, which is why Run clears them itself.
 */
#include "core/boot/Boot.h"

#include <charconv>

#include "base/Log.h"
#include "core/boot/AppConfig.h"
#include "core/boot/DeploymentConfig.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "core/boot/Preferences.h"
#include "core/scenes/RegisterScenes.h"
#include "core/boot/ServerConfig.h"
#include "engine/Application.h"
#include "engine/HeadlessRunner.h"
#include "engine/SceneManager.h"
#include "platform/DataFolder.h"

namespace Ornavel::Core {

// Stops at the first unusable option and fills error. The version is not set here, so the caller
// has to supply it before Run.
std::optional<BootOptions> Boot::ParseCommandLine(const Platform::CommandLine& commandLine,
                                                  std::string& error) {
    BootOptions options;
    options.log = commandLine.Has(kLogOption);

    if (commandLine.Has(kFramesOption)) {
        const std::optional<std::string> text = commandLine.Value(kFramesOption);
        // Starts at -1 so that a missing value, unreadable text such as "5x" and a negative number
        // all end in the same refusal below.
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
    // Done after the other options have passed, so a bad one is reported before any folder is
    // prepared.
    const std::optional<std::filesystem::path> folder = Platform::DataFolder::Prepare(commandLine);
    if (!folder) {
        error = "no data folder: give one with --data-dir";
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
    if (!Preferences::Open(options.dataFolder)) {
        error = "cannot use the data folder " + options.dataFolder.string();
        return 1;
    }

    // Clearing first keeps a run without a configuration file from inheriting the file values of
    // an earlier run in the same process.
    DeploymentConfig::Clear();
    if (options.configFile && !DeploymentConfig::LoadFile(*options.configFile, error)) {
        // The store is already open at this point, so this early exit has to close it as the
        // normal end does.
        Preferences::SetStore(nullptr);
        return 2;
    }
    // Both must come after the overrides are in place and before any scene loads, so that the next
    // read picks up this run's values.
    ServerConfig::Unload();
    AppConfig::Reload();

    RegisterScenes();
    Engine::SceneManager::LoadScene(static_cast<int>(E_SceneBuildIndex::Main));
    // A quit request is seen between frames, so the frame that raises it still finishes. With 0
    // frames no step is run.
    for (int frame = 0; frame < options.frames && !Engine::Application::IsQuitRequested(); ++frame) {
        runner.Step();
    }

    Preferences::SetStore(nullptr);
    return 0;
}

}  // namespace Ornavel::Core
