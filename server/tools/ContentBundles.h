#pragma once
// The content bundles a development server hands out, built from the project's own content with
// the client's bundle builder: today the text tables of resources/Localization, as the bundle
// "localization/texts" with one text asset per language code (EN, RU, ...). A folder of bundle
// sources in the builder's layout, when given, is added beside them.
#include <filesystem>
#include <optional>
#include <string>

namespace Ornavel::Server {

// Writes the bundles for `platform` below `output` (output/<platform>/<platform> is the manifest);
// nothing on success, else why not.
std::optional<std::string> BuildContentBundles(const std::filesystem::path& resources,
                                               const std::optional<std::filesystem::path>& sources,
                                               const std::filesystem::path& output,
                                               const std::string& platform = "Android");

}  // namespace Ornavel::Server
