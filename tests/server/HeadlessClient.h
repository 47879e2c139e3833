#pragma once
// The real client inside a test process, set up as the executable sets itself up: its data
// folder, a configuration that points it at the test's server, the game's own scenes; loading the
// main scene then boots it. Stopping it leaves nothing of it but its data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ServerHarness.h"
#include "app/RegisterScenes.h"
#include "core/boot/AppConfig.h"
#include "core/boot/DeploymentConfig.h"
#include "core/boot/Preferences.h"
#include "core/boot/ServerConfig.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "engine/loop/Application.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/scene/SceneManager.h"

namespace ServerTest {

// The deployment configuration of a client of `harness`: its api, its bundles, the first salt.
inline void WriteClientConfig(const ServerHarness& harness, const std::filesystem::path& file) {
    const nlohmann::json config = {
        {"apiUrl", harness.ApiUrl()}, {"apiFirstSalt", kFirstSalt}, {"bundleUrl", harness.BundleUrl()}};
    std::ofstream(file) << config.dump();
}

// Starts the client over `dataFolder` with the configuration `configFile`. `beforeBoot` runs once
// the game's scenes are registered and before the main scene loads: a test's own registrations
// and subscriptions.
inline testing::AssertionResult StartHeadlessClient(std::unique_ptr<Engine::HeadlessRunner>& runner,
                                                    const std::filesystem::path& dataFolder,
                                                    const std::filesystem::path& configFile,
                                                    const std::string& version = "0.1.0",
                                                    const std::function<void()>& beforeBoot = {}) {
    runner = std::make_unique<Engine::HeadlessRunner>();
    Engine::Application::SetPersistentDataPath(dataFolder.string());
    Engine::Application::SetVersion(version);
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    if (!Ornavel::Core::Preferences::Open(dataFolder)) {
        return testing::AssertionFailure() << "the client's store cannot be opened in " << dataFolder;
    }
    std::string error;
    if (!Ornavel::Core::DeploymentConfig::LoadFile(configFile, error)) {
        return testing::AssertionFailure() << "the client's configuration: " << error;
    }
    Ornavel::Core::ServerConfig::Unload();
    Ornavel::Core::AppConfig::Reload();
    Ornavel::Core::RegisterScenes();
    if (beforeBoot) {
        beforeBoot();
    }
    Engine::SceneManager::LoadScene(static_cast<int>(Ornavel::Core::E_SceneBuildIndex::Main));
    return testing::AssertionSuccess();
}

// The client's process goes: its runner, its store and its configuration.
inline void StopHeadlessClient(std::unique_ptr<Engine::HeadlessRunner>& runner) {
    if (!runner) {
        return;
    }
    runner.reset();
    Ornavel::Core::Preferences::SetStore(nullptr);
    Ornavel::Core::DeploymentConfig::Clear();
    Ornavel::Core::ServerConfig::Unload();
}

}  // namespace ServerTest
