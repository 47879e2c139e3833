/*
 * Serves the deployment settings from one lazily filled, shared record and compares application
 * versions. Each getter goes through Current, which on first use has the resource loader parse the
 * asset with FromJson; there the run's overrides are overlaid before the fields are copied out.
 * Reload drops the record, so the next getter loads again and sees the overrides then in force.
 * The version check stands apart and uses none of this state.
 */
#include "core/boot/AppConfig.h"

#include <array>
#include <charconv>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "core/boot/DeploymentConfig.h"
#include "engine/assets/Resources.h"

namespace Ornavel::Core {
namespace {

struct Settings {
    std::string privacyPolicyUrl;
    std::string supportUrl;
    std::string storeAppUrl;
    std::string adsSdkKey;
    std::string adsRewardedUnitId;
    std::string adsInterstitialUnitId;
    std::string adsBannerUnitId;
    std::vector<std::string> testDevices;
    std::string offerwallSdkKey;
};

// A missing key and a value of another type both give an empty string, so one bad field does not
// make the whole load fail.
std::string Text(const nlohmann::json& json, const char* key) {
    const auto found = json.find(key);
    return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::optional<Settings> FromJson(const nlohmann::json& json) {
    if (!json.is_object()) {
        return std::nullopt;
    }
    using Kind = DeploymentConfig::Kind;
    // The first name in each row must match the key read below, and the kind decides whether an
    // override arrives as one text or as a list.
    static constexpr std::array<DeploymentConfig::Field, 9> kOverrides{{
        {"PRIVACY_POLICY_URL", "ORNAVEL_PRIVACY_POLICY_URL", Kind::Text},
        {"SUPPORT_URL", "ORNAVEL_SUPPORT_URL", Kind::Text},
        {"STORE_APP_URL", "ORNAVEL_STORE_APP_URL", Kind::Text},
        {"ADS_SDK_KEY", "ORNAVEL_ADS_SDK_KEY", Kind::Text},
        {"ADS_REWARDED_UNIT_ID", "ORNAVEL_ADS_REWARDED_UNIT_ID", Kind::Text},
        {"ADS_INTERSTITIAL_UNIT_ID", "ORNAVEL_ADS_INTERSTITIAL_UNIT_ID", Kind::Text},
        {"ADS_BANNER_UNIT_ID", "ORNAVEL_ADS_BANNER_UNIT_ID", Kind::Text},
        {"TEST_DEVICES", "ORNAVEL_TEST_DEVICES", Kind::TextList},
        {"OFFERWALL_SDK_KEY", "ORNAVEL_OFFERWALL_SDK_KEY", Kind::Text},
    }};
    // Apply edits its argument in place and the parsed asset is const, so the overlay works on a
    // copy.
    nlohmann::json values = json;
    DeploymentConfig::Apply(values, kOverrides);

    Settings settings;
    settings.privacyPolicyUrl = Text(values, "PRIVACY_POLICY_URL");
    settings.supportUrl = Text(values, "SUPPORT_URL");
    settings.storeAppUrl = Text(values, "STORE_APP_URL");
    settings.adsSdkKey = Text(values, "ADS_SDK_KEY");
    settings.adsRewardedUnitId = Text(values, "ADS_REWARDED_UNIT_ID");
    settings.adsInterstitialUnitId = Text(values, "ADS_INTERSTITIAL_UNIT_ID");
    settings.adsBannerUnitId = Text(values, "ADS_BANNER_UNIT_ID");
    if (const auto devices = values.find("TEST_DEVICES"); devices != values.end() && devices->is_array()) {
        // Entries that are not texts are skipped one by one and the rest kept, unlike a list from
        // the override file, which Apply rejects whole.
        for (const auto& device : *devices) {
            if (device.is_string()) {
                settings.testDevices.push_back(device.get<std::string>());
            }
        }
    }
    settings.offerwallSdkKey = Text(values, "OFFERWALL_SDK_KEY");
    return settings;
}

// The one holder of the settings, shared by Current and Reload; null means not loaded yet.
std::shared_ptr<const Settings>& Held() {
    static std::shared_ptr<const Settings> held;
    return held;
}

// The getters return references into the held record, so a caller must not keep one across Reload,
// which lets go of that record.
const Settings& Current() {
    std::shared_ptr<const Settings>& held = Held();
    if (!held) {
        held = Engine::Resources::LoadConfig<Settings>("AppConfig", &FromJson);
        if (!held) {
            Base::Log::Warning("AppConfig",
                               "no AppConfig asset; the outside addresses and SDK identifiers are empty");
            // Storing the empty record makes later calls find it, so the load is not retried and
            // the warning not repeated until Reload.
            held = std::make_shared<const Settings>();
        }
    }
    return *held;
}

// The parts are views into the caller's text and must not outlive it. Empty parts are kept: "1..2"
// gives "1", "" and "2", and an empty text gives one empty part.
std::vector<std::string_view> SplitVersion(std::string_view version) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = version.find('.', start);
        if (dot == std::string_view::npos) {
            parts.push_back(version.substr(start));
            return parts;
        }
        parts.push_back(version.substr(start, dot - start));
        start = dot + 1;
    }
}

std::optional<int> ParseDecimal(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The whole part must be consumed: "12b" stops at the "b" and is refused, as are an empty part
    // and a number too large for int.
    if (error != std::errc() || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

const std::string& AppConfig::PRIVACY_POLICY_URL() {
    return Current().privacyPolicyUrl;
}
const std::string& AppConfig::SUPPORT_URL() {
    return Current().supportUrl;
}
const std::string& AppConfig::STORE_APP_URL() {
    return Current().storeAppUrl;
}
const std::string& AppConfig::ADS_SDK_KEY() {
    return Current().adsSdkKey;
}
const std::string& AppConfig::ADS_REWARDED_UNIT_ID() {
    return Current().adsRewardedUnitId;
}
const std::string& AppConfig::ADS_INTERSTITIAL_UNIT_ID() {
    return Current().adsInterstitialUnitId;
}
const std::string& AppConfig::ADS_BANNER_UNIT_ID() {
    return Current().adsBannerUnitId;
}
const std::vector<std::string>& AppConfig::TEST_DEVICES() {
    return Current().testDevices;
}
const std::string& AppConfig::OFFERWALL_SDK_KEY() {
    return Current().offerwallSdkKey;
}

void AppConfig::Reload() {
    Held().reset();
}

bool AppConfig::CheckAppVersion(std::string_view min, std::string_view curr) {
    Base::Log::Warning("AppConfig",
                       "CheckAppVersion min: " + std::string(min) + " curr: " + std::string(curr));
    if (min.empty()) {
        return true;
    }
    std::vector<std::string_view> minParts = SplitVersion(min);
    std::vector<std::string_view> currParts = SplitVersion(curr);
    // At most one of the two loops runs. The "0" literal lives for the whole program, so the view
    // of it stays valid.
    while (currParts.size() < minParts.size()) {
        currParts.push_back("0");
    }
    while (minParts.size() < currParts.size()) {
        minParts.push_back("0");
    }
    for (std::size_t i = 0; i < minParts.size(); ++i) {
        if (minParts[i] == currParts[i]) {
            continue;
        }
        const std::optional<int> minValue = ParseDecimal(minParts[i]);
        const std::optional<int> currValue = ParseDecimal(currParts[i]);
        if (!minValue || !currValue) {
            return false;
        }
        // Comparing numbers rather than texts matters here: for min "1.9" and curr "1.10.2" the
        // deciding pair is 9 and 10, so the result is true and the last part is not looked at.
        return *currValue > *minValue;
    }
    // Reached when each pair matched, as with "2.1" and "2.1.0" after padding: an equal version
    // satisfies the minimum.
    return true;
}

}  // namespace Ornavel::Core
