#pragma once
// The account topic of the data store: the account keys in the preference store, the player's
// own record and statistics, the experience level, the rate-app counters and the pacing of the
// account and nickname windows.
//
// The user key is the account's bearer credential. It is held as a `Base::Secret`, stays in the
// owner-only preference file, is emptied by `Logout` and never reaches a log line. The push
// token is held the same way.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Secret.h"
#include "data/player/UserInfo.h"
#include "engine/scene/Event.h"
#include "data/player/BaseStatisticsData.h"

namespace Ornavel {

class ReceivedItem;

class AccountTopic {
public:
    // A nickname containing this text anywhere has not been chosen by the player yet.
    static constexpr std::string_view DEFAULT_NICKNAME = "player_";

    // Raised by Logout after the local account keys were cleared.
    static inline Engine::Event<> onUserLogouted;
    // Raised by SetUserInfo after both records were stored; either may be null.
    static inline Engine::Event<std::shared_ptr<Ornavel::UserInfo>,
                                std::shared_ptr<Ornavel::BaseStatisticsData>>
        onUserInfoChanged;
    // The new nickname.
    static inline Engine::Event<const std::string&> onUserNicknameChenged;
    static inline Engine::Event<> onRateAppRewardCollected;
    // The experience added (not the new total); raised on every ChangeExp.
    static inline Engine::Event<int> onUserExpChenged;
    // The old and the new level; raised by ChangeExp only when the level changed.
    static inline Engine::Event<int, int> onUserLevelChenged;

    // The player's own record; null until start-up stored it.
    const std::shared_ptr<Ornavel::UserInfo>& UserInfo() const { return userInfo_; }
    // The player's statistics as the server sent them with the record.
    const std::shared_ptr<Ornavel::BaseStatisticsData>& BaseStatisticsData() const {
        return baseStatisticsData_;
    }

    // Preference-backed members, read and written on every access; the setters do not force the
    // store to disk. Missing keys read as "", 0 or false.
    Base::Secret UserKey() const;
    void SetUserKey(const Base::Secret& value);
    int UserId() const;
    void SetUserId(int value);
    // An invite code received with an invite link, waiting to be sent.
    std::string InviteCode() const;
    void SetInviteCode(std::string_view value);
    // The push-messaging registration token.
    Base::Secret NoticeToken() const;
    void SetNoticeToken(const Base::Secret& value);
    int RateAppShowCount() const;
    void SetRateAppShowCount(int value);
    int RateAppCloseCount() const;
    void SetRateAppCloseCount(int value);
    bool IsDontShowAgainAuthorizationWindow() const;
    void SetIsDontShowAgainAuthorizationWindow(bool value);
    int AuthorizationWindowShowCount() const;
    void SetAuthorizationWindowShowCount(int value);
    int NicknameWindowShowCount() const;
    void SetNicknameWindowShowCount(int value);

    // Stores the key the server issued and forces the preference store to disk.
    void LoginUser(const Base::Secret& userKey);
    // Clears the user key and id, the special-offer counter and its id, the start-window mark of
    // the held battle pass, the rate-app counters and the personal sales, raises onUserLogouted,
    // and forces the preference store to disk. The records in memory and every other key stay.
    void Logout();
    // Stores both records, copies the player id into "user_id" (0 for a null record), forces the
    // preference store to disk and raises onUserInfoChanged.
    void SetUserInfo(std::shared_ptr<Ornavel::UserInfo> userInfo,
                     std::shared_ptr<Ornavel::BaseStatisticsData> baseStatisticsData);
    void ChangeUserNickname(const std::string& value);
    void SetSocialUserId(const std::string& value);
    // The invite code was sent: forget it.
    void ApplyInviteCode();
    // Adds `value` (a showing taken back is -1) and forces the preference store to disk.
    void AddRateAppShowCount(int value);
    void AddRateAppCloseCount(int value);
    // The reward the server granted for rating the application: applied through the reward
    // switch, then onRateAppRewardCollected.
    void CollectRateAppRewards(const std::vector<std::shared_ptr<ReceivedItem>>& rewardItems);

    // Adds experience to the player's record, raises onUserExpChenged(value) and, when the level
    // moved, one onUserLevelChenged(old, new) however many levels it moved. Without the player's
    // record nothing changes and the answer is false.
    bool ChangeExp(int value);

    // Window pacing, by the statistics mirror's count of the account's finished counted matches
    // (0 while no mirror exists). Without the server settings or the player's record nothing is
    // shown.
    bool NeedShowAuthorizationWindow() const;
    void DontShowAgainAuthorizationWindow();
    void ShowedAuthorizationWindow();
    bool NeedShowAtStartNicknameWindow() const;
    bool NeedShowNicknameWindow() const;
    void ShowedNicknameWindow();

protected:
    AccountTopic() = default;
    ~AccountTopic() = default;

    std::shared_ptr<Ornavel::UserInfo> userInfo_;
    std::shared_ptr<Ornavel::BaseStatisticsData> baseStatisticsData_;
};

}  // namespace Ornavel
