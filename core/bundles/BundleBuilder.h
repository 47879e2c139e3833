#pragma once
// Builds bundle files and their manifest, for tests and for publishing content to a bundle
// server (docs/bundles.md). Bundles are added one by one or from a source folder; `Build`
// checks the whole set and writes every bundle file, the content hash of each and the manifest
// bundle named after the platform.
//
// Source folder layout: every folder below the root that directly holds files is one bundle,
// named by its path below the root ("localization/texts"); its files are its assets, by
// extension: ".txt" text, ".png" sprite, ".template.json" template, ".json" data; the asset
// name is the file name without that extension. Files whose names begin with "." are skipped.
// The root holds no assets, only an optional "dependencies.json": an object from bundle name to
// the list of bundles it depends on.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/bundles/BundleAsset.h"
#include "core/bundles/Hash128.h"

namespace Ornavel::Core {

class BundleBuilder {
public:
    static constexpr std::string_view kDependenciesFile = "dependencies.json";

    struct BuiltBundle {
        std::string name;
        std::vector<std::uint8_t> bytes;
        Hash128 hash;
    };

    struct Output {
        // The manifest bundle's name and file.
        std::string platform;
        std::vector<std::uint8_t> manifest;
        // In manifest order (by name).
        std::vector<BuiltBundle> bundles;

        const BuiltBundle* Find(std::string_view name) const;
        // Writes the server's layout below `folder`: folder/<platform> and folder/<bundle name>.
        // nullopt on success, else why nothing more was written.
        std::optional<std::string> WriteTo(const std::filesystem::path& folder) const;
    };

    struct Built {
        std::optional<Output> output;
        std::string error;
    };

    explicit BundleBuilder(std::string platform = "Android");

    // nullopt when added, else why not (a bad or repeated name, a bad or repeated asset).
    std::optional<std::string> AddBundle(std::string name, std::vector<BundleAsset> assets,
                                         std::vector<std::string> dependencies = {});
    std::optional<std::string> AddFolder(const std::filesystem::path& root);

    // Fails when a dependency names no added bundle.
    Built Build() const;

    // The asset a source file makes, by its extension.
    static std::optional<BundleAsset> AssetFromFile(const std::filesystem::path& file, std::string& error);

private:
    struct Source {
        std::vector<BundleAsset> assets;
        std::vector<std::string> dependencies;
    };

    std::string platform_;
    std::map<std::string, Source, std::less<>> bundles_;
};

}  // namespace Ornavel::Core
