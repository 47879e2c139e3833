#pragma once
// A shop of its own for each test: a store in a temporary folder, the source tree's world, a
// stopped clock, the shop's routes and one new player. Requests go straight to a route's handler
// inside a store transaction (committed when it returns, rolled back when it refuses), as the
// router runs them, without the key and signature checks, which the router's own tests cover.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "server/core/Accounts.h"
#include "server/core/Clock.h"
#include "server/core/Modules.h"
#include "server/core/Params.h"
#include "server/core/Refusal.h"
#include "server/core/Router.h"
#include "server/core/Store.h"
#include "server/core/World.h"
#include "server/inventory/Gallery.h"
#include "server/inventory/Inventory.h"
#include "server/inventory/Random.h"
#include "support/TempFolder.h"

namespace ShopTesting {

using namespace Ornavel::Server;
using Fields = std::vector<std::pair<std::string, std::string>>;

// What a request came to: 200 and the reply's data, or the refusal's code and message.
struct Answer {
    int code = 200;
    std::string message;
    nlohmann::json data;
};

class Shop {
public:
    explicit Shop(const std::filesystem::path& dataFolder,
                  std::filesystem::path worldFolder = DefaultWorldFolder())
        : clock_(std::chrono::sys_days{std::chrono::year{2026} / 12 / 28} + std::chrono::hours{12}),
          world_(std::move(worldFolder), clock_.Now()),
          store_(std::make_unique<Store>(dataFolder / "server.sqlite3")) {
        LoadShopWorld(world_);
        Accounts::Migrate(*store_);
        router_ = std::make_unique<Router>(*store_, world_, clock_, Router::Options{});
        RegisterShopRoutes(*router_, *store_);
    }

    std::int64_t NewPlayer() {
        Store::Transaction transaction(*store_);
        const std::int64_t user = Accounts::Create(*store_, Clock::Text(clock_.Now()));
        Params none;
        Call call{none, *store_, world_, clock_, user};
        Inventory::SetUpNewAccount(call);
        // The starting currencies, which user/create grants from the account settings.
        Accounts::Credit(*store_, user, kGold, 1000);
        Accounts::Credit(*store_, user, kHardCurrency, 50);
        transaction.Commit();
        return user;
    }

    Answer Ask(std::int64_t user, const std::string& path, Fields fields = {}) {
        const Route* route = router_->Find(path);
        if (route == nullptr)
            return {404, "no route " + path, nullptr};
        Params params(std::move(fields));
        Call call{params, *store_, world_, clock_, user};
        try {
            Store::Transaction transaction(*store_);
            nlohmann::json data = route->handler(call);
            transaction.Commit();
            return {200, "OK", std::move(data)};
        } catch (const Refused& refused) {
            return {refused.code, refused.message, nullptr};
        }
    }

    // Runs `work` with a call of that player, committed.
    template <class Work>
    auto With(std::int64_t user, Work work) {
        Params none;
        Call call{none, *store_, world_, clock_, user};
        Store::Transaction transaction(*store_);
        auto result = work(call);
        transaction.Commit();
        return result;
    }

    std::int64_t Count(std::int64_t user, int stuffTypeId) {
        return With(user, [&](Call& call) { return Inventory::StuffCount(call, stuffTypeId); });
    }
    void SetCount(std::int64_t user, int stuffTypeId, std::int64_t count) {
        With(user, [&](Call& call) {
            Inventory::AddStuff(call, stuffTypeId, count - Inventory::StuffCount(call, stuffTypeId));
            return 0;
        });
    }

    Store& GetStore() { return *store_; }
    const World& GetWorld() const { return world_; }
    const ShopWorld& Catalogue() const { return world_.Get<ShopWorld>(); }
    Clock& GetClock() { return clock_; }
    Router& GetRouter() { return *router_; }

private:
    Clock clock_;
    World world_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Router> router_;
};

class ShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::Seed(20261228);
        shop = std::make_unique<Shop>(folder.Path());
        player = shop->NewPlayer();
    }

    Answer Ask(const std::string& path, Fields fields = {}) { return shop->Ask(player, path, std::move(fields)); }

    TestSupport::TempFolder folder{"ornavel-shop"};
    std::unique_ptr<Shop> shop;
    std::int64_t player = 0;
};

}  // namespace ShopTesting
