/*
 * Collects bundles as named sets of assets, encodes each one to bytes with a content hash, and
 * wraps the manifest of them all in a bundle of its own. `AddFolder` turns files into assets
 * through `AssetFromFile` and hands each folder to `AddBundle`, so both ways in pass the same
 * checks before anything reaches the `bundles_` map. `Build` reads that map without changing it
 * and returns an `Output`, which holds everything in memory until `WriteTo` puts it on disk.
 * Problems found along the way come back as text for the caller to show.
 */
#include "core/bundles/BundleBuilder.h"

#include <algorithm>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/bundles/AssetBundleFile.h"
#include "core/bundles/AssetBundleManifest.h"
#include "core/bundles/BundleName.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"

namespace Ornavel::Core {
namespace {

// Ties a file name ending to an asset kind. The table is searched from the top and the first match
// wins, so its order matters.
struct Extension {
    std::string_view suffix;
    AssetKind kind;
};

// Longest suffix first, so "x.template.json" is a template and not data named "x.template".
constexpr Extension kExtensions[] = {
    {".template.json", AssetKind::Template},
    {".json", AssetKind::Data},
    {".txt", AssetKind::Text},
    {".png", AssetKind::Sprite},
};

// Works on the path text alone, without touching the disk. The generic form has forward slashes on
// every platform, as nested bundle names need.
std::string Relative(const std::filesystem::path& file, const std::filesystem::path& root) {
    return file.lexically_relative(root).generic_string();
}

}  // namespace

BundleBuilder::BundleBuilder(std::string platform) : platform_(std::move(platform)) {}

// Stores the bundle only after every asset has passed, so a refused one leaves the builder as it
// was. Dependencies are not checked here but in `Build`, which lets bundles be added in any order.
std::optional<std::string> BundleBuilder::AddBundle(std::string name, std::vector<BundleAsset> assets,
                                                    std::vector<std::string> dependencies) {
    if (!BundleName::IsValid(name)) {
        return "bundle name \"" + name + "\" breaks the bundle name rule";
    }
    if (bundles_.contains(name)) {
        return "bundle " + name + " is added twice";
    }
    // Asset names need to be unique within one bundle only; two bundles may use the same one.
    std::set<std::string, std::less<>> names;
    for (const BundleAsset& asset : assets) {
        if (!AssetBundleFile::IsValidAssetName(asset.name)) {
            return "bundle " + name + ": asset name \"" + asset.name + "\" breaks the asset name rule";
        }
        if (!names.insert(asset.name).second) {
            return "bundle " + name + ": asset " + asset.name + " occurs twice";
        }
        if (auto problem = AssetBundleFile::CheckAsset(asset)) {
            return "bundle " + name + ": asset " + asset.name + ": " + *problem;
        }
    }
    bundles_.emplace(std::move(name), Source{std::move(assets), std::move(dependencies)});
    return std::nullopt;
}

std::optional<BundleAsset> BundleBuilder::AssetFromFile(const std::filesystem::path& file,
                                                        std::string& error) {
    const std::string fileName = file.filename().string();
    for (const Extension& extension : kExtensions) {
        // The name must be longer than the suffix, so the asset name is never empty.
        // "ship.template.json" has 18 characters and its suffix 14, which leaves "ship".
        if (fileName.size() > extension.suffix.size() && fileName.ends_with(extension.suffix)) {
            auto bytes = Platform::Files::ReadBytes(file);
            if (!bytes) {
                error = "cannot read " + file.string();
                return std::nullopt;
            }
            return BundleAsset{fileName.substr(0, fileName.size() - extension.suffix.size()), extension.kind,
                               std::move(*bytes)};
        }
    }
    error = file.string() + " has none of the asset extensions .txt .png .json .template.json";
    return std::nullopt;
}

// Groups the files by folder first and adds the bundles afterwards. The first problem ends the
// call, and bundles added before it stay in the builder.
std::optional<std::string> BundleBuilder::AddFolder(const std::filesystem::path& root) {
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) {
        return root.string() + " is not a folder";
    }
    std::map<std::string, std::vector<std::string>> dependencies;
    std::map<std::string, std::vector<std::filesystem::path>> files;
    std::filesystem::recursive_directory_iterator entries(root, error);
    if (error) {
        return "cannot list " + root.string() + ": " + error.message();
    }
    for (const auto& entry : entries) {
        // Skipping a folder entry does not stop the descent into it; its files still turn up as
        // entries of their own.
        if (entry.is_directory() || entry.path().filename().string().starts_with(".")) {
            continue;
        }
        const std::filesystem::path folder = entry.path().parent_path();
        if (folder == root) {
            if (entry.path().filename() != kDependenciesFile) {
                return Relative(entry.path(), root) + ": files at the root belong to no bundle";
            }
            continue;
        }
        // The file localization/texts/en.txt below the root is grouped under "localization/texts".
        files[Relative(folder, root)].push_back(entry.path());
    }
    if (const auto text = Platform::Files::ReadText(root / kDependenciesFile)) {
        try {
            // Parsing throws on broken JSON and the conversion throws on a wrong shape, such as a
            // string in place of a list; the handler below catches both.
            dependencies =
                nlohmann::json::parse(*text).get<std::map<std::string, std::vector<std::string>>>();
        } catch (const nlohmann::json::exception& e) {
            return std::string(kDependenciesFile) + ": " + e.what();
        }
    }
    for (auto& [name, paths] : files) {
        // Directory order differs between file systems; the bundle file must not.
        std::sort(paths.begin(), paths.end());
        std::vector<BundleAsset> assets;
        for (const auto& path : paths) {
            std::string problem;
            auto asset = AssetFromFile(path, problem);
            if (!asset) {
                return problem;
            }
            assets.push_back(std::move(*asset));
        }
        // A folder the dependencies file does not mention becomes a bundle without dependencies.
        std::vector<std::string> needs;
        if (const auto found = dependencies.find(name); found != dependencies.end()) {
            needs = found->second;
        }
        if (auto problem = AddBundle(name, std::move(assets), std::move(needs))) {
            return problem;
        }
    }
    // A misspelt bundle name in the dependencies file would otherwise lose its list unnoticed.
    // This has to wait until the folders have been added.
    for (const auto& [name, unused] : dependencies) {
        if (!bundles_.contains(name)) {
            return std::string(kDependenciesFile) + " names the bundle " + name + ", which has no folder";
        }
    }
    return std::nullopt;
}

BundleBuilder::Built BundleBuilder::Build() const {
    Output output;
    output.platform = platform_;
    std::vector<AssetBundleManifest::Entry> entries;
    // The map iterates in name order, which gives the manifest and the output the same order
    // whatever the order of adding.
    for (const auto& [name, source] : bundles_) {
        BuiltBundle bundle{name, AssetBundleFile::Encode(name, source.assets), {}};
        // The hash covers the whole encoded file, so a change to an asset's name, kind or data
        // gives the bundle a new version.
        bundle.hash = Hash128::Of(bundle.bytes);
        entries.push_back(AssetBundleManifest::Entry{name, bundle.hash, source.dependencies});
        output.bundles.push_back(std::move(bundle));
    }
    // Here the set is checked as a whole: a dependency on itself or on a bundle that was never
    // added fails the build.
    const AssetBundleManifest::Parsed manifest = AssetBundleManifest::FromEntries(std::move(entries));
    if (!manifest.manifest) {
        return Built{std::nullopt, manifest.error};
    }
    const std::string json = manifest.manifest->ToJson();
    // The manifest travels in the same file format as the bundles, as a single data asset, and is
    // named after the platform.
    output.manifest = AssetBundleFile::Encode(
        platform_, {BundleAsset{std::string(AssetBundleManifest::kAssetName), AssetKind::Data,
                                std::vector<std::uint8_t>(json.begin(), json.end())}});
    return Built{std::move(output), {}};
}

// The pointer leads into `bundles` and holds only while that vector is neither changed nor
// destroyed.
const BundleBuilder::BuiltBundle* BundleBuilder::Output::Find(std::string_view name) const {
    for (const BuiltBundle& bundle : bundles) {
        if (bundle.name == name) {
            return &bundle;
        }
    }
    return nullptr;
}

std::optional<std::string> BundleBuilder::Output::WriteTo(const std::filesystem::path& folder) const {
    // A bundle "a" and a bundle "a/b" need "a" to be a file and a folder at once; a server may
    // serve both, a folder cannot hold both.
    std::set<std::string, std::less<>> names{platform};
    for (const BuiltBundle& bundle : bundles) {
        names.insert(bundle.name);
    }
    // Each name is tested at every slash: "a/b/c" is refused if "a" or "a/b" is also a name. The
    // platform's name counts too, since the manifest is a file of that name. All this happens
    // before the first write, so a clash leaves the folder untouched.
    for (const std::string& name : names) {
        for (std::size_t slash = name.find('/'); slash != std::string::npos;
             slash = name.find('/', slash + 1)) {
            if (names.contains(std::string_view(name).substr(0, slash))) {
                return "bundle " + name + " lies inside bundle " + name.substr(0, slash) +
                       "; a folder cannot hold both";
            }
        }
    }
    const auto write = [&](const std::string& name,
                           const std::vector<std::uint8_t>& bytes) -> std::optional<std::string> {
        const std::filesystem::path target = folder / name;
        // A name with slashes needs its parent folders in place before the file can be written.
        if (!Platform::DataFolder::Ensure(target.parent_path()) ||
            !Platform::Files::WriteAtomically(target, bytes)) {
            return "cannot write " + target.string();
        }
        return std::nullopt;
    };
    if (auto problem = write(platform, manifest)) {
        return problem;
    }
    // The first failed write ends the loop; files already written stay.
    for (const BuiltBundle& bundle : bundles) {
        if (auto problem = write(bundle.name, bundle.bytes)) {
            return problem;
        }
    }
    return std::nullopt;
}

}  // namespace Ornavel::Core
