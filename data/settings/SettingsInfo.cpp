/*
 * Builds the settings record and prints it as one log text. The constructor takes strings and
 * groups by value and moves them into the members, so a caller that passes temporaries pays for no
 * extra copy of the strings. ToString only reads the members and leaves each group to its own
 * ToString, so a change in a group's text shows up here by itself.
 */
#include "data/settings/SettingsInfo.h"

#include <utility>

#include "base/Format.h"

namespace Ornavel {

// The group types carry the Ornavel:: prefix because members share their names: within the class
// scope the bare name would find the member instead of the type.
SettingsInfo::SettingsInfo(std::string appVersion, int bundleVersion, std::string systemMessage,
                           bool isMatchEnabled, bool isApiEnabled, int piggyBankMinMatches,
                           Ornavel::RateAppSettings rateAppSettings,
                           Ornavel::BattleEventSettings battleEventSettings,
                           Ornavel::AuthorizationSettings authorizationSettings,
                           Ornavel::SaleSettings saleSettings, Ornavel::AdsSettings adsSettings)
    : AppVersion(std::move(appVersion)),
      BundleVersion(bundleVersion),
      SystemMessage(std::move(systemMessage)),
      IsMatchEnabled(isMatchEnabled),
      IsApiEnabled(isApiEnabled),
      PiggyBankMinMatches(piggyBankMinMatches),
      RateAppSettings(std::move(rateAppSettings)),
      BattleEventSettings(std::move(battleEventSettings)),
      AuthorizationSettings(std::move(authorizationSettings)),
      SaleSettings(std::move(saleSettings)),
      AdsSettings(std::move(adsSettings)) {}

// The pieces are joined as they stand: there is no separator between the sale settings and
// "AdsSettings", which readers of the log lines may already rely on.
std::string SettingsInfo::ToString() const {
    // Placeholders start again at {0} in each Format call, so a new field only has to fit the
    // numbering of its own piece.
    return Base::Format("[SettingsInfo] AppVersion: {0}, BundleVersion: {1}, ", AppVersion, BundleVersion) +
           Base::Format("SystemMessage: {0}, IsMatchEnabled: {1}, IsApiEnabled: {2}, ", SystemMessage,
                        IsMatchEnabled, IsApiEnabled) +
           Base::Format("PiggyBankMinMatches: {0}, ", PiggyBankMinMatches) +
           Base::Format("RateAppSettings: {0}, BattleEventSettings: {1}, ", RateAppSettings.ToString(),
                        BattleEventSettings.ToString()) +
           Base::Format("AuthorizationSettings: {0}, SaleSettings: {1}", AuthorizationSettings.ToString(),
                        SaleSettings.ToString()) +
           Base::Format("AdsSettings: {0}", AdsSettings.ToString());
}

}  // namespace Ornavel
