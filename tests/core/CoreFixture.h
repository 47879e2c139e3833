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
#include "core/Preferences.h"
#include "platform/PreferenceStore.h"

namespace CoreTest {

class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("ornavel-core-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                 (info != nullptr ? std::string(info->name()) : std::string("test")));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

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

// Turns the log on and records every line until destroyed; then restores the default sink and
// the log switch as it was.
class LogCapture {
public:
    LogCapture() : wasEnabled_(Base::Log::IsEnabled()) {
        Base::Log::SetEnabled(true);
        Base::Log::SetMinimumLevel(Base::LogLevel::Debug);
        Base::Log::SetSink(
            [lines = lines_](Base::LogLevel, std::string_view line) { lines->emplace_back(line); });
    }
    ~LogCapture() {
        Base::Log::SetSink({});
        Base::Log::SetEnabled(wasEnabled_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return *lines_; }
    bool Contains(std::string_view text) const {
        for (const std::string& line : *lines_) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    bool wasEnabled_;
    std::shared_ptr<std::vector<std::string>> lines_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace CoreTest
