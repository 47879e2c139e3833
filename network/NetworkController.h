#pragma once
// The client's one road to the game server. Every server operation is a method that builds one
// HTTP request from its line in `Operations`, signs it, starts the completion routine on this
// component and returns a `Request` at once; the caller polls it once per frame.
//
// Lives for the whole process: `Instance()` creates it on first use and it moves itself to the
// persistent scene, so a request in flight completes even when the scene that asked for it is
// gone. Main thread only: the operations, the completion routines (resumed once per frame in the
// routine phase, after the frame-start pump of the HTTP client) and the events.
//
// A completion routine turns the transfer into exactly one result. HTTP 200: `IsConnection` is
// set, the "Date" header sets `LastRequestDateTime`, then the reply is read as the operation's
// record; envelope code 200 succeeds (and, for operations that take it, `salt2` becomes the
// second salt), any other code fails with that code and message. No reply, another status, or an
// unreadable reply fail with 0 (host not resolved, aborted, no status, a connection reset, a
// redirect off https, a reply over 16 MiB), 10 (time-out), the HTTP status, or 20 ("Data Error:
// ..."). Every failure raises `onExceptionReceived` once. Nothing is retried: each request goes
// out once (on a kept-alive connection when one is open), so a reset connection is a failure the
// caller sees.
//
// Secrets (the user key and both salts) and URL queries never reach the log.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "base/Secret.h"
#include "core/scenes/SingletonComponent.h"
#include "data/stuff/E_StuffTypeId.h"
#include "engine/loop/Application.h"
#include "engine/scene/Event.h"
#include "engine/loop/Routine.h"
#include "data/match/E_MatchType.h"
#include "data/match/MatchRoundData.h"
#include "network/E_CaptchaAction.h"
#include "data/player/E_SocialType.h"
#include "network/E_StoreType.h"
#include "network/Operation.h"
#include "network/Operations.h"
#include "core/http/Request.h"
#include "network/RequestParameters.h"
#include "network/WireText.h"
#include "network/response/UserInfo.h"
#include "platform/http/HttpResponse.h"

namespace Ornavel::Network {

using RequestPtr = std::shared_ptr<Request>;

class NetworkController final : public Core::SingletonComponent<NetworkController> {
public:
    // Raised by every write of IsConnection, also when the value is unchanged.
    static inline Engine::Event<bool> onConnectionChanged;
    // Raised by every write of LastRequestDateTime: the server clock of the latest HTTP 200 reply.
    static inline Engine::Event<Base::DateTime> onLastRequestDateTimeChanged;
    // Raised once after a request failed, with the failed handle.
    static inline Engine::Event<RequestPtr> onExceptionReceived;

    // Called once at boot with the configured server address (ending with "/") and first salt.
    void Init(std::string apiUrl, std::string firstSalt, Engine::RuntimePlatform runtimePlatform,
              std::string appVersion, int bundleVersion, int timeoutWebRequest);
    void SetUserKey(std::string value);
    // The value of the "bundle-version" header.
    void SetBundleVersion(int value);

    // The signature `code`: the first 12 hex digits of MD5(MD5(first salt) + MD5(second salt) +
    // MD5(thirdSalt)). The third salt is each signed parameter's name and wire text, joined.
    std::string GetCode(std::string_view thirdSalt) const;

    bool IsConnection() const { return isConnection_; }
    void SetIsConnection(bool value);
    Base::DateTime LastRequestDateTime() const { return lastRequestDateTime_; }
    void SetLastRequestDateTime(Base::DateTime value);
    const Base::Secret& UserKey() const { return userKey_; }
    const std::string& ApiUrl() const { return apiUrl_; }
    void SetApiUrl(std::string value);

    // Settings, account, profile and analytics.
    RequestPtr GetSettings();
    RequestPtr GenerateUkey();
    RequestPtr GenerateSecondSalt();
    RequestPtr CreateUser();
    RequestPtr GetUserInfo();
    RequestPtr SetUserInfo(const std::string& appVersion, int bundleVersion, const std::string& language,
                           const std::string& deviceIdentifier, Engine::RuntimePlatform runtimePlatform,
                           const std::string& noticeToken, int timezone);
    RequestPtr GetUserGallery();
    RequestPtr GetUserGifts();
    RequestPtr SetTutorialSettings(const Response::TutorialSettings& tutorialSettings);
    RequestPtr SetUserEmail(const std::string& email);
    RequestPtr SetUserNickname(const std::string& nickname);
    RequestPtr ApplyUserInviteCode(const std::string& inviteCode);
    RequestPtr GetUserProfile(const std::string& alias);
    RequestPtr ComplainUser(const std::string& alias);
    RequestPtr AdsWatched(int type, int id);
    RequestPtr SendRateApp(int status, const std::vector<int>& reasons, const std::string& extraReason);
    RequestPtr CreateUserBySocial(E_SocialType socialType, const std::string& socialToken);
    RequestPtr AddSocialToUser(E_SocialType socialType, const std::string& socialToken);
    RequestPtr GetUserBySocial(E_SocialType socialType, const std::string& socialToken);
    RequestPtr UpdateSocialUserId(const std::string& socialUserId);
    RequestPtr StartSession();
    RequestPtr ContinueSession(int sessonId);
    // Null, and nothing sent, while the user key is empty.
    RequestPtr SetReport(int code, const std::string& message);

    // Matches and captcha.
    RequestPtr NewMatch(E_MatchType matchType);
    template <class T>
    RequestPtr NewMatch(E_MatchType matchType, const T& customParams) {
        return Send<Operations::NewMatch>(matchType, customParams);
    }
    RequestPtr CancelMatch(int matchId);
    // Sends `match_id` only for an id of 1 or more (and then signs it like any parameter).
    RequestPtr FinishMatch(int matchId);
    RequestPtr GetMatchOpponent(int matchId);
    RequestPtr EndMatchRound(int matchId, const MatchRoundData& matchRoundData);
    RequestPtr GetMatchRound(int matchId, int roundNumber);
    RequestPtr SetMatchDoubleReward(int matchId);
    RequestPtr CreateCaptcha(E_CaptchaAction action);
    RequestPtr SetCaptchaAnswer(int captchaId, int answer);

    // Ships, skins, stuff, chests, cosmetics and store.
    RequestPtr GetShipTypes();
    RequestPtr CreateShip(int shipTypeId);
    RequestPtr SetShipCurrent(int shipId);
    RequestPtr UpgradeShip(int shipId, E_StuffTypeId extraId);
    RequestPtr SetShipSkin(int shipId, int skinId);
    RequestPtr GetSkinTypes();
    RequestPtr SellSkin(int skinId);
    RequestPtr GetStuffTypes();
    RequestPtr GetStuffs();
    RequestPtr BuyStuff(E_StuffTypeId stuffTypeId, int count);
    RequestPtr SellStuff(E_StuffTypeId stuffTypeId, int count);
    RequestPtr UseStuff(E_StuffTypeId stuffTypeId);
    RequestPtr ChoiceStuff(E_StuffTypeId stuffTypeId, const RequestParameters::StuffChoiceData& data);
    RequestPtr GetChestTypes();
    RequestPtr GetUserChests();
    RequestPtr OpenUserChest(int chestTypeId);
    RequestPtr GetEmotionTypes();
    RequestPtr SetEmotionCurrent(int emotionId);
    RequestPtr GetFrameTypes();
    RequestPtr SetFrameCurrent(int frameId);
    RequestPtr GetShellTypes();
    RequestPtr SetShellCurrent(int shellId);
    RequestPtr GetLocationTypes();
    RequestPtr SetLocationCurrent(int locationId);
    RequestPtr GetProducts();
    RequestPtr BuyProduct(E_StoreType storeType, int productId, int count, const std::string& recipe);
    RequestPtr GetPiggyBankTypes();
    RequestPtr GetPiggyBankCurrent();

    // Seasons, battle pass, battle events, quests, daily rewards, achievements and ratings.
    RequestPtr GetSeasonCurrent();
    RequestPtr GetSeasonInfo(int seasonId);
    RequestPtr GetSeasonReward();
    RequestPtr GetBattleSeasonCurrent();
    RequestPtr GetBattleSeasonInfo(int battleSeasonId);
    RequestPtr GetBattleSeasonReward(int battleSeasonId, int rewardId);
    RequestPtr FinishBattleSeason();
    RequestPtr GetBattleSeasonLastChance();
    RequestPtr GetBattleEventCurrent();
    RequestPtr GetBattleEventType(int battleEventTypeId);
    RequestPtr GetBattleEventInfo(int battleEventId);
    RequestPtr RegisterBattleEvent(int battleEventId);
    RequestPtr GetBattleEventReward(int battleEventId, const std::vector<int>& rewardIds);
    RequestPtr BuyBattleEventAttack(int battleEventId);
    RequestPtr WatchedAdsBattleEventAttack(int battleEventId);
    RequestPtr FinishBattleEvent();
    RequestPtr GetBattleEventUserPlaces(int battleEventId);
    RequestPtr GetWorldUserPlaces();
    RequestPtr GetDailyQuests();
    RequestPtr ChangeDailyQuest(int dailyQuestId);
    RequestPtr GetDailyQuestsReward(int dailyQuestId);
    RequestPtr GetDailyWinTypes();
    RequestPtr GetDailyWin();
    RequestPtr GetDailyWinsReward();
    RequestPtr GetDailyLoginTypes();
    RequestPtr GetDailyLogin();
    RequestPtr GetDailyLoginReward(int rewardId, bool isAds);
    RequestPtr GetHolidayEventCurrent();
    RequestPtr GetHolidayEventReward(int holidayEventId);
    RequestPtr GetAchievementTypes();
    RequestPtr GetUserAchievements();
    RequestPtr GetAchievementsReward(int achievementId);

    // Sends an operation with its parameters as name and wire text, in the operation's order (the
    // optional trailing ones may be left off). Parameters that do not pair up with the operation's (too few
    // or too many, another name or order) are refused: nothing is sent, the error is logged, and the handle
    // fails at once with 0 and raises onExceptionReceived, as any request that could not be made.
    RequestPtr Send(const Operation& operation, Platform::HttpRequest::Fields parameters);

protected:
    void Awake() override;

private:
    template <const Operation& Op, class... Args>
    RequestPtr Send(const Args&... args) {
        static_assert(sizeof...(Args) >= Op.RequiredCount() && sizeof...(Args) <= Op.ParameterCount(),
                      "the call does not match the operation's parameters");
        return Send(Op, std::vector<std::string>{WireText::Of(args)...});
    }
    // `values` are the wire texts of the operation's first parameters, in its order.
    RequestPtr Send(const Operation& operation, std::vector<std::string> values);
    // Why the parameters do not pair up with the operation's; nothing when they do.
    static std::optional<std::string> Mismatch(const Operation& operation,
                                               const Platform::HttpRequest::Fields& parameters);
    RequestPtr Refuse(const Operation& operation, const std::string& problem);
    Platform::HttpRequest Build(const Operation& operation,
                                const Platform::HttpRequest::Fields& parameters) const;

    // The completion routine of one request (Algorithms of the pipeline: one per request).
    Engine::Routine RequestRoutine(RequestPtr request, ReplyReader read, bool withSalt);
    void Complete(const RequestPtr& request, const Platform::HttpResponse& response, ReplyReader read,
                  bool withSalt);
    void Failed(const RequestPtr& request);

    bool isConnection_ = false;
    Base::DateTime lastRequestDateTime_{};
    Base::Secret firstSalt_;
    std::optional<Base::Secret> secondSalt_;
    Engine::RuntimePlatform runtimePlatform_ = Engine::RuntimePlatform::Android;
    std::string appVersion_;
    int bundleVersion_ = 0;
    int timeoutWebRequest_ = 15;
    Base::Secret userKey_;
    std::string apiUrl_;
};

}  // namespace Ornavel::Network
