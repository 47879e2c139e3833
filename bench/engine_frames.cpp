// Cost of the headless frame loop: ten thousand frames of an empty scene, of a scene with a few
// hundred behaviours that move their transforms, and of the same number of routines waiting one
// frame at a time. One iteration is the whole run of 10000 frames.
#include <benchmark/benchmark.h>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Routine.h"
#include "engine/Time.h"

namespace {

constexpr int kFrames = 10000;

class Spinner : public Engine::Behaviour {
public:
    Engine::Routine Tick() {
        for (;;) {
            co_await Engine::NextFrame();
            ++ticks;
        }
    }
    long ticks = 0;

protected:
    void Update() override { GetTransform()->Rotate(Engine::Time::DeltaTime() * 90.0f); }
};

void RunFrames(benchmark::State& state, Engine::HeadlessRunner& runner) {
    for (auto _ : state) {
        runner.RunFrames(kFrames);
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(kFrames), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_EmptyScene(benchmark::State& state) {
    Engine::HeadlessRunner runner;
    RunFrames(state, runner);
}

void BM_Behaviours(benchmark::State& state) {
    Engine::HeadlessRunner runner;
    Engine::GameObject* root = Engine::GameObject::Create("Root");
    for (int i = 0; i < state.range(0); ++i) {
        Engine::GameObject::Create("Spinner", root)->AddComponent<Spinner>();
    }
    RunFrames(state, runner);
}

void BM_Routines(benchmark::State& state) {
    Engine::HeadlessRunner runner;
    for (int i = 0; i < state.range(0); ++i) {
        auto* spinner = Engine::GameObject::Create("Spinner")->AddComponent<Spinner>();
        spinner->SetEnabled(false);
        spinner->StartRoutine(spinner->Tick());
    }
    RunFrames(state, runner);
}

BENCHMARK(BM_EmptyScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Behaviours)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Routines)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
