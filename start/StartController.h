#pragma once
// The start scene's controller: one boot routine that talks with the game server step by step
// (consent, settings with the switched-off and too-old gates, the account, the handshake, the
// platform sign-in of a linked account, the nickname prompt and the invite code, the eleven
// catalogues, the player's data, the store prices and the content bundles), then switches to the
// tutorial match or the menu. Its consent
// event is heard by the services that may start only after the player accepted the privacy
// policy (the ads start-up above all); analytics hear all four events.
//
// A server step is a routine made by one of the factories below. A retrying step shows an error
// window after each failure and sends again in the frame after the player pressed its button;
// a one-attempt step reports its failure and ends. Either action may be empty. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/ui/text/Text.h"
#include "network/NetworkController.h"

namespace Ornavel::Start {

class InputNicknameView;
class PreloaderView;

class StartController : public Engine::Behaviour {
public:
    using SuccessAction = std::function<void()>;
    using ErrorAction = std::function<void(int code, const std::string& message)>;

    static constexpr int QUERY_COUNT = 38;

    // Raised once, when the consent flag is stored for the first time.
    static inline Engine::Event<> onPrivacyPolicyAccepted;
    // Each reported boot step; a failure carries `ok` false and its text.
    static inline Engine::Event<std::string, bool, std::string> onTechnicalStepCompleted;
    // The player's id as decimal text, after a run that obtained a new user key.
    static inline Engine::Event<std::string> onUserRegistrated;
    // Right after onUserRegistrated, when the new account is also linked to a platform account.
    static inline Engine::Event<std::string> onUserLogined;

    void SetViews(Engine::Text* versionText, PreloaderView* preloaderView,
                  InputNicknameView* inputNicknameView);

    void UpdateVersionText();

    Engine::Routine ReceivingSettingsInfo(SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingSecondSalt(SuccessAction success, ErrorAction error);
    Engine::Routine SendingUserInfo(SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingUserInfo(SuccessAction success, ErrorAction error);
    Engine::Routine SendingSocialUserId(std::string socialUserId, SuccessAction success, ErrorAction error);
    Engine::Routine InputAndSendingUserNickname(std::string defaultNickname, SuccessAction success,
                                                ErrorAction error);
    Engine::Routine SendingUserInviteCode(std::string inviteCode, SuccessAction success, ErrorAction error);

    // Catalogues: read from their cache file when `loadFromCache` and the file reads back (a
    // file that does not is a miss), else fetched, stored and written to the file.
    Engine::Routine ReceivingStuffTypes(bool loadFromCache, SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingChestTypes(bool loadFromCache, SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingShipTypes(bool loadFromCache, SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingSkinTypes(bool loadFromCache, SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingAchievementTypes(bool loadFromCache, SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingFrameTypes(bool loadFromCache, SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingEmotionTypes(bool loadFromCache, SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingShellTypes(bool loadFromCache, SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingLocationTypes(bool loadFromCache, SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingDailyWinTypes(bool loadFromCache, SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingPiggyBankTypes(bool loadFromCache, SuccessAction success, ErrorAction error);

    // The player's data. A step that tolerates a code takes it as "nothing of that kind" and
    // succeeds without an error call or window; the finish of an open match is tried once.
    Engine::Routine SendingFinishMatch(SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingUserDailyWin(SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingUserStuffs(SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingUserGallery(SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingUserChests(SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingSeasonCurrent(SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingSeasonInfo(int seasonId, SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingSeasonReward(SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingBattleSeasonCurrent(SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingBattleSeasonInfo(int battleSeasonId, SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingBattleEventFinish(SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingBattleEventCurrent(SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingBattleEventType(int battleEventTypeId, SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingUserAchievements(SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingUserDailyQuests(SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingHolidayEventCurrent(SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingFinishBattleSeason(SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingBattleSeasonLastChance(SuccessAction success, ErrorAction error);
    Engine::Routine ReceivingUserProducts(SuccessAction success, ErrorAction error);

    // Registers the real-money products with the platform store and copies its prices into them;
    // after a failure or 15 s of unscaled time without an answer, one error window and "-" prices.
    // Without any real-money product nothing happens and neither action is called.
    Engine::Routine InitializePurchase(SuccessAction success, ErrorAction error);
    // The manifest, then every bundle this player needs in manifest order, each retried behind
    // an error window until it loads.
    Engine::Routine LoadAssetBundles(bool forceClearCachedManifest, SuccessAction success, ErrorAction error);

    // True once the boot routine has run past the invite code.
    bool IsAccountReady() const { return accountReady_; }

    // The forms the step factories are made of. `send` starts one attempt; `store` takes an
    // accepted reply; `tolerate` is asked first when a request fails and answers true for a code
    // the step takes as nothing to fetch, after applying its handling of the absent thing: the
    // step then succeeds with no error call and no window.
    using Send = std::function<Network::RequestPtr()>;
    using Store = std::function<void(const Network::Request&)>;
    using Tolerate = std::function<bool(int code)>;

    // Sends until the server accepts, behind an error window with the repeat lock after each
    // failure; the next attempt goes out in the frame after the window's button was pressed.
    static Engine::Routine Retrying(Send send, Store store, Tolerate tolerate, SuccessAction success,
                                    ErrorAction error);
    // Sends once; a failure is only reported through `error`.
    static Engine::Routine OneAttempt(Send send, Store store, SuccessAction success, ErrorAction error);

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine Boot();
    // Retrying without tolerated codes.
    static Engine::Routine Retrying(Send send, Store store, SuccessAction success, ErrorAction error) {
        return Retrying(std::move(send), std::move(store), Tolerate{}, std::move(success), std::move(error));
    }
    // As Retrying; a failure with one of `tolerated` runs `absent` and succeeds instead.
    static Engine::Routine RetryingTolerating(Send send, Store store, std::vector<int> tolerated,
                                              std::function<void()> absent, SuccessAction success,
                                              ErrorAction error);
    template <class Body>
    static Engine::Routine Catalogue(bool loadFromCache, Send send, std::function<void(const Body&)> store,
                                     SuccessAction success, ErrorAction error);
    Engine::Routine LoadCatalogues();
    Engine::Routine LoadPlayerData();
    Engine::Routine LoadContent();
    void FinishBoot();
    // Waits until the window was closed by its button; a window destroyed without its hide
    // keeps the step waiting, since the error policy is then reloading the scene or quitting.
    static Engine::Routine ShowErrorWindow(int code, std::string message, float timeout);
    Engine::Routine ShowPrivacyPolicy();
    void SetQueryProgress(int index);
    void SetBundleCount(int count);
    void SetBundleProgress(int index);

    static SuccessAction StepSuccess(std::string step);
    static ErrorAction StepError(std::string step);
    static void RaiseStep(const std::string& step, bool ok, const std::string& error);

    Engine::Ref<Engine::Text> versionText_;
    Engine::Ref<PreloaderView> preloaderView_;
    Engine::Ref<InputNicknameView> inputNicknameView_;
    bool isUserRegistrated_ = false;
    bool accountReady_ = false;
};

}  // namespace Ornavel::Start
