/*
 * Builds the configuration from a copy of the asset's JSON after the overrides have been applied
 * to it.
 */
#include "core/boot/ServerConfig.h"

#include <array>

#include "core/boot/DeploymentConfig.h"

namespace Ornavel::Core {
namespace {

// A missing key and a value that is not a string both read as empty, so neither throws.
std::string Text(const nlohmann::json& json, const char* key) {
    const auto found = json.find(key);
    return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

std::optional<ServerConfig> ServerConfig::FromAssetJson(const nlohmann::json& json) {
    if (!json.is_object()) {
        return std::nullopt;
    }
    // Only these four fields are handed to the override step; the Dev and Local ones below are not
    // listed.
    static constexpr std::array<DeploymentConfig::Field, 4> kOverrides{{
        {"apiUrl", "ORNAVEL_API_URL"},
        {"apiFirstSalt", "ORNAVEL_API_FIRST_SALT"},
        {"bundleUrl", "ORNAVEL_BUNDLE_URL"},
        {"caFile", "ORNAVEL_CA_FILE"},
    }};
    nlohmann::json values = json;
    // Must run before the fields are read, since they are copied out of `values`.
    DeploymentConfig::Apply(values, kOverrides);

    ServerConfig config;
    config.apiUrl_ = Text(values, "apiUrl");
    config.apiFirstSalt_ = Base::Secret(Text(values, "apiFirstSalt"));
    config.bundleUrl_ = Text(values, "bundleUrl");
    config.caFile_ = Text(values, "caFile");
    config.apiDevUrl_ = Text(values, "apiDevUrl");
    config.bundleDevUrl_ = Text(values, "bundleDevUrl");
    config.apiLocalUrl_ = Text(values, "apiLocalUrl");
    config.bundleLocalUrl_ = Text(values, "bundleLocalUrl");
    return config;
}

}  // namespace Ornavel::Core
