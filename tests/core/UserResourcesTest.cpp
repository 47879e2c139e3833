#include "core/UserResources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/CoreFixture.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/assets/Resources.h"

namespace {

using Ornavel::Core::UserResources;

void Touch(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "\x89PNG\r\n\x1a\n";
}

// The shipped fallback is found in the built-in resources.
TEST(UserResources, UnknownCountryGetsTheShippedFallbackFlag) {
    Engine::HeadlessRunner runner;
    const auto flag = UserResources::GetFlagSprite("ZZ");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->Path(), "FlagIcons/_unknown");
}

// Country codes come from other players' records on the server: only two or three letters are
// looked up, and nothing else can reach a file, even where one exists at the path it names.
TEST(UserResources, OnlyTwoOrThreeLettersAreLookedUp) {
    Engine::HeadlessRunner runner;
    CoreTest::TempFolder folder;
    const std::filesystem::path root = folder.Path() / "resources";
    for (const char* name : {"FlagIcons/_unknown", "FlagIcons/RUS", "FlagIcons/ru", "FlagIcons/R1",
                             "FlagIcons/RUSS", "FlagIcons/etc", "x", "etc"}) {
        Touch(root / (std::string(name) + ".png"));
    }
    Touch(folder.Path() / "outside.png");
    Engine::Resources::SetRoot(root);
    Engine::Resources::RegisterSprite("FlagIcons/DE", 64, 48);

    struct Case {
        std::string country;
        const char* sprite;
    };
    const Case cases[] = {
        {"RUS", "FlagIcons/RUS"},
        {"ru", "FlagIcons/ru"},
        {"DE", "FlagIcons/DE"},
        {"FR", "FlagIcons/_unknown"},
        {"R1", "FlagIcons/_unknown"},
        {"RUSS", "FlagIcons/_unknown"},
        {"R", "FlagIcons/_unknown"},
        {"", "FlagIcons/_unknown"},
        {"../x", "FlagIcons/_unknown"},
        {"../../outside", "FlagIcons/_unknown"},
        {"/etc", "FlagIcons/_unknown"},
        {"http:", "FlagIcons/_unknown"},
        {"ru ", "FlagIcons/_unknown"},
        {std::string("ru\0", 3), "FlagIcons/_unknown"},
        {"\xD0\xAF\xD0\xAF", "FlagIcons/_unknown"},
    };
    for (const Case& c : cases) {
        const auto flag = UserResources::GetFlagSprite(c.country);
        ASSERT_NE(flag, nullptr) << c.country;
        EXPECT_EQ(flag->Path(), c.sprite) << c.country;
    }

    // Without the fallback sprite there is nothing to show.
    std::filesystem::remove(root / "FlagIcons/_unknown.png");
    EXPECT_EQ(UserResources::GetFlagSprite("FR"), nullptr);
}

}  // namespace
