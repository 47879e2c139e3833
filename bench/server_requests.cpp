// The game server's cost per request on loopback: `user/info` and `match/round`, each request
// timed by itself from the client's side (connection, request, reply), reported as the median
// and the 99th percentile in microseconds; and the same requests handed to the router in-process,
// the server's own share of that time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "ServerClient.h"
#include "server/core/Clock.h"
#include "server/core/Crypto.h"
#include "server/core/GameServer.h"
#include "server/core/Router.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kSalt = "bench-first-salt";

struct Running {
    ServerBench::DataFolder data;
    Ornavel::Server::Clock clock{std::chrono::system_clock::now()};
    std::unique_ptr<Ornavel::Server::GameServer> server;

    Running() {
        Ornavel::Server::GameServerOptions options;
        options.dataFolder = data.path;
        options.firstSalt = kSalt;
        options.log = false;
        server = std::make_unique<Ornavel::Server::GameServer>(options, clock);
        server->Start();
    }
};

void Report(benchmark::State& state, std::vector<double> seconds) {
    if (seconds.empty()) return;
    std::sort(seconds.begin(), seconds.end());
    state.counters["median_us"] = seconds[seconds.size() / 2] * 1e6;
    state.counters["p99_us"] = seconds[std::min(seconds.size() - 1, seconds.size() * 99 / 100)] * 1e6;
    state.counters["max_us"] = seconds.back() * 1e6;
}

void BM_UserInfo(benchmark::State& state) {
    Running running;
    ServerBench::Client client(running.server->ApiPort(), kSalt);
    if (client.Join().second.code != 200) {
        state.SkipWithError("the account was not made");
        return;
    }
    std::vector<double> seconds;
    for (auto _ : state) {
        auto answer = client.Get("user/info", {});
        if (answer.code != 200) {
            state.SkipWithError("user/info failed");
            break;
        }
        seconds.push_back(answer.seconds);
    }
    Report(state, std::move(seconds));
}
BENCHMARK(BM_UserInfo)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_MatchRound(benchmark::State& state) {
    Running running;
    ServerBench::Client client(running.server->ApiPort(), kSalt);
    if (client.Join().second.code != 200) {
        state.SkipWithError("the account was not made");
        return;
    }
    std::vector<double> seconds;
    for (auto _ : state) {
        state.PauseTiming();
        // A match against the bot, for the first round to be sent.
        auto created = client.Get("match/new", {{"type", "1"}});
        const int id = created.data.value("match_id", 0);
        running.clock.Advance(10s);
        auto paired = client.Get("match/opponent", {{"match_id", std::to_string(id)}});
        state.ResumeTiming();
        auto answer = client.Post("match/round", ServerBench::RoundFields(id, 1, 40, 20), true);
        if (created.code != 200 || paired.code != 200 || answer.code != 200) {
            state.SkipWithError("the match did not go as the protocol says");
            break;
        }
        seconds.push_back(answer.seconds);
    }
    Report(state, std::move(seconds));
}
BENCHMARK(BM_MatchRound)->Iterations(500)->Unit(benchmark::kMicrosecond);

// The same two requests handed to the router in-process, without the socket and HTTP parsing:
// the server's own work (key and signature checks, the handler, the transaction and its commit).
struct InProcess {
    Running running;
    std::string ukey;
    std::string salt;

    nlohmann::json Dispatch(const std::string& method, const std::string& path, const ServerBench::Fields& fields,
                            bool codeFirst = false) {
        std::string third;
        for (const auto& [name, value] : fields) third += name + value;
        const std::string code = Ornavel::Server::Crypto::SignatureCode(kSalt, salt, third);
        std::string text = codeFirst ? "code=" + code + "&ukey=" + ukey : "ukey=" + ukey + "&code=" + code;
        for (const auto& [name, value] : fields) text += "&" + name + "=" + value;
        Ornavel::Server::HttpRequest request;
        request.method = method;
        request.path = "/api/" + path;
        if (method == "GET") request.query = text;
        else request.body = text;
        auto reply = running.server->GetRouter().Dispatch(request);
        auto envelope = nlohmann::json::parse(reply.body, nullptr, false);
        if (envelope.is_object() && envelope.value("code", 0) == 200 && envelope.contains("salt2") &&
            envelope["salt2"].is_string() && !envelope["salt2"].get<std::string>().empty())
            salt = envelope["salt2"].get<std::string>();
        return envelope;
    }

    // A new ranked match with a bot seated (the clock moved past the search's wait); its id, or 0
    // when the server did not answer as the protocol says.
    int BotMatch() {
        auto created = Dispatch("GET", "match/new", {{"type", "1"}});
        const int id = created.contains("data") ? created["data"].value("match_id", 0) : 0;
        running.clock.Advance(10s);
        auto paired = Dispatch("GET", "match/opponent", {{"match_id", std::to_string(id)}});
        return created.value("code", 0) == 200 && paired.value("code", 0) == 200 ? id : 0;
    }

    bool Join() {
        Ornavel::Server::HttpRequest request;
        request.method = "GET";
        request.path = "/api/user/generate_key";
        auto key = nlohmann::json::parse(running.server->GetRouter().Dispatch(request).body, nullptr, false);
        if (!key.is_object() || key.value("code", 0) != 200) return false;
        ukey = key["data"]["ukey"].get<std::string>();
        salt = key["salt2"].get<std::string>();
        return Dispatch("POST", "user/create", {}).value("code", 0) == 200;
    }
};

void BM_UserInfoInProcess(benchmark::State& state) {
    InProcess server;
    if (!server.Join()) {
        state.SkipWithError("the account was not made");
        return;
    }
    std::vector<double> seconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto reply = server.Dispatch("GET", "user/info", {});
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (reply.value("code", 0) != 200) {
            state.SkipWithError("user/info failed");
            break;
        }
    }
    Report(state, std::move(seconds));
}
BENCHMARK(BM_UserInfoInProcess)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_MatchRoundInProcess(benchmark::State& state) {
    InProcess server;
    if (!server.Join()) {
        state.SkipWithError("the account was not made");
        return;
    }
    std::vector<double> seconds;
    for (auto _ : state) {
        state.PauseTiming();
        const int id = server.BotMatch();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        auto sent = server.Dispatch("POST", "match/round", ServerBench::RoundFields(id, 1, 40, 20), true);
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (id == 0 || sent.value("code", 0) != 200) {
            state.SkipWithError("the match did not go as the protocol says");
            break;
        }
    }
    Report(state, std::move(seconds));
}
BENCHMARK(BM_MatchRoundInProcess)->Iterations(500)->Unit(benchmark::kMicrosecond);

// The round that ends a match, in-process: each iteration is a new account's first match against
// a bot, sunk in its first round, so the end grants the rewards and rank points and makes the
// player's rows of the day's quests and of the achievements (the dearest end there is).
void BM_MatchEndInProcess(benchmark::State& state) {
    InProcess server;
    std::vector<double> seconds;
    for (auto _ : state) {
        state.PauseTiming();
        if (!server.Join()) {
            state.SkipWithError("the account was not made");
            break;
        }
        const int id = server.BotMatch();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        auto sent = server.Dispatch("POST", "match/round", ServerBench::RoundFields(id, 1, 100000, 20), true);
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        auto verdict =
            server.Dispatch("GET", "match/round/result", {{"match_id", std::to_string(id)}, {"round_number", "1"}});
        state.ResumeTiming();
        // 2: the match goes on.
        const bool ended = verdict.contains("data") && verdict["data"].value("match_status", 2) != 2;
        if (id == 0 || sent.value("code", 0) != 200 || !ended) {
            state.SkipWithError("the match did not end as the protocol says");
            break;
        }
    }
    Report(state, std::move(seconds));
}
BENCHMARK(BM_MatchEndInProcess)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
