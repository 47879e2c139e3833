#pragma once
// The whole server: the world, the database, the modules' routes on the API listener and, when a
// folder is given, the bundle listener. `ornavel-server` runs one; tests start one in-process.
#include <filesystem>
#include <memory>
#include <string>

#include "server/core/Clock.h"

namespace Ornavel::Server {

class World;
class Store;
class Router;
class HttpServer;
class BundleServer;

struct GameServerOptions {
    std::filesystem::path dataFolder;
    std::filesystem::path worldFolder;  // empty: DefaultWorldFolder()
    int apiPort = 0;                    // 0: a free port
    std::filesystem::path bundleFolder; // empty: no bundle listener
    int bundlePort = 0;
    std::string firstSalt = "development-first-salt-not-for-deployment";
    std::string gameServicesKey{};
    bool log = true;
};

class GameServer {
public:
    // Loads and checks the world, opens the database and registers every module. Throws
    // std::runtime_error (WorldError, StoreError) naming what is wrong; nothing listens yet.
    // `clock` is the server's clock; it must outlive the server.
    GameServer(GameServerOptions options, const Clock& clock);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds the listeners on 127.0.0.1 and starts serving.
    void Start();
    void Stop();

    int ApiPort() const { return apiPort_; }
    int BundlePort() const { return bundlePort_; }
    // "http://127.0.0.1:<port>/api/", the client's api address.
    std::string ApiUrl() const;
    // "http://127.0.0.1:<port>/bundles", the client's bundle address; empty without bundles.
    std::string BundleUrl() const;

    Router& GetRouter() { return *router_; }
    Store& GetStore() { return *store_; }
    const World& GetWorld() const { return *world_; }

private:
    GameServerOptions options_;
    const Clock& clock_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Router> router_;
    std::unique_ptr<HttpServer> http_;
    std::unique_ptr<BundleServer> bundles_;
    int apiPort_ = 0;
    int bundlePort_ = 0;
};

}  // namespace Ornavel::Server
