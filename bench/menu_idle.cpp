// The menu standing still: whole headless frames of the scene Menu over Main once the menu has
// been shown (main page with its five inner pages, bottom menu, top bar, the stack pages placed
// hidden) and nothing moves. This is the frame the device draws most often, so its cost is what
// an idle menu spends per frame; allocations per frame are counted as well. It is measured warm
// (frames back to back) and paced (a frame period's sleep before each frame, the frame's CPU time
// alone), as a device runs it.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/boot/Preferences.h"
#include "core/boot/ServerConfig.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "app/RegisterScenes.h"
#include "ui/scenes/SceneController.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/scene/SceneManager.h"
#include "menu/shell/MenuController.h"
#include "menu/shell/MenuInterface.h"
#include "engine/render/SceneRenderer.h"
#include "engine/assets/Resources.h"
#include "engine/loop/Screen.h"
#include "platform/PreferenceStore.h"
#include "platform/desktop/SoftwareCanvasRenderer.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/TempFolder.h"
#include "bench/PacedFrame.h"

namespace {

using Ornavel::Core::E_SceneBuildIndex;

class IdleMenu {
public:
    Engine::HeadlessRunner runner;
    TestSupport::TempFolder folder{"ornavel-bench"};

    IdleMenu() {
        Ornavel::Core::Preferences::SetStore(std::make_unique<Platform::PreferenceStore>(
            folder.Path() / Platform::PreferenceStore::kFileName));
        Ornavel::Core::ServerConfig::Unload();
        Ornavel::Core::RegisterScenes();
        // The boot would carry on into Start and talk to a server; here it stops at once.
        Engine::SceneManager::RegisterScene(static_cast<int>(E_SceneBuildIndex::Start), "Start",
                                            [](Engine::Scene&) {});
        Engine::SceneManager::LoadScene(static_cast<int>(E_SceneBuildIndex::Main));
        runner.RunFrames(2);
        // The controller's entry reads need a server: it is switched off before its start hook and
        // the menu is opened directly, as after those reads.
        const Engine::EventToken loaded = Engine::SceneManager::sceneLoaded.Subscribe([](Engine::Scene*) {
            if (auto* controller = Engine::GameObject::FindObjectOfType<Ornavel::Menu::MenuController>()) {
                controller->SetEnabled(false);
            }
        });
        Ornavel::Core::SceneController::Instance()->LoadScene(E_SceneBuildIndex::Menu, true, true);
        runner.RunUntil([] { return Menu() != nullptr; }, 600);
        Engine::SceneManager::sceneLoaded.Unsubscribe(loaded);
        runner.RunFrames(10);
        if (Menu() != nullptr) {
            Menu()->ShowMenu(false);
        }
        // The scene preloader hides and the first scroll settles.
        runner.RunFrames(240);
    }
    ~IdleMenu() { Ornavel::Core::Preferences::SetStore(nullptr); }

    static Ornavel::Menu::MenuInterface* Menu() {
        return Engine::GameObject::FindObjectOfType<Ornavel::Menu::MenuInterface>();
    }
};

void BM_IdleMenuFrame(benchmark::State& state) {
    IdleMenu menu;
    if (IdleMenu::Menu() == nullptr || IdleMenu::Menu()->CurrPage() == nullptr) {
        state.SkipWithError("the menu did not come up");
        return;
    }
    const long start = TestSupport::Allocations();
    for (auto _ : state) {
        menu.runner.Step();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] =
        frames > 0 ? static_cast<double>(TestSupport::Allocations() - start) / frames : 0.0;
    state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_IdleMenuFrame);

void BM_IdleMenuFramePaced(benchmark::State& state) {
    IdleMenu menu;
    if (IdleMenu::Menu() == nullptr || IdleMenu::Menu()->CurrPage() == nullptr) {
        state.SkipWithError("the menu did not come up");
        return;
    }
    Bench::RunPaced(state, [&] { menu.runner.Step(); });
}
BENCHMARK(BM_IdleMenuFramePaced)->UseManualTime()->Iterations(Bench::kPacedFrames)->Unit(benchmark::kMicrosecond);

// The same frame as the desktop window spends it: the engine's step, then the frame's draw list
// built and compared with the one on screen (which the still menu leaves as it was, so nothing is
// rasterised or presented).
void BM_IdleMenuWindowFrame(benchmark::State& state) {
    IdleMenu menu;
    if (IdleMenu::Menu() == nullptr || IdleMenu::Menu()->CurrPage() == nullptr) {
        state.SkipWithError("the menu did not come up");
        return;
    }
    Platform::SoftwareCanvasRenderer frame({Engine::Screen::Width(), Engine::Screen::Height(),
                                            Platform::SoftwareCanvasRenderer::DefaultFontFile(),
                                            Engine::Resources::Root()});
    if (!frame.IsReady()) {
        state.SkipWithError(frame.Error().c_str());
        return;
    }
    frame.BeginFrame();
    Engine::SceneRenderer::Render(frame);
    frame.EndFrame();
    long redrawn = 0;
    for (auto _ : state) {
        menu.runner.Step();
        frame.BeginFrame();
        Engine::SceneRenderer::Render(frame);
        redrawn += frame.EndFrame() ? 1 : 0;
    }
    state.counters["redrawn/frame"] =
        state.iterations() > 0 ? static_cast<double>(redrawn) / static_cast<double>(state.iterations()) : 0.0;
}
BENCHMARK(BM_IdleMenuWindowFrame)->Unit(benchmark::kMillisecond);

}  // namespace
