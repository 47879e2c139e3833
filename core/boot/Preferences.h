#pragma once
// The process's one preference store. The executable opens it in the data folder at boot;
// tests install their own (a store in a temporary folder). Code reaches it through `Store()`
// and never keeps a reference past the current call, since a test may replace it. The store
// is flushed at the end of every frame in which it was reached (one write for all of the
// frame's sets), when the application goes to the background and when it is replaced or
// closed. Main thread only.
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
    // Registers the frame-end flush unless it is registered; the engine's reset drops it.
    static void EnsureFlushedEachFrame();

    static inline std::unique_ptr<Platform::IPreferenceStore> store_;
    // Alive while the frame-end hook is registered (the hook holds it).
    static inline std::weak_ptr<const bool> flushHook_;
};

}  // namespace Ornavel::Core
