/*
 * Decides whether a forced interstitial, a match banner or the store's banner view may be shown.
 * Every answer is worked out at the call from the server rules, the player's statistics, the
 * account's age and the install channel; no result is cached. The two combined per-match tests
 * join the smaller ones with &&, so the first refusal settles the answer.
 */
#include "data/topics/AdsTopic.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/time/TimeManager.h"
#include "data/DataManager.h"
#include "data/match/Match.h"
#include "data/player/PlayerStatistics.h"

namespace Ornavel {
namespace {

const PlayerStatistics& Statistics() {
    return PlayerStatistics::Instance();
}

// Uses network time, so changing the device clock is not what decides the age.
double AccountAgeSeconds() {
    const Base::DateTime now = Core::TimeManager::Instance()->NetworkDateTime();
    return (now - Statistics().CreateDate()).TotalSeconds();
}

// An empty list admits every channel; otherwise one entry must equal the player's channel exactly.
bool IsTargetChannel(const std::vector<std::string>& channels) {
    if (channels.empty()) {
        return true;
    }
    const auto& user = DataManager::Instance()->UserInfo();
    const std::string channel = user ? user->Channel : std::string();
    return std::find(channels.begin(), channels.end(), channel) != channels.end();
}

// A missing match counts as training, so both match-count tests refuse an ad without one.
bool IsTraining(const std::shared_ptr<Match>& match) {
    return match == nullptr || match->IsTraining();
}

}  // namespace

// Falls back to one default-built rule set while no settings are held, so callers need no null
// test. Otherwise the reference points into the held settings: read a rule at once and do not keep
// the reference across SetSettingsInfo.
const AdsSettings& AdsTopic::Rules() const {
    static const AdsSettings none;
    const auto& settings = DataManager::Instance()->SettingsInfo();
    return settings ? settings->AdsSettings : none;
}

bool AdsTopic::EnabledForUser() const {
    return !Statistics().IsInappBuying();
}

bool AdsTopic::EnabledOnServerInterstitial() const {
    return Rules().ForcedInterstitialEnable;
}

bool AdsTopic::EnabledOnServerBanner() const {
    return Rules().BannerEnable;
}

bool AdsTopic::ItsTimeToShowInterstitial() const {
    return AccountAgeSeconds() > Rules().ForcedInterstitialInGameTimeMin;
}

bool AdsTopic::ItsTimeToShowBanner() const {
    return AccountAgeSeconds() > Rules().BannerInGameTimeMin;
}

bool AdsTopic::ShowInterstitialAfterMatch(const std::shared_ptr<Match>& match) const {
    const int ended = Statistics().MatchesEnded();
    // The settings raise every-N to at least 1; guarded again so no rule can divide by zero.
    const int everyN = std::max(1, Rules().ForcedInterstitialEveryNMatches);
    // With a minimum of 5 and every-N of 3, ended counts of 6, 9 and 12 qualify. A count equal to
    // the minimum does not.
    return ended > Rules().ForcedInterstitialMatchesMin && ended % everyN == 0 && !IsTraining(match);
}

bool AdsTopic::ShowBannerThisMatch(const std::shared_ptr<Match>& match) const {
    return Statistics().MatchesEnded() >= Rules().BannerMatchesMin && !IsTraining(match);
}

bool AdsTopic::IsTargetChanelInterstitial() const {
    return IsTargetChannel(Rules().ForcedInterstitialChannels);
}

bool AdsTopic::IsTargetChanelBanner() const {
    return IsTargetChannel(Rules().BannerChannels);
}

// A missing match passes here; in the combined test ShowInterstitialAfterMatch has already refused
// it.
bool AdsTopic::ShowInterstitialAfterMatchIfRewarded(const std::shared_ptr<Match>& match) const {
    return match == nullptr || !match->IsDoubleReward || Rules().ForcedInterstitialRewardedEnable;
}

bool AdsTopic::NeedToShowInterstitialAfterMatch(const std::shared_ptr<Match>& match) const {
    return EnabledOnServerInterstitial() && EnabledForUser() && ItsTimeToShowInterstitial() &&
           ShowInterstitialAfterMatch(match) && IsTargetChanelInterstitial() &&
           ShowInterstitialAfterMatchIfRewarded(match);
}

bool AdsTopic::NeedToShowBannerThisMatch(const std::shared_ptr<Match>& match) const {
    return EnabledOnServerBanner() && EnabledForUser() && ItsTimeToShowBanner() &&
           ShowBannerThisMatch(match) && IsTargetChanelBanner();
}

// Either ad kind being enabled is enough; account age, match counts and channels play no part.
bool AdsTopic::NeedToShowBannerView() const {
    return EnabledForUser() && (Rules().ForcedInterstitialEnable || Rules().BannerEnable);
}

}  // namespace Ornavel
