#pragma once
#include <memory>

namespace Ornavel {

class AdsSettings;
class Match;

// The display policy of the forced ads: the server's ad rules (`SettingsInfo.AdsSettings`)
// applied to the player's statistics mirror, the account's age on the server clock and the
// player's install channel. A player who has bought anything for real money never gets a forced
// interstitial, a match banner or the store's ad banner view. Training and tutorial matches get
// neither ad. Without server settings every rule is off.
class AdsTopic {
public:
    // The player has never bought anything for real money.
    bool EnabledForUser() const;
    bool EnabledOnServerInterstitial() const;
    bool EnabledOnServerBanner() const;
    // The account is older than the rule's minimum, in seconds with fractions.
    bool ItsTimeToShowInterstitial() const;
    bool ItsTimeToShowBanner() const;
    // More ended matches than the minimum, and a multiple of every-N.
    bool ShowInterstitialAfterMatch(const std::shared_ptr<Match>& match) const;
    // At least the minimum of ended matches (inclusive, unlike the interstitial).
    bool ShowBannerThisMatch(const std::shared_ptr<Match>& match) const;
    // The rule's channel list is empty or holds the player's channel exactly.
    bool IsTargetChanelInterstitial() const;
    bool IsTargetChanelBanner() const;
    // The match reward was not doubled by a rewarded ad, or the rule allows it.
    bool ShowInterstitialAfterMatchIfRewarded(const std::shared_ptr<Match>& match) const;
    bool NeedToShowInterstitialAfterMatch(const std::shared_ptr<Match>& match) const;
    bool NeedToShowBannerThisMatch(const std::shared_ptr<Match>& match) const;
    // Whether the store shows its ad banner view.
    bool NeedToShowBannerView() const;

protected:
    AdsTopic() = default;
    ~AdsTopic() = default;

private:
    const AdsSettings& Rules() const;
};

}  // namespace Ornavel
