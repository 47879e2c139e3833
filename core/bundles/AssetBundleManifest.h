#pragma once
// The bundle manifest: every bundle of the content version in publishing order, each with its
// content hash and the bundles it depends on. It travels as the JSON data asset
// "assetbundlemanifest" inside the manifest bundle named after the platform ("Android"); see
// docs/bundles.md.
//
// `Parse` refuses a text that is no manifest at all (not JSON, not an object, another format).
// Of a manifest it keeps every entry that holds, and drops with a warning each one that does
// not: an entry of the wrong shape, a name that breaks the bundle name rule (BundleName), a hash
// that is not 32 lower-case hexadecimal digits or is zero, a name listed more than once (every
// listing of it), a dependency on itself or on a bundle the manifest lacks; then every entry
// that depends on a dropped one, to the end of the chain. A dependency whose name breaks the
// rule is dropped from its entry, which stays. `FromEntries` (the builder's road) checks the
// same rules and refuses the whole list on the first break, since the builder never publishes one.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/bundles/Hash128.h"

namespace Ornavel::Core {

class AssetBundleManifest {
public:
    static constexpr std::string_view kAssetName = "assetbundlemanifest";
    static constexpr int kFormat = 1;

    struct Entry {
        std::string name;
        Hash128 hash;
        std::vector<std::string> dependencies;

        bool operator==(const Entry&) const = default;
    };

    struct Parsed {
        std::shared_ptr<const AssetBundleManifest> manifest;
        // Why the text was refused; empty on success.
        std::string error;
    };

    static Parsed Parse(std::string_view json);
    // Checks the entries by the rules above.
    static Parsed FromEntries(std::vector<Entry> entries);
    // The JSON form, as the builder writes it.
    std::string ToJson() const;

    const std::vector<Entry>& Entries() const { return entries_; }
    // Bundle names in manifest order.
    std::vector<std::string> GetAllAssetBundles() const;
    // The zero (invalid) hash for a name the manifest lacks.
    Hash128 GetAssetBundleHash(std::string_view name) const;
    // Empty for a name the manifest lacks.
    std::vector<std::string> GetDirectDependencies(std::string_view name) const;
    // Direct and indirect dependencies, each once, depth first in listed order; a cycle ends
    // where it meets a bundle already listed (and never lists the bundle itself).
    std::vector<std::string> GetAllDependencies(std::string_view name) const;

private:
    explicit AssetBundleManifest(std::vector<Entry> entries) : entries_(std::move(entries)) {}
    const Entry* Find(std::string_view name) const;

    std::vector<Entry> entries_;
};

}  // namespace Ornavel::Core
