#include <gtest/gtest.h>

#include "core/behaviours/ScreenInfo.h"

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

}  // namespace
}  // namespace CoreTest
