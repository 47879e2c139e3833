#pragma once
// The content bundles a development server hands out, built from the project's own content with
// the client's bundle builder: the text tables of resources/Localization, as the bundle
// "localization/texts" with one text asset per language code (EN, RU, ...), and the bundle art:
// the pictures of content/bundles, rasterised to PNG by the build (build/content/bundles), one
// bundle per folder that holds pictures ("location_types", "battle_seasons2/battle_season_1",
// ...), each picture a sprite named after its file, beside the ship data and views of the same
// folders (copied by the build), each a data or template asset named after its file. A folder of bundle sources in the builder's
// layout, when given, is added beside them.
#include <filesystem>
#include <optional>
#include <string>

namespace Ornavel::Server {

// The rasterised bundle art of this build; nothing when the build made none.
std::optional<std::filesystem::path> DefaultBundleArt();

// Writes the bundles for `platform` below `output` (output/<platform>/<platform> is the manifest);
// nothing on success, else why not. `art` names a folder of rasterised bundle art, which must
// exist; nothing leaves the art out.
std::optional<std::string> BuildContentBundles(const std::filesystem::path& resources,
                                               const std::optional<std::filesystem::path>& sources,
                                               const std::filesystem::path& output,
                                               const std::string& platform = "Android",
                                               const std::optional<std::filesystem::path>& art = DefaultBundleArt());

}  // namespace Ornavel::Server
