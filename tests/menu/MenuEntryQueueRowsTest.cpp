// The menu's entry windows as a table: each row's pending item or offer delivered as the server
// would have sent it, the queue run on a first or later entry, and every window it opens named,
// checked and closed through its own buttons, as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "data/settings/SettingsInfo.h"
#include "data/events/BattleEvent.h"
#include "data/seasons/BattleSeason.h"
#include "data/store/Gift.h"
#include "data/events/HolidayEvent.h"
#include "data/stuff/UsedStuff.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/GraphicRaycaster.h"
#include "engine/ui/text/Text.h"
#include "data/match/Match.h"
#include "menu/HomeFixture.h"
#include "menu/battleevents/BattleEventPage.h"
#include "menu/economy/store/StorePage.h"
#include "menu/economy/store/StorePageWithTabGroup.h"
#include "data/player/E_SocialType.h"
#include "services/E_RateAppStatus.h"
#include "services/RateAppHandler.h"
#include "support/FakeGameServer.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/dialogs/PagePreloaderWindow.h"
#include "ui/dialogs/ScenePreloaderWindow.h"
#include "windows/account/AccountWindows.h"
#include "windows/events/BattleEventFinishWindow.h"
#include "windows/events/BattleEventRegistrationWindow.h"
#include "windows/season/BattleSeasonFinishWindow.h"
#include "windows/season/BattleSeasonInfoWindow.h"
#include "windows/season/BattleSeasonLastChanceWindow.h"
#include "windows/season/BattleSeasonSaleInfoWindow.h"
#include "windows/offers/DoubleProductWindow.h"
#include "windows/offers/HardCurrencySaleWindow.h"
#include "windows/offers/HolidayEventWindow.h"
#include "windows/rewards/MultiRewardWindow.h"
#include "windows/offers/NewbieBonusWindow.h"
#include "windows/account/NicknameWindow.h"
#include "windows/offers/PiggyBankWindow.h"
#include "windows/account/RateAppWindow.h"
#include "windows/rewards/RewardWindow.h"
#include "windows/offers/SpecialProductWindow.h"

namespace MenuTest {
namespace {

using Ornavel::DataManager;
using Ornavel::E_ProductGroup;
using Ornavel::ReceivedItem;
using Ornavel::UI::Window::BaseWindow;
using TestSupport::FakeReply;
namespace Window = Ornavel::UI::Window;
using Items = std::vector<std::shared_ptr<ReceivedItem>>;
using Names = std::vector<std::string>;

// The reward windows share one class, so their message is what tells the rows apart. NameOf puts
// it after "reward ", which turns the first of these messages into the name "reward daily win"
// that row 1 expects.
constexpr const char* kRowTexts =
    "window_reward_title ~ Reward\n"
    "window_reward_daily_win ~ daily win\n"
    "window_reward_season ~ season\n"
    "window_reward_gift_type_2 ~ gift 2\n"
    "window_reward_rate_app ~ rate app\n"
    "window_rewrad_holiday_event ~ holiday\n";

constexpr const char* kRateAppPath = "user/rate_app";
constexpr const char* kRegistrationPath = "user/battle_event/registration";
// What the server answers to a rating. The menu holds it after the rate-app window closes, and row
// 17 shows it; its 250 differs from the 3 that row 16 puts in the settings.
constexpr const char* kRateAppReward =
    R"({"received_items":[{"type":1,"type_id":1,"count":250,"id":0,"properties":[],)"
    R"("ship":{"id":0,"type_id":0,"level":0,"skin_id":0,"type_skin_id":0},)"
    R"("skin":{"id":0,"type_id":0,"properties":[]}}]})";

// The catalogue is keyed by id, so these have to differ or one row's offer would replace
// another's. Only the bank's product serves two rows, 11 and 12, and no case delivers both.
constexpr int kLastChancePassProduct = 401;
constexpr int kPassProduct = 402;
constexpr int kPassSaleProduct = 403;
constexpr int kBankProduct = 501;
constexpr int kLastChanceSpecialProduct = 601;
constexpr int kSpecialProduct = 602;

// A list with one item. What matters to the rows is that it is not empty, because an empty list is
// how rows 1 and 18 recognise a reward that has been taken.
Items Gold(int count) {
    return {std::make_shared<ReceivedItem>(Ornavel::E_ReceivedItemType::Stuff, 1, count)};
}

// Being a free function, it can be used by lambdas that capture nothing, and only such lambdas
// convert to the plain function pointers in Row.
DataManager& Model() {
    return *DataManager::Instance();
}

// The home fixture's clock and offers, for the table below.
struct Given : HomeFixture {
    using HomeFixture::kNow;
    using HomeFixture::MakeBank;
    using HomeFixture::MakeProduct;
};

// Null when the scene holds no handler, which rows 16 and 17 test before they use it.
Ornavel::Services::RateAppHandler* RateApp() {
    return Engine::GameObject::FindObjectOfType<Ornavel::Services::RateAppHandler>(true);
}

// What the start-up and the menu's reads would have stored; several rows share the settings,
// the catalogue and the holiday event, so they are put together before the store takes them.
struct Delivery {
    // Starts as default settings and not as null, so a delivery without rows 14, 16 and 20 still
    // gives the store a settings object.
    std::shared_ptr<Ornavel::SettingsInfo> settings = std::make_shared<Ornavel::SettingsInfo>();
    Ornavel::StoreTopic::ProductMap products;
    std::shared_ptr<Ornavel::HolidayEvent> holiday;
    Items holidayReward;
    // Stays null unless row 11 or 12 is delivered; the null is then stored like any other value.
    std::shared_ptr<Ornavel::PiggyBank> piggyBank;
    Ornavel::UsedStuffMap usedStuffs;

    // Made on first use and then shared, so rows 18, 19a and 19b all change the same event.
    // Delivering 19b after 19a sets the same discount again and leaves the theme on.
    Ornavel::HolidayEvent& Holiday() {
        if (!holiday) {
            // Runs from a day before the fixture's clock to three days after it, without a
            // discount. That is enough for row 18; the sale rows add the rest.
            holiday = std::make_shared<Ornavel::HolidayEvent>(
                44, Given::kNow.AddDays(-1), Given::kNow.AddDays(3), Gold(50), false,
                Ornavel::HolidayEvent::SwapProductMap{}, std::vector<int>{}, 1.0f,
                Ornavel::E_HardCurrencyDiscountType::NoDiscount, false);
        }
        return *holiday;
    }
};

// One row of the queue: the windows it opens (none for the hand-over and the final page jump),
// how its item reaches the store, the queue's condition once delivered (none when an earlier
// row's window makes it due) and the mark its after-call leaves (none when it has no after-call).
struct Row {
    // Only a label, as "13a" and "8 sale" show. The order of the queue comes from the position in
    // Rows().
    const char* id;
    Names windows;
    // Either fills the Delivery, which is stored once all rows have run, or writes to the store at
    // once.
    void (*deliver)(Delivery&);
    bool (*due)();
    // Reads the state of the store and not a record of calls, so it means something only for a
    // delivered row: row 1's is true from the outset when no reward was ever put in.
    bool (*done)();
};

const std::vector<Row>& Rows() {
    // Listed in the order in which the queue must run them: IndexOf takes its numbers from here,
    // and RunQueue decides by them whose after-call is due. The vector is static, so references to
    // its rows stay valid for the whole process.
    static const std::vector<Row> rows = {
        {"1",
         {"reward daily win"},
         [](Delivery&) { Model().SetDailyWinReward(Gold(10)); },
         [] { return Model().NeedShowDailyWinReward(); },
         [] { return Model().DailyWinReward().empty(); }},
        {"2",
         {},
         [](Delivery&) {
             // The rewards get into the store by way of a match that is created, rewarded and
             // ended. The row hands them over without a window, so its mark is the only sign that
             // it ran.
             Model().CreateMatch(0, nullptr, nullptr, 0, std::nullopt, 0.0f);
             Model().Match()->Rewards = Gold(70);
             Model().EndMatch(false);
         },
         [] { return Model().MatchRewards().has_value(); },
         [] { return !Model().MatchRewards().has_value(); }},
        {"3",
         {"reward season"},
         [](Delivery&) {
             Model().SetSeasonReward(std::make_shared<Ornavel::SeasonReward>(nullptr, Gold(20)));
         },
         [] { return Model().SeasonReward() != nullptr; },
         [] { return Model().SeasonReward() == nullptr; }},
        {"4",
         {"battle season result"},
         [](Delivery&) {
             Model().SetBattleSeasonFinish(
                 std::make_shared<Ornavel::BattleSeasonFinish>(3, 120, 0, 10, 9, Items{}));
         },
         [] { return Model().BattleSeasonFinish() != nullptr; },
         [] { return Model().BattleSeasonFinish() == nullptr; }},
        {"5",
         {"battle season last chance"},
         [](Delivery& d) {
             // The last chance names the product it sells by id, so the same id has to be in the
             // catalogue, on sale for the same two days.
             d.products.Set(
                 kLastChancePassProduct,
                 Given::MakeProduct(kLastChancePassProduct, E_ProductGroup::Hidden, Given::kNow.AddDays(2)));
             Model().SetBattleSeasonLastChance(std::make_shared<Ornavel::BattleSeasonLastChance>(
                 3, std::vector<std::shared_ptr<Ornavel::BattleSeasonReward>>{}, kLastChancePassProduct,
                 Given::kNow.AddDays(2)));
         },
         [] { return Model().NeedShowBattleSeasonLastChanceWindow(); },
         nullptr},
        {"6",
         {"reward gift 2"},
         [](Delivery&) { Model().SetGifts({std::make_shared<Ornavel::Gift>(2, Gold(30))}); },
         [] { return Model().Gifts().has_value(); },
         [] { return !Model().Gifts().has_value(); }},
        {"7",
         {"battle event result"},
         [](Delivery&) {
             Model().SetBattleEventFinish(std::make_shared<Ornavel::BattleEventFinish>(
                 5, 1, 1, 1, 40, 2, Ornavel::BattleEventInfo::TeamPointMap{}, Items{}, Items{}));
         },
         [] { return Model().NeedShowBattleEventFinishWindow(); },
         [] { return !Model().NeedShowBattleEventFinishWindow(); }},
        {"8",
         {"battle pass"},
         [](Delivery& d) {
             // The held season and its info both carry the id 4, and the pass stays on sale until
             // the season's end, 20 days on.
             d.products.Set(kPassProduct, Given::MakeProduct(kPassProduct, E_ProductGroup::BattleSeasonPass,
                                                             Given::kNow.AddDays(20)));
             Model().SetBattleSeason(
                 std::make_shared<Ornavel::BattleSeason>(4, false, 0, std::vector<int>{}));
             Model().SetBattleSeasonInfo(std::make_shared<Ornavel::BattleSeasonInfo>(
                 4, Ornavel::BattleSeasonInfo::RewardMap{}, Given::kNow.AddDays(-1),
                 Given::kNow.AddDays(20)));
         },
         [] { return Model().NeedShowBattleSeasonInfoWindow(); },
         nullptr},
        // The personal sale of the held pass, granted earlier and still running, takes the info
        // window's place (after row 8's delivery, which holds the pass).
        {"8 sale",
         {"battle pass sale"},
         [](Delivery& d) {
             // The store's own end time for the sale and the end of the sale product are set to
             // the same moment, two days ahead.
             Model().SetBattleSeasonPassSaleEndTime(Given::kNow.AddDays(2));
             d.products.Set(kPassSaleProduct,
                            Given::MakeProduct(kPassSaleProduct, E_ProductGroup::BattleSeasonPassSale,
                                               Given::kNow.AddDays(2)));
         },
         [] { return Model().IsBattleSeasonPassSaleAvailable(); },
         nullptr},
        {"9",
         {"newbie bonus"},
         [](Delivery& d) {
             d.usedStuffs.Set(Ornavel::E_StuffTypeId::PotionNewbie,
                              std::make_shared<Ornavel::UsedStuff>(Ornavel::E_StuffTypeId::PotionNewbie, 3));
         },
         [] { return Model().NeedShowNewbieBonusWindow(); },
         nullptr},
        {"10",
         {"starter packs"},
         [](Delivery& d) {
             // Both packs are delivered because the window shows the pair, and the condition below
             // asks for each of them.
             for (const int id : {Ornavel::StoreTopic::STARTER_PACK_PRODUCT_ID,
                                  Ornavel::StoreTopic::VIP_STARTER_PACK_PRODUCT_ID}) {
                 d.products.Set(id,
                                Given::MakeProduct(id, E_ProductGroup::StarterPack, Given::kNow.AddDays(20)));
             }
         },
         [] {
             // This row's condition is put together here: no special offer on sale, no battle pass
             // window due, and both packs in the catalogue. It is also the reason why row 10 is
             // not delivered together with rows 8 and 13.
             const auto [starterPack, vipStarterPack] = Model().GetStarterPackProducts();
             return !Model().CheckAvailableSpecial() && !Model().NeedShowBattleSeasonInfoWindow() &&
                    starterPack != nullptr && vipStarterPack != nullptr;
         },
         nullptr},
        // Expired: only its last chance is left.
        {"11",
         {"piggy bank"},
         [](Delivery& d) {
             d.products.Set(kBankProduct,
                            Given::MakeProduct(kBankProduct, E_ProductGroup::Hidden, Given::kNow.AddDays(2)));
             // The end lies a minute back and the 25 is short of the 30 that row 12 uses for a
             // full bank, so only the last chance can be due.
             d.piggyBank = Given::MakeBank(25, Given::kNow.AddSeconds(-60.0), kBankProduct);
         },
         [] { return Model().NeedShowPiggyBankLastChance(); },
         [] { return Model().PiggyBank() != nullptr && Model().PiggyBank()->IsLastChanceShown(); }},
        // Running and full.
        {"12",
         {"piggy bank"},
         [](Delivery& d) {
             d.products.Set(kBankProduct,
                            Given::MakeProduct(kBankProduct, E_ProductGroup::Hidden, Given::kNow.AddDays(2)));
             // Here the 30 fills the bank and the end is still a day away, the reverse of row 11
             // on both counts.
             d.piggyBank = Given::MakeBank(30, Given::kNow.AddDays(1), kBankProduct);
         },
         [] { return Model().NeedShowPiggyBankFull(); },
         [] {
             // Showing the full bank is counted per session, so the mark is a count above zero and
             // not a flag.
             return Model().PiggyBank() != nullptr && Model().PiggyBank()->FullShownInCurrentSessionCount > 0;
         }},
        // Its end has passed: the store derives it as the last-chance special product.
        {"13a",
         {"special offer, last chance"},
         [](Delivery& d) {
             d.products.Set(kLastChanceSpecialProduct,
                            Given::MakeProduct(kLastChanceSpecialProduct, E_ProductGroup::Special,
                                               Given::kNow.AddSeconds(-60.0)));
         },
         [] { return Model().NeedShowLastChanceSpecialProductWindow(); },
         [] { return Model().LastChanceSpecialProductShownCount() > 0; }},
        {"13b",
         {"special offer"},
         [](Delivery& d) {
             // In the same group as 13a and told apart by an end that is still a day off. When
             // both are delivered, only 13a is expected to open.
             d.products.Set(kSpecialProduct, Given::MakeProduct(kSpecialProduct, E_ProductGroup::Special,
                                                                Given::kNow.AddDays(1)));
         },
         [] { return Model().NeedShowSpecialProductWindow(); },
         [] { return Model().SpecialProductShowCount() > 0; }},
        {"14",
         {"account link"},
         [](Delivery& d) {
             // The offer to link needs both halves: the setting switched on and a player with no
             // social account, which is why the user is changed as well.
             d.settings->AuthorizationSettings.Enable = true;
             d.settings->AuthorizationSettings.GiftReceivedItems = Gold(5);
             Model().UserInfo()->SocialType = Ornavel::Network::E_SocialType::None;
         },
         [] { return Model().NeedShowAuthorizationWindow(); },
         [] { return Model().AuthorizationWindowShowCount() > 0; }},
        {"15",
         {"nickname"},
         [](Delivery&) { Model().UserInfo()->SetNickname("player_4021"); },
         [] { return Model().NeedShowNicknameWindow(); },
         [] { return Model().NicknameWindowShowCount() > 0; }},
        // The player rates in its window; the server's reward for that is row 17's.
        {"16",
         {"rate app"},
         [](Delivery& d) {
             // The setting allows the prompt and the status says that the player has not rated
             // yet. The status goes straight to the user, since it is not part of the settings.
             d.settings->RateAppSettings.Enable = true;
             d.settings->RateAppSettings.Reward = Gold(3);
             Model().UserInfo()->SetRateAppStatus(
                 static_cast<int>(Ornavel::Services::E_RateAppStatus::NotRated));
         },
         [] { return RateApp() != nullptr && RateApp()->NeedShowRateAppWindow(); },
         [] { return Model().RateAppShowCount() > 0; }},
        {"17",
         {"reward rate app"},
         [](Delivery&) {},
         nullptr,
         [] {
             // The handler's rewards are empty before the rating as well as after row 17, so the
             // show count is asked too. While row 16's window is up the count is 0; while row 17's
             // is up the rewards are still held; only after both is this true.
             return Model().RateAppShowCount() > 0 && RateApp() != nullptr &&
                    RateApp()->ServerRewards().empty();
         }},
        {"18",
         {"reward holiday"},
         [](Delivery& d) {
             // Called only so that an event exists; the reward is stored apart from it.
             d.Holiday();
             d.holidayReward = Gold(50);
         },
         [] { return Model().NeedShowHolidayEventReward(); },
         [] { return Model().HolidayEventReward().empty(); }},
        // A themed holiday sale is themed and important, so row 19b is due with it.
        {"19a",
         {"holiday sale"},
         [](Delivery& d) {
             d.Holiday().IsThemed = true;
             d.Holiday().HardCurrencyDiscountType = Ornavel::E_HardCurrencyDiscountType::Discount50;
         },
         [] { return Model().NeedShowHolidayEventWindow(); },
         nullptr},
        {"19b",
         {"currency sale"},
         [](Delivery& d) {
             // Delivered without 19a, the event stays unthemed and the currency sale is the one
             // sale window to open.
             d.Holiday().HardCurrencyDiscountType = Ornavel::E_HardCurrencyDiscountType::Discount50;
         },
         [] { return Model().NeedShowHardCurrencySaleWindow(); },
         nullptr},
        {"20",
         {"battle event registration"},
         [](Delivery& d) {
             // The registration needs the setting on and an event that is running, here from
             // yesterday until five days ahead. Its mark is its own condition turned round,
             // because either answer in the window settles the matter.
             d.settings->BattleEventSettings.Enable = true;
             Model().SetBattleEvent(
                 std::make_shared<Ornavel::BattleEvent>(9, 1, false, 0, 0, 0, 0, 0, std::vector<int>{},
                                                        Given::kNow.AddDays(-1), Given::kNow.AddDays(5)));
         },
         [] { return Model().NeedShowBattleEventRegistrationWindow(); },
         [] { return !Model().NeedShowBattleEventRegistrationWindow(); }},
        {"21", {}, [](Delivery&) {}, nullptr, nullptr},
    };
    return rows;
}

const Row& RowOf(const std::string& id) {
    const auto& rows = Rows();
    const auto found = std::find_if(rows.begin(), rows.end(), [&id](const Row& row) { return id == row.id; });
    // An unknown id fails the test here and then gets the last row, which delivers nothing and has
    // no checks, so the caller still holds a valid reference.
    EXPECT_NE(found, rows.end()) << id;
    return found != rows.end() ? *found : rows.back();
}

std::size_t IndexOf(const std::string& id) {
    // The distance from the first element, which works because RowOf returns a reference into that
    // same vector and not a copy.
    return static_cast<std::size_t>(&RowOf(id) - Rows().data());
}

// What the queue's last row leaves on screen once every switch has settled.
enum class Landing { Home, HardCurrencyStore, BattleEventPage };

// What the player presses in a sale window (its store button) or the registration window (join);
// every other window is closed, except the rate-app window, which is always rated first.
enum class Choice { Close, Store, Join };

// Gives the table tests their steps, to be taken in this order: Deliver fills the store, ExpectDue
// confirms that the rows are pending, RunQueue opens the menu and answers its windows, and
// LandedOn tells which page is left. Only RunQueue steps frames and presses buttons.
class MenuEntryQueueRowsTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        SetTexts(std::string(kMenuTexts) + kHomeTexts + kRowTexts);
        SetTutorialCompleted(true);
        // A first entry is the default, which the store-button tests rely on; the table test
        // overwrites it from its case.
        MenuInterface::isFirstStart = true;
        // Cleared before each test as well as after it, because tests outside this fixture use the
        // same store.
        ClearDeliveries();
        // Two windows call the server when they are answered, the rating and the registration, so
        // both paths need a reply before the queue runs.
        server_.SetReply(kRateAppPath, FakeReply::Ok(kRateAppReward));
        server_.SetReply(kRegistrationPath, FakeReply::Ok(R"({"team":2})"));
    }

    void TearDown() override {
        ClearDeliveries();
        MenuInterface::isFirstStart = true;
        HomeFixture::TearDown();
    }

    // The store is one instance for the process: what a case delivered must not reach the next.
    static void ClearDeliveries() {
        Model().SetDailyWinReward({});
        // Match rewards and gifts are emptied by collecting them, under a check that there are
        // some. Everything else is overwritten with null or an empty value.
        if (Model().MatchRewards().has_value()) {
            Model().CollectMatchRewards();
        }
        Model().SetSeasonReward(nullptr);
        Model().SetBattleSeasonFinish(nullptr);
        Model().SetBattleSeasonLastChance(nullptr);
        if (Model().Gifts().has_value()) {
            Model().CollectGifts();
        }
        Model().SetBattleEventFinish(nullptr);
        Model().SetBattleSeason(nullptr);
        Model().SetBattleSeasonInfo(nullptr);
        Model().SetUsedStuffs({});
        Model().SetProducts({});
        Model().SetPiggyBank(nullptr);
        Model().SetHolidayEventReward({});
        Model().SetHolidayEvent(nullptr);
        Model().UpdateHardCurrencyDiscount();
        Model().SetBattleEvent(nullptr);
        Model().SetSettingsInfo(nullptr);
    }

    // Delivers the rows as the server would have sent them.
    static void Deliver(const std::vector<std::string>& ids) {
        Delivery delivery;
        // All the rows run first and the shared values are stored afterwards, because a setter
        // takes a whole catalogue or settings object: stored row by row, the last row's products
        // would replace the earlier ones. The order of the ids counts, since "8 sale" relies on
        // what "8" has put in.
        for (const std::string& id : ids) {
            RowOf(id).deliver(delivery);
        }
        Model().SetSettingsInfo(delivery.settings);
        Model().SetProducts(delivery.products);
        Model().SetUsedStuffs(delivery.usedStuffs);
        Model().SetPiggyBank(delivery.piggyBank);
        Model().SetHolidayEvent(delivery.holiday);
        // Follows the storing of the event, so that the discount comes from this delivery and not
        // from what was there before.
        Model().UpdateHardCurrencyDiscount();
        Model().SetHolidayEventReward(delivery.holidayReward);
    }

    // Checks that each delivered row is due as the queue will read it.
    static void ExpectDue(const std::vector<std::string>& ids) {
        for (const std::string& id : ids) {
            // Row 17 has no condition, since its reward exists only once row 16's window has been
            // rated, and neither has row 21, which delivers nothing.
            if (const auto due = RowOf(id).due) {
                EXPECT_TRUE(due()) << "row " << id << " is not due as delivered";
            }
        }
    }

    static bool InputOn() {
        return Engine::GameObject::Find("Canvas")->GetComponent<Engine::GraphicRaycaster>()->IsEnabled();
    }

    // The window the player faces: open, and not a preloader or a server call's loading window
    // (which may stand over a window that is already up).
    static bool IsFacing(BaseWindow* window) {
        // Preloaders and loading windows are BaseWindows too. Left in, they would be named as
        // unexpected entry windows and RunQueue would try to close them.
        return window->GetGameObject()->IsActiveInHierarchy() && window->IsActive() &&
               dynamic_cast<Window::LoadingWindow*>(window) == nullptr &&
               dynamic_cast<Window::PagePreloaderWindow*>(window) == nullptr &&
               dynamic_cast<Window::ScenePreloaderWindow*>(window) == nullptr;
    }
    // The order is whatever the search returns. RunQueue expects at most one entry and takes the
    // first.
    static std::vector<BaseWindow*> Facing() {
        std::vector<BaseWindow*> open;
        for (BaseWindow* window : Engine::GameObject::FindObjectsOfType<BaseWindow>()) {
            if (IsFacing(window)) {
                open.push_back(window);
            }
        }
        return open;
    }

    static std::string NameOf(BaseWindow* window) {
        // Reward windows need their text and special offers their state to be told apart; for the
        // rest the class is enough.
        if (auto* reward = dynamic_cast<Window::RewardWindow*>(window)) {
            std::string name = "reward ";
            name += reward->MessageText()->GetText();
            return name;
        }
        if (auto* offer = dynamic_cast<Window::SpecialProductWindow*>(window)) {
            return offer->IsLastChance() ? "special offer, last chance" : "special offer";
        }
        // The first match wins, so if one class here were derived from another, the derived one
        // would have to stand first. "multi reward" has a name although no row expects it: should
        // it open, the failure reads clearly.
        const std::pair<bool, const char*> kinds[] = {
            {dynamic_cast<Window::BattleSeasonFinishWindow*>(window) != nullptr, "battle season result"},
            {dynamic_cast<Window::BattleSeasonLastChanceWindow*>(window) != nullptr,
             "battle season last chance"},
            {dynamic_cast<Window::BattleEventFinishWindow*>(window) != nullptr, "battle event result"},
            {dynamic_cast<Window::BattleSeasonInfoWindow*>(window) != nullptr, "battle pass"},
            {dynamic_cast<Window::BattleSeasonSaleInfoWindow*>(window) != nullptr, "battle pass sale"},
            {dynamic_cast<Window::NewbieBonusWindow*>(window) != nullptr, "newbie bonus"},
            {dynamic_cast<Window::DoubleProductWindow*>(window) != nullptr, "starter packs"},
            {dynamic_cast<Window::PiggyBankWindow*>(window) != nullptr, "piggy bank"},
            {dynamic_cast<Window::AuthorizationWindow*>(window) != nullptr, "account link"},
            {dynamic_cast<Window::NicknameWindow*>(window) != nullptr, "nickname"},
            {dynamic_cast<Window::RateAppWindow*>(window) != nullptr, "rate app"},
            {dynamic_cast<Window::HolidayEventWindow*>(window) != nullptr, "holiday sale"},
            {dynamic_cast<Window::HardCurrencySaleWindow*>(window) != nullptr, "currency sale"},
            {dynamic_cast<Window::BattleEventRegistrationWindow*>(window) != nullptr,
             "battle event registration"},
            {dynamic_cast<Window::MultiRewardWindow*>(window) != nullptr, "multi reward"},
        };
        for (const auto& [is, name] : kinds) {
            if (is) {
                return name;
            }
        }
        // A class not listed above gets a name that no row has, so the comparison at the end of
        // the test fails and prints the class.
        std::string name = "unexpected ";
        name += typeid(*window).name();
        return name;
    }

    // A press as the player makes it: once the button is on screen and usable (some windows
    // bring their close button in late).
    bool Press(Engine::Button* button) {
        if (button == nullptr) {
            ADD_FAILURE() << "the window has no such button";
            return false;
        }
        // The window may be destroyed while the test waits. The Ref turns false then, which a
        // plain pointer could not show.
        const Engine::Ref<Engine::Button> ref(button);
        // A destroyed button ends the wait at once instead of letting it run out; the second check
        // then tells that case from a button that is ready.
        if (!RunUntil([ref] { return !ref || (ref->IsActiveAndEnabled() && ref->IsInteractable()); }) ||
            !ref) {
            ADD_FAILURE() << "the button never became usable";
            return false;
        }
        ref->Click();
        return true;
    }

    // The window's close buttons; the offer windows that bring theirs in late hold them
    // themselves.
    static std::vector<Engine::Button*> CloseButtonsOf(BaseWindow* window) {
        std::vector<Engine::Button*> buttons;
        for (const Engine::Ref<Engine::Button>& button : window->CloseButtons()) {
            // Empty slots in the window's list are passed over, so what is collected in this loop
            // can be used as it is.
            if (button) {
                buttons.push_back(button.Get());
            }
        }
        if (auto* bank = dynamic_cast<Window::PiggyBankWindow*>(window)) {
            // Put in without a check, so the list can end with a null; PressClose tests for it
            // before looking at the object, and Press tests for it again.
            buttons.push_back(bank->CloseButton());
        } else if (auto* packs = dynamic_cast<Window::DoubleProductWindow*>(window)) {
            buttons.push_back(packs->CloseButton());
        }
        return buttons;
    }

    bool PressClose(BaseWindow* window) {
        const std::vector<Engine::Button*> buttons = CloseButtonsOf(window);
        for (Engine::Button* button : buttons) {
            // A button that is already on screen is preferred, so a window with several panels is
            // closed by the button of the panel it shows.
            if (button != nullptr && button->GetGameObject()->IsActiveInHierarchy()) {
                return Press(button);
            }
        }
        if (!buttons.empty()) {
            // None is on screen yet, so the first is handed to Press, which waits for it to
            // appear. This is how a late close button gets pressed.
            return Press(buttons.front());
        }
        ADD_FAILURE() << NameOf(window) << " has no close button";
        return false;
    }

    // Rates with five stars and closes the reward panel the server's answer brings, leaving the
    // reward held for the queue.
    bool RateAndClose(BaseWindow* window) {
        // Answer has already made sure of the class, so the cast does not give null here. Other
        // callers would have to check first.
        auto* rate = dynamic_cast<Window::RateAppWindow*>(window);
        rate->VoteState()->SetStars(5);
        if (!Press(rate->VoteState()->VoteButton())) {
            return false;
        }
        const Engine::Ref<Window::RateAppWindow> ref(rate);
        // The panel appears once the server has answered the vote, which takes frames. If the
        // window goes away in the meantime the condition stays false and the wait ends in a
        // failure.
        if (!RunUntil([ref] { return ref && ref->RewardState()->GetGameObject()->IsActiveInHierarchy(); })) {
            ADD_FAILURE() << "the rating's reward never arrived";
            return false;
        }
        return PressClose(rate);
    }

    bool Answer(BaseWindow* window, Choice choice) {
        // Taken before the choice is looked at, because the rating is the same in every case:
        // without it the server would send no reward and row 17 would have nothing to show.
        if (dynamic_cast<Window::RateAppWindow*>(window) != nullptr) {
            return RateAndClose(window);
        }
        // A choice counts only for the windows that have such a button; any other window leaves
        // the switch and is closed. Choice::Join for a whole queue therefore presses join at row
        // 20 and close everywhere else.
        switch (choice) {
            case Choice::Store:
                if (auto* holiday = dynamic_cast<Window::HolidayEventWindow*>(window)) {
                    return Press(holiday->StoreButton());
                }
                if (auto* sale = dynamic_cast<Window::HardCurrencySaleWindow*>(window)) {
                    return Press(sale->StoreButton());
                }
                break;
            case Choice::Join:
                if (auto* registration = dynamic_cast<Window::BattleEventRegistrationWindow*>(window)) {
                    return Press(registration->JoinButton());
                }
                break;
            case Choice::Close:
                break;
        }
        return PressClose(window);
    }

    // Runs the queue to its end and answers each window it opens. While a window is up: touch is
    // off, it is the only window, the after-calls of every earlier row have been made and none
    // of its own or a later row's.
    Names RunQueue(const std::vector<std::string>& expected, Choice choice) {
        std::vector<std::string> windowRows;
        for (const std::string& id : expected) {
            // Repeats the id once for each window of the row, so that the nth window shown belongs
            // to windowRows[n - 1]. The expected rows 1, 2, 3 give 1, 3, because row 2 opens no
            // window.
            windowRows.insert(windowRows.end(), RowOf(id).windows.size(), id);
        }
        Names shown;
        // Only sets the queue going; it advances in the frames that the waits below step through.
        Menu()->ShowMenu(true);
        while (true) {
            BaseWindow* front = nullptr;
            const bool ok = RunUntil([&front] {
                const std::vector<BaseWindow*> open = Facing();
                // A window that is still animating does not count yet, so the wait goes on until
                // it can be answered. It ends with a window in front, or with null when the queue
                // has finished.
                front = open.empty() || open.front()->IsAnimation() ? nullptr : open.front();
                return front != nullptr || !Menu()->IsShowingMenu();
            });
            if (!ok) {
                // The list of windows shown so far tells which row was the last to work.
                ADD_FAILURE() << "the queue stalled after " << testing::PrintToString(shown);
                break;
            }
            // The wait succeeded without a window, so the queue is through; this is the normal way
            // out of the loop.
            if (front == nullptr) {
                break;
            }
            const std::string name = NameOf(front);
            shown.push_back(name);
            SCOPED_TRACE(name);
            EXPECT_FALSE(InputOn()) << "no touches while the entry windows are shown";
            EXPECT_EQ(Facing().size(), 1u) << "one window at a time";
            // Windows beyond the expected number are still named and closed, but there is no row
            // to check them against. The test then fails on the list of names.
            if (shown.size() <= windowRows.size()) {
                const std::size_t current = IndexOf(windowRows[shown.size() - 1]);
                for (const std::string& id : expected) {
                    if (const auto done = RowOf(id).done) {
                        // With row 3's window up, its index is 2: the marks of rows 1 and 2 must
                        // be set, and those of row 3 and later rows must not. This shows that an
                        // after-call waits for its own window to close.
                        EXPECT_EQ(done(), IndexOf(id) < current) << "the after-call of row " << id;
                    }
                }
            }
            // A closed window may be destroyed or merely switched off, and either counts as
            // closed. Without this wait the next turn could find the same window again and list it
            // twice.
            const Engine::Ref<BaseWindow> closing(front);
            if (!Answer(front, choice) || !RunUntil([closing] { return !closing || !closing->IsActive(); })) {
                ADD_FAILURE() << name << " did not close";
                break;
            }
        }
        // The last row switches pages without opening a window, so the switch has to finish before
        // the caller looks at where the menu landed.
        Settle();
        return shown;
    }

    static Names WindowsOf(const std::vector<std::string>& ids) {
        Names names;
        for (const std::string& id : ids) {
            const Names& windows = RowOf(id).windows;
            // Rows without windows add nothing: rows 1, 2 and 3 give "reward daily win" and
            // "reward season".
            names.insert(names.end(), windows.begin(), windows.end());
        }
        return names;
    }

    static Landing LandedOn() {
        auto* event = PageOf<Ornavel::Menu::BattleEvents::BattleEventPage>();
        // The null check matters: a missing event page would otherwise equal a missing current
        // page and count as a landing.
        if (event != nullptr && Menu()->CurrPage() == event) {
            return Landing::BattleEventPage;
        }
        auto* store = PageOf<Ornavel::Menu::Store::StorePageWithTabGroup>();
        if (Menu()->CurrPage() == Main() && Main()->CurPage() == store) {
            // Being in the store is not enough, since it has several tabs; the active one has to
            // contain the hard-currency group.
            auto* tab = dynamic_cast<Ornavel::Menu::Store::StorePage*>(store->PageTabGroup()->ActivePage());
            EXPECT_TRUE(tab != nullptr && tab->ContainsProductGroup(E_ProductGroup::HardCurrency))
                << "the store opens at the hard-currency group";
            return Landing::HardCurrencyStore;
        }
        // Whatever is left is returned as Home, and these two checks make another page fail the
        // test instead of passing for it.
        EXPECT_EQ(Menu()->CurrPage(), Main());
        EXPECT_EQ(Main()->GetCurrentPage(), Home());
        return Landing::Home;
    }
};

struct QueueCase {
    const char* name;
    bool firstStart;
    // In the order of delivery, which counts for "8" and "8 sale".
    std::vector<std::string> delivered;
    // The rows that have to run, not just those with windows: row 2 opens none, but its after-call
    // is checked along with the others.
    std::vector<std::string> expected;
    Choice choice;
    Landing landing;
};

class MenuEntryQueueTableTest : public MenuEntryQueueRowsTest,
                                public testing::WithParamInterface<QueueCase> {};

// Rows 8 and 10, 11 and 12, 12 and 13, and 12 and 19 (an important sale hides the piggy bank)
// exclude one another in the store's own rules, so two deliveries together reach every row.
const std::vector<std::string> kMostRows = {"1",   "2",   "3",  "4",  "5",  "6",  "7",  "8",   "9",   "11",
                                            "13a", "13b", "14", "15", "16", "17", "18", "19a", "19b", "20"};
// Takes what the first list had to leave out, row 10 in place of 8 and row 12 in place of 11, and
// drops the special offers and the sales that would hide them.
const std::vector<std::string> kOtherRows = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "9",
                                             "10", "12", "14", "15", "16", "17", "18", "20"};

// On a first entry with most rows due, 13a takes the place of 13b and 19a that of 19b. A later
// entry keeps rows 1 to 7, the full bank or the last-chance offer, and 14 to 17; it drops the
// pass, the bonus, the holiday rows, the registration and the page jump, so Join has no button to
// press there.
const QueueCase kQueueCases[] = {
    {"FirstEntryJoiningTheEvent",
     true,
     kMostRows,
     {"1", "2", "3", "4", "5", "6", "7", "8", "9", "11", "13a", "14", "15", "16", "17", "18", "19a", "20",
      "21"},
     Choice::Join,
     Landing::BattleEventPage},
    {"FirstEntryClosingTheRegistration",
     true,
     kOtherRows,
     {"1", "2", "3", "4", "5", "6", "7", "9", "10", "12", "14", "15", "16", "17", "18", "20", "21"},
     Choice::Close,
     Landing::Home},
    {"LaterEntry",
     false,
     kMostRows,
     {"1", "2", "3", "4", "5", "6", "7", "13a", "14", "15", "16", "17"},
     Choice::Join,
     Landing::Home},
    {"LaterEntryWithTheFullPiggyBank",
     false,
     kOtherRows,
     {"1", "2", "3", "4", "5", "6", "7", "12", "14", "15", "16", "17"},
     Choice::Join,
     Landing::Home},
    {"BattlePassOnSale", true, {"8", "8 sale"}, {"8 sale"}, Choice::Close, Landing::Home},
    {"SpecialOfferAlone", true, {"13b"}, {"13b"}, Choice::Close, Landing::Home},
    {"LastChanceSpecialOfferAlone", true, {"13a"}, {"13a"}, Choice::Close, Landing::Home},
    {"CurrencySaleAlone", true, {"19b"}, {"19b"}, Choice::Close, Landing::Home},
};

TEST_P(MenuEntryQueueTableTest, ShowsTheDueRowsInTheTablesOrderEachAfterThePreviousClosed) {
    const QueueCase& c = GetParam();
    MenuInterface::isFirstStart = c.firstStart;
    ASSERT_NO_FATAL_FAILURE(Deliver(c.delivered));
    // Has to come before the queue runs, because the after-calls switch these conditions off.
    ASSERT_NO_FATAL_FAILURE(ExpectDue(c.delivered));
    const Names shown = RunQueue(c.expected, c.choice);
    EXPECT_EQ(shown, WindowsOf(c.expected));
    // A row the queue skipped has left its item pending.
    for (const std::string& id : c.delivered) {
        const bool showed = std::find(c.expected.begin(), c.expected.end(), id) != c.expected.end();
        if (const auto done = RowOf(id).done) {
            // Works in both directions. On a later entry with kMostRows, row 18 is delivered but
            // not expected, so its reward must still be in the store and its mark false.
            EXPECT_EQ(done(), showed) << "the after-call of row " << id;
        }
    }
    EXPECT_EQ(LandedOn(), c.landing);
    EXPECT_TRUE(InputOn());
    // A first entry has to turn the flag off, and a later one, which starts with false, must leave
    // it so.
    EXPECT_FALSE(MenuInterface::isFirstStart);
}

INSTANTIATE_TEST_SUITE_P(Rows, MenuEntryQueueTableTest, testing::ValuesIn(kQueueCases),
                         [](const testing::TestParamInfo<QueueCase>& info) {
                             return std::string(info.param.name);
                         });

// A sale window answered with its store button: what is delivered, and the one row whose window
// may open.
struct StoreCase {
    const char* name;
    std::vector<std::string> delivered;
    std::string row;
};

class MenuEntryQueueStoreTest : public MenuEntryQueueRowsTest,
                                public testing::WithParamInterface<StoreCase> {};

TEST_P(MenuEntryQueueStoreTest, TheSalesStoreButtonSkipsTheRegistrationAndOpensTheStoreAtTheEnd) {
    const StoreCase& c = GetParam();
    // Row 20 is part of both deliveries, so that its registration is really due and skipping it
    // can be seen.
    ASSERT_NO_FATAL_FAILURE(Deliver(c.delivered));
    ASSERT_NO_FATAL_FAILURE(ExpectDue(c.delivered));
    // Only the sale's row is expected although more is due: after the store button no further
    // window may open.
    EXPECT_EQ(RunQueue({c.row}, Choice::Store), RowOf(c.row).windows);
    EXPECT_EQ(LandedOn(), Landing::HardCurrencyStore);
    EXPECT_TRUE(Model().NeedShowBattleEventRegistrationWindow()) << "row 20 was neither shown nor marked";
    EXPECT_TRUE(InputOn());
}

// A themed sale makes 19b due as well, so the first case delivers both and still expects only 19a
// to open. The second has no theme and goes through 19b.
const StoreCase kStoreCases[] = {
    {"Holiday", {"19a", "19b", "20"}, "19a"},
    {"Sale", {"19b", "20"}, "19b"},
};

INSTANTIATE_TEST_SUITE_P(Sales, MenuEntryQueueStoreTest, testing::ValuesIn(kStoreCases),
                         [](const testing::TestParamInfo<StoreCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace MenuTest
