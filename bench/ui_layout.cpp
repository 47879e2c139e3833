// Frame cost of UI layout: a canvas of 1,000 panels (rows of ten in horizontal groups, the rows
// stacked by a vertical group in each window) that stands still, and the frame after one panel's
// preferred width changes. The windows argument spreads the 100 rows over that many windows: 10
// windows of 10 rows, or one window holding all 100 rows, the worst case for a change since
// every panel then shares one layout root. One iteration is one frame.
//
// The still frame is also measured paced (a frame period's sleep before each, the frame's CPU time
// alone), as a device runs it; the layout phase is also measured alone. The reference is a plain loop that reads the size of every panel once: the least a frame
// that looked at each panel could cost. The ratios against it are reported beside the times.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "bench/PacedFrame.h"

namespace {

using Engine::GameObject;
using Engine::RectTransform;

constexpr int kPanels = 1000;
constexpr int kPanelsPerRow = 10;

RectTransform* Rect(GameObject* object) {
    return static_cast<RectTransform*>(object->GetTransform());
}

struct Screenful {
    std::vector<RectTransform*> panels;
    std::vector<Engine::LayoutElement*> elements;
};

Screenful BuildCanvas(int windows) {
    Screenful built;
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    const int rows = kPanels / kPanelsPerRow;
    const int rowsPerWindow = rows / windows;
    for (int w = 0; w < windows; ++w) {
        GameObject* window = GameObject::CreateWith<RectTransform>("Window", canvas);
        Rect(window)->SetSizeDelta({1000.0f, 1800.0f});
        window->AddComponent<Engine::Image>();
        auto* column = window->AddComponent<Engine::VerticalLayoutGroup>();
        column->SetSpacing(4.0f);
        column->SetChildForceExpandHeight(false);
        for (int r = 0; r < rowsPerWindow; ++r) {
            GameObject* row = GameObject::CreateWith<RectTransform>("Row", window);
            auto* line = row->AddComponent<Engine::HorizontalLayoutGroup>();
            line->SetSpacing(2.0f);
            line->SetChildForceExpandWidth(false);
            for (int p = 0; p < kPanelsPerRow; ++p) {
                GameObject* panel = GameObject::CreateWith<RectTransform>("Panel", row);
                panel->AddComponent<Engine::Image>();
                auto* element = panel->AddComponent<Engine::LayoutElement>();
                element->SetPreferredWidth(90.0f);
                element->SetPreferredHeight(16.0f);
                built.panels.push_back(Rect(panel));
                built.elements.push_back(element);
            }
        }
    }
    return built;
}

void ReportFrames(benchmark::State& state) {
    state.counters["frames_per_second"] =
        benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}

// The reference: one read of every panel's size.
void BM_ReferenceReadEveryPanel(benchmark::State& state) {
    Engine::HeadlessRunner runner;
    const Screenful built = BuildCanvas(static_cast<int>(state.range(0)));
    runner.RunFrames(2);
    for (auto _ : state) {
        float total = 0.0f;
        for (const RectTransform* panel : built.panels) {
            total += panel->Size().x;
        }
        benchmark::DoNotOptimize(total);
    }
}

void BM_StillCanvasFrame(benchmark::State& state) {
    Engine::HeadlessRunner runner;
    const Screenful built = BuildCanvas(static_cast<int>(state.range(0)));
    runner.RunFrames(2);
    for (auto _ : state) {
        runner.Step();
    }
    ReportFrames(state);
}

void BM_StillCanvasFramePaced(benchmark::State& state) {
    Engine::HeadlessRunner runner;
    const Screenful built = BuildCanvas(static_cast<int>(state.range(0)));
    runner.RunFrames(2);
    Bench::RunPaced(state, [&] { runner.Step(); });
}

// The layout phase alone (what the frame runs after its behaviours), still and after a change.
void BM_StillCanvasLayoutPhase(benchmark::State& state) {
    Engine::HeadlessRunner runner;
    const Screenful built = BuildCanvas(static_cast<int>(state.range(0)));
    runner.RunFrames(2);
    for (auto _ : state) {
        Engine::Canvas::ForceUpdateCanvases();
    }
}

void BM_OnePanelChangeLayoutPhase(benchmark::State& state) {
    Engine::HeadlessRunner runner;
    const Screenful built = BuildCanvas(static_cast<int>(state.range(0)));
    runner.RunFrames(2);
    Engine::LayoutElement* element = built.elements[kPanels / 2];
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        element->SetPreferredWidth(wide ? 120.0f : 90.0f);
        Engine::Canvas::ForceUpdateCanvases();
    }
}

// A panel changes in every frame: the steady cost of a screen where one thing keeps moving.
void BM_OnePanelChangesEveryFrame(benchmark::State& state) {
    Engine::HeadlessRunner runner;
    const Screenful built = BuildCanvas(static_cast<int>(state.range(0)));
    runner.RunFrames(2);
    Engine::LayoutElement* element = built.elements[kPanels / 2];
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        element->SetPreferredWidth(wide ? 120.0f : 90.0f);
        runner.Step();
    }
    ReportFrames(state);
}

// One change and the frames until the canvas stands still again; one iteration is the whole
// episode (the change frame and the one after it).
void BM_OnePanelChangeThenStill(benchmark::State& state) {
    Engine::HeadlessRunner runner;
    const Screenful built = BuildCanvas(static_cast<int>(state.range(0)));
    runner.RunFrames(2);
    Engine::LayoutElement* element = built.elements[kPanels / 2];
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        element->SetPreferredWidth(wide ? 120.0f : 90.0f);
        runner.Step();
        runner.Step();
    }
}

BENCHMARK(BM_ReferenceReadEveryPanel)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StillCanvasFrame)->Arg(10)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StillCanvasFramePaced)
    ->Arg(10)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(Bench::kPacedFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StillCanvasLayoutPhase)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OnePanelChangeLayoutPhase)->Arg(10)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OnePanelChangesEveryFrame)->Arg(10)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OnePanelChangeThenStill)->Arg(10)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
