/*
 * Assembles the server in the constructor and opens its listeners in Start. The order of
 * construction matters: the world is loaded and checked before the data folder is touched, and the
 * router is built on the store and world that exist by then. Each API request is offered to the
 * captcha pictures first and goes to the router if it is not one of them.
 */
#include "server/core/GameServer.h"

#include <system_error>

#include "server/bundles/BundleServer.h"
#include "server/core/HttpServer.h"
#include "server/core/Modules.h"
#include "server/core/Router.h"
#include "server/core/ServerLog.h"
#include "server/core/Store.h"
#include "server/core/World.h"
#include "server/match/Captcha.h"

namespace Ornavel::Server {

GameServer::GameServer(GameServerOptions options, const Clock& clock) : options_(std::move(options)), clock_(clock) {
    ServerLog::SetEnabled(options_.log);
    const std::filesystem::path worldFolder =
        options_.worldFolder.empty() ? DefaultWorldFolder() : options_.worldFolder;
    world_ = std::make_unique<World>(worldFolder, clock_.Now());
    LoadAccountWorld(*world_);
    LoadShopWorld(*world_);
    LoadMatchWorld(*world_);
    LoadProgressWorld(*world_);
    // Checked only after all four loaders have run, so the check sees the whole world.
    if (auto problem = world_->Check())
        throw WorldError("the world in " + worldFolder.string() + " is inconsistent: " + *problem);

    std::error_code error;
    // A folder that already exists is no error. The error_code form keeps a filesystem exception
    // from escaping, so the failure surfaces as StoreError with the path.
    std::filesystem::create_directories(options_.dataFolder, error);
    if (error)
        throw StoreError("cannot create the data folder " + options_.dataFolder.string() + ": " + error.message());
    store_ = std::make_unique<Store>(options_.dataFolder / "server.sqlite3");
    Router::Options routing;
    routing.firstSalt = options_.firstSalt;
    routing.gameServicesKey = options_.gameServicesKey;
    routing.log = options_.log;
    router_ = std::make_unique<Router>(*store_, *world_, clock_, routing);
    RegisterAccountRoutes(*router_, *store_);
    RegisterShopRoutes(*router_, *store_);
    RegisterMatchRoutes(*router_, *store_);
    RegisterProgressRoutes(*router_, *store_);
}

GameServer::~GameServer() {
    // The request handler uses store_ and router_ through `this`, so the listener's thread must
    // have ended before the members are destroyed.
    Stop();
}

void GameServer::Start() {
    // Besides the API, the listener serves the captcha pictures whose addresses the captcha
    // operation hands out.
    http_ = std::make_unique<HttpServer>(
        [this](const HttpRequest& request) {
            if (auto picture = Match::ServeCaptchaPicture(request, *store_))
                return *picture;
            return router_->Dispatch(request);
        },
        router_->Settings().bodyCap);
    // With apiPort 0 the real port is known only from Listen's return value, and the picture
    // addresses and ApiUrl are built from it.
    apiPort_ = http_->Listen(options_.apiPort);
    Match::SetCaptchaPictureBase("http://127.0.0.1:" + std::to_string(apiPort_) + "/");
    if (!options_.bundleFolder.empty()) {
        bundles_ = std::make_unique<BundleServer>(options_.bundleFolder);
        bundlePort_ = bundles_->Listen(options_.bundlePort);
    }
}

void GameServer::Stop() {
    // Either pointer may be null: both are before Start, and bundles_ stays so without a bundle
    // folder.
    if (http_)
        http_->Stop();
    if (bundles_)
        bundles_->Stop();
}

std::string GameServer::ApiUrl() const {
    return "http://127.0.0.1:" + std::to_string(apiPort_) + "/api/";
}

std::string GameServer::BundleUrl() const {
    if (!bundles_)
        return {};
    return "http://127.0.0.1:" + std::to_string(bundlePort_) + "/bundles";
}

}  // namespace Ornavel::Server
