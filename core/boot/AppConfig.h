#pragma once
// Build constants (time-outs, the nickname rule, rating cache times), the deployment settings
// of the outside addresses and SDK identifiers (the built-in asset "AppConfig" with the run's
// overrides, see DeploymentConfig: ORNAVEL_ + the field's name, then the `--config` file), and
// the application-version comparison. The settings are read on first use. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/Application.h"

namespace Ornavel::Core {

class AppConfig {
public:
    static constexpr int TIMEOUT_REQUEST = 15;
    static constexpr int BUNDLE_TIMEOUT_REQUEST = 120;
    static constexpr float TIMEOUT_REPEAT_REQUEST = 3.0f;
    // The name of the nickname rule; the rule itself is NicknameRule (2 to 16 UTF-16 units of
    // letters, nonspacing marks, decimal digits and connector punctuation, the whole text).
    static constexpr std::string_view USER_NICKNAME_REGEX = "^[\\w_]{2,16}$";
    static constexpr float WORLD_USER_PLACES_CACHE_TIME = 30.0f;
    static constexpr float BATTLE_EVENT_RATING_PLACES_CACHE_TIME = 30.0f;
    static constexpr std::string_view OFFERWALL_PLACEMENT_ID = "offerwall";

    static const std::string& PRIVACY_POLICY_URL();
    static const std::string& SUPPORT_URL();
    static const std::string& STORE_APP_URL();
    // The SDK keys are handed to their services only; they are never written to a log.
    static const std::string& ADS_SDK_KEY();
    static const std::string& ADS_REWARDED_UNIT_ID();
    static const std::string& ADS_INTERSTITIAL_UNIT_ID();
    static const std::string& ADS_BANNER_UNIT_ID();
    static const std::vector<std::string>& TEST_DEVICES();
    static const std::string& OFFERWALL_SDK_KEY();

    // Reads the settings again (after the overrides changed; tests).
    static void Reload();

    // The platform code the client reports to the server: Android (11).
    static Engine::RuntimePlatform GetRuntimePlatform() { return Engine::RuntimePlatform::Android; }

    // Whether the version `curr` satisfies the minimum `min`: an empty minimum always does;
    // the dotted parts are compared from the first, the shorter version padded with "0" parts,
    // and the first pair whose texts differ decides by value. A deciding part that is not a
    // decimal integer in the int range means the minimum is not satisfied.
    static bool CheckAppVersion(std::string_view min, std::string_view curr);

    // Whether the boot object leaves the log on: off in every run unless `--log` asked for it.
    static bool IsDevelopmentLog() { return developmentLog_; }
    static void SetDevelopmentLog(bool enabled) { developmentLog_ = enabled; }

private:
    static inline bool developmentLog_ = false;
};

}  // namespace Ornavel::Core
