/*
 * Checks how a screen size turns into aspect, scale, orthographic size and margin, and how those
 * values reach a camera. A table covers screens of the design's shape, narrower and wider; the
 * other tests cover the shared instance and a screen whose size is still unknown. The camera test
 * compares against the shared instance rather than fixed numbers, so it holds for whatever screen
 * the engine reports.
 */
#include <gtest/gtest.h>

#include "core/behaviours/CameraHandler.h"
#include "core/behaviours/ScreenInfo.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"

namespace CoreTest {
namespace {

using Ornavel::Core::ScreenInfo;

struct ScreenCase {
    int width;
    int height;
    float aspect;
    bool phone;
    bool superWide;
    float scale;
    float orthographicSize;
    float margin;
};

class ScreenMetrics : public ::testing::TestWithParam<ScreenCase> {};

// In the table the scale is the smaller of width / 1080 and height / 1920, and the orthographic
// size is half the height divided by it. For 1440 x 3200 that is 1.33333 and 3200 / 1.33333 / 2 =
// 1200, which leaves a margin of 240 over the design's 960. At 1536 x 2048 the height decides, so
// the size stays 960.
TEST_P(ScreenMetrics, FitTheDesignToTheScreen) {
    const ScreenCase& c = GetParam();
    const ScreenInfo info(c.width, c.height);
    EXPECT_FLOAT_EQ(info.ScreenAspect(), c.aspect);
    EXPECT_EQ(info.IsPhone(), c.phone);
    EXPECT_EQ(info.IsSuperWide(), c.superWide);
    EXPECT_NEAR(info.ScreenScale(), c.scale, 1e-4);
    EXPECT_NEAR(info.OrthographicSize(), c.orthographicSize, 1e-2);
    EXPECT_NEAR(info.Margin(), c.margin, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenMetrics,
                         ::testing::Values(
                             // 0.5625 rounds to even: 0.562, the design itself.
                             ScreenCase{1080, 1920, 0.562f, true, false, 1.0f, 960.0f, 0.0f},
                             ScreenCase{1440, 3200, 0.45f, true, true, 1.33333f, 1200.0f, 240.0f},
                             ScreenCase{1536, 2048, 0.75f, false, false, 1.06667f, 960.0f, 0.0f},
                             ScreenCase{720, 1280, 0.562f, true, false, 0.666667f, 960.0f, 0.0f}));

TEST(ScreenInfo, TheInstanceIsComputedOnceFromTheEngineScreen) {
    const ScreenInfo* first = ScreenInfo::Instance();
    EXPECT_EQ(ScreenInfo::Instance(), first);
    EXPECT_GT(first->ScreenScale(), 0.0f);
}

TEST(ScreenInfo, AScreenWithoutASizeStandsInAsTheDesignUntilItHasOne) {
    ScreenInfo info(0, 0);
    EXPECT_FALSE(info.IsMeasured());
    EXPECT_FLOAT_EQ(info.OrthographicSize(), 960.0f);
    EXPECT_FALSE(info.MeasureIfUnknown(0, 1920));
    EXPECT_TRUE(info.MeasureIfUnknown(1440, 3200));
    EXPECT_TRUE(info.IsSuperWide());
    EXPECT_NEAR(info.OrthographicSize(), 1200.0f, 1e-2);
    // Measured once, kept.
    EXPECT_TRUE(info.MeasureIfUnknown(1080, 1920));
    EXPECT_TRUE(info.IsSuperWide());
    EXPECT_TRUE(ScreenInfo(1080, 1920).IsMeasured());
    EXPECT_TRUE(ScreenInfo::Instance()->IsMeasured());
}

TEST(CameraHandler, GivesItsCameraTheOrthographicSizeOfTheScreen) {
    Engine::HeadlessRunner runner;
    Engine::GameObject* object = Engine::GameObject::Create("SceneCamera");
    auto* camera = object->AddComponent<Engine::Camera>();
    // The camera must start with another size, or the check after adding the handler would pass
    // without it.
    ASSERT_NE(camera->OrthographicSize(), ScreenInfo::Instance()->OrthographicSize());
    object->AddComponent<Ornavel::Core::CameraHandler>();
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), ScreenInfo::Instance()->OrthographicSize());

    // Sizes a camera cannot have are refused.
    camera->SetOrthographicSize(0.0f);
    camera->SetOrthographicSize(-3.0f);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), ScreenInfo::Instance()->OrthographicSize());
}

}  // namespace
}  // namespace CoreTest
