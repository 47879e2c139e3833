#include "core/bundles/CacheManager.h"

#include <system_error>
#include <utility>

#include <unistd.h>

#include "base/Log.h"
#include "core/bundles/PictureDecoder.h"
#include "engine/loop/Application.h"
#include "engine/scene/SceneManager.h"
#include "core/http/HttpService.h"
#include "platform/DataFolder.h"
#include "platform/Digest.h"
#include "platform/Files.h"

namespace Ornavel::Core {
namespace {

constexpr std::string_view kLogPrefix = "CacheManager";

// Cancels the transfer and removes its file when the routine is stopped before the end.
struct DiscardOnStop {
    Platform::HttpHandle transfer;
    std::filesystem::path file;
    bool finished = false;

    ~DiscardOnStop() {
        if (!finished) {
            transfer->Cancel();
            Platform::Files::Delete(file);
        }
    }
};

std::shared_ptr<const Engine::Texture2D> Decode(const std::string& name, std::vector<std::uint8_t> bytes,
                                                std::string& error) {
    const PictureDecoder::Decoded decoded = PictureDecoder::Decode(bytes);
    if (!decoded.picture) {
        error = decoded.error;
        return nullptr;
    }
    return std::make_shared<const Engine::Texture2D>(name, decoded.picture->width, decoded.picture->height,
                                                     std::move(bytes));
}

std::filesystem::path TemporaryPath(const std::filesystem::path& target) {
    static std::uint64_t downloads = 0;
    // The process id keeps two processes sharing a data folder from writing one file.
    return target.parent_path() / (target.filename().string() + "." + std::to_string(::getpid()) + "." +
                                   std::to_string(++downloads) + ".download");
}

}  // namespace

void CacheManager::Awake() {
    SingletonComponent::Awake();
    Engine::SceneManager::DontDestroyOnLoad(GetGameObject());
}

std::filesystem::path CacheManager::CacheFolder() {
    return std::filesystem::path(Engine::Application::PersistentDataPath()) / kFolderName;
}

std::filesystem::path CacheManager::PathFor(std::string_view url) {
    return CacheFolder() / Platform::Digest::Md5Hex(url);
}

Engine::RoutineHandle CacheManager::LoadTexture2D(std::string url, Callback callback, Failure failure) {
    return StartRoutine(LoadRoutine(std::move(url), std::move(callback), std::move(failure)));
}

Engine::Routine CacheManager::LoadRoutine(std::string url, Callback callback, Failure failure) {
    const std::filesystem::path path = PathFor(url);
    const std::string name = path.filename().string();
    const auto fail = [&failure](const std::string& reason) {
        Base::Log::Warning(kLogPrefix, reason);
        if (failure) {
            failure(reason);
        }
    };
    std::string error;
    if (auto bytes = Platform::Files::ReadBytes(path)) {
        if (auto picture = Decode(name, std::move(*bytes), error)) {
            if (callback) {
                callback(std::move(picture));
            }
            co_return;
        }
        Base::Log::Warning(kLogPrefix, "cached picture " + name + " does not decode (" + error +
                                           "); deleted and fetched again");
        Platform::Files::Delete(path);
    }

    if (!Platform::DataFolder::Ensure(CacheFolder())) {
        fail("the picture cache folder cannot be made");
        co_return;
    }
    Platform::HttpRequest http;
    http.url = url;
    http.maxBodyBytes = kMaxPictureBytes;
    http.downloadFile = TemporaryPath(path);
    DiscardOnStop guard{Network::HttpService::Send(http), http.downloadFile};
    co_await guard.transfer;
    guard.finished = true;

    const Platform::HttpResponse& response = guard.transfer->Response();
    if (!response.IsSuccessStatus()) {
        // The transfer's address has its query removed: a query may carry personal values.
        const std::string reason = !response.error.empty() ? response.error
                                   : response.IsCompleted()
                                       ? "HTTP status " + std::to_string(response.status)
                                       : std::string(Platform::ToString(response.outcome));
        Platform::Files::Delete(http.downloadFile);
        fail("picture " + guard.transfer->Url() + " not loaded: " + reason);
        co_return;
    }
    auto bytes = Platform::Files::ReadBytes(http.downloadFile);
    if (!bytes) {
        error = "the downloaded file cannot be read";
    }
    auto picture = bytes ? Decode(name, std::move(*bytes), error) : nullptr;
    if (!picture) {
        Platform::Files::Delete(http.downloadFile);
        fail("picture " + guard.transfer->Url() + " does not decode (" + error + "); not cached");
        co_return;
    }
    std::error_code renameError;
    std::filesystem::rename(http.downloadFile, path, renameError);
    if (renameError) {
        // The picture is good; it is only fetched again next time.
        Base::Log::Warning(kLogPrefix, "picture " + name + " could not be cached: " + renameError.message());
        Platform::Files::Delete(http.downloadFile);
    } else {
        Platform::Files::SyncFolder(CacheFolder());
    }
    if (callback) {
        callback(std::move(picture));
    }
}

}  // namespace Ornavel::Core
