/*
 * Checks the layout helpers by applying them to rects in a headless engine and reading back
 * offsets, anchors and sizes. The safe area tests set the global Screen first, because both the
 * anchor fractions and the choice of area depend on its size or orientation. The layout test steps
 * no frame, so the new size can come only from the forced update.
 */
#include <gtest/gtest.h>

#include "core/behaviours/RectTransformExtensions.h"
#include "core/behaviours/ScreenInfo.h"
#include "core/behaviours/UiSafeAreaHandler.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/Screen.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"

namespace CoreTest {
namespace {

using Engine::RectTransform;
using Engine::Vector2;
using Ornavel::Core::RectTransformExtensions;
using Ornavel::Core::UiSafeAreaHandler;

RectTransform* NewRect(const char* name, Engine::GameObject* parent = nullptr) {
    // The cast is sound because the object is created with a RectTransform as its transform.
    return static_cast<RectTransform*>(
        Engine::GameObject::CreateWith<RectTransform>(name, parent)->GetTransform());
}

TEST(RectTransformExtensions, MarginsBecomeOffsetsFromTheFourEdges) {
    Engine::HeadlessRunner runner;
    RectTransform* rect = NewRect("Panel");
    RectTransformExtensions::SetMargin(rect, Engine::Rect(10.0f, 20.0f, 30.0f, 40.0f));
    // Left 10, right 10 + 30, top 20 + 40, bottom 20.
    EXPECT_EQ(rect->OffsetMin(), (Vector2{10.0f, 20.0f}));
    // The upper right corner moves inwards by negative offsets, so margins of 40 and 60 read as
    // -40 and -60.
    EXPECT_EQ(rect->OffsetMax(), (Vector2{-40.0f, -60.0f}));
    // Only the y of the upper offset changes; the right margin set before stays at -40.
    RectTransformExtensions::SetTop(rect, 5.0f);
    EXPECT_EQ(rect->OffsetMax(), (Vector2{-40.0f, -5.0f}));
    // A null rect is accepted and ignored, here and in UpdateLayout below.
    RectTransformExtensions::SetMargin(nullptr, 1, 2, 3, 4);
}

TEST(RectTransformExtensions, TheSafeAreaBecomesAnchorsInScreenFractions) {
    Engine::HeadlessRunner runner;
    Engine::Screen::SetSize(1000, 2000);
    RectTransform* rect = NewRect("Safe");
    // The lower anchor is 100 / 2000 = 0.05 and the upper one (100 + 1800) / 2000 = 0.95; the full
    // width gives 0 and 1.
    RectTransformExtensions::ApplySafeArea(rect, Engine::Rect(0.0f, 100.0f, 1000.0f, 1800.0f));
    EXPECT_EQ(rect->AnchorMin(), (Vector2{0.0f, 0.05f}));
    EXPECT_EQ(rect->AnchorMax(), (Vector2{1.0f, 0.95f}));
}

TEST(UiSafeAreaHandler, ASuperWidePortraitScreenKeepsFixedBandsFreeAtTopAndBottom) {
    Engine::HeadlessRunner runner;
    Engine::Screen::SetSize(1440, 3200);
    // The platform's margins of 50 differ from both fixed bands, so the assertions can tell which
    // source the handler used.
    const Engine::Rect platform(0.0f, 50.0f, 1440.0f, 3100.0f);
    Engine::Screen::SetSafeArea(platform);
    const Ornavel::Core::ScreenInfo superWide(1440, 3200);
    const Ornavel::Core::ScreenInfo design(1080, 1920);

    Engine::Screen::SetOrientation(Engine::ScreenOrientation::Portrait);
    const Engine::Rect portrait = UiSafeAreaHandler::GetSafeArea(superWide);
    EXPECT_FLOAT_EQ(portrait.y, 48.0f);
    EXPECT_FLOAT_EQ(portrait.height, 3200.0f - 48.0f - 118.4f);
    EXPECT_FLOAT_EQ(portrait.width, 1440.0f);

    // Turned upside down, the two bands change places: the larger one now lies at the bottom,
    // where y starts.
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::PortraitUpsideDown);
    EXPECT_FLOAT_EQ(UiSafeAreaHandler::GetSafeArea(superWide).y, 118.4f);

    Engine::Screen::SetOrientation(Engine::ScreenOrientation::LandscapeLeft);
    // The bands need both a super wide screen and a portrait orientation. With either missing, the
    // platform's area is returned unchanged.
    EXPECT_EQ(UiSafeAreaHandler::GetSafeArea(superWide), platform);
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::Portrait);
    EXPECT_EQ(UiSafeAreaHandler::GetSafeArea(design), platform);
}

TEST(RectTransformExtensions, UpdateLayoutSizesAFittedPanelAtOnce) {
    Engine::HeadlessRunner runner;
    RectTransform* panel = NewRect("Panel");
    auto* fitter = panel->GetGameObject()->AddComponent<Engine::ContentSizeFitter>();
    fitter->SetHorizontalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* text = panel->GetGameObject()->AddComponent<Engine::Text>();
    text->SetText("A tooltip text");
    const float before = panel->SizeDelta().x;

    RectTransformExtensions::ForceUpdateLayout(panel);
    // Guards the next check: a size that already equalled the preferred width would prove nothing
    // about the update.
    EXPECT_NE(panel->SizeDelta().x, before);
    EXPECT_FLOAT_EQ(panel->SizeDelta().x, text->PreferredWidth());
    RectTransformExtensions::UpdateLayout(nullptr);
}

}  // namespace
}  // namespace CoreTest
