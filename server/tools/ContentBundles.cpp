/*
 * Packs the localization texts, optional art and an optional folder of further sources into
 * bundles for one platform, and writes them to a folder named after it. One builder collects
 * everything before Build runs, and a step that fails returns its error text at once.
 */
#include "server/tools/ContentBundles.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/bundles/BundleBuilder.h"

namespace Ornavel::Server {

// Fixed when the server is compiled; without the macro there is no default art folder.
std::optional<std::filesystem::path> DefaultBundleArt() {
#ifdef ORNAVEL_BUNDLE_ART_DIR
    return std::filesystem::path(ORNAVEL_BUNDLE_ART_DIR);
#else
    return std::nullopt;
#endif
}

std::optional<std::string> BuildContentBundles(const std::filesystem::path& resources,
                                               const std::optional<std::filesystem::path>& sources,
                                               const std::filesystem::path& output, const std::string& platform,
                                               const std::optional<std::filesystem::path>& art) {
    Core::BundleBuilder builder(platform);
    const std::filesystem::path texts = resources / "Localization";
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // A folder that cannot be opened yields no entries, so the error is tested after the loop.
    // Subfolders are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(texts, error))
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            files.push_back(entry.path());
    if (error)
        return "cannot read " + texts.string() + ": " + error.message();
    // Directory order is unspecified; sorting keeps the asset order the same between runs.
    std::sort(files.begin(), files.end());
    std::vector<Core::BundleAsset> assets;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Catches a file that could not be opened; an empty file passes as an empty asset.
        if (!in.good() && !in.eof())
            return "cannot read " + file.string();
        // The asset is named without its extension: en.txt becomes en.
        assets.push_back({file.stem().string(), Core::AssetKind::Text, std::move(bytes)});
    }
    if (!assets.empty())
        if (auto refused = builder.AddBundle("localization/texts", std::move(assets)))
            return "localization/texts: " + *refused;
    if (art) {
        // Art that was asked for but is absent is an error, not a skipped step.
        if (!std::filesystem::is_directory(*art, error))
            return "no bundle art in " + art->string() + " (the build's target ornavel_bundle_art makes it)";
        if (auto refused = builder.AddFolder(*art))
            return "bundle art: " + *refused;
    }
    if (sources)
        if (auto refused = builder.AddFolder(*sources))
            return *refused;
    auto built = builder.Build();
    if (!built.output)
        return built.error;
    std::filesystem::create_directories(output / platform, error);
    if (error)
        return "cannot create " + (output / platform).string() + ": " + error.message();
    return built.output->WriteTo(output / platform);
}

}  // namespace Ornavel::Server
