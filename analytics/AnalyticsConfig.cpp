/*
 * Supplies the analytics keys from one settings object that the getters share and that is loaded
 * on the first read. `Current` loads the asset through `FromJson`, which applies the deployment
 * overrides to the JSON before the fields are picked out. `Reload` loads nothing itself: it drops
 * the held object, and the next getter call loads again.
 */
#include "analytics/AnalyticsConfig.h"

#include <array>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "core/boot/DeploymentConfig.h"
#include "engine/assets/Resources.h"

namespace Ornavel::AnalyticsSided {
namespace {

struct Settings {
    std::string amplitudeApiKey;
    std::string appsFlyerDevKey;
    std::string devToDevAppId;
    Base::Secret devToDevSecretKey;
    std::string tenjinApiKey;
    std::string velkAppId;
    Base::Secret velkClientSecret;
    Base::Secret velkTrackerSdkKey;
};

std::string Text(const nlohmann::json& json, const char* key) {
    // A missing key and a value of another type both give empty text; a number such as 123 is not
    // converted.
    const auto found = json.find(key);
    return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::optional<Settings> FromJson(const nlohmann::json& json) {
    // The lookups below go by key, so a root that is an array or a plain value is refused before
    // they run.
    if (!json.is_object()) {
        return std::nullopt;
    }
    using Kind = Core::DeploymentConfig::Kind;
    // The first name in each row must match the key passed to `Text` below, or its override would
    // land in a field that is not read. A ninth row also needs the array size raised.
    static constexpr std::array<Core::DeploymentConfig::Field, 8> kOverrides{{
        {"AMPLITUDE_API_KEY", "ORNAVEL_AMPLITUDE_API_KEY", Kind::Text},
        {"APPSFLYER_DEV_KEY", "ORNAVEL_APPSFLYER_DEV_KEY", Kind::Text},
        {"DEVTODEV_APP_ID", "ORNAVEL_DEVTODEV_APP_ID", Kind::Text},
        {"DEVTODEV_SECRET_KEY", "ORNAVEL_DEVTODEV_SECRET_KEY", Kind::Text},
        {"TENJIN_API_KEY", "ORNAVEL_TENJIN_API_KEY", Kind::Text},
        {"VELK_APP_ID", "ORNAVEL_VELK_APP_ID", Kind::Text},
        {"VELK_CLIENT_SECRET", "ORNAVEL_VELK_CLIENT_SECRET", Kind::Text},
        {"VELK_TRACKER_SDK_KEY", "ORNAVEL_VELK_TRACKER_SDK_KEY", Kind::Text},
    }};
    // `Apply` changes the JSON it is given, so it works on a copy of the const input.
    nlohmann::json values = json;
    Core::DeploymentConfig::Apply(values, kOverrides);

    Settings settings;
    settings.amplitudeApiKey = Text(values, "AMPLITUDE_API_KEY");
    settings.appsFlyerDevKey = Text(values, "APPSFLYER_DEV_KEY");
    settings.devToDevAppId = Text(values, "DEVTODEV_APP_ID");
    settings.devToDevSecretKey = Base::Secret(Text(values, "DEVTODEV_SECRET_KEY"));
    settings.tenjinApiKey = Text(values, "TENJIN_API_KEY");
    settings.velkAppId = Text(values, "VELK_APP_ID");
    settings.velkClientSecret = Base::Secret(Text(values, "VELK_CLIENT_SECRET"));
    settings.velkTrackerSdkKey = Base::Secret(Text(values, "VELK_TRACKER_SDK_KEY"));
    return settings;
}

// The local static is created on first use, so a getter called during another file's static
// initialisation still finds it. Returning a reference lets `Current` and `Reload` act on the same
// pointer.
std::shared_ptr<const Settings>& Held() {
    static std::shared_ptr<const Settings> held;
    return held;
}

const Settings& Current() {
    std::shared_ptr<const Settings>& held = Held();
    if (!held) {
        held = Engine::Resources::LoadConfig<Settings>("AnalyticsConfig", &FromJson);
        if (!held) {
            Base::Log::Warning("AnalyticsConfig", "no AnalyticsConfig asset; the analytics keys are empty");
            // The empty settings are held like loaded ones, so the warning is logged once and the
            // asset is not tried again until `Reload`.
            held = std::make_shared<const Settings>();
        }
    }
    return *held;
}

}  // namespace

const std::string& AnalyticsConfig::AMPLITUDE_API_KEY() {
    return Current().amplitudeApiKey;
}
const std::string& AnalyticsConfig::APPSFLYER_DEV_KEY() {
    return Current().appsFlyerDevKey;
}
const std::string& AnalyticsConfig::DEVTODEV_APP_ID() {
    return Current().devToDevAppId;
}
const Base::Secret& AnalyticsConfig::DEVTODEV_SECRET_KEY() {
    return Current().devToDevSecretKey;
}
const std::string& AnalyticsConfig::TENJIN_API_KEY() {
    return Current().tenjinApiKey;
}
const std::string& AnalyticsConfig::VELK_APP_ID() {
    return Current().velkAppId;
}
const Base::Secret& AnalyticsConfig::VELK_CLIENT_SECRET() {
    return Current().velkClientSecret;
}
const Base::Secret& AnalyticsConfig::VELK_TRACKER_SDK_KEY() {
    return Current().velkTrackerSdkKey;
}

void AnalyticsConfig::Reload() {
    // The getters return references into the held object, so one kept from before this call may
    // dangle; copy a key that must outlast a reload.
    Held().reset();
}

}  // namespace Ornavel::AnalyticsSided
