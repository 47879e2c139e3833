#pragma once
// The versioned download cache of bundles on the device (docs/bundles.md): one folder per
// bundle, named by the SHA-256 of the bundle name, holding one file per cached version, named by
// the version's hash (the content hash for bundles, `Hash128::FromVersion` for the manifest).
// No file or folder is ever named after a bundle name itself, so no name can reach outside the
// cache. A download is written under a temporary name in the same folder and renamed into place
// only after its check, so a file at a version's place has passed that check once.
//
// Not a singleton: the bundle manager owns one over <data folder>/bundles; tests make their own.
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "core/bundles/Hash128.h"

namespace Ornavel::Core {

class BundleCache {
public:
    static constexpr std::string_view kFolderName = "bundles";
    static constexpr std::string_view kDownloadSuffix = ".download";

    explicit BundleCache(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path FolderFor(std::string_view bundleName) const;
    std::filesystem::path PathFor(std::string_view bundleName, const Hash128& version) const;
    // A fresh temporary name for a download of that version (the folder is created).
    std::filesystem::path NewDownloadPath(std::string_view bundleName, const Hash128& version);

    bool Contains(std::string_view bundleName, const Hash128& version) const;
    std::optional<std::vector<std::uint8_t>> Read(std::string_view bundleName, const Hash128& version) const;
    // Renames a checked download into the version's place; false (the download deleted) when
    // the rename fails.
    bool Commit(const std::filesystem::path& download, std::string_view bundleName, const Hash128& version);
    bool Remove(std::string_view bundleName, const Hash128& version);

    // Deletes every cached version of the bundle but `keep`. Downloads in progress are left
    // alone.
    void ClearOtherVersions(std::string_view bundleName, const Hash128& keep);
    void ClearAllVersions(std::string_view bundleName);
    // The versions cached for the bundle, in no particular order.
    std::vector<Hash128> CachedVersions(std::string_view bundleName) const;

private:
    void Clear(std::string_view bundleName, const Hash128* keep);

    std::filesystem::path root_;
    std::uint64_t downloads_ = 0;
};

}  // namespace Ornavel::Core
