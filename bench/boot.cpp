// A fresh install's boot against the fake game server and bundle server on loopback, headless
// on the real clock: frames are paced at 60 Hz as the real-time runner paces them (the time
// between frames spent in the loop's idle wait) and each is stepped by the time that really
// passed. One iteration is one boot on a new data folder, from the OK on the privacy policy (the
// fresh install's first screen, which waits for the player) until the tutorial match's scene has
// replaced Start; it reports that span's wall time as its time, and the main thread's CPU time,
// the frames, the requests and the connections (each a TLS handshake) of the boot as counters.
//
// To profile that span alone, give perf a control fifo and name it in ORNAVEL_PERF_CONTROL:
//   mkfifo /tmp/ctl; ORNAVEL_PERF_CONTROL=/tmp/ctl perf record --control fifo:/tmp/ctl -D -1 ...
// The benchmark then turns the recording on at the OK and off once the match's scene is in.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/loop/Loop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "tests/start/WholeBootFixture.h"
#include "windows/account/AccountWindows.h"

namespace {

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// "enable" or "disable" to perf's control fifo, when one is named.
void TellProfiler(const char* command) {
    if (const char* fifo = std::getenv("ORNAVEL_PERF_CONTROL")) {
        std::ofstream(fifo) << command << '\n';
    }
}

// The whole-boot fixture of the start tests, driven here outside a test run.
class FreshBoot final : public StartTest::WholeBoot {
public:
    void Prepare() { SetUp(); }
    void Finish() { TearDown(); }
    using WholeBoot::StartClient;

    // Paced frames until the condition holds or ten seconds have passed; false then.
    bool RunPaced(const std::function<bool()>& condition) {
        using Clock = std::chrono::steady_clock;
        constexpr auto kPeriod = std::chrono::microseconds(16667);
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        auto last = Clock::now();
        auto next = last + kPeriod;
        while (!condition()) {
            if (Clock::now() > deadline)
                return false;
            // As the real-time runner does: the time to the next frame goes to the idle wait.
            const bool early = Engine::Loop::WaitUntil(next);
            const auto now = Clock::now();
            if (early)
                next = now;
            runner_->Step(std::chrono::duration<float>(now - last).count());
            ++frames;
            last = now;
            next += kPeriod;
            if (next < now)
                next = now + kPeriod;
        }
        return true;
    }

    Ornavel::UI::Window::PrivacyPolicyWindow* ReadyPolicy() const {
        auto* policy = Engine::GameObject::FindObjectOfType<Ornavel::UI::Window::PrivacyPolicyWindow>();
        return policy != nullptr && policy->OkButton() != nullptr && policy->OkButton()->IsInteractable() ? policy
                                                                                                          : nullptr;
    }

    bool InGame() const {
        using Ornavel::Core::E_SceneBuildIndex;
        using Ornavel::Core::SceneController;
        const SceneController* scenes = SceneController::Existing();
        return scenes != nullptr && scenes->CurrSceneBuildIndex() == E_SceneBuildIndex::Game &&
               Engine::SceneManager::GetSceneByBuildIndex(static_cast<int>(E_SceneBuildIndex::Game)) != nullptr &&
               Engine::SceneManager::GetSceneByBuildIndex(static_cast<int>(E_SceneBuildIndex::Start)) == nullptr;
    }

    std::size_t ServerRequests() const { return server_.Requests().size(); }
    std::size_t BundleRequests() const { return bundles_.Requests().size(); }
    // The connections that carried the requests after the first so many to each server: the
    // requests of one connection share the client's port.
    std::size_t Connections(std::size_t serverFrom, std::size_t bundlesFrom) const {
        std::set<std::pair<char, int>> ports;
        const auto game = server_.Requests();
        for (std::size_t i = serverFrom; i < game.size(); ++i)
            ports.emplace('g', game[i].peerPort);
        const auto bundles = bundles_.Requests();
        for (std::size_t i = bundlesFrom; i < bundles.size(); ++i)
            ports.emplace('b', bundles[i].peerPort);
        return ports.size();
    }
    const std::vector<std::string>& Steps() const { return events_; }

    long frames = 0;

private:
    void TestBody() override {}
};

void BM_FreshBootToTutorial(benchmark::State& state) {
    double cpu = 0;
    double requests = 0;
    double frames = 0;
    double connections = 0;
    for (auto _ : state) {
        FreshBoot boot;
        boot.Prepare();
        boot.StartClient();
        Ornavel::UI::Window::PrivacyPolicyWindow* policy = nullptr;
        if (!boot.RunPaced([&] { return (policy = boot.ReadyPolicy()) != nullptr; })) {
            state.SkipWithError("the privacy policy never showed");
            break;
        }
        // As a player would: the window has finished showing before its button is pressed.
        int settle = 30;
        boot.RunPaced([&] { return settle-- == 0; });
        const std::size_t requestsBefore = boot.ServerRequests();
        const std::size_t bundlesBefore = boot.BundleRequests();
        const long framesBefore = boot.frames;
        const auto wallBefore = std::chrono::steady_clock::now();
        const double cpuBefore = ThreadSeconds();
        TellProfiler("enable");
        policy->OkButton()->Click();
        if (!boot.RunPaced([&] { return boot.InGame(); })) {
            std::fprintf(stderr, "requests %zu, steps:", boot.ServerRequests());
            for (const std::string& step : boot.Steps())
                std::fprintf(stderr, " %s", step.c_str());
            std::fprintf(stderr, "\n");
            state.SkipWithError("the boot never reached the tutorial match");
            break;
        }
        TellProfiler("disable");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count());
        cpu += ThreadSeconds() - cpuBefore;
        requests += static_cast<double>(boot.ServerRequests() - requestsBefore);
        frames += static_cast<double>(boot.frames - framesBefore);
        connections += static_cast<double>(boot.Connections(requestsBefore, bundlesBefore));
        boot.Finish();
    }
    const auto iterations = static_cast<double>(state.iterations());
    if (iterations > 0) {
        state.counters["cpu_ms"] = 1000.0 * cpu / iterations;
        state.counters["requests"] = requests / iterations;
        state.counters["frames"] = frames / iterations;
        state.counters["connections"] = connections / iterations;
    }
}
BENCHMARK(BM_FreshBootToTutorial)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
