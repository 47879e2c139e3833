#pragma once
// The content bundles of this run: downloads the manifest and the bundles it lists from the
// bundle server through the versioned download cache, keeps the loaded bundles by name and
// hands out their assets (docs/bundles.md). A `SingletonComponent` that survives scene unloads;
// main thread only.
//
// Every download returns a `Network::Request` at once. What the cache holds in a checked state
// completes it at once without a transfer; anything else is fetched through the process-wide
// HTTP client (Network::HttpService, pumped once per frame) by a routine on the manager's
// object and completes in a later frame. A failed transfer fails the request with the HTTP
// status (0 when there was none) and the transport's error text. Downloaded bytes are checked
// before they are cached or used: a bundle against its manifest hash, every file for its format;
// a file that fails is deleted and the request fails with 0. A bundle name from outside must
// follow BundleName's rule, else the request fails at once and nothing is fetched or cached.
// Nothing in a bundle is ever run.
//
// `GetAsset` gives nothing for a bundle that is not loaded, so the lookups treat it as a missing
// picture or view. Assets already taken from a bundle stay valid after it is unloaded (they are
// shared), and the manager no longer hands them out.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/OrderedMap.h"
#include "core/bundles/AssetBundle.h"
#include "core/bundles/AssetBundleManifest.h"
#include "core/bundles/BundleCache.h"
#include "core/bundles/BundleInfoCollection.h"
#include "core/bundles/Hash128.h"
#include "core/scenes/SingletonComponent.h"
#include "engine/loop/Routine.h"
#include "core/http/Request.h"
#include "platform/http/HttpResponse.h"

namespace Ornavel::Core {

class BundleManager final : public SingletonComponent<BundleManager> {
public:
    static constexpr std::string_view kCacheHashKeyPrefix = "asset_bundle_cash_hash_";
    static constexpr std::string_view kInfoFile = "info.json";
    // A download larger than this fails; no bundle of the game comes near it.
    static constexpr std::int64_t kMaxBundleBytes = 256ll * 1024 * 1024;
    static constexpr std::int64_t kMaxInfoBytes = 1024 * 1024;

    using RequestPtr = std::shared_ptr<Network::Request>;

    // `bundleUrl` is the platform's address: the configured bundle address + "/" +
    // GetPlatformName() + "/"; a missing final "/" is added. The time-out is in seconds.
    void Init(std::string bundleUrl, int bundleVersion, int timeoutWebRequest);

    // The manifest bundle (BaseURL + platform name), cached under BundleVersion. `force` drops
    // every cached manifest first; otherwise only manifests of other versions are dropped.
    RequestPtr DownloadAssetBundleManifest(bool forceClearAllCachedVersions);
    // BaseURL + name, cached by its content hash; other cached versions of it are dropped. When a
    // bundle of that name is loaded already, it stays and the new one is not kept.
    RequestPtr DownloadAssetBundle(const std::string& assetBundleName, const Hash128& hash);
    // BaseURL + "info.json" into BundleInfoCollection().
    RequestPtr DownloadBundleInfoCollection();

    template <class T>
    std::shared_ptr<const T> GetAsset(std::string_view bundleName, std::string_view assetName) const {
        const std::shared_ptr<const AssetBundle> bundle = GetAssetBundle(bundleName);
        if (!bundle) {
            AssetBundle::TellMissingAsset(bundleName, assetName);
            return nullptr;
        }
        return bundle->LoadAsset<T>(assetName);
    }
    std::shared_ptr<const AssetBundle> GetAssetBundle(std::string_view name) const;
    // Loaded bundles hold no objects of their own that could be unloaded apart from the bundle,
    // so both forms drop the bundle; UnloadAll(true) also drops the manifest.
    void Unload(std::string_view name, bool unloadAllLoadedObjects);
    void UnloadAll(bool unloadAllLoadedObjects);
    // Names of the loaded bundles, in the order they were loaded.
    std::vector<std::string> LoadedBundleNames() const;

    // The folder of the engine's platform: "OSX", "Windows", "iOS", "Android"; nothing (and the
    // error "RuntimePlatform: {0} not processed") for any other.
    static std::optional<std::string> GetPlatformName();

    void SetAssetBundleVariantName(std::string name, std::string variant);
    // name + "." + variant when the name has no "." and a variant is registered; else the name.
    std::string GetAssetBundleVariantName(std::string_view name) const;
    // Over the preference key "asset_bundle_cash_hash_" + name; the zero hash when unset.
    Hash128 GetAssetBundleCacheHash(std::string_view name) const;
    void SetAssetBundleCacheHash(std::string_view name, const Hash128& hash);

    const std::string& BaseURL() const { return baseUrl_; }
    int BundleVersion() const { return bundleVersion_; }
    int TimeoutWebRequest() const { return timeoutWebRequest_; }
    // Null until a manifest was loaded.
    std::shared_ptr<const Core::AssetBundleManifest> AssetBundleManifest() const { return manifest_; }
    const std::optional<Core::BundleInfoCollection>& BundleInfoCollection() const { return infoCollection_; }

    // The download cache, below the persistent data folder as it is when first used.
    BundleCache& Cache();

protected:
    void Awake() override;

private:
    enum class E_DownloadKind { Manifest, Bundle, Info };

    struct Download {
        E_DownloadKind kind = E_DownloadKind::Bundle;
        // The name the file carries and the address ends with.
        std::string name;
        // The name it is cached and kept under (with its variant).
        std::string storageName;
        Hash128 version;
        std::filesystem::path file;
    };

    RequestPtr StartDownload(Download download, Platform::HttpRequest http);
    Engine::Routine DownloadRoutine(RequestPtr request, Platform::HttpHandle transfer, Download download);
    void Finish(const RequestPtr& request, const Platform::HttpResponse& response, const Download& download);
    // Reads and checks a file of a manifest or bundle download or cache; null with a reason on
    // failure.
    std::shared_ptr<const AssetBundle> LoadChecked(std::span<const std::uint8_t> bytes,
                                                   const Download& download,
                                                   std::shared_ptr<const Core::AssetBundleManifest>* manifest,
                                                   std::string& error) const;
    // Serves the download from the cache when a checked copy is there; a copy that fails its
    // check is deleted.
    bool ServeFromCache(const RequestPtr& request, const Download& download);
    void Keep(const Download& download, std::shared_ptr<const AssetBundle> bundle,
              std::shared_ptr<const Core::AssetBundleManifest> manifest);
    Platform::HttpRequest MakeGet(const std::string& url, std::int64_t maxBytes) const;

    Base::OrderedMap<std::string, std::shared_ptr<const AssetBundle>> assetBundles_;
    Base::OrderedMap<std::string, std::string> assetBundleVariants_;
    int timeoutWebRequest_ = 120;
    std::string baseUrl_;
    int bundleVersion_ = 0;
    std::shared_ptr<const Core::AssetBundleManifest> manifest_;
    std::optional<Core::BundleInfoCollection> infoCollection_;
    std::optional<BundleCache> cache_;
};

}  // namespace Ornavel::Core
