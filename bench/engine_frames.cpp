// Cost of one headless frame, each next to the plain loop that does the same work without the
// engine, so the frame's own overhead reads as a ratio in the same run: an empty scene, ten
// thousand behaviours whose Update turns their transform (against the same objects, their
// Update's work called once each through a vector of pointers; a second loop with that work
// inlined shows what the call per object costs by itself), and a thousand routines waiting one
// frame at a time (against bare coroutines resumed from a vector). One iteration is one frame.
// Ten thousand behaviours of which a hundred are live (the rest on inactive objects or disabled,
// as the hidden pages of a menu are) measure what dormant behaviours cost a frame, warm and
// paced (a frame period's sleep before each frame, the frame's CPU time alone).
#include <benchmark/benchmark.h>

#include <coroutine>
#include <exception>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/Routine.h"
#include "engine/loop/Time.h"
#include "bench/PacedFrame.h"

namespace {

class Spinner : public Engine::Behaviour {
public:
    void Spin() { GetTransform()->Rotate(Engine::Time::DeltaTime() * 90.0f); }

protected:
    void Update() override { Spin(); }
};

// A call the compiler cannot fold into the loop, as the frame's call of each Update is.
[[gnu::noinline]] void SpinOnce(Spinner* spinner) {
    spinner->Spin();
}

// No frame hooks: only its routine costs anything per frame.
class Waiter : public Engine::Behaviour {};

// The same body as the bare coroutine's below.
Engine::Routine Tick(long* ticks) {
    for (;;) {
        co_await Engine::NextFrame();
        ++*ticks;
    }
}

std::vector<Spinner*> MakeSpinners(int count) {
    std::vector<Spinner*> spinners;
    spinners.reserve(static_cast<std::size_t>(count));
    Engine::GameObject* root = Engine::GameObject::Create("Root");
    for (int i = 0; i < count; ++i) {
        spinners.push_back(Engine::GameObject::Create("Spinner", root)->AddComponent<Spinner>());
    }
    return spinners;
}

void BM_EmptySceneFrame(benchmark::State& state) {
    Engine::HeadlessRunner runner;
    for (auto _ : state) {
        runner.Step();
    }
}

void BM_BehavioursFrame(benchmark::State& state) {
    Engine::HeadlessRunner runner;
    MakeSpinners(static_cast<int>(state.range(0)));
    runner.Step();
    for (auto _ : state) {
        runner.Step();
    }
}

// The reference: the same engine-made objects, each called once through a vector of pointers.
void BM_BehavioursPlainCalls(benchmark::State& state) {
    Engine::HeadlessRunner runner;
    const std::vector<Spinner*> spinners = MakeSpinners(static_cast<int>(state.range(0)));
    runner.Step();
    for (auto _ : state) {
        for (Spinner* spinner : spinners) {
            SpinOnce(spinner);
        }
        benchmark::ClobberMemory();
    }
}

// The same with the work inlined into the loop: no call at all.
void BM_BehavioursInlinedLoop(benchmark::State& state) {
    Engine::HeadlessRunner runner;
    const std::vector<Spinner*> spinners = MakeSpinners(static_cast<int>(state.range(0)));
    runner.Step();
    for (auto _ : state) {
        for (Spinner* spinner : spinners) {
            spinner->Spin();
        }
        benchmark::ClobberMemory();
    }
}

// Of `count` spinners, one in a hundred stays live; of the rest, half sit under inactive parents
// and half are disabled.
void MakeMostlyDormant(int count) {
    const std::vector<Spinner*> spinners = MakeSpinners(count);
    Engine::GameObject* hidden = Engine::GameObject::Create("Hidden");
    hidden->SetActive(false);
    for (std::size_t i = 0; i < spinners.size(); ++i) {
        if (i % 100 == 0) {
            continue;
        }
        if (i % 2 == 0) {
            spinners[i]->GetGameObject()->SetParent(hidden);
        } else {
            spinners[i]->SetEnabled(false);
        }
    }
}

void BM_MostlyDormantBehavioursFrame(benchmark::State& state) {
    Engine::HeadlessRunner runner;
    MakeMostlyDormant(static_cast<int>(state.range(0)));
    runner.RunFrames(2);
    for (auto _ : state) {
        runner.Step();
    }
}

void BM_MostlyDormantBehavioursFramePaced(benchmark::State& state) {
    Engine::HeadlessRunner runner;
    MakeMostlyDormant(static_cast<int>(state.range(0)));
    runner.RunFrames(2);
    Bench::RunPaced(state, [&] { runner.Step(); });
}

// The references of the paced frame: an empty scene, and the hundred live behaviours alone.
void BM_EmptySceneFramePaced(benchmark::State& state) {
    Engine::HeadlessRunner runner;
    runner.Step();
    Bench::RunPaced(state, [&] { runner.Step(); });
}

void BM_BehavioursFramePaced(benchmark::State& state) {
    Engine::HeadlessRunner runner;
    MakeSpinners(static_cast<int>(state.range(0)));
    runner.RunFrames(2);
    Bench::RunPaced(state, [&] { runner.Step(); });
}

void BM_RoutinesFrame(benchmark::State& state) {
    Engine::HeadlessRunner runner;
    std::vector<long> ticks(static_cast<std::size_t>(state.range(0)));
    for (long& tick : ticks) {
        Engine::GameObject::Create("Waiter")->AddComponent<Waiter>()->StartRoutine(Tick(&tick));
    }
    runner.Step();
    for (auto _ : state) {
        runner.Step();
    }
}

// The reference: coroutines with nothing around them, resumed once each per frame.
struct BareCoroutine {
    struct promise_type {
        BareCoroutine get_return_object() {
            return BareCoroutine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { std::terminate(); }
    };
    std::coroutine_handle<promise_type> handle;
};

BareCoroutine BareTick(long* ticks) {
    for (;;) {
        co_await std::suspend_always{};
        ++*ticks;
    }
}

void BM_RoutinesBareCoroutines(benchmark::State& state) {
    std::vector<long> ticks(static_cast<std::size_t>(state.range(0)));
    std::vector<std::coroutine_handle<>> handles;
    for (long& tick : ticks) {
        handles.push_back(BareTick(&tick).handle);
    }
    for (auto _ : state) {
        for (const std::coroutine_handle<> handle : handles) {
            handle.resume();
        }
        benchmark::ClobberMemory();
    }
    for (const std::coroutine_handle<> handle : handles) {
        handle.destroy();
    }
}

BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BehavioursFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BehavioursPlainCalls)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BehavioursInlinedLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MostlyDormantBehavioursFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MostlyDormantBehavioursFramePaced)
    ->Arg(10000)
    ->UseManualTime()
    ->Iterations(Bench::kPacedFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptySceneFramePaced)
    ->UseManualTime()
    ->Iterations(Bench::kPacedFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BehavioursFramePaced)
    ->Arg(100)
    ->UseManualTime()
    ->Iterations(Bench::kPacedFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoutinesFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoutinesBareCoroutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
