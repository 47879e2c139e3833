/*
 * Runs a game server inside the test process and lets a test act on it as one or more players.
 * Send is the routed way in: it signs the fields, dispatches the request and unpacks the JSON
 * reply. WithCall goes past the router and runs module functions on the same store, world and
 * clock, so each way sees what the other has changed. A signed success can bring a new salt, so a
 * player's requests must be sent one after another with the same Player object.
 */
#pragma once
// A server of the source tree's world on a temporary database and a stopped clock, driven through
// its router without a listener: players are made directly, requests are signed like the client's.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "server/core/Accounts.h"
#include "server/core/Clock.h"
#include "server/core/Crypto.h"
#include "server/core/GameServer.h"
#include "server/core/Keys.h"
#include "server/core/Params.h"
#include "server/core/Router.h"
#include "server/core/Store.h"
#include "server/core/World.h"
#include "support/TempFolder.h"

namespace ServerTests {

using namespace std::chrono_literals;
using Ornavel::Server::Clock;

// Fourteen hours remain until midnight UTC, and Advance(24h) lands at 10:00 on the next date.
// Expected season ids and start dates rest on this instant.
inline Clock::TimePoint TestAnchor() {
    // 28 December 2026, 10:00 UTC: early enough in the day that a few hours' moves stay in it.
    return Clock::TimePoint(std::chrono::sys_days(std::chrono::year(2026) / 12 / 28)) + 10h;
}

// The code is the game's own, read from the body and not from the HTTP status. It stays 0 when the
// reply is unusable, and data is null when the reply has none.
struct Reply {
    int code = 0;
    std::string message;
    nlohmann::json data;
};

class ProgressServer {
public:
    ProgressServer() : clock_(TestAnchor()) {
        Ornavel::Server::GameServerOptions options;
        options.dataFolder = folder_.Path();
        options.log = false;
        server_ = std::make_unique<Ornavel::Server::GameServer>(options, clock_);
    }

    struct Player {
        std::int64_t id = 0;
        std::string ukey;
        std::string salt;
    };

    // The key exists before the account, so it is bound once the id is known. The first salt must
    // be issued here, since the first signed request already needs it.
    Player NewPlayer() {
        auto& store = server_->GetStore();
        Player player;
        player.ukey = Ornavel::Server::Keys::IssueKey(store, 0);
        player.id = Ornavel::Server::Accounts::Create(store, Clock::Text(clock_.Now()));
        Ornavel::Server::Keys::Bind(store, player.ukey, player.id);
        player.salt = Ornavel::Server::Keys::IssueSalt(store, player.ukey, 0);
        return player;
    }

    // A signed request: GET fields in the query, POST fields in the form, each after ukey and code.
    Reply Send(Player& player, const std::string& method, const std::string& path,
               const std::vector<std::pair<std::string, std::string>>& fields = {}, bool sign = true) {
        // Names and values are joined in the order given, without separators: season_id with 1
        // signs as "season_id1", and a second field follows directly.
        std::string third;
        for (const auto& [name, value] : fields) third += name + value;
        std::string text = "ukey=" + player.ukey;
        if (sign) {
            text += "&code=" + Ornavel::Server::Crypto::SignatureCode(firstSalt_, player.salt, third);
        }
        // Values are not URL-encoded, so they must not contain & or =. Plain ids and bracketed id
        // lists pass unchanged.
        for (const auto& [name, value] : fields) text += "&" + name + "=" + value;
        Ornavel::Server::HttpRequest request;
        request.method = method;
        request.path = "/api/" + path;
        if (method == "GET") {
            request.query = text;
        } else {
            request.body = text;
            request.headers["content-type"] = "application/x-www-form-urlencoded";
        }
        const auto reply = server_->GetRouter().Dispatch(request);
        // Refusals also arrive with HTTP status 200; they differ by the code in the body.
        EXPECT_EQ(reply.status, 200) << path << ": " << reply.body;
        // With exceptions off, malformed text gives a discarded value, which is not an object and
        // so ends in the failure branch below.
        const auto json = nlohmann::json::parse(reply.body, nullptr, false);
        Reply out;
        if (!json.is_object()) {
            ADD_FAILURE() << path << ": reply is not a JSON object: " << reply.body;
            return out;
        }
        out.code = json.value("code", 0);
        out.message = json.value("message", "");
        out.data = json.contains("data") ? json["data"] : nlohmann::json();
        // The next signature must use the new salt. A refusal or an unsigned request leaves the
        // old one in place.
        if (out.code == 200 && sign && json.contains("salt2")) player.salt = json["salt2"].get<std::string>();
        return out;
    }

    Reply Get(Player& player, const std::string& path, const std::vector<std::pair<std::string, std::string>>& fields = {}) {
        return Send(player, "GET", path, fields);
    }
    Reply Post(Player& player, const std::string& path, const std::vector<std::pair<std::string, std::string>>& fields = {}) {
        return Send(player, "POST", path, fields);
    }

    // A handler's view for calling the module's functions directly, in one committed transaction.
    template <class F>
    auto WithCall(std::int64_t userId, F&& body) {
        // Nothing is committed if an exception leaves the body, so a body that expects a refusal
        // and still wants the commit must catch it inside.
        Ornavel::Server::Store::Transaction transaction(server_->GetStore());
        Ornavel::Server::Params params;
        Ornavel::Server::Call call{params, server_->GetStore(), server_->GetWorld(), clock_, userId};
        // A void result cannot be held in a variable, so that case has its own branch; in both,
        // the commit follows the body.
        if constexpr (std::is_void_v<decltype(body(call))>) {
            body(call);
            transaction.Commit();
        } else {
            auto result = body(call);
            transaction.Commit();
            return result;
        }
    }

    Clock& GetClock() { return clock_; }
    Ornavel::Server::Store& GetStore() { return server_->GetStore(); }
    const Ornavel::Server::World& GetWorld() const { return server_->GetWorld(); }

private:
    TestSupport::TempFolder folder_{"ornavel-progress"};
    // Declared before server_, as is the folder, so both exist when the server is built and
    // outlive it.
    Clock clock_;
    std::string firstSalt_ = "development-first-salt-not-for-deployment";
    std::unique_ptr<Ornavel::Server::GameServer> server_;
};

}  // namespace ServerTests
