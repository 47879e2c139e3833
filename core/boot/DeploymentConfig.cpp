/*
 * Keeps the parsed override file of a run and lays it, together with environment variables, over
 * an asset's JSON. LoadFile or Clear sets the shared state first; Apply then reads it for
 * whichever fields its caller lists, so a settings loader that ran earlier has to load again to
 * see a change.
 */
#include "core/boot/DeploymentConfig.h"

#include <cstdlib>
#include <string_view>

#include "base/Log.h"
#include "platform/Files.h"

namespace Ornavel::Core {
namespace {

constexpr std::string_view kLogPrefix = "DeploymentConfig";

// Empty items are dropped but spaces are kept: "a,,b" gives "a" and "b", while "a, b" gives "a"
// and " b". An empty text gives an empty array.
nlohmann::json SplitList(std::string_view text) {
    nlohmann::json list = nlohmann::json::array();
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string_view item =
            text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        if (!item.empty()) {
            list.push_back(std::string(item));
        }
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    return list;
}

// A list with a single entry that is not a text fails as a whole; an empty array passes.
bool HasKind(const nlohmann::json& value, DeploymentConfig::Kind kind) {
    if (kind == DeploymentConfig::Kind::Text) {
        return value.is_string();
    }
    if (!value.is_array()) {
        return false;
    }
    for (const auto& item : value) {
        if (!item.is_string()) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool DeploymentConfig::LoadFile(const std::filesystem::path& file, std::string& error) {
    const std::optional<std::string> text = Platform::Files::ReadText(file);
    if (!text) {
        error = "cannot read the configuration file " + file.string();
        return false;
    }
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test catches.
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        error = "the configuration file " + file.string() + " is not a JSON object";
        return false;
    }
    // Assigned after all checks, so a failed load leaves the earlier values untouched.
    file_ = std::move(parsed);
    return true;
}

void DeploymentConfig::Clear() {
    file_.reset();
}

void DeploymentConfig::Apply(nlohmann::json& asset, std::span<const Field> fields) {
    if (!asset.is_object()) {
        return;
    }
    for (const Field& field : fields) {
        if (field.environmentVariable != nullptr) {
            // A variable that is set but empty still counts, and replaces the asset's value with
            // an empty text or list.
            if (const char* value = std::getenv(field.environmentVariable); value != nullptr) {
                asset[field.key] = field.kind == Kind::Text ? nlohmann::json(value) : SplitList(value);
            }
        }
        // Runs second so that the file wins: with "a" in the asset, "b" in the environment and "c"
        // in the file, the result is "c". A key that is absent or of the wrong type leaves "b".
        if (file_) {
            const auto found = file_->find(field.key);
            if (found == file_->end()) {
                continue;
            }
            if (HasKind(*found, field.kind)) {
                asset[field.key] = *found;
            } else {
                Base::Log::Warning(kLogPrefix, std::string("the configuration file's \"") + field.key +
                                                   "\" has the wrong type and is ignored");
            }
        }
    }
}

}  // namespace Ornavel::Core
