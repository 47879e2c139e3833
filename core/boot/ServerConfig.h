#pragma once
// The game server address, the first request salt, the content-bundle address and an extra
// trusted CA file: the built-in asset "ServerConfig" (development values for a loopback server)
// with the run's overrides (ORNAVEL_API_URL, ORNAVEL_API_FIRST_SALT, ORNAVEL_BUNDLE_URL,
// ORNAVEL_CA_FILE, then the `--config` file). The salt is held as a Base::Secret, so it cannot
// reach a log line. Main thread only.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/Secret.h"
#include "core/scenes/SingletonAsset.h"

namespace Ornavel::Core {

class ServerConfig : public SingletonAsset<ServerConfig> {
public:
    // Base address of the game server API, ending with "/"; operation paths are appended.
    const std::string& ApiUrl() const { return apiUrl_; }
    const Base::Secret& ApiFirstSalt() const { return apiFirstSalt_; }
    // Base address of the content-bundle server, without a trailing "/".
    const std::string& BundleUrl() const { return bundleUrl_; }
    // A PEM file of one more certificate authority trusted on top of the system store, so a run
    // can reach a server whose certificate a local authority signed; empty for none.
    const std::string& CaFile() const { return caFile_; }

    // The asset's fields with the overrides applied; fields missing from all of them are empty.
    static std::optional<ServerConfig> FromAssetJson(const nlohmann::json& json);

private:
    std::string apiUrl_;
    Base::Secret apiFirstSalt_;
    std::string bundleUrl_;
    std::string caFile_;
    // Development and local server variants; kept with the asset, never read.
    std::string apiDevUrl_;
    std::string bundleDevUrl_;
    std::string apiLocalUrl_;
    std::string bundleLocalUrl_;
};

}  // namespace Ornavel::Core
