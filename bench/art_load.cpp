// Cost of reading the game's art: every sprite file under resources/ drawn once by a fresh
// software renderer, so that each picture is found, decoded (the SVG sources are rasterised by
// SDL_image at their own pixel size) and turned into a texture. The whole set is measured, and the
// set without the full-screen backgrounds, which cost most per file. The renderer keeps what it
// loaded, so a screen pays for a picture on the first frame that shows it and never again.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/canvas/UiRenderer.h"
#include "platform/desktop/SoftwareCanvasRenderer.h"

namespace {

// One small image per sprite, on one canvas; returns how many.
int BuildSheet(bool withBackgrounds) {
    Engine::Canvas* canvas = Engine::UiBuilder::CreateCanvas("Sheet", 0);
    int count = 0;
    for (const auto& sprite : Engine::Resources::LoadAll<Engine::Sprite>("")) {
        if (!withBackgrounds && sprite->Path().starts_with("Backgrounds/")) {
            continue;
        }
        Engine::Image* image = Engine::UiBuilder::CreatePanel(canvas->GetGameObject(), sprite->Name(), {32, 32});
        image->SetSprite(sprite);
        ++count;
    }
    return count;
}

void LoadArt(benchmark::State& state, bool withBackgrounds) {
    Engine::HeadlessRunner runner;
    const int count = BuildSheet(withBackgrounds);
    runner.RunFrames(2);
    for (auto _ : state) {
        Platform::SoftwareCanvasRenderer frame(
            {256, 256, Platform::SoftwareCanvasRenderer::DefaultFontFile(), Engine::Resources::Root()});
        if (!frame.IsReady()) {
            state.SkipWithError(frame.Error().c_str());
            return;
        }
        frame.BeginFrame();
        Engine::UiRenderer::Render(frame);
        benchmark::DoNotOptimize(frame.PixelAt(128, 128));
    }
    state.counters["files"] = count;
}

void BM_LoadWholeArtSet(benchmark::State& state) {
    LoadArt(state, true);
}
BENCHMARK(BM_LoadWholeArtSet)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadArtWithoutBackgrounds(benchmark::State& state) {
    LoadArt(state, false);
}
BENCHMARK(BM_LoadArtWithoutBackgrounds)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
