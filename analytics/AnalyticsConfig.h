#pragma once
// The analytics services' keys and ids: deployment settings, never in source. Their development
// placeholders are the built-in asset "AnalyticsConfig"; a run overrides them like every other
// deployment setting (DeploymentConfig: ORNAVEL_ + the field's name, then the `--config` file).
// They are handed to their SDKs only and never logged; the secrets are `Base::Secret`s.
// Read on first use. Main thread only.
#include <string>

#include "base/Secret.h"

namespace Ornavel::AnalyticsSided {

class AnalyticsConfig {
public:
    static const std::string& AMPLITUDE_API_KEY();
    static const std::string& APPSFLYER_DEV_KEY();
    static const std::string& DEVTODEV_APP_ID();
    static const Base::Secret& DEVTODEV_SECRET_KEY();
    static const std::string& TENJIN_API_KEY();
    static const std::string& VELK_APP_ID();
    static const Base::Secret& VELK_CLIENT_SECRET();
    static const Base::Secret& VELK_TRACKER_SDK_KEY();

    // Reads the settings again (after the overrides changed; tests).
    static void Reload();
};

}  // namespace Ornavel::AnalyticsSided
