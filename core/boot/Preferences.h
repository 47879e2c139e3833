#pragma once
// The process's one preference store. The executable opens it in the data folder at boot;
// tests install their own (a store in a temporary folder). Code reaches it through `Store()`
// and never keeps a reference past the current call, since a test may replace it. Main thread
// only.
#include <filesystem>
#include <memory>

#include "platform/IPreferenceStore.h"

namespace Ornavel::Core {

class Preferences {
public:
    // The installed store. When none is installed yet, the store in the engine's persistent
    // data folder is opened (with a warning), so that a value is never written into nothing.
    static Platform::IPreferenceStore& Store();

    // Opens "prefs.db" in `folder` and installs it; false (and nothing changed) when the folder
    // cannot be made.
    static bool Open(const std::filesystem::path& folder);
    // Installs `store` (null closes the current one).
    static void SetStore(std::unique_ptr<Platform::IPreferenceStore> store);
    static bool IsOpen() { return store_ != nullptr; }

private:
    static inline std::unique_ptr<Platform::IPreferenceStore> store_;
};

}  // namespace Ornavel::Core
