/*
 * Fetches content bundles from the bundle server or the versioned cache and keeps the checked
 * results in memory. A download call fills a `Download` record, which travels by value from the
 * cache lookup through the transfer to `Finish`. Manifest and bundle bytes pass `LoadChecked`
 * whether they come from disk or network, and `Keep` runs before the request succeeds, so a caller
 * that sees success can look the content up. The info list skips the cache and is parsed straight
 * from the response body. `Init` must run before a download, because addresses, the manifest
 * version and the time-out come from its values.
 */
#include "core/bundles/BundleManager.h"

#include <chrono>
#include <memory>
#include <utility>

#include "base/Log.h"
#include "core/boot/Preferences.h"
#include "core/bundles/BundleName.h"
#include "engine/loop/Application.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "core/http/HttpService.h"
#include "platform/Files.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Core {
namespace {

constexpr std::string_view kLogPrefix = "BundleManager";

// Completes a request whose routine is stopped before its transfer finished (the manager
// destroyed, an engine reset), so no caller polls it for ever. Runs while the routine's frame is
// destroyed, so it only cancels, tidies and fails.
struct AbortOnStop {
    // Shared with the caller, so failing it here is what the polling side sees.
    BundleManager::RequestPtr request;
    Platform::HttpHandle transfer;
    // Empty for the info list, whose body stays in memory.
    std::filesystem::path file;

    // Also runs when the routine ends normally; the request is done by then and nothing is
    // touched.
    ~AbortOnStop() {
        if (request->IsDone()) {
            return;
        }
        transfer->Cancel();
        if (!file.empty()) {
            Platform::Files::Delete(file);
        }
        // Failed last, so the partial file has been dealt with by the time a caller sees the
        // request done.
        request->Fail(0, "Request aborted");
    }
};

// Picks the most specific text there is: the transport's own error, then the status of a completed
// exchange (404 with no error text gives "HTTP status 404"), then the name of the outcome.
std::string ErrorText(const Platform::HttpResponse& response) {
    if (!response.error.empty()) {
        return response.error;
    }
    if (response.outcome == Platform::HttpOutcome::Completed) {
        return "HTTP status " + std::to_string(response.status);
    }
    return std::string(Platform::ToString(response.outcome));
}

// The name comes from the running application and not from the argument, so number and name agree
// only when the argument is `Application::Platform()`, as it is in `GetPlatformName`.
std::string RuntimePlatformText(Engine::RuntimePlatform platform) {
    return std::to_string(static_cast<int>(platform)) + " (" + Engine::Application::PlatformName() + ")";
}

// Gives refusals the same shape as downloads: the caller gets a request that is already done, with
// code 0 because no HTTP exchange took place. The message is logged first because it is moved into
// the request afterwards.
BundleManager::RequestPtr FailedAtOnce(const std::string& url, std::string message) {
    Base::Log::Warning(kLogPrefix, message);
    auto request = std::make_shared<Network::Request>(url);
    request->Fail(0, std::move(message));
    return request;
}

}  // namespace

// Keeping the object over scene changes also keeps its download routines and the loaded bundles.
void BundleManager::Awake() {
    SingletonComponent::Awake();
    Engine::SceneManager::DontDestroyOnLoad(GetGameObject());
}

// Only sets the values for later downloads; loaded bundles, the manifest and transfers under way
// are left as they are. An empty address stays empty and gets no slash.
void BundleManager::Init(std::string bundleUrl, int bundleVersion, int timeoutWebRequest) {
    // Names are appended directly; without the slash the first one would run into the folder.
    if (!bundleUrl.empty() && bundleUrl.back() != '/') {
        bundleUrl.push_back('/');
    }
    baseUrl_ = std::move(bundleUrl);
    bundleVersion_ = bundleVersion;
    timeoutWebRequest_ = timeoutWebRequest;
}

// Call this anew for each use and do not hold the reference: a later call may replace the cache
// object when the folder has changed.
BundleCache& BundleManager::Cache() {
    // The cache lives in the persistent data folder as it is now: a manager that outlives a
    // change of that folder (a second boot in one process) must not write into the old one.
    std::filesystem::path root =
        std::filesystem::path(Engine::Application::PersistentDataPath()) / BundleCache::kFolderName;
    if (!cache_ || cache_->Root() != root) {
        cache_.emplace(std::move(root));
    }
    return *cache_;
}

// The result is both the folder on the server and the name of the manifest bundle. Without one,
// `DownloadAssetBundleManifest` fails before it touches the cache or the network.
std::optional<std::string> BundleManager::GetPlatformName() {
    const Engine::RuntimePlatform platform = Engine::Application::Platform();
    switch (platform) {
        case Engine::RuntimePlatform::OSXPlayer:
            return "OSX";
        case Engine::RuntimePlatform::WindowsPlayer:
            return "Windows";
        case Engine::RuntimePlatform::IPhonePlayer:
            return "iOS";
        case Engine::RuntimePlatform::Android:
            return "Android";
        // Leaves the switch to reach the error below, as would a value that no case lists.
        case Engine::RuntimePlatform::LinuxPlayer:
            break;
    }
    Base::Log::Error(kLogPrefix, "RuntimePlatform: " + RuntimePlatformText(platform) + " not processed");
    return std::nullopt;
}

// No download file is set here, so the body arrives in memory; the manifest and bundle downloads
// add a file path themselves.
Platform::HttpRequest BundleManager::MakeGet(const std::string& url, std::int64_t maxBytes) const {
    Platform::HttpRequest http;
    http.method = Platform::HttpMethod::Get;
    http.url = url;
    http.timeout = std::chrono::seconds(timeoutWebRequest_);
    http.maxBodyBytes = maxBytes;
    return http;
}

// The order matters: old versions are dropped, then the cache is asked, and only a miss makes a
// temporary path and a transfer.
BundleManager::RequestPtr BundleManager::DownloadAssetBundleManifest(bool forceClearAllCachedVersions) {
    const std::optional<std::string> platform = GetPlatformName();
    if (!platform) {
        return FailedAtOnce(baseUrl_, "no bundle folder for this platform");
    }
    Download download;
    download.kind = E_DownloadKind::Manifest;
    download.name = *platform;
    // The platform name is used as it is, without a variant lookup.
    download.storageName = *platform;
    // The manifest has no content hash to go by, so the configured number becomes its cache
    // version. The cast wraps a negative number: -1 becomes 4294967295.
    download.version = Hash128::FromVersion(static_cast<std::uint32_t>(bundleVersion_));
    if (forceClearAllCachedVersions) {
        // With every version gone the lookup below misses, which is what forces a new transfer.
        Cache().ClearAllVersions(download.storageName);
    } else {
        Cache().ClearOtherVersions(download.storageName, download.version);
    }
    const std::string url = baseUrl_ + download.name;
    // Used only for a cache hit. On a miss it is dropped, and `StartDownload` makes another
    // request that is tied to the transfer.
    auto request = std::make_shared<Network::Request>(url);
    if (ServeFromCache(request, download)) {
        return request;
    }
    download.file = Cache().NewDownloadPath(download.storageName, download.version);
    Platform::HttpRequest http = MakeGet(url, kMaxBundleBytes);
    http.downloadFile = download.file;
    return StartDownload(std::move(download), std::move(http));
}

// The name is checked before it becomes part of an address or a storage name, and the hash before
// it becomes a cache version.
BundleManager::RequestPtr BundleManager::DownloadAssetBundle(const std::string& assetBundleName,
                                                             const Hash128& hash) {
    // The name is not repeated in the log: it came from outside and failed the rule.
    if (!BundleName::IsValid(assetBundleName)) {
        return FailedAtOnce(baseUrl_, "refused a bundle name that breaks the bundle name rule");
    }
    if (!hash.IsValid()) {
        return FailedAtOnce(baseUrl_ + assetBundleName, "no content hash for bundle " + assetBundleName);
    }
    Download download;
    download.kind = E_DownloadKind::Bundle;
    download.name = assetBundleName;
    // Only the storage name carries the variant. With variant "hd" registered for "ui", the
    // address still ends in "ui" while cache and memory use "ui.hd".
    download.storageName = GetAssetBundleVariantName(assetBundleName);
    download.version = hash;
    // Older content leaves the disk before the transfer starts, so a failed download has no
    // earlier version to fall back on.
    Cache().ClearOtherVersions(download.storageName, hash);
    const std::string url = baseUrl_ + assetBundleName;
    auto request = std::make_shared<Network::Request>(url);
    if (ServeFromCache(request, download)) {
        return request;
    }
    download.file = Cache().NewDownloadPath(download.storageName, hash);
    Platform::HttpRequest http = MakeGet(url, kMaxBundleBytes);
    http.downloadFile = download.file;
    return StartDownload(std::move(download), std::move(http));
}

// Name, storage name and file stay empty, which `Finish` and `AbortOnStop` rely on. The body is
// limited to 1024 * 1024 = 1048576 bytes.
BundleManager::RequestPtr BundleManager::DownloadBundleInfoCollection() {
    Download download;
    download.kind = E_DownloadKind::Info;
    return StartDownload(std::move(download), MakeGet(baseUrl_ + std::string(kInfoFile), kMaxInfoBytes));
}

// True means the request is complete and no transfer is needed; false leaves it untouched for the
// caller to go on with a download.
bool BundleManager::ServeFromCache(const RequestPtr& request, const Download& download) {
    const auto bytes = Cache().Read(download.storageName, download.version);
    if (!bytes) {
        return false;
    }
    std::string error;
    std::shared_ptr<const Core::AssetBundleManifest> manifest;
    auto bundle = LoadChecked(*bytes, download, &manifest, error);
    if (!bundle) {
        Base::Log::Warning(kLogPrefix, "cached copy of " + download.name + " refused (" + error +
                                           "); deleted and fetched again");
        // Without this the refused copy would be read and refused again on the next call if the
        // new transfer fails.
        Cache().Remove(download.storageName, download.version);
        return false;
    }
    Keep(download, std::move(bundle), std::move(manifest));
    request->Success();
    return true;
}

// The request is finished in one of three places: the client's callback, the routine after its
// wait, or the abort paths. Each checks `IsDone` first, so it is completed once.
BundleManager::RequestPtr BundleManager::StartDownload(Download download, Platform::HttpRequest http) {
    // Copied now because `download` is moved into the routine below, and the refusal branch still
    // needs the path.
    const std::filesystem::path file = download.file;
    // The download is finished as soon as the pump delivers it, at the start of the frame the
    // transfer ended in, so the caller's routine sees the request done in that frame. The
    // routine below stays the request's owner: it aborts the transfer when the manager stops,
    // and finishes the request itself when a client ends a transfer without calling back.
    auto completion = std::make_shared<std::weak_ptr<Network::Request>>();
    // The callback has to exist before the request, which is built from the transfer, so it gets
    // an empty box that is filled afterwards. The box holds a weak pointer, so the callback does
    // not keep the request alive.
    const Engine::Ref<BundleManager> self(this);
    Platform::HttpHandle transfer = Network::HttpService::Send(
        std::move(http), [completion, self, download](const Platform::HttpResponse& response) {
            const RequestPtr waiting = completion->lock();
            // The reference tests false once the manager is gone. A stopped manager leaves the
            // request to `AbortOnStop`.
            if (waiting && !waiting->IsDone() && self && self->IsActiveAndEnabled()) {
                self->Finish(waiting, response, download);
            }
        });
    auto request = std::make_shared<Network::Request>(transfer);
    *completion = request;
    const auto routine = StartRoutine(DownloadRoutine(request, transfer, std::move(download)));
    if (!routine && !request->IsDone()) {
        // Refused while the manager is inactive: nothing would ever complete the handle.
        transfer->Cancel();
        Platform::Files::Delete(file);
        request->Fail(0, "Request aborted");
    }
    return request;
}

// Parameters are taken by value because the coroutine frame outlives the call that started it.
Engine::Routine BundleManager::DownloadRoutine(RequestPtr request, Platform::HttpHandle transfer,
                                               Download download) {
    // Must stand before the wait: the frame can be destroyed while suspended there, and only
    // objects already built are cleaned up.
    const AbortOnStop guard{request, transfer, download.file};
    co_await transfer;
    // Normally the callback has finished the request by now, and a second `Finish` would look for
    // a file that was already committed.
    if (!request->IsDone()) {
        Finish(request, transfer->Response(), download);
    }
}

void BundleManager::Finish(const RequestPtr& request, const Platform::HttpResponse& response,
                           const Download& download) {
    // The shared way out for every failure: delete the file, log, then complete the request. An
    // empty name occurs only for the info list, so the log shows "info.json" for it.
    const auto fail = [&](int code, std::string message) {
        if (!download.file.empty()) {
            Platform::Files::Delete(download.file);
        }
        Base::Log::Warning(kLogPrefix, "download of " +
                                           (download.name.empty() ? std::string(kInfoFile) : download.name) +
                                           " failed: " + message);
        request->Fail(code, std::move(message));
    };
    if (!response.IsSuccessStatus()) {
        fail(response.status, ErrorText(response));
        return;
    }
    if (download.kind == E_DownloadKind::Info) {
        // Parsed into a local, so a malformed answer leaves the list from an earlier download in
        // place.
        Core::BundleInfoCollection collection;
        if (auto error = Platform::Json::Read(response.body, collection)) {
            fail(0, "Data Error: " + *error);
            return;
        }
        infoCollection_ = std::move(collection);
        request->Success();
        return;
    }
    const auto bytes = Platform::Files::ReadBytes(download.file);
    if (!bytes) {
        fail(0, "the downloaded file cannot be read");
        return;
    }
    std::string error;
    std::shared_ptr<const Core::AssetBundleManifest> manifest;
    auto bundle = LoadChecked(*bytes, download, &manifest, error);
    if (!bundle) {
        fail(0, std::move(error));
        return;
    }
    // A checked bundle is used even when the cache cannot take it; it is fetched again next time.
    Cache().Commit(download.file, download.storageName, download.version);
    Keep(download, std::move(bundle), std::move(manifest));
    request->Success();
}

// `manifest` is written only for a manifest download that passes every check; for a bundle it
// stays null. On failure `error` holds the reason.
std::shared_ptr<const AssetBundle> BundleManager::LoadChecked(
    std::span<const std::uint8_t> bytes, const Download& download,
    std::shared_ptr<const Core::AssetBundleManifest>* manifest, std::string& error) const {
    // Hashes the raw bytes before the loader sees them. A manifest is exempt because its version
    // comes from a configured number and says nothing about its content.
    if (download.kind == E_DownloadKind::Bundle && Hash128::Of(bytes) != download.version) {
        error = "Bundle hash mismatch: " + download.name + " does not match its manifest hash";
        return nullptr;
    }
    AssetBundle::Loaded loaded = AssetBundle::Load(download.name, bytes);
    if (!loaded.bundle) {
        error = "Bundle unreadable: " + download.name + ": " + loaded.error;
        return nullptr;
    }
    if (download.kind == E_DownloadKind::Manifest) {
        // The asset belongs to the loaded bundle, so it must be parsed while that bundle is alive.
        const BundleAsset* asset = loaded.bundle->Find(Core::AssetBundleManifest::kAssetName);
        if (asset == nullptr || asset->kind != AssetKind::Data) {
            error = "Bundle unreadable: " + download.name + " holds no manifest";
            return nullptr;
        }
        // The view carries its length, so the data needs no terminating zero.
        auto parsed = Core::AssetBundleManifest::Parse(
            std::string_view(reinterpret_cast<const char*>(asset->data.data()), asset->data.size()));
        if (!parsed.manifest) {
            error = "Bundle unreadable: " + parsed.error;
            return nullptr;
        }
        *manifest = std::move(parsed.manifest);
    }
    // The explicit move is needed because a member of a local is not moved by a plain return.
    return std::move(loaded.bundle);
}

void BundleManager::Keep(const Download& download, std::shared_ptr<const AssetBundle> bundle,
                         std::shared_ptr<const Core::AssetBundleManifest> manifest) {
    if (download.kind == E_DownloadKind::Manifest) {
        // Only the parsed manifest is kept; the bundle that carried it is released on return.
        manifest_ = std::move(manifest);
        return;
    }
    // The first loaded bundle of a name stays; a second download of it is not kept.
    assetBundles_.Add(download.storageName, std::move(bundle));
}

// The variant registered now decides the key. A bundle loaded as "ui" is no longer found under
// "ui" once variant "hd" is set, because the lookup then asks for "ui.hd".
std::shared_ptr<const AssetBundle> BundleManager::GetAssetBundle(std::string_view name) const {
    const auto* found = assetBundles_.Get(GetAssetBundleVariantName(name));
    return found != nullptr ? *found : nullptr;
}

void BundleManager::Unload(std::string_view name, bool /*unloadAllLoadedObjects*/) {
    assetBundles_.Remove(GetAssetBundleVariantName(name));
}

// With false the manifest stays, so its bundle hashes remain available for new downloads.
void BundleManager::UnloadAll(bool unloadAllLoadedObjects) {
    assetBundles_.Clear();
    if (unloadAllLoadedObjects) {
        manifest_.reset();
    }
}

std::vector<std::string> BundleManager::LoadedBundleNames() const {
    return assetBundles_.Keys();
}

void BundleManager::SetAssetBundleVariantName(std::string name, std::string variant) {
    assetBundleVariants_.Set(std::move(name), std::move(variant));
}

// A name with a dot anywhere is taken as complete: "ui" with variant "hd" gives "ui.hd", while
// "ui.sd" and "v1.2/ui" stay unchanged. A result can therefore be passed in again without growing
// a second suffix.
std::string BundleManager::GetAssetBundleVariantName(std::string_view name) const {
    const std::string key(name);
    if (key.find('.') == std::string::npos) {
        if (const std::string* variant = assetBundleVariants_.Get(key)) {
            return key + "." + *variant;
        }
    }
    return key;
}

// Uses the name as given, without its variant. Text that does not parse gives the zero hash, the
// same as a missing entry.
Hash128 BundleManager::GetAssetBundleCacheHash(std::string_view name) const {
    const std::string text =
        Preferences::Store().GetString(std::string(kCacheHashKeyPrefix) + std::string(name));
    return Hash128::Parse(text).value_or(Hash128{});
}

// Builds the key exactly as the getter does; both must change together or stored hashes are no
// longer found.
void BundleManager::SetAssetBundleCacheHash(std::string_view name, const Hash128& hash) {
    Preferences::Store().SetString(std::string(kCacheHashKeyPrefix) + std::string(name), hash.ToString());
}

}  // namespace Ornavel::Core
