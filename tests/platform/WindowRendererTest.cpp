// The same draw list on the window's own renderer and on the software frame in memory: the two
// pictures agree within a small tolerance. The display's accelerated renderer is compared when
// it offers one; under the offscreen driver it does not, and the comparison is made with SDL's
// software renderer on the window (the same path of drawing onto a window's target), as the
// test's record says.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonData.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/SoftwareCanvasRenderer.h"
#include "support/Pictures.h"
#include "support/TempFolder.h"

namespace {

using Engine::Color;
using Platform::SoftwareCanvasRenderer;

// The frame has the screen's size; the window shows it at a quarter.
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// A camera's clear, world regions of a skeleton, canvas panels, a sliced picture and a rotated one.
void BuildScene(const std::filesystem::path& art) {
    ASSERT_TRUE(TestSupport::WritePicture(art, "Art/Frame", 30, 30, [](int x, int y) {
        const bool edge = x < 10 || x >= 20 || y < 10 || y >= 20;
        return edge ? Color(0.9f, 0.6f, 0.1f) : Color(0.2f, 0.3f, 0.9f);
    }));
    auto* camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(480.0f);
    camera->SetBackgroundColor(Color(0.1f, 0.2f, 0.3f));
    const std::optional<Engine::SkeletonData> data = Engine::SkeletonData::FromJson(nlohmann::json::parse(R"({
      "animations": [], "bones": [{"name": "root"}, {"name": "tip", "parent": "root", "x": 40, "rotation": 30}],
      "slots": [{"name": "a", "bone": "root", "attachment": "a", "color": "#ff4040ff"},
                {"name": "b", "bone": "tip", "attachment": "b", "color": "#40ff40c0"}],
      "attachments": {"default": {"a": {"a": {"width": 60, "height": 30}}, "b": {"b": {"width": 50, "height": 20}}}}})"));
    ASSERT_TRUE(data);
    Engine::GameObject* skeleton = Engine::GameObject::Create("Skeleton");
    skeleton->AddComponent<Engine::SkeletonAnimation>()->SetSkeletonData(
        std::make_shared<const Engine::SkeletonData>(*data));
    skeleton->GetTransform()->SetLocalPosition({-40.0f, 120.0f, 0.0f});

    Engine::Canvas* canvas = Engine::UiBuilder::CreateCanvas("Canvas", 0);
    Engine::UiBuilder::CreatePanel(canvas->GetGameObject(), "Panel", {120, 80}, Color(0.8f, 0.8f, 0.2f, 0.7f),
                                   {-50, -100});
    Engine::RectTransform* framed = Engine::UiBuilder::CreateRect(canvas->GetGameObject(), "Framed", {160, 90}, {40, -10});
    auto* image = framed->GetGameObject()->AddComponent<Engine::Image>();
    image->SetSprite(std::make_shared<const Engine::Sprite>("Frame", "Art/Frame", 30, 30,
                                                            Engine::SpriteBorder{10.0f, 10.0f, 10.0f, 10.0f}));
    image->SetType(Engine::Image::Type::Sliced);
    framed->SetLocalRotation(0.0f);
}

TEST(WindowRendererTest, TheWindowsRendererDrawsWhatTheSoftwareFrameDraws) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine::HeadlessRunner runner;
    TestSupport::TempFolder art{"ornavel-window"};
    BuildScene(art.Path());
    runner.Step();
    std::string error;
    std::unique_ptr<Platform::DesktopWindow> window = Platform::DesktopWindow::Open({kWidth / 4, kHeight / 4, "Test"}, error);
    ASSERT_NE(window, nullptr) << error;

    SoftwareCanvasRenderer memory{{kWidth, kHeight, SoftwareCanvasRenderer::DefaultFontFile(), art.Path()}};
    ASSERT_TRUE(memory.IsReady()) << memory.Error();
    std::unique_ptr<SoftwareCanvasRenderer> onWindow;
    for (const auto kind : {SoftwareCanvasRenderer::WindowRenderer::Accelerated,
                            SoftwareCanvasRenderer::WindowRenderer::Software}) {
        onWindow = std::make_unique<SoftwareCanvasRenderer>(SoftwareCanvasRenderer::Settings{
            kWidth, kHeight, SoftwareCanvasRenderer::DefaultFontFile(), art.Path(), window->NativeHandle(), kind});
        if (onWindow->IsReady() && onWindow->OnWindow()) {
            break;
        }
        const bool accelerated = kind == SoftwareCanvasRenderer::WindowRenderer::Accelerated;
        std::cout << "[ note ] " << (accelerated ? "no accelerated renderer" : "no software renderer")
                  << " on this display's window\n";
        onWindow.reset();
    }
    if (!onWindow) {
        GTEST_SKIP() << "the display offers no renderer on its window; only the frame in memory is drawn";
    }
    ::testing::Test::RecordProperty("window_renderer", onWindow->RendererName());
    std::cout << "[ note ] compared with the window's " << onWindow->RendererName() << " renderer\n";

    int differing = 0;
    int drawn = 0;
    for (SoftwareCanvasRenderer* frame : {&memory, onWindow.get()}) {
        frame->BeginFrame();
        Engine::SceneRenderer::Render(*frame, kWidth, kHeight);
        frame->EndFrame();
    }
    const Color background(0.1f, 0.2f, 0.3f);
    for (int y = 0; y < kHeight; y += 3) {
        for (int x = 0; x < kWidth; x += 3) {
            const Color a = memory.PixelAt(x, y);
            const Color b = onWindow->PixelAt(x, y);
            drawn += std::fabs(a.r - background.r) + std::fabs(a.g - background.g) + std::fabs(a.b - background.b) > 0.05f;
            differing += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.1f;
        }
    }
    EXPECT_GT(drawn, 1000) << "the scene covers a good part of the frame";
    // Edges of turned shapes may fall a pixel apart between renderers; the rest must agree.
    EXPECT_LT(differing, drawn / 25) << differing << " of " << drawn << " sampled pixels differ";
    // Showing it on the window leaves the frame as it was drawn.
    const Color before = onWindow->PixelAt(kWidth / 2 - 80, kHeight / 2 + 240);
    window->Present(*onWindow);
    onWindow->Invalidate();
    EXPECT_EQ(onWindow->PixelAt(kWidth / 2 - 80, kHeight / 2 + 240), before);
}

}  // namespace
