#pragma once
// The one place where the game's own events become analytics: it listens to the static events of
// the data store, the start-up sequence, the tutorial, the match, the windows, the ad service,
// the notification managers and the server protocol, and turns each into named events with
// ordered parameter maps, user properties and the dedicated calls of `IAdapter`. It never talks
// to a service itself; everything goes through the one adapter taken from `adapterGO` at
// initialisation (a blank adapter when none is configured). It has no public operations.
//
// Nothing reaches a service before the player accepted the privacy policy: initialisation runs at
// creation when the consent was stored in an earlier launch, else on the consent event, and
// every event that arrives before it is dropped. It never re-sends what it missed.
//
// Placed in the permanent scene Main after the statistics mirror, so that the mirror's handlers
// of the same events run first and the values read here include the event being reported.
// Subscribed while enabled. Main thread only; every report is sent inside the raising call.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "data/stuff/E_StuffTypeId.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "platform/sdks/IPushMessaging.h"
#include "services/notifications/LocalNotificationData.h"
#include "analytics/IAdapter.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Ornavel {
class Achievement;
class BaseStatisticsData;
class BattleSeason;
class BattleSeasonFinish;
class BattleSeasonLastChance;
class BattleSeasonReward;
class DailyQuest;
struct DailyWinType;
class Gift;
class HolidayEvent;
class Match;
class PiggyBank;
class PlayerInfo;
class Product;
class ReceivedItem;
class Season;
class SeasonReward;
class Ship;
class Skin;
struct Stuff;
class UserInfo;
namespace Ads {
class AdEventArgs;
}  // namespace Ads
namespace Network {
class Request;
}  // namespace Network
namespace Services {
class StorePurchase;
}  // namespace Services
enum class E_TutorialStatus : std::int32_t;
namespace Tutorial {
enum class E_StepType : std::int32_t;
}  // namespace Tutorial
namespace UI::Window {
class BaseWindow;
}  // namespace UI::Window
}  // namespace Ornavel

namespace Ornavel::AnalyticsSided {

class AnalyticsSidedManager : public Engine::Behaviour {
public:
    static constexpr bool IS_DEBUG = false;

    // Scene configuration: the object that carries the adapter component. Set before the object
    // wakes when the consent is already stored.
    void SetAdapterGO(Engine::GameObject* adapterGO) { adapterGO_ = adapterGO; }

    bool IsInit() const { return isInit_; }
    // The device's UTC clock that times the start-up steps; tests give their own.
    void SetUtcClock(std::function<Base::DateTime()> clock) { utcClock_ = std::move(clock); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using Items = std::vector<std::shared_ptr<ReceivedItem>>;
    using Lines = std::vector<std::shared_ptr<Stuff>>;

    void Listen(bool on);
    void Init();
    IAdapter* Adapter() const;

    void SendEvent(const std::string& name, const Parameters& parameters) const;
    void SetUserParam(const std::string& param, const Value& value) const;
    void AddContext(Parameters& parameters) const;
    void ReportItems(const Items& items, const std::string& general, const std::string& detailed) const;
    void ReportItem(const ReceivedItem& item, const std::string& general, const std::string& detailed) const;
    void ReportStuff(const std::string& general, const std::string& detailed, bool gain, E_StuffTypeId kind,
                     int amount) const;
    void ReportLines(const Lines& lines, const std::string& general, const std::string& detailed,
                     bool gain) const;
    void SendBoosterSpend(const std::string& detailed, int boostType, int amount) const;
    void SendSpecialOffer(const std::string& eventName, const Product& product, const std::string& action,
                          int showCount) const;
    void SendPiggyBank(const std::string& action, const PiggyBank* bank) const;
    void SendMatchStartProperties(const Match& match) const;
    void SendMatchEndProperties() const;
    void ReportNotificationCaches();

    void StartController_OnPrivacyPolicyAccepted();
    void StartController_OnTechnicalStepCompleted(std::string stepName, bool success, std::string reason);
    void StartController_OnUserRegistrated(std::string userId);
    void StartController_OnUserLogined(std::string userId);
    void TutorialProcess_OnTutorialStepCompleted(Tutorial::E_StepType step);
    void TutorialProcess_OnTutorialStatusChanged(E_TutorialStatus status);
    void GameController_OnResultRoundReceived(std::shared_ptr<Match> match);
    void DataManager_OnMatchCreated(std::shared_ptr<Match> match);
    void DataManager_OnMatchEnded(std::shared_ptr<Match> match);
    void DataManager_OnMatchCanceled();
    void DataManager_OnUserInfoChanged(std::shared_ptr<UserInfo> userInfo,
                                       std::shared_ptr<BaseStatisticsData> statistics);
    void DataManager_OnStuffsInited();
    void DataManager_OnShipCreated(std::shared_ptr<Ship> ship, const Lines& price, E_StuffTypeId extra);
    void DataManager_OnShipUpgraded(std::shared_ptr<Ship> ship, const Lines& price, E_StuffTypeId extra,
                                    bool success);
    void DataManager_OnSkinApplied(std::shared_ptr<Skin> skin);
    void DataManager_OnSkinSelled(std::shared_ptr<Skin> skin, const Lines& price);
    void DataManager_OnStuffBuy(E_StuffTypeId kind, int count);
    void DataManager_OnStuffSales(E_StuffTypeId kind, int count);
    void DataManager_OnChestOpened(int chestTypeId, const Items& items);
    void DataManager_OnDailyQuestCompleted(std::shared_ptr<DailyQuest> quest);
    void DataManager_OnDailyQuestRewardCollected(std::shared_ptr<DailyQuest> quest, const Items& items);
    void DataManager_OnSeasonChenged(std::shared_ptr<Season> season);
    void DataManager_OnProductBuy(std::shared_ptr<Product> product, int count, const Items& items,
                                  std::shared_ptr<Services::StorePurchase> purchase);
    void DataManager_OnGiftCollected(std::shared_ptr<Gift> gift);
    void DataManager_OnAchievementTaskCompleted(std::shared_ptr<Achievement> achievement, int taskIndex);
    void DataManager_OnAchievementRewardCollected(std::shared_ptr<Achievement> achievement, int taskIndex,
                                                  const Items& items);
    void DataManager_OnBattleSeasonChenged(std::shared_ptr<BattleSeason> battleSeason);
    void DataManager_OnPremiumActivated();
    void DataManager_OnBattleSeasonRewardCollected(std::shared_ptr<BattleSeasonReward> reward,
                                                   const Items& items);
    void DataManager_OnBattleSeasonFinishShowed(std::shared_ptr<BattleSeasonFinish> finish);
    void DataManager_OnBattleSeasonLastChanceBuy(std::shared_ptr<BattleSeasonLastChance> lastChance,
                                                 const Items& items);
    void DataManager_OnSeasonRewardCollected(std::shared_ptr<SeasonReward> seasonReward);
    void DataManager_OnDailyWinRewardCollected(std::shared_ptr<DailyWinType> dailyWinType,
                                               const Items& items);
    void DataManager_OnHolidayEventRewardCollected(std::shared_ptr<HolidayEvent> holidayEvent,
                                                   const Items& items);
    void DataManager_OnUserLevelChenged(int beforeLevel, int level);
    void DataManager_OnPiggyBankPurchased(std::shared_ptr<PiggyBank> bank);
    void DataManager_OnBattleEventAttackBuyed();
    void AdsManager_OnAdReady(Ads::AdEventArgs args);
    void AdsManager_OnAdShowed(Ads::AdEventArgs args);
    void WindowManager_OnWindowLoaded(UI::Window::BaseWindow* window);
    void SpecialProductWindow_OnShowed(UI::Window::BaseWindow* window);
    void SceneController_OnAflerSceneLoaded();
    void LocalNotificationManager_OnAllNotificationReceived(
        const std::vector<Services::LocalNotificationData>& notifications);
    void NotificationManager_OnAllNotificationReceived(const std::vector<Platform::PushMessage>& messages);
    void NetworkController_OnExceptionReceived(std::shared_ptr<Network::Request> request);
    void CaptchaWindow_OnCaptchaLoaded();
    void CaptchaWindow_OnCaptchaDone(bool success);

    Engine::Ref<Engine::GameObject> adapterGO_;
    bool isInit_ = false;
    Engine::Ref<Engine::Behaviour> adapter_;
    Base::DateTime technicalStartDateTime_;
    Base::DateTime technicalLastStepDateTime_;
    std::optional<std::string> technicalLastStepName_;
    std::optional<Platform::PushMessage> cachePushMessage_;
    std::optional<Services::LocalNotificationData> cacheLocalNotificationData_;
    std::vector<int> serverCriticalErrors_{0, 10, 404, 500, 503};
    // Special offer windows loaded and not yet shown, whose onShowed this layer listens to.
    std::vector<Engine::Ref<UI::Window::BaseWindow>> watchedWindows_;
    std::function<Base::DateTime()> utcClock_ = [] { return Base::DateTime::UtcNow(); };
};

}  // namespace Ornavel::AnalyticsSided
