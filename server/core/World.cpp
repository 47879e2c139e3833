/*
 * Loads the world's files and runs its consistency check. ReadFile turns failures to open or parse
 * a file into WorldErrors that name it.
 */
#include "server/core/World.h"

#include <fstream>
#include <sstream>

namespace Ornavel::Server {

nlohmann::json World::ReadFile(std::string_view name) const {
    const std::filesystem::path file = folder_ / std::string(name);
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw WorldError(std::string(name) + ": cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& error) {
        throw WorldError(std::string(name) + ": not valid JSON: " + error.what());
    }
}

std::optional<std::string> World::Check() const {
    // Walking `order_` keeps the order of first Put, which the maps, sorted by type, do not have.
    // Sections without a Check have no entry in `checks_` and are passed over.
    for (const auto& key : order_) {
        auto check = checks_.find(key);
        if (check == checks_.end())
            continue;
        if (auto problem = check->second(*this))
            return problem;
    }
    return std::nullopt;
}

std::filesystem::path DefaultWorldFolder() {
#ifdef ORNAVEL_SERVER_WORLD_DIR
    return ORNAVEL_SERVER_WORLD_DIR;
#else
    return "server/world";
#endif
}

}  // namespace Ornavel::Server
