#include "core/boot/Preferences.h"

#include <cstdlib>

#include "base/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/Loop.h"
#include "platform/DataFolder.h"
#include "platform/PreferenceStore.h"

namespace Ornavel::Core {

Platform::IPreferenceStore& Preferences::Store() {
    if (!store_) {
        Base::Log::Warning("Preferences", "no store was opened at boot; opening the one in the data folder");
        std::filesystem::path folder = Engine::Application::PersistentDataPath();
        if (folder.empty()) {
            folder = std::filesystem::temp_directory_path() / Platform::DataFolder::kApplicationFolder;
        }
        if (!Open(folder)) {
            // A store whose file cannot be made keeps its values in memory for this run.
            store_ =
                std::make_unique<Platform::PreferenceStore>(folder / Platform::PreferenceStore::kFileName);
        }
    }
    EnsureFlushedEachFrame();
    return *store_;
}

void Preferences::EnsureFlushedEachFrame() {
    static const bool closedAtExit = [] {
        // Registered after the log exists, so a store still open at exit writes (and reports)
        // before the log goes.
        Base::Log::IsEnabled();
        return std::atexit([] { store_.reset(); }) == 0;
    }();
    (void)closedAtExit;
    if (!flushHook_.expired()) {
        return;
    }
    auto alive = std::make_shared<const bool>(true);
    flushHook_ = alive;
    Engine::Loop::AddFrameEndHook([alive] {
        if (store_) {
            store_->Flush();
        }
    });
}

bool Preferences::Open(const std::filesystem::path& folder) {
    if (folder.empty() || !Platform::DataFolder::Ensure(folder)) {
        return false;
    }
    // The store being replaced writes what it holds before the new one reads the file.
    store_.reset();
    store_ = std::make_unique<Platform::PreferenceStore>(folder / Platform::PreferenceStore::kFileName);
    return true;
}

void Preferences::SetStore(std::unique_ptr<Platform::IPreferenceStore> store) {
    store_ = std::move(store);
}

}  // namespace Ornavel::Core
