#include <gtest/gtest.h>

#include <string>

#include "core/CoreFixture.h"
#include "core/boot/AppSettings.h"
#include "core/boot/Preferences.h"
#include "engine/loop/Application.h"
#include "engine/loop/HeadlessRunner.h"
#include "platform/PreferenceStore.h"

namespace CoreTest {
namespace {

using Ornavel::Core::AppSettings;
using Ornavel::Core::Preferences;

// What another process opening the file would read now.
int StoredCount(const PreferencesScope& preferences, const char* key) {
    return Platform::PreferenceStore(preferences.Folder() / Platform::PreferenceStore::kFileName)
        .GetInt(key, -1);
}

// A frame's sets reach the file together at the end of that frame; reads see them at once.
TEST(Preferences, TheSetsOfAFrameAreWrittenAtItsEnd) {
    Engine::HeadlessRunner runner;
    PreferencesScope preferences;
    for (int i = 1; i <= 30; ++i) {
        AppSettings::SetMenuStartCount(i);
    }
    EXPECT_EQ(AppSettings::MenuStartCount(), 30);
    EXPECT_EQ(StoredCount(preferences, "menu_start_count"), -1);
    runner.Step(0.02f);
    EXPECT_EQ(StoredCount(preferences, "menu_start_count"), 30);

    // A frame without sets writes nothing, and the next frame's set goes out at its end.
    runner.Step(0.02f);
    AppSettings::SetMenuStartCount(31);
    runner.Step(0.02f);
    EXPECT_EQ(StoredCount(preferences, "menu_start_count"), 31);
}

// Save (called when the application goes to the background), replacing the store and closing it
// each write what is queued, since no further frame may come.
TEST(Preferences, SaveReplacementAndCloseWriteWhatIsQueued) {
    Engine::HeadlessRunner runner;
    PreferencesScope preferences;
    AppSettings::SetAppStartCount(3);
    Preferences::Store().Save();
    EXPECT_EQ(StoredCount(preferences, "settings_start_count"), 3);

    AppSettings::SetMenuStartCount(4);
    preferences.Reopen();
    EXPECT_EQ(AppSettings::MenuStartCount(), 4);

    AppSettings::SetMenuStartCount(5);
    Preferences::SetStore(nullptr);
    EXPECT_EQ(StoredCount(preferences, "menu_start_count"), 5);
}

}  // namespace
}  // namespace CoreTest
