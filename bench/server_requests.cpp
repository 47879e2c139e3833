// The game server's cost per request on loopback: `user/info` and `match/round`, each request
// timed by itself from the client's side (connection, request, reply), reported as the median
// and the 99th percentile in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "ServerClient.h"
#include "server/core/Clock.h"
#include "server/core/GameServer.h"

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

}  // namespace
