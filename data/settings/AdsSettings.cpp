/*
 * Builds the advertising rules from separate values and writes them out as text. The constructor
 * takes the channel lists by value and moves them into the fields, and corrects a single number,
 * the interstitial interval. ToString then reads the stored fields, so it shows the corrected
 * interval and not the one passed in.
 */
#include "data/settings/AdsSettings.h"

#include <utility>

#include "base/Format.h"
#include "core/SystemExtensions.h"

namespace Ornavel {

// An interval of 0 or -3 is stored as 1, while 5 stays 5; the default constructor also starts at
// 1. The other numbers are kept as given, negatives included. Neighbouring parameters share types,
// so swapped arguments would still compile.
AdsSettings::AdsSettings(bool forcedInterstitialEnable, int forcedInterstitialInGameTimeMin,
                         int forcedInterstitialMatchesMin,
                         std::vector<std::string> forcedInterstitialChannels,
                         bool forcedInterstitialRewardedEnable, int forcedInterstitialEveryNMatches,
                         bool bannerEnable, int bannerInGameTimeMin, int bannerMatchesMin,
                         std::vector<std::string> bannerChannels)
    : ForcedInterstitialEnable(forcedInterstitialEnable),
      ForcedInterstitialInGameTimeMin(forcedInterstitialInGameTimeMin),
      ForcedInterstitialMatchesMin(forcedInterstitialMatchesMin),
      ForcedInterstitialChannels(std::move(forcedInterstitialChannels)),
      ForcedInterstitialRewardedEnable(forcedInterstitialRewardedEnable),
      ForcedInterstitialEveryNMatches(forcedInterstitialEveryNMatches < 1 ? 1
                                                                          : forcedInterstitialEveryNMatches),
      BannerEnable(bannerEnable),
      BannerInGameTimeMin(bannerInGameTimeMin),
      BannerMatchesMin(bannerMatchesMin),
      BannerChannels(std::move(bannerChannels)) {}

std::string AdsSettings::ToString() const {
    using Core::SystemExtensions;
    // The text is joined from two format calls, and placeholder numbering restarts at {0} in the
    // second. A new field needs its placeholder and argument in the same call.
    return Base::Format(
               "[AdsSettings] ForcedInterstitialEnable: {0}, ForcedInterstitialInGameTimeMin: {1}, "
               "ForcedInterstitialMatchesMin: {2}, ForcedInterstitialChannels: {3}, "
               "ForcedInterstitialRewardedEnable: {4}, ",
               ForcedInterstitialEnable, ForcedInterstitialInGameTimeMin, ForcedInterstitialMatchesMin,
               SystemExtensions::ArrayToString(ForcedInterstitialChannels),
               ForcedInterstitialRewardedEnable) +
           Base::Format(
               "ForcedInterstitialEveryNMatches: {0}, BannerEnable: {1}, BannerInGameTimeMin: {2}, "
               "BannerMatchesMin: {3}, BannerChannels: {4}",
               ForcedInterstitialEveryNMatches, BannerEnable, BannerInGameTimeMin, BannerMatchesMin,
               SystemExtensions::ArrayToString(BannerChannels));
}

}  // namespace Ornavel
