#pragma once
#include <string>

#include "data/settings/BattleEventSettings.h"
#include "data/settings/SaleSettings.h"
#include "data/settings/AuthorizationSettings.h"
#include "data/settings/AdsSettings.h"
#include "data/settings/RateAppSettings.h"

namespace Ornavel {

// The client's copy of the server's global settings (`settings/info`): the minimum application
// version, the content version, a system message, the API and match switches and the five
// groups of tuning values. The data store holds the newest one and replaces it whole; the record
// itself never changes after construction.
class SettingsInfo {
public:
    SettingsInfo() = default;
    SettingsInfo(std::string appVersion, int bundleVersion, std::string systemMessage, bool isMatchEnabled,
                 bool isApiEnabled, int piggyBankMinMatches, Ornavel::RateAppSettings rateAppSettings,
                 Ornavel::BattleEventSettings battleEventSettings,
                 Ornavel::AuthorizationSettings authorizationSettings, Ornavel::SaleSettings saleSettings,
                 Ornavel::AdsSettings adsSettings);

    // "[SettingsInfo] AppVersion: ..., " with every field in order, nested records by their own
    // texts.
    std::string ToString() const;

    // The lowest application version the server accepts.
    std::string AppVersion;
    int BundleVersion = 0;
    // Shown once per run when not empty.
    std::string SystemMessage;
    bool IsMatchEnabled = false;
    bool IsApiEnabled = false;
    int PiggyBankMinMatches = 0;
    Ornavel::RateAppSettings RateAppSettings;
    Ornavel::BattleEventSettings BattleEventSettings;
    Ornavel::AuthorizationSettings AuthorizationSettings;
    Ornavel::SaleSettings SaleSettings;
    Ornavel::AdsSettings AdsSettings;
};

}  // namespace Ornavel
