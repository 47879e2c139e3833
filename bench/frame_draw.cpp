// Cost of drawing one frame on the desktop: a screen of 500 widgets (400 coloured panels and 100
// labels of two words, in a grid over two canvases, one masked scroll view among them) drawn by
// the software renderer into a 1080 by 1920 frame. The scene stands still, so the labels' pictures
// come from the renderer's cache after the first frame; the measured loop is the walk of the
// canvases and the rasterisation. The cost of the walk alone, into a renderer that keeps nothing,
// is reported beside it.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/assets/Resources.h"
#include "engine/loop/Screen.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/ICanvasRenderer.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/canvas/UiRenderer.h"
#include "platform/desktop/SoftwareCanvasRenderer.h"

namespace {

using Engine::UiBuilder;

constexpr int kPanels = 400;
constexpr int kLabels = 100;

void BuildScreen() {
    Engine::Canvas* page = UiBuilder::CreateCanvas("Page", 0);
    Engine::Canvas* overlay = UiBuilder::CreateCanvas("Overlay", 5);
    for (int i = 0; i < kPanels; ++i) {
        const float x = static_cast<float>(i % 20) * 54.0f - 513.0f;
        const float y = static_cast<float>(i / 20) * 96.0f - 912.0f;
        UiBuilder::CreatePanel(page->GetGameObject(), "Panel", {50, 90},
                               Engine::Color(static_cast<float>(i % 7) / 7.0f, 0.5f, 0.8f, 0.9f), {x, y});
    }
    Engine::ScrollRect* scroll = UiBuilder::CreateScrollView(overlay->GetGameObject(), "Scroll", {800, 1200});
    for (int i = 0; i < kLabels; ++i) {
        UiBuilder::CreateText(scroll->Content()->GetGameObject(), "Label", "Label " + std::to_string(i),
                              {300, 60}, 40);
    }
}

class NullRenderer : public Engine::ICanvasRenderer {
public:
    void Draw(const Engine::DrawPrimitive& primitive) override { benchmark::DoNotOptimize(&primitive); }
};

void BM_DrawFrame(benchmark::State& state) {
    Engine::HeadlessRunner runner;
    BuildScreen();
    runner.RunFrames(2);
    Platform::SoftwareCanvasRenderer frame({Engine::Screen::Width(), Engine::Screen::Height(),
                                            Platform::SoftwareCanvasRenderer::DefaultFontFile(),
                                            Engine::Resources::Root()});
    if (!frame.IsReady()) {
        state.SkipWithError(frame.Error().c_str());
        return;
    }
    frame.BeginFrame();
    Engine::UiRenderer::Render(frame);
    for (auto _ : state) {
        frame.BeginFrame();
        Engine::UiRenderer::Render(frame);
        benchmark::DoNotOptimize(frame.PixelAt(540, 960));
    }
    state.counters["widgets"] = kPanels + kLabels;
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

void BM_WalkOnly(benchmark::State& state) {
    Engine::HeadlessRunner runner;
    BuildScreen();
    runner.RunFrames(2);
    NullRenderer renderer;
    for (auto _ : state) {
        Engine::UiRenderer::Render(renderer);
    }
}
BENCHMARK(BM_WalkOnly)->Unit(benchmark::kMillisecond);

}  // namespace
