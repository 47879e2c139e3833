#pragma once
// The picture cache: pictures downloaded from web addresses, kept in the folder "cache" of the
// persistent data folder under the MD5 of the address (32 lower-case hexadecimal digits, no
// extension), so a picture once fetched is read from the device from then on. No expiry, no
// size limit, no index. A `SingletonComponent` that survives scene unloads; main thread only.
//
// A download goes through the process-wide HTTP client and is written under a temporary name
// first; only once it decodes in full (PictureDecoder: every row of a PNG or JPEG) is it renamed
// to its place. A cached file that does not decode is deleted and fetched again, so a half
// written or damaged file is never handed out. The picture is handed out with its decoded size
// and its encoded bytes, which the renderer decodes again to draw it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/scenes/SingletonComponent.h"
#include "engine/loop/Routine.h"
#include "engine/loop/RoutineHandle.h"
#include "engine/ui/canvas/Texture2D.h"

namespace Ornavel::Core {

class CacheManager final : public SingletonComponent<CacheManager> {
public:
    using Callback = std::function<void(std::shared_ptr<const Engine::Texture2D>)>;
    // Receives the reason (the address without its query) when no picture comes.
    using Failure = std::function<void(const std::string& reason)>;

    static constexpr std::string_view kFolderName = "cache";
    static constexpr std::int64_t kMaxPictureBytes = 16 * 1024 * 1024;

    // Runs as a routine of the manager: the callback gets the picture (at once when cached);
    // when the download or the picture fails, the callback is not called, the reason goes to
    // the log as a warning and to `failure`. Exactly one of the two is called, except when the
    // manager goes while the download runs: then neither is. A callback that reaches a scene
    // object holds a Ref to it, since the object may be gone.
    Engine::RoutineHandle LoadTexture2D(std::string url, Callback callback, Failure failure = {});

    // "cache" in the persistent data folder.
    static std::filesystem::path CacheFolder();
    // The cache file of an address.
    static std::filesystem::path PathFor(std::string_view url);
    // Deletes the temporary files of downloads whose process is gone (killed mid-transfer);
    // those of this process and of other running ones stay. Runs when the manager is made, at
    // start. Returns how many went.
    static int ClearLeftoverDownloads();

protected:
    void Awake() override;

private:
    Engine::Routine LoadRoutine(std::string url, Callback callback, Failure failure);
};

}  // namespace Ornavel::Core
