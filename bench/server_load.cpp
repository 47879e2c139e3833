// A load run of the game server on loopback: 200 protocol clients each boot a new
// account (generate_key, create, user/info) and play a player-against-player match to its end,
// against a bot or against each other, polling as the game does. Bounded in time: a client
// still playing after the limit counts as an error. Reports the requests made, the errors (any
// answer the protocol does not expect at that point), the median, 99th percentile and slowest
// request time (each from the moment the client connects for it to its reply). The server runs
// in a child process, the clients are threads of the benchmark's own. Runs: every match
// against a bot with all clients starting in the same instant, the same with their starts spread
// over 2 seconds, and all at once with searching players meeting each other.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <string>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "ServerClient.h"
#include "server/core/Clock.h"
#include "server/core/GameServer.h"
#include "server/core/Store.h"
#include "server/core/World.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kSalt = "bench-first-salt";
constexpr int kClients = 200;
constexpr auto kLimit = 90s;
constexpr auto kPoll = 2s;  // the game polls the search and the verdicts every 2 s

struct Tally {
    std::atomic<long> requests{0};
    std::atomic<long> errors{0};
    std::atomic<long> unfinished{0};
    std::mutex mutex;
    double slowest = 0;

    std::map<std::string, long> kinds;  // "path code" of each error
    std::map<std::string, double> slowestOf;  // by path
    std::vector<double> all;  // every request's time

    void Count(const char* path, const ServerBench::Answer& answer, std::initializer_list<int> expected) {
        ++requests;
        std::lock_guard lock(mutex);
        if (std::find(expected.begin(), expected.end(), answer.code) == expected.end()) {
            ++errors;
            ++kinds[std::string(path) + " " + std::to_string(answer.code)];
        }
        slowest = std::max(slowest, answer.seconds);
        all.push_back(answer.seconds);
        slowestOf[path] = std::max(slowestOf[path], answer.seconds);
    }
};

void Play(int port, Tally& tally, std::chrono::steady_clock::time_point deadline) {
    ServerBench::Client client(port, kSalt);
    const auto [key, created0] = client.Join();
    tally.Count("user/generate_key", key, {200});
    if (key.code != 200) return;
    tally.Count("user/create", created0, {200});
    if (created0.code != 200) return;
    tally.Count("user/info", client.Get("user/info", {}), {200});
    auto created = client.Get("match/new", {{"type", "1"}});
    tally.Count("match/new", created, {200});
    if (created.code != 200) return;
    const std::string id = std::to_string(created.data.value("match_id", 0));
    for (;;) {
        auto opponent = client.Get("match/opponent", {{"match_id", id}});
        tally.Count("match/opponent", opponent, {200, 614});
        if (opponent.code == 200) break;
        if (opponent.code != 614 || std::chrono::steady_clock::now() > deadline) {
            ++tally.unfinished;
            return;
        }
        std::this_thread::sleep_for(kPoll);
    }
    std::mt19937 random(std::random_device{}());
    for (int round = 1; round <= 3; ++round) {
        auto sent = client.Post("match/round",
                                ServerBench::RoundFields(std::stoi(id), round, 30 + static_cast<int>(random() % 40),
                                                         10 + static_cast<int>(random() % 20)),
                                true);
        tally.Count("match/round", sent, {200});
        if (sent.code != 200) return;
        nlohmann::json verdict;
        for (;;) {
            auto result = client.Get("match/round/result", {{"match_id", id}, {"round_number", std::to_string(round)}});
            tally.Count("match/round/result", result, {200, 615});
            if (result.code == 200) {
                verdict = result.data;
                break;
            }
            if (result.code != 615 || std::chrono::steady_clock::now() > deadline) {
                ++tally.unfinished;
                return;
            }
            std::this_thread::sleep_for(kPoll);
        }
        if (verdict.value("match_status", 0) != 2) return;
    }
}

// The source tree's world with players never paired with each other: every match is a bot's.
std::filesystem::path BotsOnlyWorld(const std::filesystem::path& folder) {
    std::filesystem::copy(Ornavel::Server::DefaultWorldFolder(), folder, std::filesystem::copy_options::recursive);
    auto rules = nlohmann::json::parse(std::ifstream(folder / "matches.json"));
    rules["search_join_seconds"] = 0;
    std::ofstream(folder / "matches.json") << rules.dump(2);
    return folder;
}

// The server runs in a process of its own, as it does for real players: with the 200 client
// threads in its process, the clients' allocations and the mapping of their stacks and heaps
// took the locks of the process's memory that the server's threads take too.
class ServerProcess {
public:
    explicit ServerProcess(const Ornavel::Server::GameServerOptions& options) {
        int toServer[2] = {-1, -1};
        int fromServer[2] = {-1, -1};
        if (::pipe(toServer) != 0) return;
        if (::pipe(fromServer) != 0) {
            ::close(toServer[0]);
            ::close(toServer[1]);
            return;
        }
        // Forked while the benchmark has no other thread: the child starts every thread it uses.
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(toServer[1]);
            ::close(fromServer[0]);
            int port = -1;
            try {
                Ornavel::Server::Store::PrepareProcess();  // as the server's own main does
                Ornavel::Server::Clock clock;  // the system clock: bots sit down after the real wait
                Ornavel::Server::GameServer server(options, clock);
                server.Start();
                port = server.ApiPort();
                Send(fromServer[1], port);
                char byte = 0;
                while (::read(toServer[0], &byte, 1) > 0) {
                }
                server.Stop();
            } catch (...) {
                Send(fromServer[1], -1);
            }
            ::_exit(0);
        }
        ::close(toServer[0]);
        ::close(fromServer[1]);
        stop_ = toServer[1];
        if (pid_ > 0 && ::read(fromServer[0], &port_, sizeof port_) != static_cast<ssize_t>(sizeof port_))
            port_ = -1;
        ::close(fromServer[0]);
    }
    ~ServerProcess() {
        // The server stops once its end of the pipe closes.
        if (stop_ >= 0) ::close(stop_);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int ApiPort() const { return port_; }

private:
    static void Send(int fd, int port) {
        if (::write(fd, &port, sizeof port) != static_cast<ssize_t>(sizeof port)) ::_exit(1);
    }

    pid_t pid_ = -1;
    int stop_ = -1;
    int port_ = -1;
};

// state.range(0): the milliseconds over which the clients' starts are spread (0: all at once);
// state.range(1): 1 when every match is against a bot, 0 when searching players meet.
void BM_TwoHundredClientsBootAndPlay(benchmark::State& state) {
    const auto spread = std::chrono::milliseconds(state.range(0));
    for (auto _ : state) {
        ServerBench::DataFolder data;
        ServerBench::DataFolder world;
        Ornavel::Server::GameServerOptions options;
        options.dataFolder = data.path;
        if (state.range(1) != 0) options.worldFolder = BotsOnlyWorld(world.path / "world");
        options.firstSalt = kSalt;
        options.log = false;
        ServerProcess server(options);
        if (server.ApiPort() <= 0) {
            state.SkipWithError("the server did not start");
            break;
        }

        Tally tally;
        // Every client thread is made first and waits for the start, so the clients begin at the
        // moment they are meant to and the making of 200 threads (their stacks mapped one after
        // another) is not part of the run.
        std::promise<std::chrono::steady_clock::time_point> go;
        const std::shared_future<std::chrono::steady_clock::time_point> started = go.get_future().share();
        std::vector<std::thread> clients;
        clients.reserve(kClients);
        for (int i = 0; i < kClients; ++i) {
            clients.emplace_back([&, i] {
                const auto start = started.get();
                std::this_thread::sleep_until(start + spread * i / kClients);
                Play(server.ApiPort(), tally, start + kLimit);
            });
        }
        const auto start = std::chrono::steady_clock::now();
        go.set_value(start);
        for (auto& c : clients) c.join();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        state.counters["clients"] = kClients;
        state.counters["requests"] = static_cast<double>(tally.requests.load());
        state.counters["errors"] = static_cast<double>(tally.errors.load());
        state.counters["unfinished"] = static_cast<double>(tally.unfinished.load());
        state.counters["slowest_ms"] = tally.slowest * 1e3;
        if (!tally.all.empty()) {
            std::sort(tally.all.begin(), tally.all.end());
            state.counters["median_ms"] = tally.all[tally.all.size() / 2] * 1e3;
            state.counters["p99_ms"] = tally.all[std::min(tally.all.size() - 1, tally.all.size() * 99 / 100)] * 1e3;
        }
        state.counters["wall_s"] = wall;
        std::string label;
        for (const auto& [kind, count] : tally.kinds) label += kind + " x" + std::to_string(count) + "; ";
        for (const auto& [path, seconds] : tally.slowestOf)
            label += path + " " + std::to_string(static_cast<int>(seconds * 1e3)) + " ms; ";
        state.SetLabel(label);
    }
}
BENCHMARK(BM_TwoHundredClientsBootAndPlay)
    ->Args({0, 1})
    ->Args({2000, 1})
    ->Args({0, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
