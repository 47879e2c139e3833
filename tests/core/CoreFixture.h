#pragma once
// Shared pieces of the core tests: a temporary folder removed with the object, the process's
// preference store replaced by a real one in such a folder, and a capture of the log lines.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "base/Log.h"
#include "core/boot/Preferences.h"
#include "platform/PreferenceStore.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace CoreTest {

using TempFolder = TestSupport::TempFolder;

// Installs a fresh SQLite preference store in its own folder for the lifetime of the object.
class PreferencesScope {
public:
    PreferencesScope() { Reopen(); }
    ~PreferencesScope() { Ornavel::Core::Preferences::SetStore(nullptr); }

    // Closes and opens the same file again, as a new run of the application would.
    void Reopen() {
        Ornavel::Core::Preferences::SetStore(nullptr);
        Ornavel::Core::Preferences::SetStore(std::make_unique<Platform::PreferenceStore>(
            folder_.Path() / Platform::PreferenceStore::kFileName));
    }
    Platform::IPreferenceStore& Store() { return Ornavel::Core::Preferences::Store(); }
    const std::filesystem::path& Folder() const { return folder_.Path(); }

private:
    TempFolder folder_;
};

using LogCapture = TestSupport::LogCapture;

}  // namespace CoreTest
