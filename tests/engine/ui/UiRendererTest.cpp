/*
 * Draws small canvas scenes into a recording renderer and checks what was drawn, in which order,
 * where and in which colour. Helpers build the canvases and the images of a given size; a test
 * then runs one frame, calls UiRenderer::Render and reads the recorded primitives by name or
 * index. A recorder is either new or cleared before a drawing, so the expectations see that
 * drawing alone.
 */
#include "engine/ui/canvas/UiRenderer.h"

#include <gtest/gtest.h>

#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/Mask.h"
#include "engine/ui/canvas/RecordingCanvasRenderer.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/Shadow.h"
#include "engine/ui/text/Text.h"

namespace {

using Engine::GameObject;
using Engine::RectTransform;

GameObject* MakeCanvas(const std::string& name, int order) {
    GameObject* object = GameObject::CreateWith<RectTransform>(name);
    object->AddComponent<Engine::Canvas>()->SetSortingOrder(order);
    return object;
}

Engine::Image* MakeImage(const std::string& name, GameObject* parent, Engine::Vector2 size = {100, 100}) {
    GameObject* object = GameObject::CreateWith<RectTransform>(name, parent);
    // The cast relies on the RectTransform asked for when the object was created on the line
    // above.
    static_cast<RectTransform*>(object->GetTransform())->SetSizeDelta(size);
    return object->AddComponent<Engine::Image>();
}

TEST(UiRendererTest, DrawsCanvasesBySortOrderThenHierarchyWithGroupAlphaAndMasks) {
    Engine::HeadlessRunner runner;
    // The canvas that must be drawn last is created first, so creation order alone would fail the
    // test and the sorting orders 10 and 0 have to decide.
    GameObject* top = MakeCanvas("Top", 10);
    GameObject* bottom = MakeCanvas("Bottom", 0);
    MakeImage("TopImage", top);
    Engine::Image* panel = MakeImage("Panel", bottom, {200, 100});
    panel->SetColor(Engine::Color(1, 0, 0, 0.8f));
    // The group sits on the panel itself and also covers what is below it: the panel gets 0.8 ×
    // 0.5 = 0.4, and the opaque Clipped further down gets 1 × 0.5 = 0.5.
    panel->GetGameObject()->AddComponent<Engine::CanvasGroup>()->SetAlpha(0.5f);
    Engine::Image* inner = MakeImage("Inner", panel->GetGameObject());
    // With its graphic hidden, Inner still clips its children but is not drawn, so the expected
    // names go from Panel straight to Clipped.
    inner->GetGameObject()->AddComponent<Engine::Mask>()->SetShowMaskGraphic(false);
    MakeImage("Clipped", inner->GetGameObject());
    // An inactive object and a disabled component are two separate ways to be left out, so there
    // is one image for each.
    MakeImage("Hidden", bottom)->GetGameObject()->SetActive(false);
    MakeImage("Disabled", bottom)->SetEnabled(false);
    auto* label = GameObject::CreateWith<RectTransform>("Label", bottom)->AddComponent<Engine::Text>();
    label->SetText("<color=#00ff00>hi</color>");
    runner.Step();

    Engine::RecordingCanvasRenderer recorder;
    Engine::UiRenderer::Render(recorder);
    EXPECT_EQ(recorder.DrawnNames(), (std::vector<std::string>{"Panel", "Clipped", "Label", "TopImage"}));

    // The bounds below follow from the centring: (1080 - 200) / 2 = 440 and (1920 - 100) / 2 =
    // 910.
    const Engine::DrawPrimitive* drawn = recorder.Find("Panel");
    ASSERT_NE(drawn, nullptr);
    EXPECT_FLOAT_EQ(drawn->color.a, 0.4f) << "colour alpha times group alpha";
    // A 200 by 100 panel centred on the 1080 by 1920 screen.
    EXPECT_EQ(drawn->Bounds(), Engine::Rect(440, 910, 200, 100));
    EXPECT_FLOAT_EQ(recorder.Find("Clipped")->color.a, 0.5f) << "groups reach the whole subtree";

    const auto& all = recorder.Primitives();
    // Four names but six primitives: Panel, the mask push, Clipped, the mask pop, Label, TopImage.
    // The size is asserted first because the lines below index into the list.
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[1].kind, Engine::DrawKind::PushMask);
    EXPECT_EQ(all[3].kind, Engine::DrawKind::PopMask);
    // One tag pair around the whole text makes a single run, with no empty runs before or after
    // it.
    EXPECT_EQ(recorder.Find("Label")->runs.size(), 1u);
}

TEST(UiRendererTest, ACanvasShowsOnlyWhileItsCameraRenders) {
    Engine::HeadlessRunner runner;
    auto* camera = GameObject::Create("SceneCamera")->AddComponent<Engine::Camera>();
    GameObject* page = MakeCanvas("Page", 0);
    auto* canvas = page->GetComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    MakeImage("PageImage", page);
    GameObject* nested = GameObject::CreateWith<RectTransform>("Nested", page);
    auto* nestedCanvas = nested->AddComponent<Engine::Canvas>();
    // Overriding the sorting takes the nested canvas out of its parent's place in the order: with
    // 5 it comes after Overlay at 1, while Page at 0 comes before it.
    nestedCanvas->SetOverrideSorting(true);
    nestedCanvas->SetSortingOrder(5);
    MakeImage("NestedImage", nested);
    MakeImage("OverlayImage", MakeCanvas("Overlay", 1));
    runner.Step();

    // A new recorder per call keeps the drawings apart. No frame is run between the calls below,
    // so Render has to read the camera's state at the moment of drawing.
    const auto drawn = [] {
        Engine::RecordingCanvasRenderer recorder;
        Engine::UiRenderer::Render(recorder);
        return recorder.DrawnNames();
    };
    EXPECT_EQ(drawn(), (std::vector<std::string>{"PageImage", "OverlayImage", "NestedImage"}));
    camera->SetEnabled(false);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"OverlayImage"})) << "a nested canvas goes with its root";
    // The camera is enabled again first, so that the inactive object alone can be what hides the
    // page in the last check.
    camera->SetEnabled(true);
    camera->GetGameObject()->SetActive(false);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"OverlayImage"}));
}

TEST(UiRendererTest, ALabelWithAShadowDrawsTheShadowFirstMovedAndInItsColour) {
    Engine::HeadlessRunner runner;
    GameObject* canvas = MakeCanvas("Canvas", 0);
    auto* label = GameObject::CreateWith<RectTransform>("Label", canvas)->AddComponent<Engine::Text>();
    label->SetText("x3");
    label->SetColor(Engine::Color(1, 1, 0, 0.5f));
    auto* shadow = label->GetGameObject()->AddComponent<Engine::Shadow>();
    shadow->SetEffectColor(Engine::Color(0, 0, 0, 0.8f));
    // On this screen y grows upwards, so (3, -2) moves the shadow 3 to the right and 2 down.
    shadow->SetEffectDistance({3, -2});
    runner.Step();

    Engine::RecordingCanvasRenderer recorder;
    Engine::UiRenderer::Render(recorder);
    // The order matters as much as the count: the shadow must be at index 0 so that the text, at
    // index 1, covers it.
    ASSERT_EQ(recorder.Primitives().size(), 2u);
    const Engine::DrawPrimitive& drawnShadow = recorder.Primitives()[0];
    const Engine::DrawPrimitive& text = recorder.Primitives()[1];
    EXPECT_EQ(drawnShadow.kind, Engine::DrawKind::Text);
    EXPECT_EQ(drawnShadow.runs.size(), 1u);
    EXPECT_EQ(drawnShadow.quad[0].x, text.quad[0].x + 3);
    EXPECT_EQ(drawnShadow.quad[2].y, text.quad[2].y - 2);
    // The shadow's own alpha of 0.8 is multiplied by the label's 0.5, which gives 0.4.
    EXPECT_EQ(drawnShadow.color, Engine::Color(0, 0, 0, 0.4f)) << "times the label's alpha";
    EXPECT_EQ(text.color, Engine::Color(1, 1, 0, 0.5f));

    // Without the label's alpha the shadow keeps its full 0.8. The recorder is cleared before
    // drawing again, so index 0 belongs to the new drawing.
    shadow->SetUseGraphicAlpha(false);
    recorder.Clear();
    Engine::UiRenderer::Render(recorder);
    EXPECT_EQ(recorder.Primitives()[0].color, Engine::Color(0, 0, 0, 0.8f));

    // A disabled shadow adds no primitive, which leaves the text alone.
    shadow->SetEnabled(false);
    recorder.Clear();
    Engine::UiRenderer::Render(recorder);
    EXPECT_EQ(recorder.Primitives().size(), 1u);
}

}  // namespace
