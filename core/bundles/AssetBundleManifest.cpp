#include "core/bundles/AssetBundleManifest.h"

#include <map>
#include <set>

#include "base/Log.h"
#include "core/bundles/BundleName.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Core {
namespace {

constexpr std::string_view kLogPrefix = "AssetBundleManifest";

struct ManifestBundleRecord {
    std::string name;
    std::string hash;
    std::vector<std::string> dependencies;
};
ORNAVEL_JSON_RECORD(ManifestBundleRecord, name, hash, dependencies)

struct ManifestRecord {
    int format = 0;
    std::vector<ManifestBundleRecord> bundles;
};
ORNAVEL_JSON_RECORD(ManifestRecord, format, bundles)

// The read side: entries are read one by one, so one of the wrong shape costs only itself.
struct ManifestText {
    int format = 0;
    std::vector<nlohmann::json> bundles;
};
ORNAVEL_JSON_RECORD(ManifestText, format, bundles)

AssetBundleManifest::Parsed Refuse(std::string reason) {
    return AssetBundleManifest::Parsed{nullptr, std::move(reason)};
}

}  // namespace

AssetBundleManifest::Parsed AssetBundleManifest::Parse(std::string_view json) {
    ManifestText record;
    if (auto error = Platform::Json::Read(json, record)) {
        return Refuse("manifest: " + *error);
    }
    if (record.format != kFormat) {
        return Refuse("manifest format " + std::to_string(record.format) + " is not " +
                      std::to_string(kFormat));
    }
    // One bad entry must not cost the player every other bundle (the start-up would stop on the
    // refused manifest and fetch it again for ever), so only that entry goes, with a warning, and
    // after it every entry that depends on it, since such a bundle cannot work without it.
    std::vector<Entry> entries;
    entries.reserve(record.bundles.size());
    for (std::size_t position = 0; position < record.bundles.size(); ++position) {
        // The name may be anything until it has passed the name rule, so until then the log
        // names the entry by its position.
        const std::string where = "manifest: bundle " + std::to_string(position + 1);
        ManifestBundleRecord bundle;
        if (auto error = Platform::Json::ReadValue(record.bundles[position], bundle)) {
            Base::Log::Warning(kLogPrefix, where + " dropped, it is not a bundle entry");
            continue;
        }
        if (!BundleName::IsValid(bundle.name)) {
            Base::Log::Warning(kLogPrefix, where + " dropped, its name breaks the bundle name rule");
            continue;
        }
        const auto hash = Hash128::Parse(bundle.hash);
        if (!hash || !hash->IsValid()) {
            Base::Log::Warning(kLogPrefix, "manifest: bundle " + bundle.name +
                                               " dropped, its hash is not 32 lower-case hex digits other than zero");
            continue;
        }
        // A dependency with a bad name can only be an entry dropped above.
        std::erase_if(bundle.dependencies, [&](const std::string& dependency) {
            if (BundleName::IsValid(dependency)) {
                return false;
            }
            Base::Log::Warning(kLogPrefix, "manifest: a dependency of bundle " + bundle.name +
                                               " dropped, its name breaks the bundle name rule");
            return true;
        });
        entries.push_back(Entry{std::move(bundle.name), *hash, std::move(bundle.dependencies)});
    }

    // A name listed twice has two hashes and neither can be trusted over the other (the wrong one
    // fails its download check on every start), so every listing of it goes.
    std::map<std::string, int, std::less<>> listings;
    for (const Entry& entry : entries) {
        ++listings[entry.name];
    }
    std::set<std::string, std::less<>> dropped;
    for (const auto& [name, count] : listings) {
        if (count > 1) {
            Base::Log::Warning(kLogPrefix, "manifest: bundle " + name + " dropped, it is listed " +
                                               std::to_string(count) + " times");
            dropped.insert(name);
        }
    }
    // Then what depends on itself, on a bundle the manifest lacks or on a dropped one, until
    // nothing more goes: each round drops at least one entry, so this ends.
    for (bool again = true; again;) {
        again = false;
        for (const Entry& entry : entries) {
            if (dropped.contains(entry.name)) {
                continue;
            }
            for (const std::string& dependency : entry.dependencies) {
                const char* why = dependency == entry.name          ? " dropped, it depends on itself"
                                  : !listings.contains(dependency) ? " dropped, it depends on a bundle the manifest lacks"
                                  : dropped.contains(dependency)   ? " dropped, it depends on a dropped bundle"
                                                                   : nullptr;
                if (why != nullptr) {
                    Base::Log::Warning(kLogPrefix, "manifest: bundle " + entry.name + why);
                    dropped.insert(entry.name);
                    again = true;
                    break;
                }
            }
        }
    }
    std::erase_if(entries, [&](const Entry& entry) { return dropped.contains(entry.name); });
    return FromEntries(std::move(entries));
}

AssetBundleManifest::Parsed AssetBundleManifest::FromEntries(std::vector<Entry> entries) {
    std::set<std::string, std::less<>> names;
    for (const Entry& entry : entries) {
        // The name may be anything here, so it is not repeated in the reason.
        if (!BundleName::IsValid(entry.name)) {
            return Refuse("manifest: a bundle name breaks the bundle name rule");
        }
        if (!names.insert(entry.name).second) {
            return Refuse("manifest: bundle " + entry.name + " is listed twice");
        }
        if (!entry.hash.IsValid()) {
            return Refuse("manifest: bundle " + entry.name + " has no content hash");
        }
    }
    for (const Entry& entry : entries) {
        for (const std::string& dependency : entry.dependencies) {
            if (dependency == entry.name || !names.contains(dependency)) {
                return Refuse("manifest: bundle " + entry.name + " depends on a bundle the manifest lacks");
            }
        }
    }
    return Parsed{std::shared_ptr<const AssetBundleManifest>(new AssetBundleManifest(std::move(entries))),
                  {}};
}

std::string AssetBundleManifest::ToJson() const {
    ManifestRecord record;
    record.format = kFormat;
    for (const Entry& entry : entries_) {
        record.bundles.push_back(ManifestBundleRecord{entry.name, entry.hash.ToString(), entry.dependencies});
    }
    return Platform::Json::Write(record);
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        names.push_back(entry.name);
    }
    return names;
}

const AssetBundleManifest::Entry* AssetBundleManifest::Find(std::string_view name) const {
    for (const Entry& entry : entries_) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

Hash128 AssetBundleManifest::GetAssetBundleHash(std::string_view name) const {
    const Entry* entry = Find(name);
    return entry != nullptr ? entry->hash : Hash128{};
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view name) const {
    const Entry* entry = Find(name);
    return entry != nullptr ? entry->dependencies : std::vector<std::string>{};
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view name) const {
    std::vector<std::string> all;
    std::set<std::string, std::less<>> seen{std::string(name)};
    // Depth first without recursion, so a long chain cannot exhaust the stack: each level keeps
    // the dependencies it has not visited yet, in reverse so the next one is at the back.
    std::vector<std::vector<std::string>> pending;
    const auto push = [&](std::string_view of) {
        std::vector<std::string> level = GetDirectDependencies(of);
        pending.emplace_back(level.rbegin(), level.rend());
    };
    push(name);
    while (!pending.empty()) {
        if (pending.back().empty()) {
            pending.pop_back();
            continue;
        }
        std::string next = std::move(pending.back().back());
        pending.back().pop_back();
        if (seen.insert(next).second) {
            all.push_back(next);
            push(next);
        }
    }
    return all;
}

}  // namespace Ornavel::Core
