/*
 * Loads pictures by address, from a file named after the address's MD5 when there is one,
 * otherwise over HTTP. Each load is a routine that downloads into a temporary file beside the
 * target, decodes it and only then renames it, so a half-written picture never carries the cache
 * name. Success and failure go to separate callbacks, and a stopped routine calls neither. On
 * waking, the manager removes temporary files whose writing process is gone.
 */
#include "core/bundles/CacheManager.h"

#include <cerrno>
#include <charconv>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <signal.h>
#include <sys/types.h>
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
constexpr std::string_view kDownloadSuffix = ".download";

// Cancels the transfer and removes its file when the routine is stopped before the end.
struct DiscardOnStop {
    Platform::HttpHandle transfer;
    std::filesystem::path file;
    // Set once the wait is over; from then on the routine itself deletes or renames the file.
    bool finished = false;

    ~DiscardOnStop() {
        if (!finished) {
            transfer->Cancel();
            Platform::Files::Delete(file);
        }
    }
};

// Decoding proves the picture readable and gives its size; the texture is given the encoded bytes,
// not the decoded ones.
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

// Stays in the target's folder so the later rename does not cross file systems. A target "ab" in
// process 4711 gives "ab.4711.3.download" for the third download.
std::filesystem::path TemporaryPath(const std::filesystem::path& target) {
    // Keeps two loads of one address in this process apart. It is not synchronised, so calls must
    // come from one thread.
    static std::uint64_t downloads = 0;
    // The process id keeps two processes sharing a data folder from writing one file.
    return target.parent_path() / (target.filename().string() + "." + std::to_string(::getpid()) + "." +
                                   std::to_string(++downloads) + std::string(kDownloadSuffix));
}

// The process that writes a temporary file "<name>.<pid>.<count>.download"; none for a name of
// another form.
std::optional<::pid_t> WriterOf(const std::string& fileName) {
    if (!fileName.ends_with(kDownloadSuffix)) {
        return std::nullopt;
    }
    const std::string_view stem(fileName.data(), fileName.size() - kDownloadSuffix.size());
    const std::size_t countDot = stem.rfind('.');
    // The test for 0 also keeps `countDot - 1` below from wrapping round.
    if (countDot == std::string_view::npos || countDot == 0) {
        return std::nullopt;
    }
    const std::size_t pidDot = stem.rfind('.', countDot - 1);
    if (pidDot == std::string_view::npos) {
        return std::nullopt;
    }
    // For "ab.4711.3.download" the stem is "ab.4711.3" with dots at 2 and 7, so this takes 4
    // characters from 3: "4711".
    const std::string_view digits = stem.substr(pidDot + 1, countDot - pidDot - 1);
    ::pid_t pid = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    // All of the digits must be used, so "47x" is refused. Zero and negative numbers must not get
    // through, since `kill` takes them as process groups.
    if (error != std::errc() || end != digits.data() + digits.size() || pid <= 0) {
        return std::nullopt;
    }
    return pid;
}

// Signal 0 delivers nothing and only tests for the process. EPERM means it exists but belongs to
// another user. A number reused by an unrelated process counts as running, so that file waits for
// a later sweep.
bool IsRunning(::pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

void CacheManager::Awake() {
    SingletonComponent::Awake();
    Engine::SceneManager::DontDestroyOnLoad(GetGameObject());
    ClearLeftoverDownloads();
}

int CacheManager::ClearLeftoverDownloads() {
    std::error_code error;
    // The error code form keeps a folder that does not exist yet from throwing; there is then
    // nothing to remove.
    std::filesystem::directory_iterator entries(CacheFolder(), error);
    if (error) {
        return 0;
    }
    // Collected first and deleted afterwards, so the folder does not change under the iterator.
    std::vector<std::filesystem::path> leftovers;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(kDownloadSuffix)) {
            continue;
        }
        // A download of this process or of another one running on the same data folder is in
        // use; anything else is what a process that was killed mid-download left behind.
        const std::optional<::pid_t> writer = WriterOf(name);
        if (writer && (*writer == ::getpid() || IsRunning(*writer))) {
            continue;
        }
        leftovers.push_back(entry.path());
    }
    int removed = 0;
    for (const auto& file : leftovers) {
        if (Platform::Files::Delete(file)) {
            ++removed;
        }
    }
    if (removed > 0) {
        Base::Log::Info(kLogPrefix, "removed " + std::to_string(removed) + " unfinished downloads");
    }
    return removed;
}

std::filesystem::path CacheManager::CacheFolder() {
    return std::filesystem::path(Engine::Application::PersistentDataPath()) / kFolderName;
}

// The whole address is hashed, query included, so addresses that differ only in the query have
// separate files. The hex digest also keeps slashes and overlong names out of the path.
std::filesystem::path CacheManager::PathFor(std::string_view url) {
    return CacheFolder() / Platform::Digest::Md5Hex(url);
}

// Stopping the returned routine during the transfer cancels it and removes the temporary file.
Engine::RoutineHandle CacheManager::LoadTexture2D(std::string url, Callback callback, Failure failure) {
    return StartRoutine(LoadRoutine(std::move(url), std::move(callback), std::move(failure)));
}

Engine::Routine CacheManager::LoadRoutine(std::string url, Callback callback, Failure failure) {
    const std::filesystem::path path = PathFor(url);
    const std::string name = path.filename().string();
    // Holds `failure` by reference, which works because the parameter lives in the coroutine frame
    // as long as this lambda does.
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
            // A cached picture that decodes ends the load here without any request.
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
    // The request is passed without a move because its file path is read again below. The guard
    // exists before the wait, so a stop during the transfer finds it.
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
        // Set here because `Decode` is skipped without bytes, and the failure text below needs a
        // reason.
        error = "the downloaded file cannot be read";
    }
    auto picture = bytes ? Decode(name, std::move(*bytes), error) : nullptr;
    if (!picture) {
        Platform::Files::Delete(http.downloadFile);
        fail("picture " + guard.transfer->Url() + " does not decode (" + error + "); not cached");
        co_return;
    }
    std::error_code renameError;
    // Replaces a file already there, so when two loads of one address overlap the later one wins.
    std::filesystem::rename(http.downloadFile, path, renameError);
    if (renameError) {
        // The picture is good; it is only fetched again next time.
        Base::Log::Warning(kLogPrefix, "picture " + name + " could not be cached: " + renameError.message());
        Platform::Files::Delete(http.downloadFile);
    } else {
        Platform::Files::SyncFolder(CacheFolder());
    }
    // Called last, so a load of the same address started from the callback already finds the
    // cached file if the rename worked.
    if (callback) {
        callback(std::move(picture));
    }
}

}  // namespace Ornavel::Core
