// ornavel-server: the game server for play and development on one machine.
//
//   ornavel-server --port N --data DIR [--bundle-port M --bundles DIR] [--world DIR]
//                  [--first-salt S] [--game-services-key K] [--quiet]
//
// Listens on 127.0.0.1 only, prints "listening on 127.0.0.1:N" once it serves, and stops cleanly
// on SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>

#include "server/core/GameServer.h"
#include "server/core/Store.h"

namespace {

std::filesystem::path WorldBesideExecutable(const char* argv0) {
    std::error_code error;
    const auto self = std::filesystem::canonical("/proc/self/exe", error);
    const auto folder = (error ? std::filesystem::path(argv0) : self).parent_path() / "world";
    return std::filesystem::is_directory(folder, error) ? folder : std::filesystem::path();
}

}  // namespace

int main(int argc, char** argv) {
    Ornavel::Server::Store::PrepareProcess();
    CLI::App app{"Ornavel game server (loopback only, for play and development)"};
    Ornavel::Server::GameServerOptions options;
    std::string data;
    std::string world;
    std::string bundles;
    bool quiet = false;
    const char* envKey = std::getenv("ORNAVEL_GAME_SERVICES_TOKEN_KEY");
    options.gameServicesKey = envKey ? envKey : "";
    app.add_option("--port", options.apiPort, "API port on 127.0.0.1 (0: a free one)")->required();
    app.add_option("--data", data, "Folder of the server's database")->required();
    app.add_option("--bundle-port", options.bundlePort, "Bundle port on 127.0.0.1 (0: a free one)");
    app.add_option("--bundles", bundles, "Folder of the content bundles to serve");
    app.add_option("--world", world, "Folder of the world JSON files");
    app.add_option("--first-salt", options.firstSalt, "The first salt of request signatures");
    app.add_option("--game-services-key", options.gameServicesKey,
                   "Key of the game-services player tokens (default: $ORNAVEL_GAME_SERVICES_TOKEN_KEY)");
    app.add_flag("--quiet", quiet, "No request log");
    CLI11_PARSE(app, argc, argv);
    options.dataFolder = data;
    options.bundleFolder = bundles;
    options.worldFolder = world.empty() ? WorldBesideExecutable(argv[0]) : std::filesystem::path(world);
    options.log = !quiet;

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Blocked before any thread starts, so every thread inherits the mask and only sigwait sees them.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        Ornavel::Server::Clock clock;
        Ornavel::Server::GameServer server(options, clock);
        server.Start();
        if (!bundles.empty())
            std::cout << "bundles on 127.0.0.1:" << server.BundlePort() << std::endl;
        std::cout << "listening on 127.0.0.1:" << server.ApiPort() << std::endl;
        int received = 0;
        sigwait(&signals, &received);
        server.Stop();
    } catch (const std::exception& error) {
        std::cerr << "ornavel-server: " << error.what() << std::endl;
        return 1;
    }
    return 0;
}
