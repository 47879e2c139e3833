// The analytics event layer: what reaches the adapter for each game event (names, key order,
// value kinds and values), the economy routing, the start-up diagnostics and notifications, and
// the layer's life around the privacy consent.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AnalyticsRecording.h"
#include "services/ServicesFixture.h"
#include "core/boot/AppSettings.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "ui/scenes/SceneController.h"
#include "data/quests/Achievement.h"
#include "data/events/BattleEvent.h"
#include "data/seasons/BattleSeason.h"
#include "data/quests/DailyQuest.h"
#include "data/quests/DailyWin.h"
#include "data/DataManager.h"
#include "data/store/Gift.h"
#include "data/events/HolidayEvent.h"
#include "data/store/PiggyBank.h"
#include "data/seasons/Season.h"
#include "data/ships/Ship.h"
#include "data/ships/ShipInfo.h"
#include "data/ships/ShipType.h"
#include "data/ships/Skin.h"
#include "data/ships/SkinType.h"
#include "data/player/UserLevel.h"
#include "game/match/GameController.h"
#include "network/NetworkController.h"
#include "core/http/Request.h"
#include "services/ads/AdsManager.h"
#include "services/notifications/LocalNotificationManager.h"
#include "services/notifications/NotificationManager.h"
#include "services/statistics/StatisticsManager.h"
#include "analytics/AnalyticsSidedManager.h"
#include "analytics/BlankAdapter.h"
#include "start/StartController.h"
#include "support/LogCapture.h"
#include "tutorial/E_StepType.h"
#include "tutorial/TutorialProcess.h"
#include "ui/windowing/WindowManager.h"
#include "windows/account/CaptchaWindow.h"
#include "windows/offers/PiggyBankWindow.h"
#include "windows/offers/SpecialProductWindow.h"

namespace ServicesTest {
namespace {

using Ornavel::DataManager;
using Ornavel::E_MatchType;
using Ornavel::E_PlayerStatus;
using Ornavel::E_ProductGroup;
using Ornavel::E_ReceivedItemType;
using Ornavel::E_SkinPropertyType;
using Ornavel::E_StuffGroup;
using Ornavel::E_StuffTypeId;
using Ornavel::ReceivedItem;
using Ornavel::Stuff;
using Ornavel::AnalyticsSided::AnalyticsSidedManager;
using Ornavel::Core::AppSettings;
using Ornavel::Services::StatisticsManager;
using Calls = std::vector<std::string>;

// The one date that clock, seasons, offers and records are built from, so that ages and elapsed
// fractions come out as exact numbers.
const Base::DateTime kNow(2025, 3, 4, 12, 0, 0, 0, Base::DateTimeKind::Utc);
// rank 2, level 7, no premium pass: the context every fixture event carries.
const std::string kContext = "rank: int 2, level: int 7, premium_battle_pass: bool False";

// Serves both as an owned stock and as one entry of a price; in a price the count is the cost.
std::shared_ptr<Stuff> Line(E_StuffTypeId kind, int count) {
    return std::make_shared<Stuff>(kind, count);
}

// The type id is read according to the type. For Stuff it is the number of a stuff kind: the
// expected lines show 1 as gold, 2 as Wood, 3 as Cotton and 9 as DraftKutter. Types without kinds
// of their own, such as Exp, get 0.
std::shared_ptr<ReceivedItem> Item(E_ReceivedItemType type, int typeId, int count) {
    return std::make_shared<ReceivedItem>(type, typeId, count);
}

// Both prices default to empty, so only the kinds that a test buys or sells need to name one.
std::shared_ptr<Ornavel::StuffType> Kind(E_StuffTypeId kind, E_StuffGroup group,
                                         Ornavel::StuffTopic::Price buy = {},
                                         Ornavel::StuffTopic::Price sell = {}) {
    return std::make_shared<Ornavel::StuffType>(kind, std::move(buy), std::move(sell), true, group, 0, 0);
}

// The season on the card receives points but no rank. The rank in an event has to be looked up in
// the ranges that SetUp stores: 150 points give rank 2 and 250 give rank 3.
std::shared_ptr<Ornavel::PlayerInfo> Card(bool bot, int level, std::shared_ptr<Ornavel::ShipInfo> ship,
                                          int rankPoints, int winStreak = 0) {
    return std::make_shared<Ornavel::PlayerInfo>(
        bot, "alias", "DE", "nick", level, 100, false, std::move(ship),
        std::make_shared<Ornavel::Season>(1, rankPoints, 0, winStreak), nullptr, 0, 0, 0, 0);
}

// Only the type id is filled in. A ship built this way is expected to report level 1 in the
// Ship_upgrade event.
std::shared_ptr<Ornavel::Ship> MakeShip(int typeId) {
    auto type = std::make_shared<Ornavel::ShipType>();
    type->Id = typeId;
    return std::make_shared<Ornavel::Ship>(type);
}

// The skin's own id is 99 and its type is 12. Events are expected to carry 12, so mixing up the
// two ids would show.
std::shared_ptr<Ornavel::Skin> MakeSkin(std::vector<E_SkinPropertyType> properties) {
    auto type = std::make_shared<Ornavel::SkinType>(12, Ornavel::E_SkinRarity{}, 0, 3,
                                                    std::vector<std::shared_ptr<Stuff>>{});
    return std::make_shared<Ornavel::Skin>(99, type, std::move(properties));
}

// Fills the data store with a fixed player, season and stock and creates the recorder, but not the
// layer. Each test creates the layer itself through CreateLayer or Running, because consent, start
// count and stored user id must be in place before the layer wakes.
class AnalyticsLayer : public EngineFixture {
protected:
    void SetUp() override {
        Time().SetNetworkDateTime(kNow);
        // Consent given and a second start make an ordinary launch: the layer initialises as soon
        // as it is created and does not time the start-up steps. Tests of the first launch
        // override these values before they create the layer.
        AppSettings::SetIsPrivacyPolicyAccepted(true);
        AppSettings::SetAppStartCount(2);
        DataManager& data = *DataManager::Instance();
        Ornavel::SeasonInfo::RankMap ranks;
        // The ranks cover 0 to 99, 100 to 199 and 200 to 299 points without a gap, so a test can
        // move the player between ranks by points alone.
        ranks.Set(
            1, std::make_shared<Ornavel::Rank>(1, 0, 99, 0, 0, std::vector<std::shared_ptr<ReceivedItem>>{}));
        ranks.Set(2, std::make_shared<Ornavel::Rank>(2, 100, 199, 0, 0,
                                                     std::vector<std::shared_ptr<ReceivedItem>>{}));
        ranks.Set(3, std::make_shared<Ornavel::Rank>(3, 200, 299, 0, 0,
                                                     std::vector<std::shared_ptr<ReceivedItem>>{}));
        data.SetSeasonInfo(std::make_shared<Ornavel::SeasonInfo>(1, ranks, kNow, kNow));
        // 150 points fall into the second range, which gives the rank in kContext. The 40 is the
        // world rating and the 3 the win streak.
        data.SetSeason(std::make_shared<Ornavel::Season>(1, 150, 40, 3));
        // The 120 is the balance expected wherever battle season points are reported, also as
        // bp_points in the level-up call.
        data.SetBattleSeason(std::make_shared<Ornavel::BattleSeason>(1, false, 120, std::vector<int>{}));
        Ornavel::StuffTypeMap kinds;
        for (E_StuffTypeId kind :
             {E_StuffTypeId::Gold, E_StuffTypeId::Wood, E_StuffTypeId::Cotton, E_StuffTypeId::Iron}) {
            kinds.Set(kind, Kind(kind, E_StuffGroup::Resources));
        }
        // Buying costs 100 Gold and selling brings 40. The two prices differ so that the amount in
        // an event shows which of them was read.
        kinds.Set(E_StuffTypeId::BoostCatch,
                  Kind(E_StuffTypeId::BoostCatch, E_StuffGroup::Boosters, {Line(E_StuffTypeId::Gold, 100)},
                       {Line(E_StuffTypeId::Gold, 40)}));
        kinds.Set(E_StuffTypeId::BoostHint, Kind(E_StuffTypeId::BoostHint, E_StuffGroup::Boosters));
        // A folio has a price in Wood but no entry among the owned stocks below; buying one is
        // reported as crafting.
        kinds.Set(E_StuffTypeId::FolioKutter,
                  Kind(E_StuffTypeId::FolioKutter, E_StuffGroup::Folios, {Line(E_StuffTypeId::Wood, 5)}));
        kinds.Set(E_StuffTypeId::DraftKutter, Kind(E_StuffTypeId::DraftKutter, E_StuffGroup::Drafts));
        data.SetStuffTypes(kinds);
        // Each stock has a count of its own, so the Balance in an event shows whose stock was
        // read. The tests mostly raise events directly, which leaves these stocks alone: after 500
        // Gold received the expected balance is still 1000.
        Ornavel::StuffMap owned;
        owned.Set(E_StuffTypeId::Gold, Line(E_StuffTypeId::Gold, 1000));
        owned.Set(E_StuffTypeId::Wood, Line(E_StuffTypeId::Wood, 20));
        owned.Set(E_StuffTypeId::Cotton, Line(E_StuffTypeId::Cotton, 30));
        owned.Set(E_StuffTypeId::Iron, Line(E_StuffTypeId::Iron, 40));
        owned.Set(E_StuffTypeId::BoostCatch, Line(E_StuffTypeId::BoostCatch, 6));
        owned.Set(E_StuffTypeId::BoostHint, Line(E_StuffTypeId::BoostHint, 4));
        owned.Set(E_StuffTypeId::DraftKutter, Line(E_StuffTypeId::DraftKutter, 1));
        data.SetStuffs(owned);

        // The statistics have to exist before the layer. The match and captcha counts expected in
        // the tests already include the event being reported, so the counter must hear of it
        // before the layer reads the number.
        Engine::GameObject::Create("StatisticsManager")->AddComponent<StatisticsManager>();
        // The recorder sits on an object of its own and is linked to a layer only through
        // CreateLayer, so a test can also run a layer that does not know it.
        adapterObject_ = Engine::GameObject::Create("Recorder");
        recorder_ = adapterObject_->AddComponent<RecordingAdapter>();
    }
    // The data store outlives the test: the offers and the piggy bank a test sets would be
    // found by later tests (the adapters' payments book a product they should not know).
    void TearDown() override {
        DataManager::Instance()->SetProducts({});
        DataManager::Instance()->SetPiggyBank(nullptr);
    }

    // The statistics record every counter reads from: spent gold 16, wood 17, in-app purchases
    // 21 for 20.5, current season matches 26, captchas shown 28 (29 today), done 30 (31 today).
    static std::shared_ptr<Ornavel::BaseStatisticsData> Record(Base::DateTime created) {
        // All figures differ from each other, so a counter read from the wrong field gives a wrong
        // number in the expected line. The creation date is the one input, because the Lifetime
        // property is worked out from it.
        return std::make_shared<Ornavel::BaseStatisticsData>(created, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                                             20.5f, 21, 22.5f, 23, 24, 25, 26, 27, 28, 29, 30,
                                                             31);
    }

    // The id 501, level 7 and test group 3 come back in the profile properties. The 700 is the
    // experience that the match-end test adds its reward to.
    static std::shared_ptr<Ornavel::UserInfo> User() {
        return std::make_shared<Ornavel::UserInfo>(
            501, "DE", "player_1", "al1as", "", false,
            std::make_shared<Ornavel::TutorialSettings>(Ornavel::E_TutorialStatus::Completed), "",
            Ornavel::Network::E_SocialType::None, 7, 700, 3, 0, 0, "organic");
    }

    AnalyticsSidedManager* CreateLayer(Engine::GameObject* adapterObject) {
        Engine::GameObject* object = Engine::GameObject::Create("AnalyticsSidedManager");
        // The object stays inactive while the component is added, so that the layer wakes only
        // after it has been given its adapter. On an active object it could start without one and
        // fall back on the blank adapter.
        object->SetActive(false);
        auto* layer = object->AddComponent<AnalyticsSidedManager>();
        layer->SetAdapterGO(adapterObject);
        object->SetActive(true);
        return layer;
    }

    // The player is known and the layer is running; the records' own reports are forgotten.
    AnalyticsSidedManager* Running() {
        AnalyticsSidedManager* layer = CreateLayer(adapterObject_);
        // Setting the user makes the layer send the whole profile, so this must come after the
        // layer exists and before the lines are cleared. A test that wants to see those lines uses
        // CreateLayer instead.
        DataManager::Instance()->SetUserInfo(User(), Record(kNow - Base::TimeSpan::FromHours(30.5)));
        recorder_->calls.clear();
        return layer;
    }

    // Builds the line in the form the recorder writes it. It always adds braces, so an event sent
    // without a parameter map has to be spelled out by hand.
    std::string Event(const std::string& name, const std::string& parameters) const {
        return "SendEvent " + name + " {" + parameters + "}";
    }

    // Both are set anew in SetUp for each test and are not deleted here.
    Engine::GameObject* adapterObject_ = nullptr;
    RecordingAdapter* recorder_ = nullptr;
};

// One row of a table test. The expected list is compared as a whole, so an extra, missing or
// reordered call fails the case just as a wrong value does.
struct EventCase {
    const char* name;
    std::function<void()> raise;
    Calls expected;
};

// Each case raises one store event by hand and expects every call that follows from it. The items
// and prices of one event are split by kind: gold goes to the Coins events, resources to Resource
// events, boosters to Booster events and drafts to Item_flow. No case changes the store, so the
// cases do not depend on each other.
TEST_F(AnalyticsLayer, EconomyEventsAreRoutedWithTheirKeysInOrder) {
    Running();
    const std::string ctx = kContext;
    auto product = MakeProduct(E_ProductGroup::Golds, 4.99f);
    // The product's own item list is emptied, so the items reported can come only from the list
    // passed with the event.
    product->ReceivedItems = {};
    // The price of 4.99 is expected as 5 in the purchase call, because the price map holds whole
    // numbers.
    auto purchase = std::make_shared<Ornavel::Services::StorePurchase>(Ornavel::Services::StoreProduct{
        "7", "gp.7", *Base::Decimal::Parse("4.99"), "USD", "T-1", Base::Secret("receipt")});
    // One gold item and one draft in the same list show that each item is routed on its own: the
    // first becomes Coins_Get and the second Item_flow.
    const std::vector<std::shared_ptr<ReceivedItem>> twoItems{Item(E_ReceivedItemType::Stuff, 1, 500),
                                                              Item(E_ReceivedItemType::Stuff, 9, 1)};
    // When a store purchase comes with the event, SendRealPayment goes out first, the source is
    // IAP and the store id gp.7 names the product. Without one the source is Free with the detail
    // buy_store, and the product is named Product_7. The purchase call closes the list in both
    // cases.
    const std::vector<EventCase> cases{
        {"real money, two items",
         [&] { DataManager::onProductBuy.Raise(product, 1, twoItems, purchase); },
         {"SendRealPayment gp.7 1",
          Event("Coins_Get",
                "Source_Type_General: text IAP, Source_Type_Detailed: text gp.7, Amount: int 500, "
                "Balance: int 1000, " +
                    ctx),
          "SetUserParam Balance_gold int 1000",
          Event("Item_flow",
                "increase: bool True, currency: text DraftKutter, count: int 1, reason: text gp.7, "
                "Balance: int 1, " +
                    ctx),
          "SendInAppPurchase gp.7 Golds 1 {USD: 5}"}},
        {"the same for 300 Gold",
         [&] {
             // The same two items, now paid with 300 Gold and with no store purchase. The price
             // map names the currency Gold, and no real payment is reported.
             DataManager::onProductBuy.Raise(MakeProduct(E_ProductGroup::Golds, 0.0f, 300), 1, twoItems,
                                             nullptr);
         },
         {Event("Coins_Get",
                "Source_Type_General: text Free, Source_Type_Detailed: text buy_store, Amount: int 500, "
                "Balance: int 1000, " +
                    ctx),
          "SetUserParam Balance_gold int 1000",
          Event("Item_flow",
                "increase: bool True, currency: text DraftKutter, count: int 1, reason: text buy_store, "
                "Balance: int 1, " +
                    ctx),
          "SendInAppPurchase Product_7 Golds 1 {Gold: 300}"}},
        {"a free product",
         [&] { DataManager::onProductBuy.Raise(MakeProduct(E_ProductGroup::Golds, 0.0f), 2, {}, nullptr); },
         {"SendInAppPurchase Product_7 Golds 2 {Free: 0}"}},
        {"a free ship",
         [&] { DataManager::onShipCreated.Raise(MakeShip(3), {}, E_StuffTypeId::None); },
         {Event("Ship_create", "ship_type: int 3, " + ctx),
          "SendInAppPurchase CreateShip_analytics_ship_type_3 create_ship 1 {Free: 0}"}},
        {"a failed upgrade with an extra draft",
         [&] {
             // The upgrade fails, yet its cost is still reported: 8 Wood as Resource_Spend and the
             // extra draft as one piece in Item_flow. The purchase call joins both into one price,
             // {Wood: 8, DraftKutter: 1}.
             DataManager::onShipUpgraded.Raise(MakeShip(3), {Line(E_StuffTypeId::Wood, 8)},
                                               E_StuffTypeId::DraftKutter, false);
         },
         {Event("Ship_upgrade",
                "ship_type: int 3, ship_level: int 1, extra_styff_type: text DraftKutter, "
                "success: bool False, " +
                    ctx),
          Event("Resource_Spend",
                "Source_Type: text 3, ship_level: int 0, Resource_Type: text Wood, Amount: int 8, "
                "Balance: int 20, " +
                    ctx),
          "SetUserParam Balance_wood int 20", "SetUserParam Spent_wood int 17",
          Event("Item_flow",
                "increase: bool False, currency: text DraftKutter, count: int 1, reason: text 3, "
                "Balance: int 1, " +
                    ctx),
          "SendInAppPurchase UpgradeShip_analytics_ship_type_3_1 upgrade_ship 1 {Wood: 8, DraftKutter: 1}"}},
        {"three BoostCatch at 100 Gold",
         [] { DataManager::onStuffBuy.Raise(E_StuffTypeId::BoostCatch, 3); },
         {Event("Booster_Get",
                "Source_Type_General: text Free, Source_Type_Detailed: text buy_stuff, "
                "Booster_type: text Catch, Amount: int 3, Balance: int 6, " +
                    ctx),
          Event("Coins_Spend",
                "Source_Type_General: text Free, Source_Type_Detailed: text buy_stuff, "
                "ship_level: int 0, Amount: int 100, Balance: int 1000, " +
                    ctx),
          "SetUserParam Spent_gold int 16", "SetUserParam Balance_gold int 1000",
          "SendInAppPurchase BuyStuff_BoostCatch buy_stuff 3 {Gold: 100}"}},
        {"two folios",
         [] { DataManager::onStuffBuy.Raise(E_StuffTypeId::FolioKutter, 2); },
         {Event("Craft_item", "item_type: text folio, item_name: text FolioKutter, count: int 1, " + ctx),
          Event("Resource_Spend",
                "Source_Type: text craft_folio, ship_level: int 0, Resource_Type: text Wood, "
                "Amount: int 5, Balance: int 20, " +
                    ctx),
          "SetUserParam Balance_wood int 20", "SetUserParam Spent_wood int 17",
          "SendInAppPurchase CraftFolio_FolioKutter craft_folio 2 {Wood: 5}"}},
        {"two BoostCatch sold at the unit price",
         [] { DataManager::onStuffSales.Raise(E_StuffTypeId::BoostCatch, 2); },
         {Event("Booster_Spend",
                "Source_Type: text sell_stuff, Booster_type: text Catch, Amount: int 2, "
                "Balance: int 6, " +
                    ctx),
          Event("Coins_Get",
                "Source_Type_General: text Free, Source_Type_Detailed: text sell_stuff, Amount: int 40, "
                "Balance: int 1000, " +
                    ctx),
          "SetUserParam Balance_gold int 1000"}},
        {"a chest of three",
         [] {
             // The event itself lists the items under keys numbered from 1. After it each item is
             // reported again by its own kind: Wood as a resource, the chest as Chest_get and the
             // points as battle season points. The opened chest is type 2 and the one inside is
             // type 4, so the two cannot be confused.
             DataManager::onChestOpened.Raise(
                 2, {Item(E_ReceivedItemType::Stuff, 2, 50), Item(E_ReceivedItemType::Chest, 4, 1),
                     Item(E_ReceivedItemType::BattlePoints, 0, 30)});
         },
         {Event("Chest_opened_v2",
                "chest_type: text analytics_chest_type_2, "
                "received_items_1: text Type: Stuff, TypeId: 2, "
                "received_items_2: text Type: Chest, TypeId: 4, "
                "received_items_3: text Type: BattlePoints, TypeId: 0, " +
                    ctx),
          Event("Resource_Get",
                "Source_Type_General: text Free, Source_Type_Detailed: text open_chest, "
                "Resource_Type: text Wood, Amount: int 50, Balance: int 20, " +
                    ctx),
          "SetUserParam Balance_wood int 20",
          Event("Chest_get",
                "Source_Type_General: text Free, Source_Type_Detailed: text open_chest, "
                "chest_type: text analytics_chest_type_4, Amount: int 1, " +
                    ctx),
          Event("BattleSeason_points_get",
                "Source_Type_General: text Free, Source_Type_Detailed: text open_chest, "
                "Amount: int 30, Balance: int 120, " +
                    ctx),
          "SetUserParam Battle_pass_points int 120"}},
        {"experience and rank points are passed over",
         [] {
             // Collecting a gift has no event of its own here, and neither of these item types is
             // routed anywhere, so the expected list is empty.
             auto gift = std::make_shared<Ornavel::Gift>(
                 5, std::vector<std::shared_ptr<ReceivedItem>>{Item(E_ReceivedItemType::Exp, 0, 10),
                                                               Item(E_ReceivedItemType::RankPoints, 0, 3)});
             DataManager::onGiftCollected.Raise(gift);
         },
         {}},
    };
    for (const EventCase& c : cases) {
        // All cases share one recorder, so its lines are dropped before each case.
        recorder_->calls.clear();
        c.raise();
        EXPECT_EQ(recorder_->calls, c.expected) << c.name;
    }
}

// Covers the events that carry fields of their own besides the context. Where an event also hands
// out items, its own line comes first and the item lines follow. Several cases pass an empty item
// list on purpose, so that only the event's own line is expected.
TEST_F(AnalyticsLayer, ProgressionAndServiceEventsCarryTheirKeysInOrder) {
    Running();
    DataManager& data = *DataManager::Instance();
    // Skin type 12 is made known to the store, the same type that the skin reward below and
    // MakeSkin use.
    Ornavel::ShipsTopic::SkinTypeMap skinTypes;
    skinTypes.Set(12, std::make_shared<Ornavel::SkinType>(12, Ornavel::E_SkinRarity{}, 0, 3,
                                                          std::vector<std::shared_ptr<Stuff>>{}));
    data.SetSkinTypes(skinTypes);
    // The event has id 1 and type 6. The match and attack events are expected to report the 6 as
    // type_id.
    data.SetBattleEvent(
        std::make_shared<Ornavel::BattleEvent>(1, 6, true, 0, 0, 0, 0, 0, std::vector<int>{}, kNow, kNow));
    // This id of 8 is what BattleSeasonReward_collected reports; the battle season set in SetUp
    // has id 1, and the reward itself carries no season id.
    data.SetBattleSeasonInfo(
        std::make_shared<Ornavel::BattleSeasonInfo>(8, Ornavel::BattleSeasonInfo::RewardMap{}, kNow, kNow));
    const std::string ctx = kContext;
    // The properties are given as 12 and 7 but expected as 7, 12 and 0: the slots are filled in
    // ascending order and padded with zeros.
    const std::shared_ptr<ReceivedItem> skinItem = std::make_shared<Ornavel::SkinReceivedItem>(
        12, 77, std::vector<E_SkinPropertyType>{E_SkinPropertyType(12), E_SkinPropertyType(7)});
    // Kind 3 is Cotton in the event, while the matching user property is named Balance_cloth.
    const std::vector<std::shared_ptr<ReceivedItem>> cotton{Item(E_ReceivedItemType::Stuff, 3, 2)};
    auto quest = std::make_shared<Ornavel::DailyQuest>(1, Ornavel::E_DailyQuestType::WIN_MATCHES, 0, 3, 3,
                                                       std::vector<std::shared_ptr<ReceivedItem>>{}, false,
                                                       false, false, false);
    auto achievement = std::make_shared<Ornavel::Achievement>(
        1, 0, 0,
        std::make_shared<Ornavel::AchievementType>(Ornavel::E_AchievementTypeId::WIN_MATCHES,
                                                   std::vector<std::shared_ptr<Ornavel::AchievementTask>>{}));
    // A ship of type 5, level 6 and skin 22 without properties. Both cards share it, so the lines
    // that follow a match start show these numbers with three empty property slots.
    auto botShip = std::make_shared<Ornavel::ShipInfo>(2, 5, 6, 21, 22, std::vector<E_SkinPropertyType>{});
    auto eventMatch = MakeMatch(E_MatchType::BattleEvent_Category1, E_PlayerStatus::Loss);
    // The player is level 7 and the bot level 11, so bot_level in the event shows which card was
    // read.
    eventMatch->PlayerInfo = Card(false, 7, botShip, 150);
    eventMatch->OpponentInfo = Card(true, 11, botShip, 0);
    const std::vector<EventCase> cases{
        {"a skin as a reward, then sold",
         [&] {
             // The reward list is passed with the event, as the quest's own list is empty. Each
             // item type then takes the same route as in the economy cases.
             DataManager::onDailyQuestRewardCollected.Raise(quest, {skinItem});
             // A sale gives two reports: the skin that leaves, with its single property 53 in the
             // first slot, and the 40 Gold that come in.
             DataManager::onSkinSelled.Raise(MakeSkin({E_SkinPropertyType(53)}),
                                             {Line(E_StuffTypeId::Gold, 40)});
         },
         {Event("Skin_Get",
                "Source_Type_General: text Free, Source_Type_Detailed: text complete_daily, "
                "Ship_skin: int 12, Ship_skin_property_1: int 7, Ship_skin_property_2: int 12, "
                "Ship_skin_property_3: int 0, " +
                    ctx),
          Event("Skin_Spend",
                "Ship_skin: int 12, Ship_skin_property_1: int 53, Ship_skin_property_2: int 0, "
                "Ship_skin_property_3: int 0, " +
                    ctx),
          Event("Coins_Get",
                "Source_Type_General: text Free, Source_Type_Detailed: text sell_skin, Amount: int 40, "
                "Balance: int 1000, " +
                    ctx),
          "SetUserParam Balance_gold int 1000"}},
        {"a quest and an achievement",
         [&] {
             // The quest and achievement types are sent as enum values and not as plain text,
             // which the word enum in the expected lines checks. The achievement task is passed as
             // index 2 and reported as 3, so the report counts from 1.
             DataManager::onDailyQuestCompleted.Raise(quest);
             DataManager::onAchievementTaskCompleted.Raise(achievement, 2);
             DataManager::onAchievementRewardCollected.Raise(achievement, 2, cotton);
         },
         {Event("Quest_complete", "daily_quest_type: enum WIN_MATCHES, total_session: int 15, " + ctx),
          Event("Achievement_complete",
                "achievement_type: enum WIN_MATCHES, achievement_task: int 3, "
                "total_session: int 14, " +
                    ctx),
          Event("Resource_Get",
                "Source_Type_General: text Free, Source_Type_Detailed: text complete_achievement, "
                "Resource_Type: text Cotton, Amount: int 2, Balance: int 30, " +
                    ctx),
          "SetUserParam Balance_cloth int 30"}},
        {"battle pass rewards",
         [&] {
             // Reward 4 at 300 points, marked as premium. With no items passed, only the collected
             // event is expected.
             DataManager::onBattleSeasonRewardCollected.Raise(
                 std::make_shared<Ornavel::BattleSeasonReward>(4, true, 300,
                                                               std::vector<std::shared_ptr<ReceivedItem>>{}),
                 {});
             // The reward list inside the offer is empty, while one item is passed with the event,
             // and rewards_count is 1. This event carries just rank and level, without the premium
             // flag, and its items count as IAP.
             DataManager::onBattleSeasonLastChanceBuy.Raise(
                 std::make_shared<Ornavel::BattleSeasonLastChance>(
                     8, std::vector<std::shared_ptr<Ornavel::BattleSeasonReward>>{}, 7, kNow),
                 cotton);
         },
         {Event("BattleSeasonReward_collected",
                "battle_season_id: int 8, battle_season_reward_id: int 4, "
                "target_points: int 300, is_premium: bool True, " +
                    ctx),
          Event("BattleSeasonLastChance_buy",
                "battle_season_id: int 8, rewards_count: int 1, rank: int 2, level: int 7"),
          Event("Resource_Get",
                "Source_Type_General: text IAP, Source_Type_Detailed: text battle_season_last_chance, "
                "Resource_Type: text Cotton, Amount: int 2, Balance: int 30, " +
                    ctx),
          "SetUserParam Balance_cloth int 30"}},
        {"season, daily win and holiday rewards",
         [&] {
             // The rewarded season has 250 points and so rank 3. The context at the end still
             // shows rank 2, which belongs to the current season with 150 points.
             DataManager::onSeasonRewardCollected.Raise(
                 std::make_shared<Ornavel::SeasonReward>(std::make_shared<Ornavel::Season>(5, 250, 17, 0),
                                                         std::vector<std::shared_ptr<ReceivedItem>>{}));
             DataManager::onDailyWinRewardCollected.Raise(
                 std::make_shared<Ornavel::DailyWinType>(2, 5, std::vector<std::shared_ptr<ReceivedItem>>{}),
                 {});
             DataManager::onHolidayEventRewardCollected.Raise(
                 std::make_shared<Ornavel::HolidayEvent>(
                     9, kNow, kNow, std::vector<std::shared_ptr<ReceivedItem>>{}, false,
                     Ornavel::HolidayEvent::SwapProductMap{}, std::vector<int>{}, 1.0f,
                     Ornavel::E_HardCurrencyDiscountType{}, false),
                 {});
         },
         {Event("SeasonReward_collected",
                "season_id: int 5, season_rank_points: int 250, season_world_rating: int 17, "
                "season_rank: int 3, " +
                    ctx),
          Event("DailyWinReward_collected", "daily_win_level: int 2, wins: int 5, " + ctx),
          Event("HolidayEventReward_collected", "holiday_event_id: int 9, " + ctx)}},
        {"a battle event match and an attack bought",
         [&] {
             // A battle event match sends its own start event in place of Battle_start_v2. The
             // ship properties that follow come from the player's card.
             DataManager::onMatchCreated.Raise(eventMatch);
             DataManager::onBattleEventAttackBuyed.Raise();
         },
         {Event("BattleEvent_match_start", "type_id: int 6, bot_level: int 11, " + ctx),
          "SetUserParam Ship_type int 5", "SetUserParam Ship_level int 6", "SetUserParam Ship_skin int 22",
          "SetUserParam Ship_skin_property_1 int 0", "SetUserParam Ship_skin_property_2 int 0",
          "SetUserParam Ship_skin_property_3 int 0",
          Event("BattleEvent_attack_buy", "type_id: int 6, " + ctx)}},
        {"captchas count the one being reported",
         [] {
             // The record holds 28 captchas shown and 29 today. Raising the event once gives 29
             // and 30, so the captcha being reported is already counted. The same holds for the
             // completed ones, where 30 and 31 become 31 and 32.
             Ornavel::UI::Window::CaptchaWindow::onCaptchaLoaded.Raise();
             Ornavel::UI::Window::CaptchaWindow::onCaptchaDone.Raise(false);
         },
         {Event("Captcha_showed", "count_today: int 30, count: int 29, " + ctx),
          "SetUserParam Captcha_showed int 29",
          Event("Captcha_completed", "result: text fail, count_today: int 32, count: int 31, " + ctx)}},
        {"a local notification with the season filled",
         [] {
             // Two notifications arrive in one batch and only the last one, with id 4, is
             // reported. As the season is known, it is sent at once.
             Ornavel::Services::LocalNotificationManager::onAllNotificationReceived.Raise(
                 {Ornavel::Services::LocalNotificationData(3, "t", "m", kNow),
                  Ornavel::Services::LocalNotificationData(4, "t", "m", kNow)});
         },
         {Event("Notification", "Type: text local, ID: int 4, Time_zone: int " +
                                    std::to_string(Time().Timezone()) + ", " + ctx)}},
    };
    for (const EventCase& c : cases) {
        recorder_->calls.clear();
        c.raise();
        EXPECT_EQ(recorder_->calls, c.expected) << c.name;
    }
    // The rewards are added only now, after the start of this match was checked in the table. The
    // end of the match stands outside the table because its expected counts must be read after the
    // event has been raised.
    eventMatch->Rewards = cotton;
    recorder_->calls.clear();
    DataManager::onMatchEnded.Raise(eventMatch);
    // The statistics change when the match ends, so the expected lines take their numbers from the
    // manager at this point. Built before the event, they would hold the old counts.
    const StatisticsManager& statistics = *StatisticsManager::Instance();
    EXPECT_EQ(
        recorder_->calls,
        (Calls{
            Event("BattleEvent_match_end", "status: text Loss, type_id: int 6, bot_level: int 11, " + ctx),
            Event("Resource_Get",
                  "Source_Type_General: text Free, Source_Type_Detailed: text "
                  "battle_event_end_match, Resource_Type: text Cotton, Amount: int 2, "
                  "Balance: int 30, " +
                      ctx),
            "SetUserParam Balance_cloth int 30",
            "SetUserParam Rating_period_fight_count int " + std::to_string(statistics.CurrentSeasonMatches()),
            "SetUserParam Max_attack int " + std::to_string(statistics.AttackMax()),
            "SetUserParam Max_defence int " + std::to_string(statistics.DefenseMax())}));
}

// Follows one match through its start, two rounds and a cancelled search. It checks which card
// each field is read from, how points and seconds are rounded, and that training matches stay
// silent.
TEST_F(AnalyticsLayer, MatchEventsReadTheCardsAndRoundDown) {
    Running();
    // Type 3, level 4 and skin 12. The three properties are out of order so that the sorted slots
    // 7, 12 and 40 in the event can be told from the order on the card.
    auto ship = std::make_shared<Ornavel::ShipInfo>(
        1, 3, 4, 11, 12,
        std::vector<E_SkinPropertyType>{E_SkinPropertyType(40), E_SkinPropertyType(7),
                                        E_SkinPropertyType(12)});
    auto botShip = std::make_shared<Ornavel::ShipInfo>(2, 5, 6, 21, 22, std::vector<E_SkinPropertyType>{});
    // The opponent is a bot, so its rank, level and ship level are reported as 0, while its ship
    // type 5 and skin 22 are still sent. The search of 3.5 seconds becomes 4, and the fight count
    // of 27 is the 26 of the record plus this match.
    DataManager::Instance()->CreateMatch(9, Card(false, 7, ship, 150, 5), Card(true, 9, botShip, 250), 1,
                                         std::nullopt, 3.5f);
    // Taken from the manager and rendered like any other value, so the test does not repeat the
    // formula for the rate.
    const std::string winrate = Describe(StatisticsManager::Instance()->WinRate());
    EXPECT_EQ(
        recorder_->calls,
        (Calls{Event("Battle_start_v2",
                     "rank_points: int 150, rank: int 2, level: int 7, ship_level: int 4, ship_type: int 3, "
                     "Ship_skin: int 12, Ship_skin_property_1: int 7, Ship_skin_property_2: int 12, "
                     "Ship_skin_property_3: int 40, opponent_rank: int 0, opponent_level: int 0, "
                     "opponent_ship_level: int 0, opponent_ship_type: int 5, opponent_ship_skin: int 22, "
                     "time_to_search_opponent: int 4, rating_period_fight_count: int 27, winstreak: int 5, "
                     "premium_battle_pass: bool False, winrate: " +
                         winrate),
               "SetUserParam Ship_type int 3", "SetUserParam Ship_level int 4",
               "SetUserParam Ship_skin int 12", "SetUserParam Ship_skin_property_1 int 7",
               "SetUserParam Ship_skin_property_2 int 12", "SetUserParam Ship_skin_property_3 int 40"}));
    // The card must keep its own order: the slots are sorted on a copy, not on the list that the
    // match goes on using.
    EXPECT_EQ(ship->SkinPropertyTypes,
              (std::vector<E_SkinPropertyType>{E_SkinPropertyType(40), E_SkinPropertyType(7),
                                               E_SkinPropertyType(12)}));

    // A round in which the player used two hints, attacked with 347 (217 of it base) and
    // defended with 9.
    auto match = DataManager::Instance()->Match();
    auto data = std::make_shared<Ornavel::MatchRoundData>();
    // Two uses of the same booster in a round are expected as a single Booster_Spend with Amount
    // 2, sent before the round itself.
    data->UseBoost(Ornavel::Game::E_BoostType::Hint);
    data->UseBoost(Ornavel::Game::E_BoostType::Hint);
    match->SetMatchRoundData(1, data);
    Ornavel::PlayerRoundResult player;
    player.PlayerStatus = E_PlayerStatus::Live;
    // The base attack is what remains without ship and cards: 347 - 100 - 30 = 217. Points are
    // sent rounded down to tens, so 217 becomes 210, 347 becomes 340 and a defence of 9 becomes 0.
    player.Attack = 347;
    player.ShipAttack = 100;
    player.CardsAttack = 30;
    player.Defense = 9;
    // Round data and round result are stored separately under the same round number: the booster
    // line comes from the first and the points from the second.
    match->SetMatchRoundResult(1, Ornavel::MatchRoundResult(player, {}, Ornavel::E_MatchStatus::Started, {}));
    // Drops the lines that creating the match produced, which were compared above.
    recorder_->calls.clear();
    Ornavel::Game::GameController::onResultRoundReceived.Raise(match);
    EXPECT_EQ(recorder_->calls,
              (Calls{Event("Booster_Spend",
                           "Source_Type: text Match, Booster_type: text Hint, Amount: int 2, "
                           "Balance: int 4, " +
                               kContext),
                     Event("Battle_Round",
                           "round_number: int 1, result: text Live, attack_points_base: int 210, "
                           "defence_points_base: int 0, attack_points_final: int 340, "
                           "defence_points_final: int 0, " +
                               kContext + ", ship_level: int 4, ship_type: int 3")}));

    // A round without boosts sends the round alone; a training round sends nothing.
    match->SetMatchRoundData(2, std::make_shared<Ornavel::MatchRoundData>());
    recorder_->calls.clear();
    Ornavel::Game::GameController::onResultRoundReceived.Raise(match);
    // Stops the test here if the count is wrong, because the next check reads the first line.
    ASSERT_EQ(recorder_->calls.size(), 1u);
    // Finding the text at position 0 means that the line starts with it. Only the start is
    // compared, as no result was stored for round 2.
    EXPECT_EQ(recorder_->calls[0].rfind("SendEvent Battle_Round {round_number: int 2,", 0), 0u)
        << recorder_->calls[0];
    recorder_->calls.clear();
    // Both the round result and the creation of a training match are raised before the check, so
    // one empty list covers the two handlers.
    Ornavel::Game::GameController::onResultRoundReceived.Raise(
        MakeMatch(E_MatchType::Training, E_PlayerStatus::Win));
    DataManager::onMatchCreated.Raise(MakeMatch(E_MatchType::Training, E_PlayerStatus::Live));
    EXPECT_EQ(recorder_->calls, Calls{});

    // The match is cancelled after 2.5 seconds of search: halves round to even.
    DataManager::Instance()->CancelMatch(2.5f);
    EXPECT_EQ(recorder_->calls, Calls{Event("Battle_cancel", "rank_points: int 150, " + kContext +
                                                                 ", time_to_search_opponent: int 2")});
}

// The closing event shows the player as after the match, while the item lines that follow still
// carry the context from before it. The store is not updated by raising the event, so the layer
// has to add the rewards itself.
TEST_F(AnalyticsLayer, TheEndOfAPvpMatchAddsItsRewardsToTheCard) {
    Running();
    auto ship = std::make_shared<Ornavel::ShipInfo>(1, 3, 4, 11, 12, std::vector<E_SkinPropertyType>{});
    // This opponent is a real player, so rank 3, level 9 and ship level 6 are reported where a bot
    // would show zeros.
    auto opponentShip =
        std::make_shared<Ornavel::ShipInfo>(2, 5, 6, 21, 22, std::vector<E_SkinPropertyType>{});
    auto match = MakeMatch(E_MatchType::PVP, E_PlayerStatus::Win);
    match->PlayerInfo = Card(false, 7, ship, 150);
    match->OpponentInfo = Card(false, 9, opponentShip, 250);
    // One Catch in round 1 gives BoostCatch_used 1. The other three boosters are still listed,
    // with 0.
    match->MatchRoundDatas.At(1)->UseBoost(Ornavel::Game::E_BoostType::Catch);
    // The 60 rank points lift the card from 150 to 210 and so from rank 2 to rank 3. The
    // experience raises the level. Only the 25 Gold get an item line of their own, as the other
    // two types are not routed.
    match->Rewards = {Item(E_ReceivedItemType::RankPoints, 0, 60), Item(E_ReceivedItemType::Exp, 0, 5000),
                      Item(E_ReceivedItemType::Stuff, 1, 25)};
    // The player's 700 experience plus the 5000 won. The level comes from the game's own
    // calculation, so the test does not break when the level table changes.
    const int level = Ornavel::UserLevel::GetUserLevel(700 + 5000).level;
    DataManager::onMatchEnded.Raise(match);
    // Read after the event, since the match that has just ended is part of the expected fight
    // count.
    const StatisticsManager& statistics = *StatisticsManager::Instance();
    EXPECT_EQ(
        recorder_->calls,
        (Calls{
            Event(
                "Battle_end_v2",
                "status: text Win, BoostCatch_used: int 1, BoostClean_used: int 0, BoostShuffle_used: int 0, "
                "BoostHint_used: int 0, rank_points: int 210, rank: int 3, level: int " +
                    std::to_string(level) +
                    ", premium_battle_pass: bool False, rating_period_fight_count: int " +
                    std::to_string(statistics.CurrentSeasonMatches()) +
                    ", ship_level: int 4, ship_type: int 3, Ship_skin: int 12, Ship_skin_property_1: int 0, "
                    "Ship_skin_property_2: int 0, Ship_skin_property_3: int 0, opponent_rank: int 3, "
                    "opponent_level: int 9, opponent_ship_level: int 6, opponent_ship_type: int 5"),
            Event("Coins_Get",
                  "Source_Type_General: text Free, Source_Type_Detailed: text end_match, "
                  "Amount: int 25, Balance: int 1000, " +
                      kContext),
            "SetUserParam Balance_gold int 1000",
            "SetUserParam Rating_period_fight_count int " + std::to_string(statistics.CurrentSeasonMatches()),
            "SetUserParam Max_attack int " + std::to_string(statistics.AttackMax()),
            "SetUserParam Max_defence int " + std::to_string(statistics.DefenseMax())}));
    // The mirror counted the match before the layer read it.
    EXPECT_EQ(statistics.CurrentSeasonMatches(), 27);
}

// Setting the user record sends the id first and then the properties one by one. The order is part
// of what is checked.
TEST_F(AnalyticsLayer, ProfilePropertiesFollowTheUserRecordInOrder) {
    // Running would clear the very lines this test is about, so the layer is created directly and
    // only its Init line is dropped.
    CreateLayer(adapterObject_);
    recorder_->calls.clear();
    // Clearing the user also reaches the layer, and without a user nothing may be sent.
    DataManager::Instance()->SetUserInfo(nullptr, nullptr);
    EXPECT_EQ(recorder_->calls, Calls{});

    // 30.5 hours since the account was made: the half rounds to the even hour.
    DataManager::Instance()->SetUserInfo(User(), Record(kNow - Base::TimeSpan::FromHours(30.5)));
    const StatisticsManager& statistics = *StatisticsManager::Instance();
    // Average price and win rate are taken from the manager; the other numbers are those of User
    // and Record. The paying capacity goes out as text with two decimals, not as a number.
    EXPECT_EQ(
        recorder_->calls,
        (Calls{"SetUserId 501", "SetUserParam Lifetime int 30",
               "SetUserParam Paying_capacity text " + Base::Format("{0:F2}", statistics.AverageInappPrice()),
               "SetUserParam Sessions_all_time int 14", "SetUserParam Spent_gold int 16",
               "SetUserParam Spent_wood int 17", "SetUserParam Spent_cloth int 18",
               "SetUserParam Spent_iron int 19", "SetUserParam Level int 7",
               "SetUserParam Winrate " + Describe(statistics.WinRate()),
               "SetUserParam Rating_period_fight_count int 26", "SetUserParam Max_attack int 24",
               "SetUserParam Max_defence int 25", "SetUserParam Captcha_showed int 28",
               "SetUserParam Test_group int 3"}));
    // 20.5 spent in 21 purchases is about 0.976, which gives 0.98 with two decimals. This pins the
    // value that the expected line above only takes over from the manager.
    EXPECT_EQ(Base::Format("{0:F2}", statistics.AverageInappPrice()), "0.98");
}

// The balances come from the stocks and the battle season that SetUp stores, in a fixed order of
// their own. Cotton appears as cloth.
TEST_F(AnalyticsLayer, LevelUpSendsTheBalancesInOrderThenTheLevel) {
    Running();
    // The new level 5 is taken from the event: the stored user is still at level 7.
    DataManager::onUserLevelChenged.Raise(4, 5);
    EXPECT_EQ(recorder_->calls,
              (Calls{"SendLevelUp 4 5 {gold: 1000, wood: 20, cloth: 30, iron: 40, bp_points: 120}",
                     "SetUserParam Level int 5"}));
}

// A skin can have any number of properties, but the event has three slots. They take the lowest
// three in ascending order, and missing ones are sent as 0.
TEST_F(AnalyticsLayer, SkinSlotsAreTheThreeLowestPropertiesOfACopy) {
    Running();
    // Each text starts in the middle of the line, just after the key of the first slot. With 41,
    // 12, 53 and 7 the slots are 7, 12 and 41, and the 53 is left out.
    const std::vector<std::pair<std::vector<int>, std::string>> cases{
        {{40, 7, 12}, "7, Ship_skin_property_2: int 12, Ship_skin_property_3: int 40"},
        {{53}, "53, Ship_skin_property_2: int 0, Ship_skin_property_3: int 0"},
        {{}, "0, Ship_skin_property_2: int 0, Ship_skin_property_3: int 0"},
        {{41, 12, 53, 7}, "7, Ship_skin_property_2: int 12, Ship_skin_property_3: int 41"},
    };
    for (const auto& [numbers, slots] : cases) {
        std::vector<E_SkinPropertyType> properties;
        for (int number : numbers) {
            properties.push_back(static_cast<E_SkinPropertyType>(number));
        }
        auto skin = MakeSkin(properties);
        recorder_->calls.clear();
        DataManager::onSkinApplied.Raise(skin);
        EXPECT_EQ(recorder_->calls, Calls{Event("Skin_Use", "Ship_skin: int 12, Ship_skin_property_1: int " +
                                                                slots + ", " + kContext)});
        // The skin still has its properties in the order given. Sorting them in place would change
        // the player's skin just by reporting it.
        EXPECT_EQ(skin->PropertyTypes(), properties);
    }
}

// Each new season sets both user properties, but the score event is sent only when the points
// differ from those of the season before.
TEST_F(AnalyticsLayer, SeasonChangesSetTheRankAndReportAChangeOfPoints) {
    Running();
    // A new object with the same 150 points as in SetUp: the points are compared and not the
    // objects, so no score event is expected.
    DataManager::Instance()->SetSeason(std::make_shared<Ornavel::Season>(1, 150, 40, 3));
    EXPECT_EQ(recorder_->calls, (Calls{"SetUserParam Rank_points int 150", "SetUserParam Rank int 2"}));
    recorder_->calls.clear();
    // From 150 down to 130 the event says increase False. The rank stays 2, since 130 is still
    // within 100 to 199.
    DataManager::Instance()->SetSeason(std::make_shared<Ornavel::Season>(1, 130, 40, 0));
    EXPECT_EQ(recorder_->calls, (Calls{Event("PvP_score_change",
                                             "before_rank_points: int 150, rank_points: int 130, "
                                             "increase: bool False, " +
                                                 kContext),
                                       "SetUserParam Rank_points int 130", "SetUserParam Rank int 2"}));
}

// Time passed and fill rate are both fractions whose divisor can be zero. Each table has a row for
// that case, which must be reported as 0.
TEST_F(AnalyticsLayer, OffersAndThePiggyBankGuardTheirDivisions) {
    Running();
    DataManager& data = *DataManager::Instance();
    // An offer is described by how long ago it began and how long it lasts; the fraction is the
    // text expected for time_passed_percent.
    struct OfferCase {
        Base::TimeSpan sinceStart;
        Base::TimeSpan length;
        const char* fraction;
    };
    // 6 of 24 hours give 0.25. The second offer has no length at all, so there is nothing to
    // divide by and 0.00 is expected.
    for (const OfferCase& c : {OfferCase{Base::TimeSpan::FromHours(6), Base::TimeSpan::FromHours(24), "0.25"},
                               OfferCase{Base::TimeSpan::FromHours(6), Base::TimeSpan(), "0.00"}}) {
        // The price of 0 makes the purchase call say {Free: 0}, as for any other free product.
        auto offer = MakeProduct(E_ProductGroup::Special, 0.0f);
        offer->StartDate = kNow - c.sinceStart;
        offer->EndDate = offer->StartDate + c.length;
        // An offer already ended is the store's last chance; one still running its special offer.
        Ornavel::StoreTopic::ProductMap products;
        products.Set(offer->Id, offer);
        data.SetProducts(products);
        // The first offer still has 18 hours to run. The second ended when it began, 6 hours ago,
        // and is therefore reported under the last-chance name.
        const bool lastChance = offer->EndDate < kNow;
        recorder_->calls.clear();
        DataManager::onProductBuy.Raise(offer, 1, {}, nullptr);
        // Buying an offer gives two calls, the ordinary purchase and then the offer event with the
        // action buy. The show count is 0, as no window has been shown.
        EXPECT_EQ(
            recorder_->calls,
            (Calls{"SendInAppPurchase Product_7 Special 1 {Free: 0}",
                   Event(lastChance ? "Special_offer_last_chance" : "Special_offer",
                         "product_id: text gp.7, action: text buy, total_inapp_count: int 21, "
                         "total_inapp_price: double 20.5, show_count: int 0, time_passed_percent: text " +
                             std::string(c.fraction) + ", " + kContext)}))
            << c.fraction;
    }

    struct BankCase {
        int current;
        int max;
        int fillRate;
    };
    // 130 of 400 is 32.5 percent and is expected as 33, unlike the hours and seconds elsewhere,
    // where halves go to the even number. A full bank gives 100, and a bank with a maximum of 0
    // gives 0.
    for (const BankCase& c : {BankCase{130, 400, 33}, BankCase{400, 400, 100}, BankCase{5, 0, 0}}) {
        // The bank still runs for an hour after kNow, so is_last_chance is False. The reported
        // type_id is the 3 of its type, not the bank's own id of 1.
        auto bank = std::make_shared<Ornavel::PiggyBank>(
            1, kNow, kNow + Base::TimeSpan::FromHours(1), c.current, false,
            std::make_shared<Ornavel::PiggyBankType>(3, 0, c.max, 10, 7));
        recorder_->calls.clear();
        DataManager::onPiggyBankPurchased.Raise(bank);
        EXPECT_EQ(recorder_->calls,
                  Calls{Event("PiggyBank", "action: text buy, type_id: int 3, fill_rate: int " +
                                               std::to_string(c.fillRate) + ", is_last_chance: bool False")})
            << c.current << " of " << c.max;
    }
}

// The two windows are reported at different moments: the piggy bank as soon as its window is
// loaded, the offer only when its window is shown.
TEST_F(AnalyticsLayer, OfferWindowsAreReportedAtTheirFirstShow) {
    Running();
    DataManager& data = *DataManager::Instance();
    auto offer = MakeProduct(E_ProductGroup::Special, 0.0f);
    offer->StartDate = kNow;
    offer->EndDate = kNow + Base::TimeSpan::FromHours(24);
    Ornavel::StoreTopic::ProductMap products;
    products.Set(offer->Id, offer);
    data.SetProducts(products);
    // This bank ended an hour before kNow, which turns is_last_chance to True.
    data.SetPiggyBank(
        std::make_shared<Ornavel::PiggyBank>(1, kNow, kNow - Base::TimeSpan::FromHours(1), 130, false,
                                             std::make_shared<Ornavel::PiggyBankType>(3, 0, 400, 10, 7)));
    // Never woken: only their kinds and events matter here.
    Engine::GameObject* object = Engine::GameObject::Create("Windows");
    object->SetActive(false);
    auto* offerWindow = object->AddComponent<Ornavel::UI::Window::SpecialProductWindow>();
    auto* bankWindow = object->AddComponent<Ornavel::UI::Window::PiggyBankWindow>();
    using Ornavel::UI::Window::WindowManager;
    // Loading the offer window sends nothing yet, but it has to come first: the shows raised below
    // are heard only on a window that was announced here.
    WindowManager::onWindowLoaded.Raise(offerWindow);
    WindowManager::onWindowLoaded.Raise(bankWindow);
    EXPECT_EQ(recorder_->calls, Calls{Event("PiggyBank",
                                            "action: text show, type_id: int 3, fill_rate: int 33, "
                                            "is_last_chance: bool True")});
    recorder_->calls.clear();
    // Shown twice, reported once. The show event has no time_passed_percent, which the buy event
    // does carry.
    offerWindow->onShowed.Raise(offerWindow);
    offerWindow->onShowed.Raise(offerWindow);
    EXPECT_EQ(recorder_->calls,
              Calls{Event("Special_offer",
                          "product_id: text gp.7, action: text show, total_inapp_count: int 21, "
                          "total_inapp_price: double 20.5, show_count: int 0, " +
                              kContext)});
}

// Raises server errors and advertisement events, of which only some may be reported. The refused
// ones are mixed in with the others, so a filter that lets too much through shows up as an extra
// line.
TEST_F(AnalyticsLayer, ServiceDiagnosticsReportOnlyTheirCases) {
    Running();
    struct ServerCase {
        int code;
        bool sent;
    };
    // The codes 0 and 10 are reported like 404 and the 500s, while 401 and 613 are left out. The
    // event carries the code alone, without the player context.
    for (const ServerCase& c :
         {ServerCase{500, true}, ServerCase{0, true}, ServerCase{10, true}, ServerCase{404, true},
          ServerCase{503, true}, ServerCase{613, false}, ServerCase{401, false}}) {
        // The request is failed by hand with the wanted code, so the test needs no server.
        auto request = std::make_shared<Ornavel::Network::Request>(std::string("http://127.0.0.1/x"));
        request->Fail(c.code, "failure");
        recorder_->calls.clear();
        Ornavel::Network::NetworkController::onExceptionReceived.Raise(request);
        EXPECT_EQ(
            recorder_->calls,
            c.sent ? Calls{Event("technical_server_error", "code: int " + std::to_string(c.code))} : Calls{})
            << c.code;
    }

    using Ornavel::Ads::AdEventArgs;
    using Ornavel::Ads::CustomParams;
    // Only the gold is named as the additional reward, since experience is left out of it. With
    // experience alone the text is empty, but the key is still sent.
    const CustomParams goldAndExp(
        "Match", std::vector<std::shared_ptr<ReceivedItem>>{Item(E_ReceivedItemType::Stuff, 1, 50),
                                                            Item(E_ReceivedItemType::Exp, 0, 9)});
    const CustomParams onlyExp(
        "Match", std::vector<std::shared_ptr<ReceivedItem>>{Item(E_ReceivedItemType::Exp, 0, 9)});
    recorder_->calls.clear();
    Ornavel::Services::AdsManager::onAdReady.Raise(
        AdEventArgs("unit", Ornavel::Ads::E_AdType::RewardedVideo, "AppLovin", goldAndExp, false));
    // Same advertisement as the next one except for the last argument. With true the show is not
    // reported, so three events give two lines.
    Ornavel::Services::AdsManager::onAdShowed.Raise(
        AdEventArgs("unit", Ornavel::Ads::E_AdType::RewardedVideo, "AppLovin", onlyExp, true));
    Ornavel::Services::AdsManager::onAdShowed.Raise(
        AdEventArgs("unit", Ornavel::Ads::E_AdType::RewardedVideo, "AppLovin", onlyExp, false));
    EXPECT_EQ(
        recorder_->calls,
        (Calls{Event("AD_available",
                     "placement: text Match, additional_reward: text Type: Stuff, TypeId: 1, " + kContext),
               Event("AD_viewed",
                     "ads_type: text RewardedVideo, ads_name: text AppLovin, placement: text Match, "
                     "additional_reward: text , " +
                         kContext)}));
}

// A push can arrive before the player's data is loaded. The layer then keeps it and sends it once
// the menu scene is there, when the context can be filled in.
TEST_F(AnalyticsLayer, AnOpenedPushDuringStartUpIsReportedAtTheMenu) {
    Running();
    DataManager& data = *DataManager::Instance();
    auto season = data.Season();
    // A missing season is what marks start-up here; the season is kept aside so that each case can
    // put it back.
    data.SetSeason(nullptr);
    // The id travels as text inside the message data, while the event sends it as an int.
    auto push = [](const std::string& id, bool opened) {
        Platform::PushMessage message;
        message.data = {{"kind", "gift"}, {"id", id}};
        message.notificationOpened = opened;
        return message;
    };
    const std::string zone = std::to_string(Time().Timezone());
    // The layer's handler depends on the current scene, so the controller that holds the scene
    // index has to exist before the events are raised.
    Engine::GameObject::Create("SceneController")->AddComponent<Ornavel::Core::SceneController>();
    struct PushCase {
        std::vector<Platform::PushMessage> first;
        std::vector<Platform::PushMessage> second;
        Calls expected;
    };
    // Only a push that the player opened is reported. The id 4x is not a whole number, and
    // 4294967296 is 2 to the power of 32 and does not fit a 32-bit int; neither may lead to an
    // event.
    const std::vector<PushCase> cases{
        // The second batch replaces the first.
        {{push("7", true)},
         {push("8", false), push("42", true)},
         {Event("Notification", "Type: text server, ID: int 42, Time_zone: int " + zone + ", " + kContext)}},
        {{push("42", false)}, {}, {}},
        {{push("4x", true)}, {}, {}},
        {{push("4294967296", true)}, {}, {}},
    };
    for (const PushCase& c : cases) {
        // The season was put back during the case before, so it is taken away again to return to
        // the start-up state.
        data.SetSeason(nullptr);
        recorder_->calls.clear();
        Ornavel::Services::NotificationManager::onAllNotificationReceived.Raise(c.first);
        Ornavel::Services::NotificationManager::onAllNotificationReceived.Raise(c.second);
        // Start-up fills the season before the menu loads.
        data.SetSeason(season);
        // Another scene is loaded first, to run the handler outside the menu.
        Ornavel::Core::SceneController::Instance()->SetCurrSceneBuildIndex(
            Ornavel::Core::E_SceneBuildIndex::Game);
        Ornavel::Core::SceneController::onAflerSceneLoaded.Raise();
        // Putting the season back sends properties of its own. Remembering the count here lets the
        // check look only at what the menu adds.
        const std::size_t beforeMenu = recorder_->calls.size();
        Ornavel::Core::SceneController::Instance()->SetCurrSceneBuildIndex(
            Ornavel::Core::E_SceneBuildIndex::Menu);
        Ornavel::Core::SceneController::onAflerSceneLoaded.Raise();
        Calls reported(recorder_->calls.begin() + static_cast<std::ptrdiff_t>(beforeMenu),
                       recorder_->calls.end());
        EXPECT_EQ(reported, c.expected);
        EXPECT_EQ(recorder_->calls.size() - beforeMenu, reported.size());
        // The caches were emptied: a second menu load reports nothing.
        recorder_->calls.clear();
        // The scene index still says Menu, so only the emptied cache keeps this second load
        // silent.
        Ornavel::Core::SceneController::onAflerSceneLoaded.Raise();
        EXPECT_EQ(recorder_->calls, Calls{});
    }
}

// Each step reports the time since an earlier step and the time since the first one, both as long
// milliseconds. The test drives the clock by hand so that these are exact.
TEST_F(AnalyticsLayer, StartUpStepsAreTimedOnlyDuringTheFirstLaunch) {
    // Must be set before the steps are raised, as SetUp leaves the count at 2, where they are
    // ignored.
    AppSettings::SetAppStartCount(1);
    AnalyticsSidedManager* layer = Running();
    Base::DateTime now = kNow;
    // The clock reads the local variable by reference, so changing it moves the layer's time. The
    // variable has to outlive every step raised below.
    layer->SetUtcClock([&now] { return now; });
    using Ornavel::Start::StartController;
    auto step = [&](int atMilliseconds, const char* name, bool ok, const char* reason) {
        now = kNow + Base::TimeSpan::FromMilliseconds(atMilliseconds);
        StartController::onTechnicalStepCompleted.Raise(name, ok, reason);
    };
    step(0, "01_privacyPolicyAccepted", true, "");
    // The step fails at 250 and succeeds at 400, so its second line shows 400 - 250 = 150. The
    // next step at 1000 shows 750, counted from the first report of this step at 250 and not from
    // its repetition at 400.
    step(250, "02_receivingSettingsInfo", false, "10 time-out");
    step(400, "02_receivingSettingsInfo", true, "");
    step(1000, "03_receivingUserInfo", true, "");
    // These lines carry the user id but not the usual context, so they are built here in full.
    auto line = [](const char* name, const char* result, const char* reason, int step, int total) {
        return "SendEvent technical_ver2 {user_id: int 501, step_name: text " + std::string(name) +
               ", result: text " + result + ", reason: text " + reason + ", step_time: long " +
               std::to_string(step) + ", total_time: long " + std::to_string(total) + "}";
    };
    EXPECT_EQ(recorder_->calls, (Calls{line("01_privacyPolicyAccepted", "success", "", 0, 0),
                                       line("02_receivingSettingsInfo", "error", "10 time-out", 250, 250),
                                       line("02_receivingSettingsInfo", "success", "", 150, 400),
                                       line("03_receivingUserInfo", "success", "", 750, 1000)}));

    // The start count is looked at for each step and not just when the layer is created: raising
    // it silences the layer that is already running.
    AppSettings::SetAppStartCount(2);
    recorder_->calls.clear();
    step(2000, "04_handshake", true, "");
    EXPECT_EQ(recorder_->calls, Calls{});
}

// Statuses and steps share one call with a single number. The statuses use zero and negative
// codes, so they cannot be mistaken for the step code of 2000.
TEST_F(AnalyticsLayer, TutorialStepsAndStatusesBecomeCodes) {
    Running();
    using Ornavel::E_TutorialStatus;
    using Ornavel::Tutorial::E_StepType;
    using Ornavel::Tutorial::TutorialProcess;
    // The first two statuses share the code -1. The last row casts a number outside the named
    // statuses, which must still give a code of its own, -3.
    const std::vector<std::pair<E_TutorialStatus, int>> statuses{{E_TutorialStatus::NotCompleted, -1},
                                                                 {E_TutorialStatus::InProcess, -1},
                                                                 {E_TutorialStatus::Completed, -2},
                                                                 {E_TutorialStatus::Skipped, 0},
                                                                 {static_cast<E_TutorialStatus>(9), -3}};
    for (const auto& [status, code] : statuses) {
        recorder_->calls.clear();
        TutorialProcess::onTutorialStatusChanged.Raise(status);
        EXPECT_EQ(recorder_->calls, Calls{"SendTutorialStep " + std::to_string(code)}) << code;
    }
    recorder_->calls.clear();
    // Seven steps are raised and only one call is expected. The list is compared after the whole
    // loop, so the test does not tell which step sends it.
    for (E_StepType step :
         {E_StepType::StartOrSkipTutorial, E_StepType::StartRoundTwo, E_StepType::StartRoundThree,
          E_StepType::AfterEndMatch, E_StepType::ShipUpgradeShipPage, E_StepType::ShipUpgradePage,
          E_StepType::TaskGame}) {
        TutorialProcess::onTutorialStepCompleted.Raise(step);
    }
    EXPECT_EQ(recorder_->calls, Calls{"SendTutorialStep 2000"});
}

// Before consent nothing may reach the adapter, not even its initialisation. What happens in that
// time is dropped and not sent later.
TEST_F(AnalyticsLayer, TheFirstLaunchStartsTheServicesOnlyAtTheConsent) {
    // Consent, start count and user id are changed before the layer is created, because it decides
    // at creation whether to start.
    AppSettings::SetIsPrivacyPolicyAccepted(false);
    AppSettings::SetAppStartCount(1);
    // With a stored id of 0 the adapter is initialised without a user id, which the recorder
    // writes as null.
    DataManager::Instance()->SetUserId(0);
    AnalyticsSidedManager* layer = CreateLayer(adapterObject_);
    // These two events are raised too early. The registration is raised again after the consent,
    // and the single line expected shows that the early one was not kept.
    DataManager::Instance()->CancelMatch(1.0f);
    Ornavel::Start::StartController::onUserRegistrated.Raise("501");
    EXPECT_FALSE(layer->IsInit());
    EXPECT_EQ(recorder_->calls, Calls{});

    Ornavel::Start::StartController::onPrivacyPolicyAccepted.Raise();
    // The second consent must not start the services again: one Init and one App_first_start are
    // expected.
    Ornavel::Start::StartController::onPrivacyPolicyAccepted.Raise();
    Ornavel::Start::StartController::onUserRegistrated.Raise("501");
    // The first-start event is sent without a parameter map, so the recorder writes null where
    // other events have braces.
    EXPECT_EQ(recorder_->calls,
              (Calls{"Init null False", "SendEvent App_first_start null", "SendRegistrationUser 501"}));
}

TEST_F(AnalyticsLayer, ALaterLaunchStartsAtCreationWithTheStoredId) {
    // The id has to be stored before the layer is created, because Init is called during creation
    // and receives it there.
    DataManager::Instance()->SetUserId(501);
    AnalyticsSidedManager* layer = CreateLayer(adapterObject_);
    EXPECT_TRUE(layer->IsInit());
    EXPECT_EQ(recorder_->calls, Calls{"Init 501 False"});
}

// Without an adapter the layer still counts as initialised: it logs a message, adds a blank
// adapter to its own object and sends its calls there.
TEST_F(AnalyticsLayer, WithoutAnAdapterABlankOneAbsorbsEveryCall) {
    // The capture has to begin before the layer is created, since the message is logged during
    // creation.
    TestSupport::LogCapture log;
    AnalyticsSidedManager* layer = CreateLayer(nullptr);
    EXPECT_TRUE(layer->IsInit());
    EXPECT_NE(layer->GetGameObject()->GetComponent<Ornavel::AnalyticsSided::BlankAdapter>(), nullptr);
    EXPECT_TRUE(log.Contains("Need to add AnaliticsSided adapter"));
    DataManager::Instance()->CancelMatch(1.0f);
    // The recorder exists but was not handed to this layer, so it must not have been found and
    // used.
    EXPECT_EQ(recorder_->calls, Calls{});
}

// Switching the component off must stop the events of the store from reaching the adapter, and
// switching it on must bring them back.
TEST_F(AnalyticsLayer, ADisabledLayerHearsNothing) {
    AnalyticsSidedManager* layer = Running();
    layer->SetEnabled(false);
    DataManager::Instance()->CancelMatch(1.0f);
    DataManager::onUserLevelChenged.Raise(4, 5);
    EXPECT_EQ(recorder_->calls, Calls{});
    layer->SetEnabled(true);
    DataManager::Instance()->CancelMatch(1.0f);
    // Exactly one line shows two things: the layer listens again, and it has not subscribed twice,
    // which would report the cancelled match two times.
    EXPECT_EQ(recorder_->calls.size(), 1u);
}

}  // namespace
}  // namespace ServicesTest
