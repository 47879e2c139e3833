/*
 * Keeps bundle files on disk by name and version, with the folder itself as the only index:
 * lookups build a path and ask the file system. A new version goes through `NewDownloadPath`, is
 * written and checked by the caller, and becomes visible to `Contains` and `Read` once `Commit`
 * has renamed it. The clearing methods share `Clear`, which tells unfinished downloads from cached
 * versions by their suffix.
 */
#include "core/bundles/BundleCache.h"

#include <system_error>

#include <unistd.h>

#include "base/Log.h"
#include "platform/DataFolder.h"
#include "platform/Digest.h"
#include "platform/Files.h"

namespace Ornavel::Core {
namespace {

bool IsDownload(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    return name.size() > BundleCache::kDownloadSuffix.size() && name.ends_with(BundleCache::kDownloadSuffix);
}

}  // namespace

BundleCache::BundleCache(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path BundleCache::FolderFor(std::string_view bundleName) const {
    return root_ / Platform::Digest::Sha256Hex(bundleName);
}

std::filesystem::path BundleCache::PathFor(std::string_view bundleName, const Hash128& version) const {
    return FolderFor(bundleName) / version.ToString();
}

// The names look like "<hash>.4711.1.download". The counter goes up with each call, so two
// downloads of the same version by one cache get different files.
std::filesystem::path BundleCache::NewDownloadPath(std::string_view bundleName, const Hash128& version) {
    const std::filesystem::path folder = FolderFor(bundleName);
    Platform::DataFolder::Ensure(folder);
    // The process id keeps two processes sharing a data folder from writing one file.
    return folder / (version.ToString() + "." + std::to_string(::getpid()) + "." +
                     std::to_string(++downloads_) + std::string(kDownloadSuffix));
}

// Looks only for the file's presence and does not read its contents.
bool BundleCache::Contains(std::string_view bundleName, const Hash128& version) const {
    return Platform::Files::Exists(PathFor(bundleName, version));
}

std::optional<std::vector<std::uint8_t>> BundleCache::Read(std::string_view bundleName,
                                                           const Hash128& version) const {
    return Platform::Files::ReadBytes(PathFor(bundleName, version));
}

// Both paths lie in the bundle's folder when the download came from `NewDownloadPath` with the
// same name, so the rename stays within one file system. A file already at the target is replaced.
bool BundleCache::Commit(const std::filesystem::path& download, std::string_view bundleName,
                         const Hash128& version) {
    const std::filesystem::path target = PathFor(bundleName, version);
    std::error_code error;
    std::filesystem::rename(download, target, error);
    if (error) {
        Base::Log::Warning("BundleCache", "could not move a download into the cache: " + error.message());
        Platform::Files::Delete(download);
        return false;
    }
    // The rename changes the folder's entries rather than the file's bytes, so it is the folder
    // that gets synced.
    Platform::Files::SyncFolder(target.parent_path());
    return true;
}

bool BundleCache::Remove(std::string_view bundleName, const Hash128& version) {
    return Platform::Files::Delete(PathFor(bundleName, version));
}

void BundleCache::ClearOtherVersions(std::string_view bundleName, const Hash128& keep) {
    Clear(bundleName, &keep);
}

void BundleCache::ClearAllVersions(std::string_view bundleName) {
    Clear(bundleName, nullptr);
}

// With a null `keep` the kept name is empty, which matches no entry, so every cached version goes.
void BundleCache::Clear(std::string_view bundleName, const Hash128* keep) {
    const std::filesystem::path folder = FolderFor(bundleName);
    const std::string kept = keep != nullptr ? keep->ToString() : std::string();
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    // A bundle that was never cached has no folder, and then there is nothing to clear.
    if (error) {
        return;
    }
    // Collected first and deleted afterwards, since removing entries during the listing could
    // affect what the iterator still returns.
    std::vector<std::filesystem::path> doomed;
    for (const auto& entry : entries) {
        if (!IsDownload(entry.path()) && entry.path().filename().string() != kept) {
            doomed.push_back(entry.path());
        }
    }
    for (const auto& file : doomed) {
        // The error code form does not throw on a failed removal, so the remaining files still get
        // their turn.
        std::filesystem::remove_all(file, error);
    }
}

std::vector<Hash128> BundleCache::CachedVersions(std::string_view bundleName) const {
    std::vector<Hash128> versions;
    std::error_code error;
    std::filesystem::directory_iterator entries(FolderFor(bundleName), error);
    if (error) {
        return versions;
    }
    for (const auto& entry : entries) {
        // Names that do not parse as a hash are passed over, which leaves out downloads because of
        // their longer names.
        if (auto version = Hash128::Parse(entry.path().filename().string())) {
            versions.push_back(*version);
        }
    }
    return versions;
}

}  // namespace Ornavel::Core
