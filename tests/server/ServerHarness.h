#pragma once
// The game server started in-process for a test: on a free loopback port, over a data folder of
// its own that lives as long as the harness (so a restart finds what the last run stored), with
// the source tree's world and a clock the test sets. `ProtocolClient` speaks the protocol to it
// as the game client does: it holds a user key and the current second salt, signs each request
// and takes the salt of every accepted reply.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "server/core/Clock.h"
#include "server/core/GameServer.h"
#include "server/core/Router.h"
#include "server/tools/ContentBundles.h"
#include "support/TempFolder.h"

namespace ServerTest {

inline constexpr const char* kFirstSalt = "development-first-salt-not-for-deployment";
inline constexpr const char* kGameServicesKey = "test-game-services-key";

class ServerHarness {
public:
    struct Options {
        std::filesystem::path worldFolder{};   // empty: the source tree's world
        std::filesystem::path bundleFolder{};  // empty: no bundle listener
        std::string gameServicesKey = kGameServicesKey;
        bool log = false;
    };

    ServerHarness() : ServerHarness(Options{}) {}
    explicit ServerHarness(Options options) : options_(std::move(options)) {
        // A fixed day, so counters that reset daily do not depend on when the test runs.
        clock_.Set(std::chrono::sys_days(std::chrono::year(2026) / 12 / 28) + std::chrono::hours(10));
        Start();
    }
    ~ServerHarness() { Stop(); }

    void Start() {
        Ornavel::Server::GameServerOptions options;
        options.dataFolder = data_.Path() / "server";
        options.worldFolder = options_.worldFolder;
        options.bundleFolder = options_.bundleFolder;
        options.firstSalt = kFirstSalt;
        options.gameServicesKey = options_.gameServicesKey;
        // ORNAVEL_SERVER_TEST_LOG=1 shows the request log while a test runs.
        options.log = options_.log || std::getenv("ORNAVEL_SERVER_TEST_LOG") != nullptr;
        // A restart listens where the last run did, so a client's configuration stays right.
        options.apiPort = apiPort_;
        options.bundlePort = bundlePort_;
        server_ = std::make_unique<Ornavel::Server::GameServer>(options, clock_);
        server_->Start();
        apiPort_ = server_->ApiPort();
        bundlePort_ = server_->BundlePort();
    }
    void Stop() { server_.reset(); }
    // As a killed and restarted process: everything in memory goes, the data folder stays.
    void Restart() {
        Stop();
        Start();
    }

    Ornavel::Server::GameServer& Server() { return *server_; }
    Ornavel::Server::Router& Router() { return server_->GetRouter(); }
    Ornavel::Server::Clock& Clock() { return clock_; }
    std::string ApiUrl() const { return server_->ApiUrl(); }
    std::string BundleUrl() const { return server_->BundleUrl(); }
    const std::filesystem::path& DataFolder() const { return data_.Path(); }

private:
    Options options_;
    Ornavel::Server::Clock clock_;
    TestSupport::TempFolder data_{"ornavel-server"};
    std::unique_ptr<Ornavel::Server::GameServer> server_;
    int apiPort_ = 0;
    int bundlePort_ = 0;
};

// The reply envelope of one request, with the HTTP status it came with.
struct Reply {
    int status = 0;
    nlohmann::json body;  // null when the body is no JSON (HTTP errors)
    std::map<std::string, std::string> headers;

    int Code() const { return body.is_object() ? body.value("code", -1) : -1; }
    std::string Message() const { return body.is_object() ? body.value("message", "") : ""; }
    const nlohmann::json& Data() const {
        static const nlohmann::json none;
        return body.is_object() && body.contains("data") ? body["data"] : none;
    }
};

using Fields = std::vector<std::pair<std::string, std::string>>;

class ProtocolClient {
public:
    explicit ProtocolClient(Ornavel::Server::Router& router, std::string firstSalt = kFirstSalt)
        : router_(router), firstSalt_(std::move(firstSalt)) {}

    // A key and its first salt, then the account of it.
    void CreateGuest();
    Reply GenerateKey();

    // A signed request as the client sends it: "ukey", "code", then the fields (a GET's query,
    // a POST's form). The salt of an accepted reply becomes the current salt when `takesSalt`.
    Reply Get(const std::string& path, const Fields& fields = {}, bool takesSalt = true);
    Reply Post(const std::string& path, const Fields& fields = {}, bool takesSalt = true);
    // The same with the signature made over another salt (or none), for the refusals.
    Reply GetSignedWith(const std::string& salt, const std::string& path, const Fields& fields = {});
    Reply PostSignedWith(const std::string& salt, const std::string& path, const Fields& fields = {});

    // Exactly these bytes, nothing added.
    Reply Raw(const std::string& method, const std::string& path, const std::string& query,
              const std::string& body = {});

    std::string Code(const std::string& salt, const Fields& fields) const;
    static std::string Encode(const Fields& fields);

    std::string ukey;
    std::string salt;

private:
    Reply Send(bool post, const std::string& path, const Fields& fields, const std::string& signingSalt,
               bool takesSalt);

    Ornavel::Server::Router& router_;
    std::string firstSalt_;
};

// The bundles the development server serves, built from the project's content once for the test
// binary and shared by every end-to-end test in it.
inline const std::filesystem::path& DevelopmentBundles() {
    static TestSupport::TempFolder folder{"ornavel-bundles"};
    static const bool built = [] {
        const auto error = Ornavel::Server::BuildContentBundles(ORNAVEL_DEFAULT_RESOURCES_DIR, std::nullopt, folder.Path());
        EXPECT_EQ(error, std::nullopt) << *error;
        return true;
    }();
    (void)built;
    return folder.Path();
}

}  // namespace ServerTest
