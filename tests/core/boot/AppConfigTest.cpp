#include <gtest/gtest.h>

#include <string>

#include "core/CoreFixture.h"
#include "core/boot/AppConfig.h"

namespace CoreTest {
namespace {

using Ornavel::Core::AppConfig;

struct VersionCase {
    const char* min;
    const char* curr;
    bool satisfied;
};

class CheckAppVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(CheckAppVersion, ComparesTheFirstDifferingPartByValue) {
    const VersionCase& c = GetParam();
    EXPECT_EQ(AppConfig::CheckAppVersion(c.min, c.curr), c.satisfied)
        << "min " << c.min << " curr " << c.curr;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CheckAppVersion,
    ::testing::Values(
        // The cases the rule is written for.
        VersionCase{"", "1.0", true}, VersionCase{"1.2", "1.2", true}, VersionCase{"1.2.1", "1.2", false},
        VersionCase{"1.2", "1.10", true}, VersionCase{"1.10", "1.9", false},
        VersionCase{"1.01", "1.1", false}, VersionCase{"1.2", "1.2.0", true},
        VersionCase{"1.2.0", "1.2", true}, VersionCase{"2", "10", true}, VersionCase{"1.2.3", "1.3", true},
        VersionCase{"1.3", "1.2.9", false},
        // A deciding part that is not a decimal integer, or overflows, never satisfies the minimum.
        VersionCase{"1.2", "1.x", false}, VersionCase{"1.x", "1.2", false},
        VersionCase{"1.2", "1.2.beta", false}, VersionCase{"1.2", "1.99999999999", false},
        VersionCase{"1.2", "1. 3", false}, VersionCase{"1.2", "", false},
        // A part that does not decide is never parsed.
        VersionCase{"1.x.2", "1.x.3", true}));

TEST(AppConfig, CheckAppVersionWritesBothVersionsToTheLog) {
    LogCapture log;
    AppConfig::CheckAppVersion("1.2", "1.10");
    EXPECT_TRUE(log.Contains("CheckAppVersion min: 1.2 curr: 1.10"));
}

}  // namespace
}  // namespace CoreTest
