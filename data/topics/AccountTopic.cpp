/*
 * Keeps the player's account state in two places: keys, ids and window counters in the preference
 * store, and the user info with its statistics in memory. The plain setters only write a value;
 * login, logout, SetUserInfo and the rate counters also call Save. Changes to the user info are
 * made first and announced by events afterwards, so listeners read the new state. The NeedShow
 * methods only decide whether a window is due; the caller reports the showing through the matching
 * Showed method, which the next decision depends on.
 */
#include "data/topics/AccountTopic.h"

#include <cstdint>
#include <utility>

#include "base/Log.h"
#include "core/boot/AppSettings.h"
#include "core/boot/Preferences.h"
#include "data/settings/SettingsInfo.h"
#include "data/DataManager.h"
#include "data/player/UserInfo.h"
#include "data/topics/DataPreferenceKeys.h"
#include "data/player/E_SocialType.h"
#include "data/player/BaseStatisticsData.h"
#include "data/player/PlayerStatistics.h"

namespace Ornavel {
namespace {

using Keys = DataPreferenceKeys;

// Warnings of this class appear in the log under "DataManager", not under the class's own name.
constexpr std::string_view kLogPrefix = "DataManager";

Platform::IPreferenceStore& Prefs() {
    return Core::Preferences::Store();
}

// A substring test, so the default name with anything added before or after it still counts as
// default.
bool HasDefaultNickname(const Ornavel::UserInfo& userInfo) {
    return userInfo.Nickname.find(AccountTopic::DEFAULT_NICKNAME) != std::string::npos;
}

// The mirror lives in Main; the store never creates it, since a mirror made in another scene
// would die with that scene unseeded.
int MatchesEnded() {
    const PlayerStatistics* statistics = PlayerStatistics::Existing();
    // Without a mirror the count reads as 0, so a match threshold above 0 is not reached.
    return statistics != nullptr ? statistics->MatchesEnded() : 0;
}

}  // namespace

Base::Secret AccountTopic::UserKey() const {
    return Base::Secret(Prefs().GetString(Keys::kUserKey, ""));
}

// The preference store takes plain text, so the secret is unwrapped just for this write. Saving is
// left to the caller, as LoginUser does.
void AccountTopic::SetUserKey(const Base::Secret& value) {
    Prefs().SetString(Keys::kUserKey, value.Reveal());
}

int AccountTopic::UserId() const {
    return Prefs().GetInt(Keys::kUserId, 0);
}

void AccountTopic::SetUserId(int value) {
    Prefs().SetInt(Keys::kUserId, value);
}

std::string AccountTopic::InviteCode() const {
    return Prefs().GetString(Keys::kInviteCode, "");
}

void AccountTopic::SetInviteCode(std::string_view value) {
    Prefs().SetString(Keys::kInviteCode, value);
}

Base::Secret AccountTopic::NoticeToken() const {
    return Base::Secret(Prefs().GetString(Keys::kNoticeToken, ""));
}

void AccountTopic::SetNoticeToken(const Base::Secret& value) {
    Prefs().SetString(Keys::kNoticeToken, value.Reveal());
}

int AccountTopic::RateAppShowCount() const {
    return Prefs().GetInt(Keys::kRateAppShowCount, 0);
}

void AccountTopic::SetRateAppShowCount(int value) {
    Prefs().SetInt(Keys::kRateAppShowCount, value);
}

int AccountTopic::RateAppCloseCount() const {
    return Prefs().GetInt(Keys::kRateAppCloseCount, 0);
}

void AccountTopic::SetRateAppCloseCount(int value) {
    Prefs().SetInt(Keys::kRateAppCloseCount, value);
}

bool AccountTopic::IsDontShowAgainAuthorizationWindow() const {
    return Prefs().GetBool(Keys::kIsDontShowAgainAuthorizationWindow, false);
}

void AccountTopic::SetIsDontShowAgainAuthorizationWindow(bool value) {
    Prefs().SetBool(Keys::kIsDontShowAgainAuthorizationWindow, value);
}

int AccountTopic::AuthorizationWindowShowCount() const {
    return Prefs().GetInt(Keys::kAuthorizationWindowShowCount, 0);
}

void AccountTopic::SetAuthorizationWindowShowCount(int value) {
    Prefs().SetInt(Keys::kAuthorizationWindowShowCount, value);
}

int AccountTopic::NicknameWindowShowCount() const {
    return Prefs().GetInt(Keys::kNicknameWindowShowCount, 0);
}

void AccountTopic::SetNicknameWindowShowCount(int value) {
    Prefs().SetInt(Keys::kNicknameWindowShowCount, value);
}

// Only the key is stored here; the user id follows when SetUserInfo receives the user's record.
void AccountTopic::LoginUser(const Base::Secret& userKey) {
    SetUserKey(userKey);
    Prefs().Save();
}

// Resets the key, the id and the offer, season and rate counters. The authorization and nickname
// window counters and the "don't show again" mark are not touched here, so they carry over to the
// next login.
void AccountTopic::Logout() {
    DataManager& store = *DataManager::Instance();
    SetUserKey(Base::Secret());
    SetUserId(0);
    store.SetSpecialProductShowCount(0);
    store.SetLastSpecialProductId(0);
    store.SetIsBattleSeasonStartShowed(false);
    SetRateAppShowCount(0);
    SetRateAppCloseCount(0);
    store.ClearLocalDiscount();
    // Raised after the resets, so listeners already find the key and id cleared.
    onUserLogouted.Raise();
    Prefs().Save();
}

void AccountTopic::SetUserInfo(std::shared_ptr<Ornavel::UserInfo> userInfo,
                               std::shared_ptr<Ornavel::BaseStatisticsData> baseStatisticsData) {
    userInfo_ = std::move(userInfo);
    baseStatisticsData_ = std::move(baseStatisticsData);
    // A null user info is allowed and stores id 0, the same value UserId gives when none was ever
    // stored.
    SetUserId(userInfo_ ? userInfo_->Id : 0);
    Prefs().Save();
    // Passes the members because the parameters were moved from above.
    onUserInfoChanged.Raise(userInfo_, baseStatisticsData_);
}

// The name itself is not logged: player names stay out of the log.
void AccountTopic::ChangeUserNickname(const std::string& value) {
    if (!userInfo_) {
        Base::Log::Warning(kLogPrefix, "ChangeUserNickname: no user info is stored; nothing changed");
        return;
    }
    userInfo_->SetNickname(value);
    onUserNicknameChenged.Raise(value);
}

void AccountTopic::SetSocialUserId(const std::string& value) {
    if (!userInfo_) {
        Base::Log::Warning(kLogPrefix, "SetSocialUserId: no user info is stored; nothing changed");
        return;
    }
    // Changes the record without raising an event, unlike the nickname.
    userInfo_->SetSocialUserId(value);
}

void AccountTopic::ApplyInviteCode() {
    SetInviteCode("");
}

void AccountTopic::AddRateAppShowCount(int value) {
    SetRateAppShowCount(RateAppShowCount() + value);
    Prefs().Save();
}

void AccountTopic::AddRateAppCloseCount(int value) {
    SetRateAppCloseCount(RateAppCloseCount() + value);
    Prefs().Save();
}

void AccountTopic::CollectRateAppRewards(const std::vector<std::shared_ptr<ReceivedItem>>& rewardItems) {
    // The rewards are handed to the data store before the event, so listeners run after that call.
    DataManager::Instance()->ApplyReceivedItems(rewardItems);
    onRateAppRewardCollected.Raise();
}

// The result tells whether the experience was applied; false means there was no user info to add
// it to.
bool AccountTopic::ChangeExp(int value) {
    if (!userInfo_) {
        Base::Log::Warning(kLogPrefix, "ChangeExp: no user info is stored; the experience is dropped");
        return false;
    }
    // Must be read before the change, which may move the level. Going from level 4 to 5 raises the
    // experience event with the amount, then the level event with 4 and 5; staying at 4 raises the
    // first only.
    const int oldLevel = userInfo_->Level;
    userInfo_->ChangeExp(value);
    onUserExpChenged.Raise(value);
    if (userInfo_->Level != oldLevel) {
        onUserLevelChenged.Raise(oldLevel, userInfo_->Level);
    }
    return true;
}

bool AccountTopic::NeedShowAuthorizationWindow() const {
    const std::shared_ptr<Ornavel::SettingsInfo>& settings = DataManager::Instance()->SettingsInfo();
    if (!settings || !userInfo_) {
        return false;
    }
    const Ornavel::AuthorizationSettings& rules = settings->AuthorizationSettings;
    // Once the player has a social account or has declined for good, the match counts below no
    // longer matter.
    if (!rules.Enable || IsDontShowAgainAuthorizationWindow() ||
        userInfo_->SocialType != Network::E_SocialType::None) {
        return false;
    }
    const int matchesEnded = MatchesEnded();
    const int shown = AuthorizationWindowShowCount();
    // At least, not exactly, so a player already past the threshold when first checked still gets
    // the window.
    if (shown == 0 && matchesEnded >= rules.CondFirstShowAuthwindowMatches) {
        return true;
    }
    // Reached with 0 when the first threshold is not met yet; the repeat rule applies only after a
    // showing was recorded.
    if (shown <= 0) {
        return false;
    }
    // In 64 bits the difference cannot overflow, and neither can its remainder by -1. A zero
    // interval has no remainder to take: the difference itself stands for it, so the window
    // repeats only at exactly the first threshold.
    const std::int64_t difference =
        static_cast<std::int64_t>(matchesEnded) - rules.CondFirstShowAuthwindowMatches;
    const std::int64_t interval = rules.CondRepeatShowAuthwindowMatches;
    const std::int64_t remainder = interval == 0 ? difference : difference % interval;
    // With a first threshold of 5 and an interval of 10, 15 matches give a difference of 10 and
    // remainder 0, so the window is due; 16 give remainder 1 and it is not.
    return remainder == 0;
}

void AccountTopic::DontShowAgainAuthorizationWindow() {
    SetIsDontShowAgainAuthorizationWindow(true);
}

void AccountTopic::ShowedAuthorizationWindow() {
    SetAuthorizationWindowShowCount(AuthorizationWindowShowCount() + 1);
}

// Shares its counter with NeedShowNicknameWindow, so one recorded showing turns both off.
bool AccountTopic::NeedShowAtStartNicknameWindow() const {
    if (!Core::AppSettings::IsFirstStartApp() || NicknameWindowShowCount() != 0) {
        return false;
    }
    const std::shared_ptr<Ornavel::SettingsInfo>& settings = DataManager::Instance()->SettingsInfo();
    if (!settings || !settings->AuthorizationSettings.InputNicknameAtStartEnable) {
        return false;
    }
    return userInfo_ && HasDefaultNickname(*userInfo_);
}

bool AccountTopic::NeedShowNicknameWindow() const {
    const std::shared_ptr<Ornavel::SettingsInfo>& settings = DataManager::Instance()->SettingsInfo();
    // The order matters: settings and user info are each tested before they are dereferenced
    // further along the chain.
    return NicknameWindowShowCount() == 0 && settings &&
           MatchesEnded() >= settings->AuthorizationSettings.CondFirstShowNicknamewindowMatches &&
           userInfo_ && HasDefaultNickname(*userInfo_);
}

void AccountTopic::ShowedNicknameWindow() {
    SetNicknameWindowShowCount(NicknameWindowShowCount() + 1);
}

}  // namespace Ornavel
