// ornavel-bundles: builds the content bundles a development server serves.
//
//   ornavel-bundles --out DIR [--resources DIR] [--art DIR | --no-art] [--sources DIR] [--platform NAME]
//
// --art names the rasterised bundle art (the build's build/content/bundles by default).
// DIR then holds <platform>/<platform> (the manifest) and <platform>/<bundle name>; serve it with
// `ornavel-server --bundles DIR`.
#include <iostream>

#include <CLI/CLI.hpp>

#include "server/tools/ContentBundles.h"

int main(int argc, char** argv) {
    CLI::App app{"Builds the content bundles of the Ornavel development server"};
    std::string out;
    std::string resources = ORNAVEL_DEFAULT_RESOURCES_DIR;
    std::string sources;
    const auto builtArt = Ornavel::Server::DefaultBundleArt();
    std::string art = builtArt ? builtArt->string() : "";
    bool noArt = false;
    std::string platform = "Android";
    app.add_option("--out", out, "Folder the bundles are written to")->required();
    app.add_option("--resources", resources, "The project's resources folder");
    app.add_option("--art", art, "The rasterised bundle art");
    app.add_flag("--no-art", noArt, "Leave the bundle art out");
    app.add_option("--sources", sources, "A folder of bundle sources to add");
    app.add_option("--platform", platform, "Platform folder name");
    CLI11_PARSE(app, argc, argv);
    const auto error = Ornavel::Server::BuildContentBundles(
        resources, sources.empty() ? std::nullopt : std::optional<std::filesystem::path>(sources), out, platform,
        noArt || art.empty() ? std::nullopt : std::optional<std::filesystem::path>(art));
    if (error) {
        std::cerr << "ornavel-bundles: " << *error << std::endl;
        return 1;
    }
    std::cout << "bundles written to " << out << "/" << platform << std::endl;
    return 0;
}
