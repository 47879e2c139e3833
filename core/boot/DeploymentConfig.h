#pragma once
// The deployment settings of a run: the server address, the first request salt, the bundle
// address, the outside addresses and the SDK identifiers. Their development values are the
// built-in assets ServerConfig.json and AppConfig.json; a run may override any of them, first
// by environment variables, then by the JSON file named with `--config FILE` (the same field
// names as the assets), so the file given for this run wins. Main thread only.
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

namespace Ornavel::Core {

class DeploymentConfig {
public:
    enum class Kind { Text, TextList };
    struct Field {
        const char* key;
        // Null when the field has no environment variable.
        const char* environmentVariable;
        Kind kind = Kind::Text;
    };

    // Reads the override file; false with a readable reason when it cannot be read or is not a
    // JSON object. The values are not logged: the file holds the salt.
    static bool LoadFile(const std::filesystem::path& file, std::string& error);
    // Drops the override file's values.
    static void Clear();

    // Overlays the fields of an asset's JSON: a set environment variable replaces the asset's
    // value, and the override file's value replaces both. A text list is comma-separated in an
    // environment variable and a JSON array of texts in the file. A value of the wrong type in
    // the file is ignored with a warning naming the field.
    static void Apply(nlohmann::json& asset, std::span<const Field> fields);

private:
    static inline std::optional<nlohmann::json> file_;
};

}  // namespace Ornavel::Core
