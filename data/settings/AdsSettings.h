#pragma once
#include <string>
#include <vector>

namespace Ornavel {

// The server's rules of the forced interstitial and the match banner, a part of the server
// settings. Built from the settings reply and never changed afterwards.
class AdsSettings {
public:
    AdsSettings() = default;
    // A `forcedInterstitialEveryNMatches` below 1 is raised to 1 (every ended match).
    AdsSettings(bool forcedInterstitialEnable, int forcedInterstitialInGameTimeMin,
                int forcedInterstitialMatchesMin, std::vector<std::string> forcedInterstitialChannels,
                bool forcedInterstitialRewardedEnable, int forcedInterstitialEveryNMatches, bool bannerEnable,
                int bannerInGameTimeMin, int bannerMatchesMin, std::vector<std::string> bannerChannels);

    // "[AdsSettings] " and every field as "Name: value", separated by ", ".
    std::string ToString() const;

    bool ForcedInterstitialEnable = false;
    // Seconds the account must have existed.
    int ForcedInterstitialInGameTimeMin = 0;
    // Matches the player must have ended, exclusive.
    int ForcedInterstitialMatchesMin = 0;
    // Install channels that get the interstitial; empty means all.
    std::vector<std::string> ForcedInterstitialChannels;
    bool ForcedInterstitialRewardedEnable = false;
    int ForcedInterstitialEveryNMatches = 1;
    bool BannerEnable = false;
    int BannerInGameTimeMin = 0;
    // Matches the player must have ended, inclusive.
    int BannerMatchesMin = 0;
    std::vector<std::string> BannerChannels;
};

}  // namespace Ornavel
