/*
 * Turns what happens in the game, from matches and purchases to ads, notifications and captchas,
 * into analytics events and user properties, and hands them to one IAdapter. OnEnable and
 * OnDisable attach and detach the handlers through Listen, while Init, run from Awake or once the
 * privacy policy is accepted, picks the adapter; until then sends are dropped. A handler typically
 * fills a Parameters set, adds the shared player context and calls SendEvent, while item and price
 * lists pass through ReportItems, ReportLines and ReportStuff, which choose the event by kind.
 * Balances and counters are read from DataManager and StatisticsManager at the moment of sending.
 */
#include "analytics/AnalyticsSidedManager.h"

#include <algorithm>
#include <charconv>

#include "base/Format.h"
#include "base/Log.h"
#include "base/Math.h"
#include "core/boot/AppSettings.h"
#include "core/localization/Localization.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "ui/scenes/SceneController.h"
#include "core/time/TimeManager.h"
#include "data/quests/Achievement.h"
#include "data/events/BattleEvent.h"
#include "data/seasons/BattleSeason.h"
#include "data/quests/DailyQuest.h"
#include "data/quests/DailyWin.h"
#include "data/DataExtensions.h"
#include "data/DataManager.h"
#include "data/store/Gift.h"
#include "data/events/HolidayEvent.h"
#include "data/store/PiggyBank.h"
#include "data/player/PlayerInfo.h"
#include "data/store/Product.h"
#include "data/stuff/ReceivedItem.h"
#include "data/seasons/Season.h"
#include "data/ships/Ship.h"
#include "data/ships/ShipInfo.h"
#include "data/ships/Skin.h"
#include "data/stuff/Stuff.h"
#include "data/player/UserInfo.h"
#include "data/player/UserLevel.h"
#include "engine/scene/GameObject.h"
#include "game/match/GameController.h"
#include "data/match/Match.h"
#include "network/NetworkController.h"
#include "core/http/Request.h"
#include "services/ads/AdsAdapter.h"
#include "services/ads/AdsManager.h"
#include "services/notifications/LocalNotificationManager.h"
#include "services/notifications/NotificationManager.h"
#include "services/statistics/StatisticsManager.h"
#include "services/purchases/StorePurchase.h"
#include "analytics/BlankAdapter.h"
#include "start/StartController.h"
#include "tutorial/E_StepType.h"
#include "data/player/E_TutorialStatus.h"
#include "tutorial/TutorialProcess.h"
#include "ui/windowing/BaseWindow.h"
#include "ui/windowing/WindowManager.h"
#include "windows/account/CaptchaWindow.h"
#include "windows/offers/PiggyBankWindow.h"
#include "windows/offers/SpecialProductWindow.h"

namespace Ornavel::AnalyticsSided {
namespace {

using Services::StatisticsManager;

// Dereferences the singleton without a check, so the DataManager has to exist before a handler or
// Init reaches for it.
DataManager& Data() {
    return *DataManager::Instance();
}

// Same precondition as Data(): the instance must already exist. The reference is const because
// analytics reads the counters and does not change them.
const StatisticsManager& Statistics() {
    return *StatisticsManager::Instance();
}

// 0 when the points fall in no rank of the season table (or there is none yet).
int RankNumber(int rankPoints) {
    const std::shared_ptr<Rank> rank = Data().GetRank(rankPoints);
    return rank ? rank->Number : 0;
}

// The lookup can fail in two ways, with no entry for the kind or an entry holding an empty
// pointer, and both read as a balance of 0.
int Owned(E_StuffTypeId kind) {
    const std::shared_ptr<Stuff>* stuff = Data().Stuffs().Get(kind);
    return stuff && *stuff ? (*stuff)->Count : 0;
}

// The points of the current battle season, or 0 while there is none; used as the balance in the
// battle-points and level-up reports.
int BattlePoints() {
    const std::shared_ptr<BattleSeason>& battleSeason = Data().BattleSeason();
    return battleSeason ? battleSeason->BattlePoints : 0;
}

// The level of the ship the player has selected now, 0 without one. The spend events use it,
// whereas match events take the ship from the match's own player card.
int CurrShipLevel() {
    const std::shared_ptr<Ship>& ship = Data().CurrShip();
    return ship ? ship->Level() : 0;
}

// Both the card and its season may be missing; either way the result is 0, which RankNumber then
// looks up like any other score.
int SeasonRankPoints(const PlayerInfo* card) {
    return card && card->Season ? card->Season->RankPoints : 0;
}

// The three slots of a skin's properties, lowest type number first; the skin's own list is
// left as it is.
void AddSkinSlots(Parameters& parameters, const std::vector<E_SkinPropertyType>& properties) {
    // Sorting works on a copy, since the caller's list belongs to the skin or the ship card. With
    // property numbers 5 and 2 the slots become 2, 5 and 0.
    std::vector<E_SkinPropertyType> sorted = properties;
    std::stable_sort(sorted.begin(), sorted.end(), [](E_SkinPropertyType a, E_SkinPropertyType b) {
        return static_cast<int>(a) < static_cast<int>(b);
    });
    // The three keys are written whatever the list's length, so an event has the same shape for a
    // plain skin: missing slots read 0, and a fourth or later property is left out.
    for (std::size_t n = 1; n <= 3; ++n) {
        parameters.Set("Ship_skin_property_" + std::to_string(n),
                       n <= sorted.size() ? static_cast<int>(sorted[n - 1]) : 0);
    }
}

// A null ship still writes both keys, as zeros, so the event keeps its fields when the match card
// carries no ship.
void AddShip(Parameters& parameters, const ShipInfo* ship) {
    parameters.Set("ship_level", ship ? ship->Level : 0);
    parameters.Set("ship_type", ship ? ship->TypeId : 0);
}

// A match without a round result yet is reported with the status Live.
std::string StatusName(const Match& match) {
    const MatchRoundResult* result = match.LastMatchRoundResult();
    return ToString(result ? result->PlayerRoundResult.PlayerStatus : E_PlayerStatus::Live);
}

// The name comes from the localization table under a key built from the type number, for example
// analytics_ship_type_3 for type 3. The reported name therefore depends on that table's entry, and
// changing the entry changes what the services receive.
std::string ShipAnalyticsName(int shipTypeId) {
    return Core::Localization::Instance()->Get("analytics_ship_type_" + std::to_string(shipTypeId));
}

// Works like ShipAnalyticsName, with the analytics_chest_type_ prefix.
std::string ChestAnalyticsName(int chestTypeId) {
    return Core::Localization::Instance()->Get("analytics_chest_type_" + std::to_string(chestTypeId));
}

// Turns price lines into the currency-to-amount map that SendInAppPurchase takes, skipping empty
// lines. A price of 100 gold and 20 wood gives two entries, keyed by the names of the kinds.
Counts PriceMap(const std::vector<std::shared_ptr<Stuff>>& lines) {
    Counts price;
    for (const std::shared_ptr<Stuff>& line : lines) {
        if (line) {
            price.Set(ToString(line->StuffTypeId), line->Count);
        }
    }
    // An empty price, or one made of null lines alone, is sent as Free with amount 0, so the
    // purchase report always carries at least one currency.
    if (price.Empty()) {
        price.Set("Free", 0);
    }
    return price;
}

// The largest multiple of ten not above the value.
int FloorToTens(int value) {
    // 47 becomes 4.7, then 4, then 40. The rounding goes down rather than towards zero, so -3
    // would give -10. Round points are reported in these steps of ten.
    return Base::Math::FloorToInt(static_cast<float>(value) / 10.0f) * 10;
}

// The text of the last offered item that is not experience; "" when there is none.
std::string AdReward(const Ads::AdEventArgs& args) {
    // The offered items are optional; an ad without a list gives the same empty text as a list
    // with nothing but experience.
    const auto& items = args.customParams.ReceivedItems_;
    if (!items) {
        return {};
    }
    // The walk goes from the back and stops at the first match. For gold, a chest and then
    // experience, the experience is passed over and the chest's short text is returned.
    for (auto it = items->rbegin(); it != items->rend(); ++it) {
        if (*it && (*it)->Type() != E_ReceivedItemType::Exp) {
            return (*it)->ToShortString();
        }
    }
    return {};
}

// Accepts text that is a whole decimal integer and nothing else: "42" gives 42, while "", "42a", "
// 42" and a number too large for int give no value.
std::optional<int> ParseDecimalInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars does not throw and ignores the locale. It stops at the first character it cannot
    // use, which is why the end pointer is compared below: for "42a" it succeeds with 42 but stops
    // before the a.
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Integer division drops the part below a millisecond, so 1.9 ms is reported as 1.
std::int64_t WholeMilliseconds(Base::TimeSpan span) {
    return span.Ticks() / Base::TimeSpan::TicksPerMillisecond;
}

// The result is text with two decimals, so a value such as 0.5 reaches the services as a string
// and not as a number.
std::string Fraction(float value) {
    return Base::Format("{0:F2}", value);
}

// Lets one table of bindings serve both directions. Unsubscribing has to name the same target and
// method as subscribing did, and going through the same call for both keeps the pairs equal.
template <class E, class Target, class M>
void Bind(E& event, Target* target, M method, bool on) {
    if (on) {
        event.Subscribe(target, method);
    } else {
        event.Unsubscribe(target, method);
    }
}

}  // namespace

// Nothing is initialised before the player has accepted the privacy policy. If that has not
// happened yet, the acceptance event calls Init later; the handlers may already be attached by
// then, and what they send is dropped.
void AnalyticsSidedManager::Awake() {
    if (Core::AppSettings::IsPrivacyPolicyAccepted()) {
        Init();
    }
}

// Handlers are attached even when the adapter is not ready, because the acceptance event that
// triggers Init arrives through this same list.
void AnalyticsSidedManager::OnEnable() {
    Listen(true);
}

// Besides the static events, the windows still waiting for their first show hold a subscription to
// this object. These must be removed one by one here, or a window could call back into a disabled
// manager.
void AnalyticsSidedManager::OnDisable() {
    Listen(false);
    for (const Engine::Ref<UI::Window::BaseWindow>& window : watchedWindows_) {
        // A window may have gone away since it was loaded. Get() then gives null, and there is
        // nothing left to unsubscribe from.
        if (UI::Window::BaseWindow* watched = window.Get()) {
            watched->onShowed.Unsubscribe(this, &AnalyticsSidedManager::SpecialProductWindow_OnShowed);
        }
    }
    watchedWindows_.clear();
}

// The single list of event sources, used for attaching and detaching alike. A new handler needs
// its line here and nowhere else; the exception is a window's own onShowed event, which is
// subscribed per window in WindowManager_OnWindowLoaded.
void AnalyticsSidedManager::Listen(bool on) {
    using Self = AnalyticsSidedManager;
    using Start::StartController;
    Bind(StartController::onPrivacyPolicyAccepted, this, &Self::StartController_OnPrivacyPolicyAccepted, on);
    Bind(StartController::onTechnicalStepCompleted, this, &Self::StartController_OnTechnicalStepCompleted,
         on);
    Bind(StartController::onUserRegistrated, this, &Self::StartController_OnUserRegistrated, on);
    Bind(StartController::onUserLogined, this, &Self::StartController_OnUserLogined, on);
    Bind(Tutorial::TutorialProcess::onTutorialStepCompleted, this,
         &Self::TutorialProcess_OnTutorialStepCompleted, on);
    Bind(Tutorial::TutorialProcess::onTutorialStatusChanged, this,
         &Self::TutorialProcess_OnTutorialStatusChanged, on);
    Bind(Game::GameController::onResultRoundReceived, this, &Self::GameController_OnResultRoundReceived, on);
    Bind(DataManager::onMatchCreated, this, &Self::DataManager_OnMatchCreated, on);
    Bind(DataManager::onMatchEnded, this, &Self::DataManager_OnMatchEnded, on);
    Bind(DataManager::onMatchCanceled, this, &Self::DataManager_OnMatchCanceled, on);
    Bind(DataManager::onUserInfoChanged, this, &Self::DataManager_OnUserInfoChanged, on);
    Bind(DataManager::onStuffsInited, this, &Self::DataManager_OnStuffsInited, on);
    Bind(DataManager::onShipCreated, this, &Self::DataManager_OnShipCreated, on);
    Bind(DataManager::onShipUpgraded, this, &Self::DataManager_OnShipUpgraded, on);
    Bind(DataManager::onSkinApplied, this, &Self::DataManager_OnSkinApplied, on);
    Bind(DataManager::onSkinSelled, this, &Self::DataManager_OnSkinSelled, on);
    Bind(DataManager::onStuffBuy, this, &Self::DataManager_OnStuffBuy, on);
    Bind(DataManager::onStuffSales, this, &Self::DataManager_OnStuffSales, on);
    Bind(DataManager::onChestOpened, this, &Self::DataManager_OnChestOpened, on);
    Bind(DataManager::onDailyQuestCompleted, this, &Self::DataManager_OnDailyQuestCompleted, on);
    Bind(DataManager::onDailyQuestRewardCollected, this, &Self::DataManager_OnDailyQuestRewardCollected, on);
    Bind(DataManager::onSeasonChenged, this, &Self::DataManager_OnSeasonChenged, on);
    Bind(DataManager::onProductBuy, this, &Self::DataManager_OnProductBuy, on);
    Bind(DataManager::onGiftCollected, this, &Self::DataManager_OnGiftCollected, on);
    Bind(DataManager::onAchievementTaskCompleted, this, &Self::DataManager_OnAchievementTaskCompleted, on);
    Bind(DataManager::onAchievementRewardCollected, this, &Self::DataManager_OnAchievementRewardCollected,
         on);
    Bind(DataManager::onBattleSeasonChenged, this, &Self::DataManager_OnBattleSeasonChenged, on);
    Bind(DataManager::onPremiumActivated, this, &Self::DataManager_OnPremiumActivated, on);
    Bind(DataManager::onBattleSeasonRewardCollected, this, &Self::DataManager_OnBattleSeasonRewardCollected,
         on);
    Bind(DataManager::onBattleSeasonFinishShowed, this, &Self::DataManager_OnBattleSeasonFinishShowed, on);
    Bind(DataManager::onBattleSeasonLastChanceBuy, this, &Self::DataManager_OnBattleSeasonLastChanceBuy, on);
    Bind(DataManager::onSeasonRewardCollected, this, &Self::DataManager_OnSeasonRewardCollected, on);
    Bind(DataManager::onDailyWinRewardCollected, this, &Self::DataManager_OnDailyWinRewardCollected, on);
    Bind(DataManager::onHolidayEventRewardCollected, this, &Self::DataManager_OnHolidayEventRewardCollected,
         on);
    Bind(DataManager::onUserLevelChenged, this, &Self::DataManager_OnUserLevelChenged, on);
    Bind(DataManager::onPiggyBankPurchased, this, &Self::DataManager_OnPiggyBankPurchased, on);
    Bind(DataManager::onBattleEventAttackBuyed, this, &Self::DataManager_OnBattleEventAttackBuyed, on);
    Bind(Services::AdsManager::onAdReady, this, &Self::AdsManager_OnAdReady, on);
    Bind(Services::AdsManager::onAdShowed, this, &Self::AdsManager_OnAdShowed, on);
    Bind(UI::Window::WindowManager::onWindowLoaded, this, &Self::WindowManager_OnWindowLoaded, on);
    Bind(Core::SceneController::onAflerSceneLoaded, this, &Self::SceneController_OnAflerSceneLoaded, on);
    Bind(Services::LocalNotificationManager::onAllNotificationReceived, this,
         &Self::LocalNotificationManager_OnAllNotificationReceived, on);
    Bind(Services::NotificationManager::onAllNotificationReceived, this,
         &Self::NotificationManager_OnAllNotificationReceived, on);
    Bind(Network::NetworkController::onExceptionReceived, this, &Self::NetworkController_OnExceptionReceived,
         on);
    Bind(UI::Window::CaptchaWindow::onCaptchaLoaded, this, &Self::CaptchaWindow_OnCaptchaLoaded, on);
    Bind(UI::Window::CaptchaWindow::onCaptchaDone, this, &Self::CaptchaWindow_OnCaptchaDone, on);
}

// Runs its body once. Awake and the acceptance event can both call it, and the early return keeps
// the adapter from being initialised twice and the first-start event from being repeated.
void AnalyticsSidedManager::Init() {
    if (isInit_) {
        return;
    }
    if (Engine::GameObject* object = adapterGO_.Get()) {
        // The adapter is found by interface rather than by concrete type: the first behaviour on
        // the adapter object that implements IAdapter wins, so the component order decides when
        // there are several.
        for (Engine::Behaviour* component : object->GetComponents<Engine::Behaviour>()) {
            if (dynamic_cast<IAdapter*>(component)) {
                adapter_ = component;
                break;
            }
        }
    }
    // Without a configured adapter a BlankAdapter is added to this object, so the calls below have
    // a target and the game goes on with just a warning in the log.
    if (!adapter_) {
        Base::Log::Warning("AnalyticsSidedManager", "Need to add AnaliticsSided adapter");
        adapter_ = GetGameObject()->AddComponent<BlankAdapter>();
    }
    const int userId = Data().UserId();
    // A user id of 0 stands for no known user and is passed as an empty optional, so the adapter
    // does not receive "0" as an identity. The id follows later through
    // DataManager_OnUserInfoChanged.
    std::optional<std::string> id;
    if (userId != 0) {
        id = std::to_string(userId);
    }
    // Has to be set before the next line: Adapter() returns null while the flag is false, and the
    // Init call would then go through a null pointer.
    isInit_ = true;
    Adapter()->Init(id, IS_DEBUG);
    // Sent on the very first start of the app. It comes after the adapter's Init and goes to the
    // adapter directly with no parameters, since player data for the usual context may not be
    // loaded yet.
    if (Core::AppSettings::AppStartCount() == 1) {
        Adapter()->SendEvent("App_first_start", nullptr);
    }
}

// The one gate for sending: null before Init has finished choosing an adapter, or when the stored
// component is gone. Callers must check the result; SendEvent and SetUserParam do it for the
// handlers that go through them.
IAdapter* AnalyticsSidedManager::Adapter() const {
    return isInit_ ? dynamic_cast<IAdapter*>(adapter_.Get()) : nullptr;
}

// Drops the event silently when there is no adapter; events are not queued. Handlers that check
// isInit_ themselves do so to avoid building parameters for nothing, while some short ones rely on
// this check alone.
void AnalyticsSidedManager::SendEvent(const std::string& name, const Parameters& parameters) const {
    if (IAdapter* adapter = Adapter()) {
        adapter->SendEvent(name, &parameters);
    }
}

// Like SendEvent, it does nothing before initialisation. A property set too early is lost until a
// later change sets it again.
void AnalyticsSidedManager::SetUserParam(const std::string& param, const Value& value) const {
    if (IAdapter* adapter = Adapter()) {
        adapter->SetUserParam(param, value);
    }
}

// Without a season record or a player the values are 0 and false; start-up fills both before
// any event that carries them, so this only keeps a stray event from failing.
void AnalyticsSidedManager::AddContext(Parameters& parameters) const {
    // These are live values at the moment of sending, not those of the match or purchase being
    // reported. Handlers that need the values of a match write rank, level and premium_battle_pass
    // themselves and do not call this method.
    const std::shared_ptr<Season>& season = Data().Season();
    const std::shared_ptr<UserInfo>& user = Data().UserInfo();
    parameters.Set("rank", season ? RankNumber(season->RankPoints) : 0);
    parameters.Set("level", user ? user->Level : 0);
    parameters.Set("premium_battle_pass", Data().PremiumAvailable());
}

// Reports a list of received items one by one, so three rewards can give three events. Null
// entries are skipped, and an empty list sends nothing.
void AnalyticsSidedManager::ReportItems(const Items& items, const std::string& general,
                                        const std::string& detailed) const {
    for (const std::shared_ptr<ReceivedItem>& item : items) {
        if (item) {
            ReportItem(*item, general, detailed);
        }
    }
}

void AnalyticsSidedManager::ReportItem(const ReceivedItem& item, const std::string& general,
                                       const std::string& detailed) const {
    // Each handled kind has its own event, with the source given as a general part, such as Free
    // or IAP, and a detailed part naming the occasion.
    switch (item.Type()) {
        case E_ReceivedItemType::Stuff:
            // Received stuff is always income, hence the true. The item's type number is read as a
            // stuff kind here, which holds just for items of type Stuff; for chests and skins the
            // same number indexes other catalogues.
            ReportStuff(general, detailed, true, static_cast<E_StuffTypeId>(item.TypeId()), item.Count());
            return;
        case E_ReceivedItemType::Chest: {
            Parameters parameters;
            parameters.Set("Source_Type_General", general);
            parameters.Set("Source_Type_Detailed", detailed);
            parameters.Set("chest_type", ChestAnalyticsName(item.TypeId()));
            parameters.Set("Amount", item.Count());
            AddContext(parameters);
            SendEvent("Chest_get", parameters);
            return;
        }
        case E_ReceivedItemType::Skin: {
            const auto* skinItem = dynamic_cast<const SkinReceivedItem*>(&item);
            const std::shared_ptr<SkinType>* skinType = Data().SkinTypes().Get(item.TypeId());
            // A skin of a type the catalogue does not know cannot be made; it is passed over.
            if (!skinItem || !skinType || !*skinType) {
                return;
            }
            // The received item is turned into a Skin so that its property types can be read the
            // same way as for a skin the player already owns.
            const std::shared_ptr<Skin> skin = DataExtensions::ToSkin(*skinItem, *skinType);
            Parameters parameters;
            parameters.Set("Source_Type_General", general);
            parameters.Set("Source_Type_Detailed", detailed);
            parameters.Set("Ship_skin", skin->TypeId());
            AddSkinSlots(parameters, skin->PropertyTypes());
            AddContext(parameters);
            SendEvent("Skin_Get", parameters);
            return;
        }
        case E_ReceivedItemType::BattlePoints: {
            Parameters parameters;
            parameters.Set("Source_Type_General", general);
            parameters.Set("Source_Type_Detailed", detailed);
            parameters.Set("Amount", item.Count());
            parameters.Set("Balance", BattlePoints());
            AddContext(parameters);
            SendEvent("BattleSeason_points_get", parameters);
            // The user property is refreshed together with the event, so the stored profile and
            // the event's balance show the same figure.
            SetUserParam("Battle_pass_points", BattlePoints());
            return;
        }
        // Other kinds, among them rank points and experience, send no item event. At the end of a
        // PVP match those two are added into the totals of Battle_end_v2 instead.
        default:
            return;
    }
}

// A kind the stuff catalogue does not know has no group to route by; it is passed over.
void AnalyticsSidedManager::ReportStuff(const std::string& general, const std::string& detailed, bool gain,
                                        E_StuffTypeId kind, int amount) const {
    // Routes one change of a stuff balance to its event: boosters first, then gold, then the other
    // resources, and Item_flow for whatever remains. The amount is passed on as given, and the
    // direction comes from gain, not from a sign.
    const std::shared_ptr<StuffType>* stuffType = Data().StuffTypes().Get(kind);
    if (!stuffType || !*stuffType) {
        return;
    }
    const E_StuffGroup group = (*stuffType)->Group;
    if (group == E_StuffGroup::Boosters) {
        // Boosters are stuff as well, but their events name the boost type, so the stuff kind is
        // translated first.
        const Game::E_BoostType boost = DataManager::GetBoostType(kind);
        // The general source is not passed on for a spend: Booster_Spend has a single source
        // field, filled with the detailed part.
        if (!gain) {
            SendBoosterSpend(detailed, static_cast<int>(boost), amount);
            return;
        }
        // The player may have no stock entry for this boost; the balance is then 0.
        const std::shared_ptr<Stuff> stock = Data().GetBoost(boost);
        Parameters parameters;
        parameters.Set("Source_Type_General", general);
        parameters.Set("Source_Type_Detailed", detailed);
        parameters.Set("Booster_type", ToString(boost));
        parameters.Set("Amount", amount);
        parameters.Set("Balance", stock ? stock->Count : 0);
        AddContext(parameters);
        SendEvent("Booster_Get", parameters);
        return;
    }
    // Gold belongs to the resources group too, so this test has to stand before the general
    // resource branch, or coins would be sent as Resource_Get and Resource_Spend.
    if (group == E_StuffGroup::Resources && kind == E_StuffTypeId::Gold) {
        Parameters parameters;
        parameters.Set("Source_Type_General", general);
        parameters.Set("Source_Type_Detailed", detailed);
        // The ship's level is added for spending alone, telling how far the player's current ship
        // was when the gold went out.
        if (!gain) {
            parameters.Set("ship_level", CurrShipLevel());
        }
        parameters.Set("Amount", amount);
        parameters.Set("Balance", Owned(kind));
        AddContext(parameters);
        SendEvent(gain ? "Coins_Get" : "Coins_Spend", parameters);
        // Spending moves both the lifetime counter and the balance, while a gain changes just the
        // balance, so the counter is not sent again for income.
        if (!gain) {
            SetUserParam("Spent_gold", Statistics().SpentGold());
        }
        SetUserParam("Balance_gold", Owned(kind));
        return;
    }
    if (group == E_StuffGroup::Resources) {
        Parameters parameters;
        // The two directions name their source differently: a gain carries the general and
        // detailed fields, a spend one Source_Type field holding the detailed part. The keys are
        // part of the event format the services receive.
        if (gain) {
            parameters.Set("Source_Type_General", general);
            parameters.Set("Source_Type_Detailed", detailed);
        } else {
            parameters.Set("Source_Type", detailed);
            parameters.Set("ship_level", CurrShipLevel());
        }
        parameters.Set("Resource_Type", ToString(kind));
        parameters.Set("Amount", amount);
        parameters.Set("Balance", Owned(kind));
        AddContext(parameters);
        SendEvent(gain ? "Resource_Get" : "Resource_Spend", parameters);
        // Ties a resource kind to its two user properties and to the statistics getter for the
        // amount spent, as a pointer to a member function, so the loop below needs no branch per
        // resource.
        struct Property {
            E_StuffTypeId kind;
            const char* balance;
            const char* spent;
            int (StatisticsManager::*counter)() const;
        };
        // Cotton is reported under the name cloth, here and in the other property and level-up
        // reports. A resource kind not in this table still gets its event above but has no user
        // property.
        static constexpr Property kProperties[] = {
            {E_StuffTypeId::Wood, "Balance_wood", "Spent_wood", &StatisticsManager::SpentWood},
            {E_StuffTypeId::Cotton, "Balance_cloth", "Spent_cloth", &StatisticsManager::SpentCotton},
            {E_StuffTypeId::Iron, "Balance_iron", "Spent_iron", &StatisticsManager::SpentIron},
        };
        for (const Property& property : kProperties) {
            if (property.kind == kind) {
                SetUserParam(property.balance, Owned(kind));
                if (!gain) {
                    // Calls the getter stored in the table. It is reached for spending alone, as a
                    // gain leaves the spent total unchanged.
                    SetUserParam(property.spent, (Statistics().*property.counter)());
                }
            }
        }
        return;
    }
    // Kinds outside boosters and resources share one event for both directions, with the direction
    // in the increase flag and the detailed source as the reason; the general source is not sent.
    Parameters parameters;
    parameters.Set("increase", gain);
    parameters.Set("currency", ToString(kind));
    parameters.Set("count", amount);
    parameters.Set("reason", detailed);
    parameters.Set("Balance", Owned(kind));
    AddContext(parameters);
    SendEvent("Item_flow", parameters);
}

// Reports a price or a payout line by line, with one direction for the whole list. The line's
// Count is the amount that moved, not the balance left, which ReportStuff reads separately.
void AnalyticsSidedManager::ReportLines(const Lines& lines, const std::string& general,
                                        const std::string& detailed, bool gain) const {
    for (const std::shared_ptr<Stuff>& line : lines) {
        if (line) {
            ReportStuff(general, detailed, gain, line->StuffTypeId, line->Count);
        }
    }
}

// Reached from ReportStuff for boosters paid out of stock and from the round handler for boosters
// used in a PVP round. The balance is the stock at the time of the call, 0 if the player has none.
void AnalyticsSidedManager::SendBoosterSpend(const std::string& detailed, int boostType, int amount) const {
    const auto boost = static_cast<Game::E_BoostType>(boostType);
    const std::shared_ptr<Stuff> stock = Data().GetBoost(boost);
    Parameters parameters;
    parameters.Set("Source_Type", detailed);
    parameters.Set("Booster_type", ToString(boost));
    parameters.Set("Amount", amount);
    parameters.Set("Balance", stock ? stock->Count : 0);
    AddContext(parameters);
    SendEvent("Booster_Spend", parameters);
}

// Serves the current special offer and the last-chance offer, told apart by the event name. The
// action is "show" or "buy", and the caller supplies the show count because the two offers are
// counted separately.
void AnalyticsSidedManager::SendSpecialOffer(const std::string& eventName, const Product& product,
                                             const std::string& action, int showCount) const {
    const StatisticsManager& statistics = Statistics();
    Parameters parameters;
    parameters.Set("product_id", product.StoreProductId());
    parameters.Set("action", action);
    parameters.Set("total_inapp_count", statistics.TotalInapp());
    parameters.Set("total_inapp_price",
                   Base::Math::Round(static_cast<double>(statistics.TotalInappPrice()), 2));
    parameters.Set("show_count", showCount);
    // The elapsed time is added for purchases alone.
    if (action == "buy") {
        // A fraction of the offer's time, in floats; an offer whose end is not after its start
        // has no time to divide, so it reads as just begun.
        const auto length = static_cast<float>((product.EndDate - product.StartDate).TotalSeconds());
        // An offer that runs 4 days and is bought after 1 day gives 0.25, sent as text. The value
        // is not clamped, so a purchase confirmed after the end date reads above 1.
        float fraction = 0.0f;
        if (length > 0.0f) {
            // Network time is used rather than the device clock, so a changed clock on the device
            // does not shift the result.
            const Base::DateTime now = Core::TimeManager::Instance()->NetworkDateTime();
            fraction = (1.0f / length) * static_cast<float>((now - product.StartDate).TotalSeconds());
        }
        parameters.Set("time_passed_percent", Fraction(fraction));
    }
    AddContext(parameters);
    SendEvent(eventName, parameters);
}

// The null check covers both callers, which pass on whatever bank they were given. No isInit_
// check is needed, since SendEvent drops the event when there is no adapter.
void AnalyticsSidedManager::SendPiggyBank(const std::string& action, const PiggyBank* bank) const {
    if (!bank) {
        return;
    }
    const int maxValue = bank->Type ? bank->Type->MaxTaskValue : 0;
    Parameters parameters;
    parameters.Set("action", action);
    parameters.Set("type_id", bank->Type ? bank->Type->Id : 0);
    // The fill level is in percent, rounded up, so any progress at all shows as at least 1: a
    // value of 1 out of 3 gives 33.3 and is sent as 34. A maximum of 0, or a missing type, is sent
    // as 0 and avoids the division.
    parameters.Set("fill_rate", maxValue != 0 ? Base::Math::CeilToInt(static_cast<float>(bank->CurrentValue) /
                                                                      static_cast<float>(maxValue) * 100.0f)
                                              : 0);
    parameters.Set("is_last_chance", bank->IsLastChance());
    SendEvent("PiggyBank", parameters);
}

// Stores the ship the player entered the match with as user properties, taken from the match card,
// so a ship selected later does not affect them. Without a card or a ship they are set to 0.
void AnalyticsSidedManager::SendMatchStartProperties(const Match& match) const {
    const ShipInfo* ship = match.PlayerInfo ? match.PlayerInfo->ShipInfo.get() : nullptr;
    SetUserParam("Ship_type", ship ? ship->TypeId : 0);
    SetUserParam("Ship_level", ship ? ship->Level : 0);
    SetUserParam("Ship_skin", ship ? ship->SkinTypeId : 0);
    // The slots are built with the same helper the events use and then copied out as properties,
    // which keeps names, order and zero filling equal in both places.
    Parameters slots;
    AddSkinSlots(slots, ship ? ship->SkinPropertyTypes : std::vector<E_SkinPropertyType>{});
    for (const auto& [name, value] : slots) {
        SetUserParam(name, value);
    }
}

// Refreshes the statistics a finished match can change. DataManager_OnUserInfoChanged sets the
// same properties from the same counters, so the names must stay equal in both.
void AnalyticsSidedManager::SendMatchEndProperties() const {
    const StatisticsManager& statistics = Statistics();
    SetUserParam("Rating_period_fight_count", statistics.CurrentSeasonMatches());
    SetUserParam("Max_attack", statistics.AttackMax());
    SetUserParam("Max_defence", statistics.DefenseMax());
}

void AnalyticsSidedManager::StartController_OnPrivacyPolicyAccepted() {
    Init();
}

// Measures the start-up steps of the first app start. Steps completed before the policy is
// accepted are not recorded, since isInit_ is still false, and the clock starts with the first
// step that passes this check.
void AnalyticsSidedManager::StartController_OnTechnicalStepCompleted(std::string stepName, bool success,
                                                                     std::string reason) {
    if (!isInit_ || !Core::AppSettings::IsFirstStartApp()) {
        return;
    }
    // The time is read once, so that the two durations and the stored timestamps below all refer
    // to the same instant.
    const Base::DateTime now = utcClock_();
    // A default DateTime means that no step has been seen. The first reported step sets both
    // timestamps to now and therefore shows 0 for step_time and total_time.
    if (technicalStartDateTime_ == Base::DateTime()) {
        technicalStartDateTime_ = now;
        technicalLastStepDateTime_ = now;
    }
    Parameters parameters;
    parameters.Set("user_id", Data().UserId());
    parameters.Set("step_name", stepName);
    parameters.Set("result", std::string(success ? "success" : "error"));
    parameters.Set("reason", reason);
    parameters.Set("step_time", WholeMilliseconds(now - technicalLastStepDateTime_));
    parameters.Set("total_time", WholeMilliseconds(now - technicalStartDateTime_));
    SendEvent("technical_ver2", parameters);
    // A repeated step keeps its old timestamp, so retries add up. If step A comes at 0 ms and
    // again at 500 ms, the second report has a step_time of 500; step B at 800 ms then also
    // measures from 0 and reports 800. Had the name changed at 500, B would report 300.
    if (technicalLastStepName_ != stepName) {
        technicalLastStepName_ = stepName;
        technicalLastStepDateTime_ = now;
    }
}

// Registration and login have their own adapter calls instead of a named event, so the adapter can
// map them to what its service expects.
void AnalyticsSidedManager::StartController_OnUserRegistrated(std::string userId) {
    if (IAdapter* adapter = Adapter()) {
        adapter->SendRegistrationUser(userId);
    }
}

void AnalyticsSidedManager::StartController_OnUserLogined(std::string userId) {
    if (IAdapter* adapter = Adapter()) {
        adapter->SendLoginUser(userId);
    }
}

void AnalyticsSidedManager::TutorialProcess_OnTutorialStepCompleted(Tutorial::E_StepType step) {
    using Tutorial::E_StepType;
    // These steps are filtered out before sending; the others go out under their enum number.
    // Renumbering the enum would therefore change the meaning of the reported steps.
    static constexpr E_StepType kUnsent[] = {E_StepType::StartOrSkipTutorial, E_StepType::StartRoundTwo,
                                             E_StepType::StartRoundThree,     E_StepType::AfterEndMatch,
                                             E_StepType::ShipUpgradeShipPage, E_StepType::ShipUpgradePage};
    if (std::find(std::begin(kUnsent), std::end(kUnsent), step) != std::end(kUnsent)) {
        return;
    }
    if (IAdapter* adapter = Adapter()) {
        adapter->SendTutorialStep(static_cast<int>(step));
    }
}

void AnalyticsSidedManager::TutorialProcess_OnTutorialStatusChanged(E_TutorialStatus status) {
    // Status changes share the adapter call with the step numbers and use codes of zero and below.
    // The initial value is what goes out for a status the switch does not handle.
    int code = -3;
    switch (status) {
        case E_TutorialStatus::NotCompleted:
        case E_TutorialStatus::InProcess:
            code = -1;
            break;
        case E_TutorialStatus::Completed:
            code = -2;
            break;
        case E_TutorialStatus::Skipped:
            code = 0;
            break;
    }
    if (IAdapter* adapter = Adapter()) {
        adapter->SendTutorialStep(code);
    }
}

// Reports a PVP round; rounds of other match types are not sent. Boosters used in the round come
// first, then the round itself.
void AnalyticsSidedManager::GameController_OnResultRoundReceived(std::shared_ptr<Match> match) {
    if (!isInit_ || !match || match->MatchType != E_MatchType::PVP) {
        return;
    }
    // The boosters are taken from the last round alone, so across a match each use is reported as
    // spent once. The totals in Battle_end_v2 are plain counts and send no spend event.
    if (const std::shared_ptr<MatchRoundData> data = match->LastMatchRoundData()) {
        for (const auto& [boost, count] : data->UsedBoosts()) {
            SendBoosterSpend("Match", static_cast<int>(boost), count);
        }
    }
    const MatchRoundResult* result = match->LastMatchRoundResult();
    // Without a round result a default-constructed one stands in, so the event is still sent with
    // its full set of fields.
    const PlayerRoundResult player = result ? result->PlayerRoundResult : PlayerRoundResult{};
    Parameters parameters;
    parameters.Set("round_number", match->RoundNumber);
    parameters.Set("result", ToString(player.PlayerStatus));
    parameters.Set("attack_points_base", FloorToTens(player.BaseAttack()));
    parameters.Set("defence_points_base", FloorToTens(player.BaseDefense()));
    parameters.Set("attack_points_final", FloorToTens(player.Attack));
    parameters.Set("defence_points_final", FloorToTens(player.Defense));
    AddContext(parameters);
    AddShip(parameters, match->PlayerInfo ? match->PlayerInfo->ShipInfo.get() : nullptr);
    SendEvent("Battle_Round", parameters);
}

// Sends the start event for PVP and battle-event matches, followed by the ship's user properties.
// Matches of another kind are ignored.
void AnalyticsSidedManager::DataManager_OnMatchCreated(std::shared_ptr<Match> match) {
    if (!isInit_ || !match) {
        return;
    }
    const PlayerInfo* card = match->PlayerInfo.get();
    const PlayerInfo* opponent = match->OpponentInfo.get();
    if (match->MatchType == E_MatchType::PVP) {
        const ShipInfo* ship = card ? card->ShipInfo.get() : nullptr;
        const ShipInfo* opponentShip = opponent ? opponent->ShipInfo.get() : nullptr;
        // A missing opponent counts as a bot. This also guards the code below: the opponent's
        // level is read through the pointer just when bot is false, which implies the pointer is
        // set.
        const bool bot = !opponent || opponent->IsBot;
        const int rankPoints = SeasonRankPoints(card);
        Parameters parameters;
        // Rank, level and the premium flag come from the match's player card instead of
        // AddContext, so they describe the player as entered into this match.
        parameters.Set("rank_points", rankPoints);
        parameters.Set("rank", RankNumber(rankPoints));
        parameters.Set("level", card ? card->Level : 0);
        AddShip(parameters, ship);
        parameters.Set("Ship_skin", ship ? ship->SkinTypeId : 0);
        AddSkinSlots(parameters, ship ? ship->SkinPropertyTypes : std::vector<E_SkinPropertyType>{});
        parameters.Set("opponent_rank", bot ? 0 : RankNumber(SeasonRankPoints(opponent)));
        parameters.Set("opponent_level", bot ? 0 : opponent->Level);
        // A bot's rank, level and ship level are sent as 0, while its ship type and skin are still
        // reported when it has a ship.
        parameters.Set("opponent_ship_level", bot || !opponentShip ? 0 : opponentShip->Level);
        parameters.Set("opponent_ship_type", opponentShip ? opponentShip->TypeId : 0);
        parameters.Set("opponent_ship_skin", opponentShip ? opponentShip->SkinTypeId : 0);
        parameters.Set("time_to_search_opponent", Base::Math::RoundToInt(Data().TimeSearchOpponent()));
        // The match now starting is added to the season's count: with 11 matches counted, this one
        // is reported as the 12th. The end event sends the counter as it is.
        parameters.Set("rating_period_fight_count", Statistics().CurrentSeasonMatches() + 1);
        parameters.Set("winstreak", card && card->Season ? card->Season->WinStreak : 0);
        parameters.Set("premium_battle_pass", card ? card->PremiumAvailable : false);
        parameters.Set("winrate", Statistics().WinRate());
        SendEvent("Battle_start_v2", parameters);
        SendMatchStartProperties(*match);
    } else if (match->IsBattleEvent()) {
        const std::shared_ptr<BattleEvent>& battleEvent = Data().BattleEvent();
        Parameters parameters;
        // The battle event can be missing even though the match is of that kind; its type is then
        // sent as 0.
        parameters.Set("type_id", battleEvent ? battleEvent->TypeId : 0);
        parameters.Set("bot_level", opponent ? opponent->Level : 0);
        AddContext(parameters);
        SendEvent("BattleEvent_match_start", parameters);
        SendMatchStartProperties(*match);
    }
}

// The counterpart of DataManager_OnMatchCreated. The result event goes out first, then the rewards
// item by item, then the statistics properties.
void AnalyticsSidedManager::DataManager_OnMatchEnded(std::shared_ptr<Match> match) {
    if (!isInit_ || !match) {
        return;
    }
    const PlayerInfo* card = match->PlayerInfo.get();
    const PlayerInfo* opponent = match->OpponentInfo.get();
    if (match->MatchType == E_MatchType::PVP) {
        const ShipInfo* ship = card ? card->ShipInfo.get() : nullptr;
        const ShipInfo* opponentShip = opponent ? opponent->ShipInfo.get() : nullptr;
        const bool bot = !opponent || opponent->IsBot;
        Parameters parameters;
        parameters.Set("status", StatusName(*match));
        // Pairs the event's key with the boost to count, so the four fields are present even when
        // a boost was not used.
        static constexpr std::pair<const char*, Game::E_BoostType> kBoosts[] = {
            {"BoostCatch_used", Game::E_BoostType::Catch},
            {"BoostClean_used", Game::E_BoostType::Clean},
            {"BoostShuffle_used", Game::E_BoostType::Shuffle},
            {"BoostHint_used", Game::E_BoostType::Hint},
        };
        for (const auto& [key, boost] : kBoosts) {
            int used = 0;
            // Sums over the rounds of the match: 1 use in the first round and 2 in the third are
            // sent as 3. A round without data counts as 0.
            for (const auto& [round, data] : match->MatchRoundDatas) {
                used += data ? data->GetUsedBoostCount(boost) : 0;
            }
            parameters.Set(key, used);
        }
        // The card holds the score from before the rewards, so the rank points won are added to
        // get the score after the match: 1200 on the card and a reward of 25 give 1225, and the
        // rank is looked up for 1225.
        int rankPoints = SeasonRankPoints(card);
        // The level is worked out from total experience plus the match's experience reward rather
        // than read from the user record, so a level gained by this match already shows in the
        // event.
        int exp = Data().UserInfo() ? Data().UserInfo()->Exp : 0;
        for (const std::shared_ptr<ReceivedItem>& item : match->Rewards) {
            if (item && item->Type() == E_ReceivedItemType::RankPoints) {
                rankPoints += item->Count();
            } else if (item && item->Type() == E_ReceivedItemType::Exp) {
                exp += item->Count();
            }
        }
        parameters.Set("rank_points", rankPoints);
        parameters.Set("rank", RankNumber(rankPoints));
        parameters.Set("level", UserLevel::GetUserLevel(exp).level);
        parameters.Set("premium_battle_pass", card ? card->PremiumAvailable : false);
        parameters.Set("rating_period_fight_count", Statistics().CurrentSeasonMatches());
        AddShip(parameters, ship);
        parameters.Set("Ship_skin", ship ? ship->SkinTypeId : 0);
        AddSkinSlots(parameters, ship ? ship->SkinPropertyTypes : std::vector<E_SkinPropertyType>{});
        parameters.Set("opponent_rank", bot ? 0 : RankNumber(SeasonRankPoints(opponent)));
        parameters.Set("opponent_level", bot ? 0 : opponent->Level);
        parameters.Set("opponent_ship_level", bot || !opponentShip ? 0 : opponentShip->Level);
        parameters.Set("opponent_ship_type", opponentShip ? opponentShip->TypeId : 0);
        SendEvent("Battle_end_v2", parameters);
        // The list still contains the rank points and experience counted above; ReportItem sends
        // nothing for those kinds, so they are not reported twice.
        ReportItems(match->Rewards, "Free", "end_match");
        SendMatchEndProperties();
    } else if (match->IsBattleEvent()) {
        const std::shared_ptr<BattleEvent>& battleEvent = Data().BattleEvent();
        Parameters parameters;
        parameters.Set("status", StatusName(*match));
        parameters.Set("type_id", battleEvent ? battleEvent->TypeId : 0);
        parameters.Set("bot_level", opponent ? opponent->Level : 0);
        AddContext(parameters);
        SendEvent("BattleEvent_match_end", parameters);
        ReportItems(match->Rewards, "Free", "battle_event_end_match");
        SendMatchEndProperties();
    }
}

// The search ended without a match, so there is no match card: score and context come from the
// live season and user data, together with how long the search lasted.
void AnalyticsSidedManager::DataManager_OnMatchCanceled() {
    if (!isInit_) {
        return;
    }
    const std::shared_ptr<Season>& season = Data().Season();
    Parameters parameters;
    parameters.Set("rank_points", season ? season->RankPoints : 0);
    AddContext(parameters);
    parameters.Set("time_to_search_opponent", Base::Math::RoundToInt(Data().TimeSearchOpponent()));
    SendEvent("Battle_cancel", parameters);
}

// Refreshes the whole profile when the user record changes. The user id goes to the adapter before
// the properties, so they are set after the user is known.
void AnalyticsSidedManager::DataManager_OnUserInfoChanged(
    std::shared_ptr<UserInfo> userInfo, std::shared_ptr<BaseStatisticsData> /*statistics*/) {
    IAdapter* adapter = Adapter();
    if (!adapter || !userInfo) {
        return;
    }
    const StatisticsManager& statistics = Statistics();
    adapter->SetUserId(std::to_string(userInfo->Id));
    // Total play time in hours, rounded to a whole number: 1.6 hours are sent as 2.
    SetUserParam("Lifetime", Base::Math::RoundToInt(statistics.TotalSessionDuration().TotalHours()));
    // Sent as text with two decimals through Fraction, unlike the numeric properties around it.
    SetUserParam("Paying_capacity", Fraction(statistics.AverageInappPrice()));
    SetUserParam("Sessions_all_time", statistics.TotalSession());
    SetUserParam("Spent_gold", statistics.SpentGold());
    SetUserParam("Spent_wood", statistics.SpentWood());
    SetUserParam("Spent_cloth", statistics.SpentCotton());
    SetUserParam("Spent_iron", statistics.SpentIron());
    SetUserParam("Level", userInfo->Level);
    SetUserParam("Winrate", statistics.WinRate());
    SetUserParam("Rating_period_fight_count", statistics.CurrentSeasonMatches());
    SetUserParam("Max_attack", statistics.AttackMax());
    SetUserParam("Max_defence", statistics.DefenseMax());
    SetUserParam("Captcha_showed", statistics.ShowedCaptcha());
    SetUserParam("Test_group", userInfo->TestGroup);
}

// Gives the balance properties their starting values once the stuff list is loaded. Afterwards
// ReportStuff updates the one that changed.
void AnalyticsSidedManager::DataManager_OnStuffsInited() {
    SetUserParam("Balance_gold", Owned(E_StuffTypeId::Gold));
    SetUserParam("Balance_wood", Owned(E_StuffTypeId::Wood));
    SetUserParam("Balance_cloth", Owned(E_StuffTypeId::Cotton));
    SetUserParam("Balance_iron", Owned(E_StuffTypeId::Iron));
}

// Reports a new ship in three steps: the creation itself, a spend for each price line, and an
// in-app purchase whose price map covers the same lines.
void AnalyticsSidedManager::DataManager_OnShipCreated(std::shared_ptr<Ship> ship, const Lines& price,
                                                      E_StuffTypeId extra) {
    IAdapter* adapter = Adapter();
    if (!adapter || !ship) {
        return;
    }
    Parameters parameters;
    parameters.Set("ship_type", ship->TypeId());
    AddContext(parameters);
    SendEvent("Ship_create", parameters);
    // The price is copied because the optional extra item is added to it. One unit of the extra
    // then counts as part of the cost, both in the spend events and in the purchase.
    Lines lines = price;
    if (extra != E_StuffTypeId::None) {
        lines.push_back(std::make_shared<Stuff>(extra, 1));
    }
    ReportLines(lines, "create_ship", std::to_string(ship->TypeId()), false);
    adapter->SendInAppPurchase(Base::Format("CreateShip_{0}", ShipAnalyticsName(ship->TypeId())),
                               "create_ship", 1, PriceMap(lines));
}

// Follows the same steps as DataManager_OnShipCreated. A failed attempt is reported in full as
// well, spends included, with the outcome in the success field; the level is the ship's level when
// the handler runs.
void AnalyticsSidedManager::DataManager_OnShipUpgraded(std::shared_ptr<Ship> ship, const Lines& price,
                                                       E_StuffTypeId extra, bool success) {
    IAdapter* adapter = Adapter();
    if (!adapter || !ship) {
        return;
    }
    Parameters parameters;
    parameters.Set("ship_type", ship->TypeId());
    parameters.Set("ship_level", ship->Level());
    parameters.Set("extra_styff_type", ToString(extra));
    parameters.Set("success", success);
    AddContext(parameters);
    SendEvent("Ship_upgrade", parameters);
    Lines lines = price;
    if (extra != E_StuffTypeId::None) {
        lines.push_back(std::make_shared<Stuff>(extra, 1));
    }
    ReportLines(lines, "upgrade_ship", std::to_string(ship->TypeId()), false);
    adapter->SendInAppPurchase(
        Base::Format("UpgradeShip_{0}_{1}", ShipAnalyticsName(ship->TypeId()), ship->Level()), "upgrade_ship",
        1, PriceMap(lines));
}

// Applying a skin moves no stuff, so unlike a sale it sends a single event.
void AnalyticsSidedManager::DataManager_OnSkinApplied(std::shared_ptr<Skin> skin) {
    if (!isInit_ || !skin) {
        return;
    }
    Parameters parameters;
    parameters.Set("Ship_skin", skin->TypeId());
    AddSkinSlots(parameters, skin->PropertyTypes());
    AddContext(parameters);
    SendEvent("Skin_Use", parameters);
}

// The price here is what the player receives for the skin, so its lines are reported as income.
void AnalyticsSidedManager::DataManager_OnSkinSelled(std::shared_ptr<Skin> skin, const Lines& price) {
    if (!isInit_ || !skin) {
        return;
    }
    Parameters parameters;
    parameters.Set("Ship_skin", skin->TypeId());
    AddSkinSlots(parameters, skin->PropertyTypes());
    AddContext(parameters);
    SendEvent("Skin_Spend", parameters);
    ReportLines(price, "Free", "sell_skin", true);
}

// The price lines are those of one unit, whatever the count: the services have always received
// the unit price here, and their reports are read that way.
void AnalyticsSidedManager::DataManager_OnStuffBuy(E_StuffTypeId kind, int count) {
    IAdapter* adapter = Adapter();
    if (!adapter) {
        return;
    }
    const std::shared_ptr<StuffType>* found = Data().StuffTypes().Get(kind);
    // An unknown kind has no catalogue entry and so an empty price: no spend is reported, and the
    // purchase goes out with the Free entry from PriceMap.
    const StuffType* stuffType = found ? found->get() : nullptr;
    const Lines unitPrice = stuffType ? stuffType->PriceBuy : Lines{};
    // Folios are reported as crafted, not bought: they get Craft_item in place of a gain report,
    // and the early return keeps them out of the ordinary purchase path.
    if (stuffType && stuffType->Group == E_StuffGroup::Folios) {
        Parameters parameters;
        parameters.Set("item_type", std::string("folio"));
        parameters.Set("item_name", ToString(kind));
        parameters.Set("count", 1);
        AddContext(parameters);
        SendEvent("Craft_item", parameters);
        ReportLines(unitPrice, "Free", "craft_folio", false);
        adapter->SendInAppPurchase(Base::Format("CraftFolio_{0}", ToString(kind)), "craft_folio", count,
                                   PriceMap(unitPrice));
        return;
    }
    // The bought stuff is reported as income before its price is reported as spent; both carry
    // buy_stuff as the detailed source, which links them in the reports.
    ReportStuff("Free", "buy_stuff", true, kind, count);
    ReportLines(unitPrice, "Free", "buy_stuff", false);
    adapter->SendInAppPurchase(Base::Format("BuyStuff_{0}", ToString(kind)), "buy_stuff", count,
                               PriceMap(unitPrice));
}

void AnalyticsSidedManager::DataManager_OnStuffSales(E_StuffTypeId kind, int count) {
    if (!isInit_) {
        return;
    }
    const std::shared_ptr<StuffType>* found = Data().StuffTypes().Get(kind);
    // The mirror of a purchase: the sold stuff goes out first, then the sell price comes in. If
    // the kind is not in the catalogue there is no price to read and ReportStuff sends nothing
    // either.
    ReportStuff("Free", "sell_stuff", false, kind, count);
    if (found && *found) {
        ReportLines((*found)->PriceSell, "Free", "sell_stuff", true);
    }
}

void AnalyticsSidedManager::DataManager_OnChestOpened(int chestTypeId, const Items& items) {
    if (!isInit_) {
        return;
    }
    Parameters parameters;
    parameters.Set("chest_type", ChestAnalyticsName(chestTypeId));
    // The keys are numbered from 1 by position in the list. An empty entry keeps its number and
    // sends an empty text, so the items after it do not move up.
    for (std::size_t n = 0; n < items.size(); ++n) {
        parameters.Set("received_items_" + std::to_string(n + 1),
                       items[n] ? items[n]->ToShortString() : std::string());
    }
    AddContext(parameters);
    SendEvent("Chest_opened_v2", parameters);
    // The received items are also reported singly, so gold from a chest appears both in the
    // chest's event and as Coins_Get.
    ReportItems(items, "Free", "open_chest");
}

// Completing a quest and collecting its reward are separate moments with separate handlers; this
// one reports no items.
void AnalyticsSidedManager::DataManager_OnDailyQuestCompleted(std::shared_ptr<DailyQuest> quest) {
    if (!isInit_ || !quest) {
        return;
    }
    Parameters parameters;
    parameters.Set("daily_quest_type", quest->Type);
    parameters.Set("total_session", Statistics().TotalSessionToday());
    AddContext(parameters);
    SendEvent("Quest_complete", parameters);
}

void AnalyticsSidedManager::DataManager_OnDailyQuestRewardCollected(std::shared_ptr<DailyQuest> /*quest*/,
                                                                    const Items& items) {
    // Needs no check of isInit_, because the sends inside ReportItem are dropped without an
    // adapter. The quest itself is not used.
    ReportItems(items, "Free", "complete_daily");
}

void AnalyticsSidedManager::DataManager_OnSeasonChenged(std::shared_ptr<Season> season) {
    // The comparison needs the season record from before the change. Without one, as when the
    // first season arrives, neither the event nor the two rank properties are sent.
    const std::shared_ptr<Season>& previous = Data().PrevSeason();
    if (!isInit_ || !season || !previous) {
        return;
    }
    // A season change that leaves the score alone sends no event, but the properties below are
    // still refreshed. Going from 1200 to 1185 is sent with increase set to false.
    if (previous->RankPoints != season->RankPoints) {
        Parameters parameters;
        parameters.Set("before_rank_points", previous->RankPoints);
        parameters.Set("rank_points", season->RankPoints);
        parameters.Set("increase", season->RankPoints > previous->RankPoints);
        AddContext(parameters);
        SendEvent("PvP_score_change", parameters);
    }
    SetUserParam("Rank_points", season->RankPoints);
    SetUserParam("Rank", RankNumber(season->RankPoints));
}

void AnalyticsSidedManager::DataManager_OnProductBuy(std::shared_ptr<Product> product, int count,
                                                     const Items& items,
                                                     std::shared_ptr<Services::StorePurchase> purchase) {
    IAdapter* adapter = Adapter();
    if (!adapter || !product) {
        return;
    }
    const std::string group = ToString(product->Group);
    // The real-money path needs both a store purchase record and a product marked as donate. If
    // either is missing, the product is reported as bought for its in-game price.
    if (purchase && product->IsDonate) {
        // The payment is reported before the items it brought, and those carry IAP and the store
        // product id as their source, so they can be traced back to the payment.
        adapter->SendRealPayment(*purchase, 1);
        ReportItems(items, "IAP", product->StoreProductId());
        // The price map holds whole numbers, so the dollar price is rounded up: 4.99 is sent as 5.
        // The exact purchase record goes out through SendRealPayment.
        adapter->SendInAppPurchase(product->StoreProductId(), group, count,
                                   Counts{{"USD", Base::Math::CeilToInt(product->DonatePrice)}});
    } else {
        ReportItems(items, "Free", "buy_store");
        adapter->SendInAppPurchase(Base::Format("Product_{0}", product->Id), group, count,
                                   PriceMap(product->StuffPrice));
    }
    if (product->Group != E_ProductGroup::Special) {
        return;
    }
    const std::shared_ptr<Product>& special = Data().SpecialProduct();
    const std::shared_ptr<Product>& lastChance = Data().LastChanceSpecialProduct();
    // The product is matched by id against the current special offer and then the last-chance one;
    // the match decides the event name and which show counter is used. A special product that is
    // neither sends no offer event.
    if (special && special->Id == product->Id) {
        SendSpecialOffer("Special_offer", *product, "buy", Data().SpecialProductShowCount());
    } else if (lastChance && lastChance->Id == product->Id) {
        SendSpecialOffer("Special_offer_last_chance", *product, "buy",
                         Data().LastChanceSpecialProductShownCount());
    }
}

void AnalyticsSidedManager::DataManager_OnGiftCollected(std::shared_ptr<Gift> gift) {
    if (gift) {
        // The gift's origin becomes part of the detailed source, so an origin type of 3 is
        // reported as get_gift_3.
        ReportItems(gift->ReceivedItems, "Free", "get_gift_" + std::to_string(gift->FromType));
    }
}

void AnalyticsSidedManager::DataManager_OnAchievementTaskCompleted(std::shared_ptr<Achievement> achievement,
                                                                   int taskIndex) {
    if (!isInit_ || !achievement) {
        return;
    }
    Parameters parameters;
    parameters.Set("achievement_type", achievement->TypeId());
    // The index counts from 0 and the reports count tasks from 1, so index 0 is sent as task 1.
    parameters.Set("achievement_task", taskIndex + 1);
    parameters.Set("total_session", Statistics().TotalSession());
    AddContext(parameters);
    SendEvent("Achievement_complete", parameters);
}

void AnalyticsSidedManager::DataManager_OnAchievementRewardCollected(
    std::shared_ptr<Achievement> /*achievement*/, int /*taskIndex*/, const Items& items) {
    // The source does not name the achievement, so the items of all achievements share one
    // detailed source.
    ReportItems(items, "Free", "complete_achievement");
}

// Keeps the two battle-pass properties in step with the season record. There is no event here, and
// no check of isInit_, since SetUserParam makes it.
void AnalyticsSidedManager::DataManager_OnBattleSeasonChenged(std::shared_ptr<BattleSeason> battleSeason) {
    if (!battleSeason) {
        return;
    }
    SetUserParam("Premium_battle_pass", battleSeason->PremiumAvailable);
    SetUserParam("Battle_pass_points", battleSeason->BattlePoints);
}

void AnalyticsSidedManager::DataManager_OnPremiumActivated() {
    // The event carries no data, so the flag is read from the current season record instead of
    // being assumed true.
    const std::shared_ptr<BattleSeason>& battleSeason = Data().BattleSeason();
    SetUserParam("Premium_battle_pass", battleSeason ? battleSeason->PremiumAvailable : false);
}

void AnalyticsSidedManager::DataManager_OnBattleSeasonRewardCollected(
    std::shared_ptr<BattleSeasonReward> reward, const Items& items) {
    if (!isInit_ || !reward) {
        return;
    }
    // The season's id comes from the separate season info, as the reward does not supply it here;
    // it is 0 when that info is not loaded.
    const std::shared_ptr<BattleSeasonInfo>& info = Data().BattleSeasonInfo();
    Parameters parameters;
    parameters.Set("battle_season_id", info ? info->Id : 0);
    parameters.Set("battle_season_reward_id", reward->Id);
    parameters.Set("target_points", reward->TargetPoints);
    parameters.Set("is_premium", reward->IsPremium);
    AddContext(parameters);
    SendEvent("BattleSeasonReward_collected", parameters);
    ReportItems(items, "Free", "battle_season_reward");
}

void AnalyticsSidedManager::DataManager_OnBattleSeasonFinishShowed(
    std::shared_ptr<BattleSeasonFinish> finish) {
    if (!finish) {
        return;
    }
    // Rewards the player did not collect during the season are reported under their own source,
    // apart from those collected by hand.
    ReportItems(finish->ReceivedItems, "Free", "battle_season_non_click_reward");
    // The bonus for points beyond the last reward is optional and is a single item, so it goes to
    // ReportItem directly.
    if (finish->BonusForOverPoints && isInit_) {
        ReportItem(*finish->BonusForOverPoints, "Free", "battle_season_over_bp");
    }
}

void AnalyticsSidedManager::DataManager_OnBattleSeasonLastChanceBuy(
    std::shared_ptr<BattleSeasonLastChance> lastChance, const Items& items) {
    if (!isInit_ || !lastChance) {
        return;
    }
    const std::shared_ptr<Season>& season = Data().Season();
    const std::shared_ptr<UserInfo>& user = Data().UserInfo();
    Parameters parameters;
    // The season is named by the offer's own id and not by the current season info.
    parameters.Set("battle_season_id", lastChance->BattleSeasonId);
    parameters.Set("rewards_count", static_cast<int>(items.size()));
    // Rank and level are written by hand with the same fallbacks as AddContext; this event does
    // not carry premium_battle_pass, so that method is not used.
    parameters.Set("rank", season ? RankNumber(season->RankPoints) : 0);
    parameters.Set("level", user ? user->Level : 0);
    SendEvent("BattleSeasonLastChance_buy", parameters);
    ReportItems(items, "IAP", "battle_season_last_chance");
}

void AnalyticsSidedManager::DataManager_OnSeasonRewardCollected(std::shared_ptr<SeasonReward> seasonReward) {
    if (!isInit_ || !seasonReward) {
        return;
    }
    const Season* season = seasonReward->Season.get();
    Parameters parameters;
    parameters.Set("season_id", season ? season->Id : 0);
    // These fields describe the season the reward is for, while AddContext adds the player's
    // current rank. The two ranks can differ once a new season has begun.
    parameters.Set("season_rank_points", season ? season->RankPoints : 0);
    parameters.Set("season_world_rating", season ? season->WorldRating : 0);
    parameters.Set("season_rank", season ? RankNumber(season->RankPoints) : 0);
    AddContext(parameters);
    SendEvent("SeasonReward_collected", parameters);
    ReportItems(seasonReward->ReceivedItems, "Free", "season_reward");
}

// Reports the reward step with its required number of wins, then the items received for it.
void AnalyticsSidedManager::DataManager_OnDailyWinRewardCollected(std::shared_ptr<DailyWinType> dailyWinType,
                                                                  const Items& items) {
    if (!isInit_ || !dailyWinType) {
        return;
    }
    Parameters parameters;
    parameters.Set("daily_win_level", dailyWinType->Id);
    parameters.Set("wins", dailyWinType->TargetWins);
    AddContext(parameters);
    SendEvent("DailyWinReward_collected", parameters);
    ReportItems(items, "Free", "daily_win_reward");
}

// Sends the collection event with the holiday event's id before the items, in the same order as
// the other reward handlers.
void AnalyticsSidedManager::DataManager_OnHolidayEventRewardCollected(
    std::shared_ptr<HolidayEvent> holidayEvent, const Items& items) {
    if (!isInit_ || !holidayEvent) {
        return;
    }
    Parameters parameters;
    parameters.Set("holiday_event_id", holidayEvent->Id);
    AddContext(parameters);
    SendEvent("HolidayEventReward_collected", parameters);
    ReportItems(items, "Free", "holiday_event_reward");
}

void AnalyticsSidedManager::DataManager_OnUserLevelChenged(int beforeLevel, int level) {
    IAdapter* adapter = Adapter();
    if (!adapter) {
        return;
    }
    // A snapshot of what the player owns on reaching the level, battle points included. It is
    // passed with the level change in one adapter call instead of as separate events.
    const Counts resources{{"gold", Owned(E_StuffTypeId::Gold)},
                           {"wood", Owned(E_StuffTypeId::Wood)},
                           {"cloth", Owned(E_StuffTypeId::Cotton)},
                           {"iron", Owned(E_StuffTypeId::Iron)},
                           {"bp_points", BattlePoints()}};
    adapter->SendLevelUp(beforeLevel, level, resources);
    SetUserParam("Level", level);
}

void AnalyticsSidedManager::DataManager_OnPiggyBankPurchased(std::shared_ptr<PiggyBank> bank) {
    // No check of the bank is needed here, since SendPiggyBank returns on null.
    SendPiggyBank("buy", bank.get());
}

// Reports that an attack was bought. The price does not reach this handler, so no spend is
// reported from it.
void AnalyticsSidedManager::DataManager_OnBattleEventAttackBuyed() {
    if (!isInit_) {
        return;
    }
    const std::shared_ptr<BattleEvent>& battleEvent = Data().BattleEvent();
    Parameters parameters;
    parameters.Set("type_id", battleEvent ? battleEvent->TypeId : 0);
    AddContext(parameters);
    SendEvent("BattleEvent_attack_buy", parameters);
}

// Tells that an ad can be offered, with its placement and reward text. Together with AD_viewed it
// lets the share of ads actually watched be worked out.
void AnalyticsSidedManager::AdsManager_OnAdReady(Ads::AdEventArgs args) {
    if (!isInit_) {
        return;
    }
    Parameters parameters;
    parameters.Set("placement", args.customParams.Placement);
    parameters.Set("additional_reward", AdReward(args));
    AddContext(parameters);
    SendEvent("AD_available", parameters);
}

void AnalyticsSidedManager::AdsManager_OnAdShowed(Ads::AdEventArgs args) {
    // An ad closed before its reward was granted does not count as viewed and sends nothing.
    if (!isInit_ || !args.IsRewardReceived) {
        return;
    }
    Parameters parameters;
    parameters.Set("ads_type", std::string(Ads::ToString(args.Type)));
    parameters.Set("ads_name", args.Name);
    parameters.Set("placement", args.customParams.Placement);
    parameters.Set("additional_reward", AdReward(args));
    AddContext(parameters);
    SendEvent("AD_viewed", parameters);
}

void AnalyticsSidedManager::WindowManager_OnWindowLoaded(UI::Window::BaseWindow* window) {
    if (!isInit_ || !window) {
        return;
    }
    // Loading is not yet showing, and the offer's event must report a real show, so the handler
    // waits for the window's own onShowed. The window is remembered so that OnDisable can undo the
    // subscription.
    if (dynamic_cast<UI::Window::SpecialProductWindow*>(window)) {
        window->onShowed.Subscribe(this, &AnalyticsSidedManager::SpecialProductWindow_OnShowed);
        watchedWindows_.emplace_back(window);
    } else if (dynamic_cast<UI::Window::PiggyBankWindow*>(window)) {
        // The piggy bank window is reported as soon as it is loaded, with no second subscription.
        SendPiggyBank("show", Data().PiggyBank().get());
    }
}

void AnalyticsSidedManager::SpecialProductWindow_OnShowed(UI::Window::BaseWindow* window) {
    if (!window) {
        return;
    }
    // Unsubscribing at the first show means one "show" report per loaded window, even if the same
    // window is hidden and shown again.
    window->onShowed.Unsubscribe(this, &AnalyticsSidedManager::SpecialProductWindow_OnShowed);
    // Removes this window from the watch list and, in passing, entries whose window no longer
    // exists, so the list does not grow with dead references.
    std::erase_if(watchedWindows_, [window](const Engine::Ref<UI::Window::BaseWindow>& watched) {
        return !watched || watched.Get() == window;
    });
    const auto* special = dynamic_cast<UI::Window::SpecialProductWindow*>(window);
    // The window tells which offer it presents. A last-chance window without a last-chance product
    // sends nothing; it does not fall back to the ordinary special product.
    if (special && special->IsLastChance()) {
        if (const std::shared_ptr<Product>& product = Data().LastChanceSpecialProduct()) {
            SendSpecialOffer("Special_offer_last_chance", *product, "show",
                             Data().LastChanceSpecialProductShownCount());
        }
    } else if (const std::shared_ptr<Product>& product = Data().SpecialProduct()) {
        SendSpecialOffer("Special_offer", *product, "show", Data().SpecialProductShowCount());
    }
}

// Entering the menu is the point where cached notifications get another chance, in case they
// arrived before the season data or before initialisation. Other scenes are ignored.
void AnalyticsSidedManager::SceneController_OnAflerSceneLoaded() {
    Core::SceneController* controller = Core::SceneController::Existing();
    if (controller && controller->CurrSceneBuildIndex() == Core::E_SceneBuildIndex::Menu) {
        ReportNotificationCaches();
    }
}

void AnalyticsSidedManager::LocalNotificationManager_OnAllNotificationReceived(
    const std::vector<Services::LocalNotificationData>& notifications) {
    if (!notifications.empty()) {
        // Only the newest of the received notifications is kept, taken as the last in the list. An
        // empty list leaves an earlier cached one in place.
        cacheLocalNotificationData_ = notifications.back();
    }
    // The report carries the player's rank, so without a season record it waits in the cache until
    // the menu scene is loaded.
    if (Data().Season()) {
        ReportNotificationCaches();
    }
}

// Works as the handler for local notifications does, but for push messages and with their own
// cache. Either handler may send both caches.
void AnalyticsSidedManager::NotificationManager_OnAllNotificationReceived(
    const std::vector<Platform::PushMessage>& messages) {
    if (!messages.empty()) {
        cachePushMessage_ = messages.back();
    }
    if (Data().Season()) {
        ReportNotificationCaches();
    }
}

// Before initialisation the caches are kept for a later report, as nothing can be sent yet.
void AnalyticsSidedManager::ReportNotificationCaches() {
    if (!isInit_) {
        return;
    }
    const int timezone = Core::TimeManager::Instance()->Timezone();
    // A push message counts just when the player opened it; one that merely arrived sends no
    // event, and is cleared with the rest at the end.
    if (cachePushMessage_ && cachePushMessage_->notificationOpened) {
        const auto found = std::find_if(cachePushMessage_->data.begin(), cachePushMessage_->data.end(),
                                        [](const auto& entry) { return entry.first == "id"; });
        if (found != cachePushMessage_->data.end()) {
            // The id arrives as text among the message's data. If it is absent or not a whole
            // number, the event is skipped rather than sent with a made-up id.
            if (const std::optional<int> id = ParseDecimalInt(found->second)) {
                Parameters parameters;
                parameters.Set("Type", std::string("server"));
                parameters.Set("ID", *id);
                parameters.Set("Time_zone", timezone);
                AddContext(parameters);
                SendEvent("Notification", parameters);
            }
        }
    }
    if (cacheLocalNotificationData_) {
        Parameters parameters;
        parameters.Set("Type", std::string("local"));
        parameters.Set("ID", cacheLocalNotificationData_->Id);
        parameters.Set("Time_zone", timezone);
        AddContext(parameters);
        SendEvent("Notification", parameters);
    }
    // Both caches are emptied together, whether or not an event was sent, so a notification is
    // reported at most once however often the menu is entered.
    cachePushMessage_.reset();
    cacheLocalNotificationData_.reset();
}

void AnalyticsSidedManager::NetworkController_OnExceptionReceived(std::shared_ptr<Network::Request> request) {
    if (!isInit_ || !request) {
        return;
    }
    const int code = request->ResponseCode();
    // Filters by the configured list of response codes, so ordinary request failures do not flood
    // the reports. A code missing from the list is dropped here.
    if (std::find(serverCriticalErrors_.begin(), serverCriticalErrors_.end(), code) ==
        serverCriticalErrors_.end()) {
        return;
    }
    Parameters parameters;
    parameters.Set("code", code);
    // Sent without the player context, as a server error can occur before season and user data are
    // loaded.
    SendEvent("technical_server_error", parameters);
}

void AnalyticsSidedManager::CaptchaWindow_OnCaptchaLoaded() {
    if (!isInit_) {
        return;
    }
    const StatisticsManager& statistics = Statistics();
    Parameters parameters;
    // Two counters go out, today's and the lifetime one; the lifetime count is also stored as a
    // user property below, under the same name as the event.
    parameters.Set("count_today", statistics.ShowedCaptchaToday());
    parameters.Set("count", statistics.ShowedCaptcha());
    AddContext(parameters);
    SendEvent("Captcha_showed", parameters);
    SetUserParam("Captcha_showed", statistics.ShowedCaptcha());
}

// Sent for a passed and for a failed captcha, with the outcome as text. The counts are those of
// completed captchas, separate from the shown ones reported on load.
void AnalyticsSidedManager::CaptchaWindow_OnCaptchaDone(bool success) {
    if (!isInit_) {
        return;
    }
    const StatisticsManager& statistics = Statistics();
    Parameters parameters;
    parameters.Set("result", std::string(success ? "pass" : "fail"));
    parameters.Set("count_today", statistics.DoneCaptchaToday());
    parameters.Set("count", statistics.DoneCaptcha());
    AddContext(parameters);
    SendEvent("Captcha_completed", parameters);
}

}  // namespace Ornavel::AnalyticsSided
