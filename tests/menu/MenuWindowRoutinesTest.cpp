// The windows the menu opens on its own, driven through their real windows against the fake game
// server, with the desktop store stand-in behind purchases and the desktop game services behind
// the account link.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/boot/Preferences.h"
#include "data/settings/SettingsInfo.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "ui/scenes/SceneController.h"
#include "data/events/BattleEvent.h"
#include "data/seasons/BattleSeason.h"
#include "data/store/E_ProductGroup.h"
#include "data/store/Gift.h"
#include "data/store/HardCurrencyDiscount.h"
#include "data/events/HolidayEvent.h"
#include "data/store/PiggyBank.h"
#include "data/store/Product.h"
#include "data/stuff/ReceivedItem.h"
#include "data/stuff/UsedStuff.h"
#include "data/player/UserInfo.h"
#include "engine/scene/Ref.h"
#include "engine/assets/Resources.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/GraphicRaycaster.h"
#include "engine/ui/text/Text.h"
#include "menu/MenuFixture.h"
#include "menu/economy/store/StorePageWithTabGroup.h"
#include "menu/home/HomePage.h"
#include "data/settings/AuthorizationSettings.h"
#include "account/SocialHandler.h"
#include "platform/sdks/DesktopGameServices.h"
#include "platform/sdks/DesktopStore.h"
#include "services/purchases/ConfigurationBuilder.h"
#include "services/purchases/PurchaseHandler.h"
#include "services/RateAppHandler.h"
#include "services/statistics/StatisticsManager.h"
#include "services/purchases/StorePurchase.h"
#include "support/FakeGameServer.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "data/player/TutorialSettings.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/windowing/WindowManager.h"
#include "windows/account/AccountWindows.h"
#include "windows/events/BattleEventFinishWindow.h"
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
using Ornavel::Product;
using Ornavel::ReceivedItem;
using Ornavel::UI::Window::BaseWindow;
using Ornavel::UI::Window::BattleEventFinishWindow;
using Ornavel::UI::Window::BattleSeasonFinishWindow;
using Ornavel::UI::Window::MultiRewardWindow;
using Ornavel::UI::Window::RewardWindow;
using Platform::DesktopStore;
using TestSupport::FakeReply;
using Items = std::vector<std::shared_ptr<ReceivedItem>>;
using Shown = std::vector<std::string>;
namespace Window = Ornavel::UI::Window;

// One "key ~ text" entry per line, joined to the menu's own texts in SetUp. The reward messages
// differ from each other because CloseEach tells reward windows apart by their message; "{0}" is
// where the failure detail goes.
constexpr const char* kRoutineTexts =
    "window_reward_title ~ Reward\n"
    "window_reward_battle_season ~ pass rewards\n"
    "window_reward_bonus_over_bp ~ over points\n"
    "window_reward_battle_event ~ event rewards\n"
    "window_reward_battle_event_team ~ team rewards\n"
    "window_reward_gift_type_1 ~ gift 1\n"
    "window_reward_gift_type_2 ~ gift 2\n"
    "window_reward_gift_type_3 ~ gift 3\n"
    "window_error_title ~ Oops\n"
    "error_purchase ~ Failed: {0}\n"
    "window_success_purchase_title ~ Bought\n"
    "window_success_purchase_message ~ Enjoy\n";

// Request path under which the fake server is given its reply to a purchase.
constexpr const char* kBuyPath = "product/buy";
// Handed to both the fake server and the desktop game services, which have to agree on it for a
// sign-in token to be accepted.
constexpr const char* kTokenKey = "token-key-of-routine-tests";

// A list of exactly one item, so taking front() of the result is valid for any count.
Items Gold(int count) {
    return {std::make_shared<ReceivedItem>(Ornavel::E_ReceivedItemType::Stuff, 1, count)};
}

// A real-money product, so a purchase goes through the store stand-in and then the server.
std::shared_ptr<Product> Paid(int id, E_ProductGroup group) {
    // The store ids follow from the number, so 70 becomes "as.70" and "gp.70". StartStore builds
    // its ids the same way, and the two must stay in step for a purchase to find its product. The
    // end date lies two days ahead, so the product does not expire during a test.
    return std::make_shared<Product>(id, "as." + std::to_string(id), "gp." + std::to_string(id), true, 4.99f,
                                     std::vector<std::shared_ptr<Ornavel::Stuff>>{}, "", 0.0f, true, 0, 0,
                                     group, 0, Base::DateTime::MinValue(),
                                     Base::DateTime::UtcNow().AddDays(2), Items{},
                                     Ornavel::ProductExtraData{});
}

// An event that began yesterday and ends in two days, so it is running whenever the test is run.
// The flag reaches the current discount as IsThemed once UpdateHardCurrencyDiscount has been
// called.
std::shared_ptr<Ornavel::HolidayEvent> Holiday(bool themed) {
    return std::make_shared<Ornavel::HolidayEvent>(
        7, Base::DateTime::UtcNow().AddDays(-1), Base::DateTime::UtcNow().AddDays(2), Gold(1), false,
        Ornavel::HolidayEvent::SwapProductMap{}, std::vector<int>{}, 1.0f,
        Ornavel::E_HardCurrencyDiscountType::Discount50, themed);
}

// Runs its action when it goes out of scope.
class ScopeExit {
public:
    explicit ScopeExit(std::function<void()> action) : action_(std::move(action)) {}
    // Destructors are noexcept by default, so an action that throws, or an empty one, would end
    // the program.
    ~ScopeExit() { action_(); }
    // A copy would run the action a second time, so copying is ruled out.
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    std::function<void()> action_;
};

// Runs the menu's window routines one at a time against real windows. A test starts a routine with
// Run and gets a flag that turns true at its end; it then either lets CloseEach dismiss whatever
// opens, or takes one window with WaitOpen and acts on it. The data manager and the service
// handlers are shared by all tests, so TearDown clears what the tests set there.
class MenuWindowRoutinesTest : public MenuFixture {
protected:
    void RegisterExtras() override {
        MenuFixture::RegisterExtras();
        Engine::Resources::RegisterAudioClip("Sounds/BuyProduct", 0.1f);
    }

    void SetUp() override {
        MenuFixture::SetUp();
        // Leaves at once when the base set-up failed fatally, because the texts and the menu need
        // a complete fixture.
        if (HasFatalFailure()) {
            return;
        }
        // Set before the menu is shown, so windows opened on entry already find their texts, and
        // joined with the menu's texts so that both sets are there.
        SetTexts(std::string(kMenuTexts) + kRoutineTexts);
        if (showMenuOnSetUp_) {
            ShowMenu();
        }
    }

    void TearDown() override {
        // These values live in a singleton and would carry over into the next test, where they
        // could make other windows due.
        Data().SetProducts({});
        Data().SetBattleSeasonInfo(nullptr);
        Data().SetBattleSeasonLastChance(nullptr);
        Data().SetPiggyBank(nullptr);
        Data().SetHolidayEvent(nullptr);
        // The discount is worked out from the holiday event, so it is refreshed after the event
        // has been removed.
        Data().UpdateHardCurrencyDiscount();
        Data().SetSettingsInfo(nullptr);
        // The handler was given a bare pointer to an object that this fixture owns. It is cleared
        // here, before the fixture's members are destroyed.
        Ornavel::Network::SocialHandler::SetClient(nullptr);
        MenuFixture::TearDown();
    }

    static DataManager& Data() { return *DataManager::Instance(); }
    // Touch counts as on while the canvas raycaster is enabled, because taps reach the interface
    // through it.
    static bool InputOn() {
        return Engine::GameObject::Find("Canvas")->GetComponent<Engine::GraphicRaycaster>()->IsEnabled();
    }

    // Starts the routine on the shell and reports when it has ended.
    std::shared_ptr<bool> Run(Engine::Routine routine) {
        // Shared between the caller and the running routine, so the flag stays valid whichever of
        // them goes first.
        auto done = std::make_shared<bool>(false);
        // The wrapper's captures live in the lambda object and not in the coroutine's frame, so
        // the lambda has to be kept for as long as the routine runs. Holding the routine by shared
        // pointer lets the lambda be copied without copying the routine.
        Menu()->StartRoutine([done, routine = std::make_shared<Engine::Routine>(
                                        std::move(routine))]() mutable -> Engine::Routine {
            // The flag is set only after the inner routine has run to its end. If it is dropped
            // halfway the flag stays false and waiting callers run into their limit.
            co_await std::move(*routine);
            *done = true;
        });
        return done;
    }

    // The open window that is not a page of a multi-reward window, or null.
    static BaseWindow* Front() {
        for (BaseWindow* window : Engine::GameObject::FindObjectsOfType<BaseWindow>()) {
            // A window still playing its show or hide is passed over, so a caller that polls gets
            // it only when it is ready to be used. Windows of the type MultiRewardWindow are
            // skipped as well.
            if (window->GetGameObject()->IsActiveInHierarchy() && window->IsActive() &&
                !window->IsAnimation() && dynamic_cast<MultiRewardWindow*>(window) == nullptr) {
                return window;
            }
        }
        return nullptr;
    }

    // Closes each window the routine opens, as the player would, until it has ended; the windows
    // in the order they came ("reward <message>", "result", "event result").
    Shown CloseEach(const std::shared_ptr<bool>& done) {
        Shown shown;
        while (true) {
            BaseWindow* front = nullptr;
            // Waits for whichever comes first, a ready window or the end of the routine. The
            // captured pointer is refreshed at every poll.
            const bool settled = RunUntil([&] {
                front = Front();
                return front != nullptr || *done;
            });
            EXPECT_TRUE(settled) << "the routine stalled";
            // A wait that ran out must leave the loop too, or a stalled routine would keep the
            // test here for good. With the wait settled, a null window means the routine has
            // ended.
            if (!settled || front == nullptr) {
                break;
            }
            // Reward windows are recorded with their message, so "reward gift 2" and "reward gift
            // 3" remain distinct in the returned list.
            if (auto* reward = dynamic_cast<RewardWindow*>(front)) {
                std::string line = "reward ";
                line += reward->MessageText()->GetText();
                shown.push_back(line);
            } else if (dynamic_cast<BattleSeasonFinishWindow*>(front) != nullptr) {
                shown.push_back("result");
            } else if (dynamic_cast<BattleEventFinishWindow*>(front) != nullptr) {
                shown.push_back("event result");
            } else {
                // Keeps a window of an unexpected type in the list, so the caller's comparison
                // fails instead of missing it.
                shown.push_back("other");
            }
            EXPECT_FALSE(*done) << "the routine waits for each window";
            // A closed window may be destroyed rather than hidden.
            const Engine::Ref<BaseWindow> closing(front);
            // Raises the window's event directly, so closing depends on neither the layout nor on
            // which button carries the close action.
            front->onCloseButtonClicked.Raise();
            // Without this wait the next round could find the same window again and record it
            // twice.
            if (!RunUntil([closing] { return !closing || !closing->IsActive(); })) {
                ADD_FAILURE() << "the window did not close";
                break;
            }
        }
        return shown;
    }

    // The open window of that type once its show has ended, or null.
    template <class T>
    T* WaitOpen() {
        // Looked up again at each poll, because the window is created some frames after the
        // routine starts.
        T* window = nullptr;
        const bool open = RunUntil([&window] {
            window = OpenWindow<T>();
            return window != nullptr && window->IsActive() && !window->IsAnimation();
        });
        // Buttons are wired by the window's start hook.
        runner.Step();
        // Null after a wait that ran out, even if a window was found but was still animating, so
        // callers must check the result.
        return open ? window : nullptr;
    }

    template <class T>
    std::function<BaseWindow*()> Opens() {
        // Defers the wait until a case is run and hides the window's type, so one table can hold
        // offers of different classes. It captures the fixture and must not outlive it.
        return [this]() -> BaseWindow* { return WaitOpen<T>(); };
    }
    template <class T>
    static std::function<void(BaseWindow*)> Presses(Engine::Button* (T::*button)() const) {
        // The cast is unchecked: the window passed in must really be a T, which holds as long as a
        // case pairs this with the Opens of the same type.
        return [button](BaseWindow* window) { (static_cast<T*>(window)->*button)()->Click(); };
    }

    // A window that was destroyed counts as closed, just like one that was only hidden.
    static bool Closed(const Engine::Ref<BaseWindow>& window) { return !window || !window->IsActive(); }

    // The store stand-in behind the store bridge, started with these products.
    void StartStore(const std::vector<int>& ids) {
        // The store works in a temporary folder, so purchases recorded by one test do not reach
        // another. Products must be registered in the builder before the purchase handler is
        // initialized with it.
        store_ = std::make_shared<DesktopStore>(storeFolder_.Path());
        Ornavel::Services::PurchaseHandler::Instance()->SetStore(store_);
        Ornavel::Services::ConfigurationBuilder builder;
        for (const int id : ids) {
            builder.AddProduct(std::to_string(id), DesktopStore::ProductType::Consumable,
                               "gp." + std::to_string(id), "as." + std::to_string(id),
                               Base::Decimal(1));
        }
        Ornavel::Services::PurchaseHandler::Instance()->InitializePurchasing(builder);
        runner.Step();
        // A fatal assertion in a helper only leaves the helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(Ornavel::Services::PurchaseHandler::Instance()->IsInitialized());
    }

    // The desktop game services, as the platform sign-in of the account link.
    void UseGameServices() {
        server_.RequireSocialTokens(kTokenKey);
        // The fixture keeps ownership and the handler receives a bare pointer, which is why
        // TearDown resets the client.
        services_ = std::make_unique<Platform::DesktopGameServices>(
            Platform::DesktopGameServices::Settings{servicesFolder_.Path(), Base::Secret(kTokenKey)});
        Ornavel::Network::SocialHandler::SetClient(services_.get());
    }

    // Off for tests that open the menu themselves, with its entry windows.
    bool showMenuOnSetUp_ = true;
    // Members are destroyed in reverse order, so each folder is declared before the object that
    // works in it and is still there when that object goes.
    TestSupport::TempFolder storeFolder_;
    std::shared_ptr<DesktopStore> store_;
    TestSupport::TempFolder servicesFolder_;
    std::unique_ptr<Platform::DesktopGameServices> services_;
};

TEST_F(MenuWindowRoutinesTest, ABattleSeasonResultShowsItsRewardsTheResultAndTheBonusInTurn) {
    struct Case {
        const char* name;
        Items items;
        bool bonus;
        Shown windows;
    };
    // The pass rewards come before the result and the bonus after it. An empty item list and a
    // null bonus each drop their own window, while the result is shown in both rows.
    const std::vector<Case> cases = {
        {"items and bonus", Gold(5), true, {"reward pass rewards", "result", "reward over points"}},
        {"neither", {}, false, {"result"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto finish = std::make_shared<Ornavel::BattleSeasonFinish>(3, 120, c.bonus ? 20 : 0, 10, 9, c.items);
        // Set after construction, and null in the second row, which is what leaves out the last
        // window.
        finish->BonusForOverPoints = c.bonus ? Gold(1).front() : nullptr;
        // The season result is handed over directly, so the test does not depend on what the data
        // manager would offer on entry.
        const auto done = Run(Menu()->ShowBattleSeasonFinish(finish));
        const Shown shown = CloseEach(done);
        EXPECT_EQ(shown, c.windows);
        Settle();
    }
}

TEST_F(MenuWindowRoutinesTest, ARateAppShowingCountsEvenWhenOnlyThePlatformsPromptIsAsked) {
    ASSERT_NE(Menu()->GetRateAppHandler(), nullptr);
    auto settings = std::make_shared<Ornavel::SettingsInfo>();
    settings->RateAppSettings.Enable = true;
    // With this on, the routine asks the platform for its own prompt and opens no window of the
    // game, yet the showing must still be counted.
    settings->RateAppSettings.ShowNativeOnlyEnable = true;
    Data().SetSettingsInfo(settings);
    const int shows = Data().RateAppShowCount();
    // A count of ended matches cannot be -1, so the comparison at the end proves that the routine
    // wrote the value.
    Data().UserInfo()->SetRateAppMatches(-1);
    const auto done = Run(Menu()->ShowRateAppWindow());
    ASSERT_TRUE(RunUntil([&done] { return *done; }));
    EXPECT_EQ(OpenWindow<Ornavel::UI::Window::RateAppWindow>(), nullptr);
    EXPECT_EQ(Data().RateAppShowCount(), shows + 1);
    const Ornavel::Services::StatisticsManager* statistics = Ornavel::Services::StatisticsManager::Existing();
    // The statistics manager may not have been created, in which case the stored count is expected
    // to be 0.
    EXPECT_EQ(Data().UserInfo()->RateAppMatches, statistics != nullptr ? statistics->MatchesEnded() : 0);
}

TEST_F(MenuWindowRoutinesTest, TheSaleWindowsStoreButtonClosesTheWindowBeforeTheStoreIsAsked) {
    struct Case {
        const char* name;
        bool holiday;
    };
    for (const Case& c : {Case{"sale", false}, Case{"holiday", true}}) {
        SCOPED_TRACE(c.name);
        BaseWindow* window = nullptr;
        std::vector<std::string> order;
        // Passed to the routine as the action that asks for the store. It writes to a local of
        // this pass, so the pass waits for the routine to end before the list goes out of scope.
        const auto ask = [&order] { order.emplace_back("store"); };
        std::shared_ptr<bool> done;
        if (c.holiday) {
            auto event = std::make_shared<Ornavel::HolidayEvent>(
                7, Base::DateTime::UtcNow().AddDays(-1), Base::DateTime::UtcNow().AddDays(2), Gold(1), false,
                Ornavel::HolidayEvent::SwapProductMap{}, std::vector<int>{}, 1.0f,
                Ornavel::E_HardCurrencyDiscountType::Discount50, true);
            done = Run(Menu()->ShowHolidayEventWindow(event, ask));
            ASSERT_TRUE(RunUntil([&window] {
                window = OpenWindow<Ornavel::UI::Window::HolidayEventWindow>();
                // The event is raised only after the show animation has ended, so a hide is not
                // mixed up with a show still under way.
                return window != nullptr && !window->IsAnimation();
            }));
            // Subscribed before the button event is raised, so the hide is on record even if it
            // happens inside that call.
            window->onBeforeHided.Subscribe([&order](BaseWindow*) { order.emplace_back("hide"); });
            static_cast<Ornavel::UI::Window::HolidayEventWindow*>(window)->onStoreButtonClicked.Raise();
        } else {
            // No holiday event is used here; the routine gets whatever discount the data manager
            // currently holds.
            done = Run(Menu()->ShowHardCurrencySaleWindow(Data().HardCurrencyDiscount(), ask));
            ASSERT_TRUE(RunUntil([&window] {
                window = OpenWindow<Ornavel::UI::Window::HardCurrencySaleWindow>();
                return window != nullptr && !window->IsAnimation();
            }));
            window->onBeforeHided.Subscribe([&order](BaseWindow*) { order.emplace_back("hide"); });
            static_cast<Ornavel::UI::Window::HardCurrencySaleWindow*>(window)->onStoreButtonClicked.Raise();
        }
        // No frame runs between the raise and this check, so the hide has to begin and the store
        // has to be asked within the event itself.
        EXPECT_EQ(order, (std::vector<std::string>{"hide", "store"})) << "the window hides first";
        ASSERT_TRUE(RunUntil([&done] { return *done; }));
        Settle();
    }
}

TEST_F(MenuWindowRoutinesTest, GiftsWithItemsGetOneRewardWindowEachWithTheMessageOfTheirType) {
    const std::vector<std::shared_ptr<Ornavel::Gift>> gifts = {std::make_shared<Ornavel::Gift>(1, Items{}),
                                                               std::make_shared<Ornavel::Gift>(2, Gold(5)),
                                                               std::make_shared<Ornavel::Gift>(3, Gold(7))};
    const auto done = Run(Menu()->ShowCollectGifts(gifts));
    // Gift 1 has no items and is passed over. Gifts 2 and 3 pick the texts that end in their own
    // type number, and their windows come in list order.
    EXPECT_EQ(CloseEach(done), (Shown{"reward gift 2", "reward gift 3"}));
    EXPECT_TRUE(*done);
}

TEST_F(MenuWindowRoutinesTest, ABattleEventResultShowsItsRewardsTheResultAndTheTeamRewardInTurn) {
    struct Case {
        const char* name;
        Items items;
        Items team;
        Shown windows;
    };
    // The team-only row shows that the two rewards are independent: leaving out the first does not
    // leave out the last, and the result is always between them.
    const std::vector<Case> cases = {
        {"items and team", Gold(5), Gold(2), {"reward event rewards", "event result", "reward team rewards"}},
        {"neither", {}, {}, {"event result"}},
        {"team only", {}, Gold(2), {"event result", "reward team rewards"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto finish = std::make_shared<Ornavel::BattleEventFinish>(
            5, 1, 1, 1, 40, 2, Ornavel::BattleEventInfo::TeamPointMap{}, c.team, c.items);
        const auto done = Run(Menu()->ShowBattleEventFinish(finish));
        EXPECT_EQ(CloseEach(done), c.windows);
        Settle();
    }
}

// Each offer's buy button against the three ends of a purchase: cancelled in the store, failed
// there, and bought (store, then the server, then the granted items' window).
TEST_F(MenuWindowRoutinesTest, AnOfferBooksACompletedPurchaseThenClosesAndStaysOpenOtherwise) {
    // The ids are distinct so that an entry such as "bought 70" names the offer it came from.
    // Being static constants, they can be used inside the case lambdas without a capture.
    static constexpr int kLastChance = 70;
    static constexpr int kPass = 40;
    static constexpr int kSalePass = 42;
    static constexpr int kSpecial = 60;
    static constexpr int kStarter = 100;
    static constexpr int kVipStarter = 101;
    Ornavel::StoreTopic::ProductMap products;
    products.Set(kLastChance, Paid(kLastChance, E_ProductGroup::Hidden));
    products.Set(kPass, Paid(kPass, E_ProductGroup::BattleSeasonPass));
    products.Set(kSalePass, Paid(kSalePass, E_ProductGroup::BattleSeasonPassSale));
    products.Set(kSpecial, Paid(kSpecial, E_ProductGroup::Special));
    products.Set(kStarter, Paid(kStarter, E_ProductGroup::StarterPack));
    products.Set(kVipStarter, Paid(kVipStarter, E_ProductGroup::StarterPack));
    // The sale window counts down to the end of the discounted pass, read as the catalogue is set.
    Data().SetBattleSeasonPassSaleEndTime(Base::DateTime::UtcNow().AddDays(1));
    Data().SetProducts(products);
    // The season began yesterday and runs for 20 more days, so the two season windows that take no
    // argument have one to show.
    Data().SetBattleSeasonInfo(std::make_shared<Ornavel::BattleSeasonInfo>(
        7, Ornavel::BattleSeasonInfo::RewardMap{}, Base::DateTime::UtcNow().AddDays(-1),
        Base::DateTime::UtcNow().AddDays(20)));
    // Every id that a buy button can ask for must be registered here, or the store would not know
    // the product.
    ASSERT_NO_FATAL_FAILURE(StartStore({kLastChance, kPass, kSalePass, kSpecial, kStarter, kVipStarter}));
    // Returns the catalogue's own product. The lookup is dereferenced unchecked, so it may be
    // called only with ids set above.
    const auto product = [](int id) { return *Data().Products().Get(id); };

    struct Case {
        const char* name;
        // Creates the routine when its case is run and not while the table is built, since each
        // routine belongs to one pass.
        std::function<Engine::Routine()> start;
        std::function<BaseWindow*()> open;
        std::function<void(BaseWindow*)> buy;
        // The exact order expected for the completed purchase: the bookings first, then the offer
        // hiding.
        Shown booked;
    };
    const std::vector<Case> cases = {
        {"battle season last chance",
         [] {
             auto offer = std::make_shared<Ornavel::BattleSeasonLastChance>(
                 7, std::vector<std::shared_ptr<Ornavel::BattleSeasonReward>>{}, kLastChance,
                 Base::DateTime::UtcNow().AddDays(1));
             // The data manager and the routine get the same offer, so buying it can also clear
             // the stored one, which is checked at the end of the test.
             Data().SetBattleSeasonLastChance(offer);
             return Menu()->ShowBattleSeasonLastChanceWindow(offer);
         },
         Opens<Window::BattleSeasonLastChanceWindow>(),
         Presses(&Window::BattleSeasonLastChanceWindow::BuyButton),
         {"bought 70", "last chance bought", "hide"}},
        {"battle season info",
         [] { return Menu()->ShowBattleSeasonInfoWindow(); },
         Opens<Window::BattleSeasonInfoWindow>(),
         Presses(&Window::BattleSeasonInfoWindow::BuyButton),
         {"bought 40", "hide"}},
        {"battle season sale info",
         [] { return Menu()->ShowBattleSeasonSaleInfoWindow(); },
         Opens<Window::BattleSeasonSaleInfoWindow>(),
         Presses(&Window::BattleSeasonSaleInfoWindow::BuyButton),
         {"bought 42", "hide"}},
        {"special product",
         [product] { return Menu()->ShowSpecialProductWindow(product(kSpecial)); },
         Opens<Window::SpecialProductWindow>(),
         Presses(&Window::SpecialProductWindow::BuyButton),
         {"bought 60", "hide"}},
        {"last-chance special product",
         [product] { return Menu()->ShowLastChanceSpecialProductWindow(product(kSpecial)); },
         [this]() -> BaseWindow* {
             // The ordinary and the last-chance routine open the same window class, so the type
             // alone would not show that the right variant came up.
             Window::SpecialProductWindow* window = WaitOpen<Window::SpecialProductWindow>();
             EXPECT_TRUE(window != nullptr && window->IsLastChance()) << "the last-chance look";
             return window;
         },
         Presses(&Window::SpecialProductWindow::BuyButton),
         {"bought 60", "hide"}},
        {"double product, starter pack",
         [product] { return Menu()->ShowDoubleProductWindow(product(kStarter), product(kVipStarter)); },
         Opens<Window::DoubleProductWindow>(),
         Presses(&Window::DoubleProductWindow::BuyButton),
         {"bought 100", "hide"}},
        {"double product, vip starter pack",
         [product] { return Menu()->ShowDoubleProductWindow(product(kStarter), product(kVipStarter)); },
         Opens<Window::DoubleProductWindow>(),
         Presses(&Window::DoubleProductWindow::BuyVipButton),
         {"bought 101", "hide"}},
    };

    // Collects the purchase events and the hiding of the window in one list, which is what makes
    // their relative order visible.
    Shown booked;
    const Engine::EventToken buys =
        DataManager::onProductBuy.Subscribe([&booked](std::shared_ptr<Product> bought, int, const Items&,
                                                      std::shared_ptr<Ornavel::Services::StorePurchase>) {
            std::string line = "bought ";
            line += std::to_string(bought->Id);
            booked.push_back(line);
        });
    const Engine::EventToken lastChances = DataManager::onBattleSeasonLastChanceBuy.Subscribe(
        [&booked](const std::shared_ptr<Ornavel::BattleSeasonLastChance>&, const Items&) {
            booked.emplace_back("last chance bought");
        });
    // Dropped however the test ends, since the listeners hold locals.
    const ScopeExit unsubscribe([buys, lastChances] {
        DataManager::onProductBuy.Unsubscribe(buys);
        DataManager::onBattleSeasonLastChanceBuy.Unsubscribe(lastChances);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        booked.clear();
        // Set anew for every case, so each completed purchase is answered with the same granted
        // items.
        server_.SetReply(kBuyPath,
                         FakeReply::Ok(R"({"received_items":[{"type":1,"type_id":1,"count":500}]})"));
        const auto done = Run(c.start());
        BaseWindow* offer = c.open();
        ASSERT_NE(offer, nullptr);
        // Taken while the window is surely alive, because after the completed purchase the raw
        // pointer may no longer be usable.
        const Engine::Ref<BaseWindow> window(offer);
        offer->onBeforeHided.Subscribe([&booked](BaseWindow*) { booked.emplace_back("hide"); });

        // The answer has to be scripted before the button is pressed, because it decides how that
        // purchase ends.
        store_->ScriptPurchase(DesktopStore::PurchaseAnswer::Failure,
                               DesktopStore::PurchaseFailure::UserCancelled);
        c.buy(offer);
        Settle();
        EXPECT_EQ(OpenWindow<Window::ErrorWindow>(), nullptr) << "a cancel explains nothing";
        EXPECT_FALSE(Closed(window)) << "a cancelled purchase leaves the offer open";

        store_->ScriptPurchase(DesktopStore::PurchaseAnswer::Failure,
                               DesktopStore::PurchaseFailure::PaymentDeclined);
        c.buy(offer);
        // Unlike a cancel, a declined payment is explained. The message has to be dismissed before
        // the offer underneath is used again.
        Window::ErrorWindow* error = WaitOpen<Window::ErrorWindow>();
        ASSERT_NE(error, nullptr);
        error->OkButton()->Click();
        Settle();
        EXPECT_FALSE(Closed(window)) << "a failed purchase leaves the offer open";
        // Empty also of "hide", so neither attempt booked anything or even began to close the
        // offer. The routine is still waiting for its window.
        EXPECT_TRUE(booked.empty());
        EXPECT_FALSE(*done);

        store_->ScriptPurchase(DesktopStore::PurchaseAnswer::Success);
        c.buy(offer);
        // The granted items appear in a multi-reward window. It has to be closed through its
        // current page before the routine is expected to end.
        MultiRewardWindow* granted = WaitOpen<MultiRewardWindow>();
        ASSERT_TRUE(granted != nullptr && granted->CurrentPage() != nullptr);
        Settle();
        granted->CurrentPage()->CloseButtons().front()->Click();
        ASSERT_TRUE(RunUntil([&done] { return *done; }));
        EXPECT_TRUE(Closed(window));
        // For the last-chance offer this reads "bought 70", "last chance bought", "hide"; the
        // other offers have a single booking before the hide.
        EXPECT_EQ(booked, c.booked) << "booked, then closed";
        Settle();
    }
    EXPECT_EQ(Data().BattleSeasonLastChance(), nullptr) << "the bought last chance is dropped";
}

TEST_F(MenuWindowRoutinesTest, ALastChanceWhoseProductTheStoreLacksOpensNothingWithAWarning) {
    Data().SetProducts({});
    auto offer = std::make_shared<Ornavel::BattleSeasonLastChance>(
        7, std::vector<std::shared_ptr<Ornavel::BattleSeasonReward>>{}, 70,
        Base::DateTime::UtcNow().AddDays(1));
    // Opened before the routine starts, since the warning is logged as soon as it finds no
    // product.
    TestSupport::LogCapture log;
    const auto done = Run(Menu()->ShowBattleSeasonLastChanceWindow(offer));
    runner.Step();
    EXPECT_TRUE(*done);
    // Inactive windows are searched too, so a window that was created and left unshown would also
    // fail the test.
    EXPECT_TRUE(Engine::GameObject::FindObjectsOfType<Window::BattleSeasonLastChanceWindow>(true).empty());
    EXPECT_TRUE(log.Contains("The battle season's last chance names a product the store does not hold: 70"));
}

// A window made and never shown would stay, inactive, among the permanent scene's windows.
TEST_F(MenuWindowRoutinesTest, ARoutineWithNothingToShowEndsAndLeavesNoWindowBehind) {
    // The argument true counts inactive windows as well, which is how a leftover that was never
    // shown is found.
    const auto count = [] { return Engine::GameObject::FindObjectsOfType<BaseWindow>(true).size(); };
    struct Case {
        const char* name;
        std::function<Engine::Routine()> start;
    };
    const std::vector<Case> cases = {
        {"battle season info without a season", [] { return Menu()->ShowBattleSeasonInfoWindow(); }},
        {"battle season sale info without a season", [] { return Menu()->ShowBattleSeasonSaleInfoWindow(); }},
        {"special product without one", [] { return Menu()->ShowSpecialProductWindow(nullptr); }},
        {"last-chance special product without one",
         [] { return Menu()->ShowLastChanceSpecialProductWindow(nullptr); }},
        {"holiday window without an event", [] { return Menu()->ShowHolidayEventWindow(nullptr, [] {}); }},
        {"newbie bonus without the potion", [] { return Menu()->ShowNewbieBonusWindow(nullptr); }},
    };
    // The first two rows rely on there being no season, so it is cleared explicitly and not
    // assumed to be missing.
    Data().SetBattleSeasonInfo(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted again for each row, so a window left behind is reported under the case that left
        // it.
        const std::size_t before = count();
        const auto done = Run(c.start());
        // One frame has to be enough: with nothing to show, the routine may not wait for anything.
        runner.Step();
        EXPECT_TRUE(*done);
        EXPECT_EQ(count(), before);
    }
}

TEST_F(MenuWindowRoutinesTest, TheNicknameWindowStoresTheChangedNameAndHides) {
    // A known name that differs from the new one, so the later comparison proves the change was
    // stored.
    Data().UserInfo()->SetNickname("player_17");
    const auto done = Run(Menu()->ShowNicknameWindow());
    Window::NicknameWindow* window = WaitOpen<Window::NicknameWindow>();
    ASSERT_NE(window, nullptr);
    const Engine::Ref<BaseWindow> ref(window);
    // Raised once the server has taken the name.
    window->onNicknameChanged.Raise("Anne Bonny");
    // Checked without a frame in between, so the name is stored by the event's listener and not by
    // a later step of the routine.
    EXPECT_EQ(Data().UserInfo()->Nickname, "Anne Bonny");
    ASSERT_TRUE(RunUntil([&done] { return *done; }));
    EXPECT_TRUE(Closed(ref));
}

TEST_F(MenuWindowRoutinesTest, TheNewbieBonusWindowOnlyCloses) {
    const auto done = Run(Menu()->ShowNewbieBonusWindow(
        std::make_shared<Ornavel::UsedStuff>(Ornavel::E_StuffTypeId::PotionNewbie, 3)));
    Window::NewbieBonusWindow* window = WaitOpen<Window::NewbieBonusWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(*done);
    // CloseEach has no label for this window, so it is recorded as "other". A list with one entry
    // also shows that nothing follows it.
    EXPECT_EQ(CloseEach(done), (Shown{"other"}));
    EXPECT_TRUE(*done);
}

TEST_F(MenuWindowRoutinesTest, ThePiggyBankLastChanceIsMarkedOnlyForABankStillHeld) {
    ASSERT_NE(Menu()->GetPiggyBankHandler(), nullptr);
    static constexpr int kBankProduct = 501;
    Ornavel::PiggyBankTopic::PiggyBankTypeMap types;
    // The bank type names product 501, which therefore has to be in the catalogue before the
    // window is opened.
    types.Set(3, std::make_shared<Ornavel::PiggyBankType>(3, 20, 30, 5, kBankProduct));
    Data().SetPiggyBankTypes(types);
    Ornavel::StoreTopic::ProductMap products;
    products.Set(kBankProduct, Paid(kBankProduct, E_ProductGroup::Hidden));
    Data().SetProducts(products);
    struct Case {
        const char* name;
        bool bankGone;
    };
    for (const Case& c : {Case{"still held", false}, Case{"gone with a purchase", true}}) {
        SCOPED_TRACE(c.name);
        // The bank ran out a minute ago, so its last chance is due. The two rows use different ids
        // because the mark is saved under the bank's id, and the first row's mark would otherwise
        // be read in the second.
        auto bank = std::make_shared<Ornavel::PiggyBank>(
            c.bankGone ? 12 : 11, Base::DateTime::UtcNow().AddDays(-3),
            Base::DateTime::UtcNow().AddSeconds(-60), 25, false, *types.Get(3));
        Data().SetPiggyBank(bank);
        const auto done = Run(Menu()->ShowPiggyBankLastChanceWindow());
        Window::PiggyBankWindow* window = WaitOpen<Window::PiggyBankWindow>();
        ASSERT_NE(window, nullptr);
        if (c.bankGone) {
            // Removes the bank while its window is open, as a purchase would. The test's own
            // pointer keeps the object alive for the checks that follow.
            Data().SetPiggyBank(nullptr);
        }
        EXPECT_FALSE(bank->IsLastChanceShown()) << "not before the window closed";
        const Engine::Ref<BaseWindow> ref(window);
        window->onCloseButtonClicked.Raise();
        ASSERT_TRUE(RunUntil([&done] { return *done; }));
        EXPECT_TRUE(Closed(ref));
        std::string key = "piggy_bank_";
        key += std::to_string(bank->Id);
        key += "_last_chance_shown";
        // Bank 11 is still held, so "piggy_bank_11_last_chance_shown" must be 1. Bank 12 has gone
        // by the time its window closes, so its key was not written and the default 0 comes back.
        EXPECT_EQ(Ornavel::Core::Preferences::Store().GetInt(key, 0), c.bankGone ? 0 : 1);
        Settle();
    }
}

TEST_F(MenuWindowRoutinesTest, DontShowAgainOnTheAuthorizationWindowHidesItAndIsRemembered) {
    UseGameServices();
    // Makes sure the choice is not already stored, as otherwise the last check would prove
    // nothing.
    ASSERT_FALSE(Data().IsDontShowAgainAuthorizationWindow());
    const auto done = Run(Menu()->ShowAuthorizationWindow(Gold(30)));
    Window::AuthorizationWindow* window = WaitOpen<Window::AuthorizationWindow>();
    ASSERT_NE(window, nullptr);
    const Engine::Ref<BaseWindow> ref(window);
    window->onDontShowAgainButtonClicked.Raise();
    ASSERT_TRUE(RunUntil([&done] { return *done; }));
    EXPECT_TRUE(Closed(ref));
    EXPECT_TRUE(Data().IsDontShowAgainAuthorizationWindow());
    // The services are installed only so that a sign-in could be counted; refusing the offer must
    // not start one.
    EXPECT_EQ(services_->SignInCount(), 0) << "no account link";
}

struct LinkCase {
    const char* name;
    Platform::DesktopGameServices::SignInAnswer answer;
    // Expected outcome, which also selects the branch of the test that follows the queue.
    bool linked;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of LinkCase.
void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

// The entry queue with the account offer and then the nickname prompt due, on a menu not shown
// yet: a successful link reloads the scene Start, so the queue stops inside the offer; a failed
// one lets it go on.
class AccountLinkQueueTest : public MenuWindowRoutinesTest, public ::testing::WithParamInterface<LinkCase> {
protected:
    // GoogleTest calls SetUp after the constructor, so this is early enough to keep the menu from
    // being shown there.
    AccountLinkQueueTest() { showMenuOnSetUp_ = false; }
};

TEST_P(AccountLinkQueueTest, OnlyASuccessfulLinkStopsTheQueueFromInsideTheOffer) {
    const LinkCase& c = GetParam();
    UseGameServices();
    // Scripted before the menu is shown, since the sign-in is started from inside the queue.
    services_->ScriptSignIn(c.answer, {"player-77", "Pat", ""});
    auto settings = std::make_shared<Ornavel::SettingsInfo>();
    settings->AuthorizationSettings = Ornavel::AuthorizationSettings(true, false, 0, 0, Gold(30), false, 0);
    Data().SetSettingsInfo(settings);
    Data().UserInfo()->SetNickname("player_17");
    Data().UserInfo()->SocialType = Ornavel::Network::E_SocialType::None;
    // Only the two windows are due: no newbie potion, whatever an earlier test left.
    Data().SetUsedStuffs({});
    // Both windows must really be due. If the nickname prompt were not, its absence after a
    // successful link would say nothing about the queue having stopped.
    ASSERT_TRUE(Data().NeedShowAuthorizationWindow());
    ASSERT_TRUE(Data().NeedShowNicknameWindow());
    // A static flag, so it is set here instead of relying on earlier tests. A queue that ends
    // normally clears it, and one stopped by a link leaves it set.
    MenuInterface::isFirstStart = true;
    Shown loaded;
    // Listens for loading, not just for an open window, so a nickname window that came and went
    // between checks is still noticed.
    const Engine::EventToken token =
        Window::WindowManager::onWindowLoaded.Subscribe([&loaded](BaseWindow* window) {
            if (dynamic_cast<Window::NicknameWindow*>(window) != nullptr) {
                loaded.emplace_back("nickname");
            }
        });
    const ScopeExit unsubscribe([token] { Window::WindowManager::onWindowLoaded.Unsubscribe(token); });

    Menu()->ShowMenu(true);
    Window::AuthorizationWindow* offer = WaitOpen<Window::AuthorizationWindow>();
    ASSERT_NE(offer, nullptr);
    offer->onReceiveButtonClicked.Raise();
    if (c.linked) {
        // Also ends if the menu has already gone, so the lambda does not call through a null
        // pointer; the assertion below then tells the two outcomes apart.
        ASSERT_TRUE(RunUntil([] { return Menu() == nullptr || !Menu()->IsShowingMenu(); }));
        ASSERT_NE(Menu(), nullptr) << "the queue stops before the menu goes";
        EXPECT_TRUE(MenuInterface::isFirstStart);
        EXPECT_FALSE(InputOn()) << "touch is not given back to a menu that is leaving";
        ASSERT_TRUE(RunUntil([] {
            return Ornavel::Core::SceneController::Instance()->CurrSceneBuildIndex() ==
                   Ornavel::Core::E_SceneBuildIndex::Start;
        }));
        Settle();
        // Exactly one link request: the reload of the scene must not repeat it.
        EXPECT_EQ(server_.RequestsTo("social/add").size(), 1u);
    } else {
        Window::ErrorWindow* error = nullptr;
        // Its button waits for the loading window's hide to end.
        ASSERT_TRUE(RunUntil([&error] {
            error = OpenWindow<Window::ErrorWindow>();
            return error != nullptr && error->IsStopped() && Manager()->TurnCount() == 1;
        }));
        // As in WaitOpen, one more frame lets the window wire its buttons before one is clicked.
        runner.Step();
        error->OkButton()->Click();
        Window::NicknameWindow* nickname = WaitOpen<Window::NicknameWindow>();
        ASSERT_NE(nickname, nullptr) << "the queue goes on";
        nickname->onCloseButtonClicked.Raise();
        // Closing the nickname prompt finishes the queue; only then are the first-start flag
        // cleared and touch given back.
        ASSERT_TRUE(RunUntil([] { return !Menu()->IsShowingMenu(); }));
        EXPECT_FALSE(MenuInterface::isFirstStart);
        EXPECT_TRUE(InputOn());
        // A sign-in that fails on the platform ends there, so no link request reaches the server.
        EXPECT_TRUE(server_.RequestsTo("social/add").empty());
    }
    EXPECT_EQ(loaded, c.linked ? Shown{} : Shown{"nickname"});
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, AccountLinkQueueTest,
    ::testing::Values(LinkCase{"Linked", Platform::DesktopGameServices::SignInAnswer::Succeed, true},
                      LinkCase{"SignInFailed", Platform::DesktopGameServices::SignInAnswer::Fail, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The home page's sale button: a themed discount opens the holiday window, any other the sale
// window; the store button of either opens the store at the hard-currency group at once.
TEST_F(MenuWindowRoutinesTest, TheHomeSaleButtonOpensItsWindowWhoseStoreButtonOpensTheStoreAtOnce) {
    using Ornavel::Menu::Store::StorePageWithTabGroup;
    static constexpr const char* kSaleButton =
        "Canvas/AdaptivePanel/MainScrollView/Content/HomePage/HardCurrencySaleView";
    Data().UserInfo()->TutorialSettings =
        std::make_shared<Ornavel::TutorialSettings>(Ornavel::E_TutorialStatus::Completed);
    struct Case {
        const char* name;
        bool themed;
    };
    for (const Case& c : {Case{"themed", true}, Case{"plain", false}}) {
        SCOPED_TRACE(c.name);
        Data().SetHolidayEvent(Holiday(c.themed));
        // Setting the event alone is not enough: the discount has to be recomputed, and then the
        // page refreshed, before the sale button reflects the new case.
        Data().UpdateHardCurrencyDiscount();
        ASSERT_EQ(Data().HardCurrencyDiscount().IsThemed, c.themed);
        PageOf<Ornavel::Menu::Home::HomePage>()->UpdateContent();
        runner.Step();
        StorePageWithTabGroup* store = PageOf<StorePageWithTabGroup>();
        ASSERT_NE(store, nullptr);
        // Leaves the store on tab 2, so reaching tab 1 later can only come from the window's store
        // button.
        store->ShowTabPage(2);
        runner.Step();
        ASSERT_NE(store->PageTabGroup()->ActiveTabIndex(), 1);

        Engine::GameObject* view = Engine::GameObject::Find(kSaleButton, true);
        ASSERT_TRUE(view != nullptr && view->IsActiveInHierarchy()) << "the home page offers the sale";
        Tap(kSaleButton);
        BaseWindow* window = nullptr;
        if (c.themed) {
            window = WaitOpen<Window::HolidayEventWindow>();
            // The other sale window must be absent, so the button picks one of the two and does
            // not open both.
            EXPECT_EQ(OpenWindow<Window::HardCurrencySaleWindow>(), nullptr);
        } else {
            window = WaitOpen<Window::HardCurrencySaleWindow>();
            EXPECT_EQ(OpenWindow<Window::HolidayEventWindow>(), nullptr);
        }
        ASSERT_NE(window, nullptr);
        const Engine::Ref<BaseWindow> ref(window);
        bool hiding = false;
        // The listener writes to a local of this pass, so the pass waits below until the window
        // has closed.
        window->onBeforeHided.Subscribe([&hiding](BaseWindow*) { hiding = true; });
        if (c.themed) {
            static_cast<Window::HolidayEventWindow*>(window)->StoreButton()->Click();
        } else {
            static_cast<Window::HardCurrencySaleWindow*>(window)->StoreButton()->Click();
        }
        EXPECT_TRUE(hiding);
        // Neither this check nor the one on hiding is preceded by a frame, so the click itself
        // must start the hide and switch the tab.
        EXPECT_EQ(store->PageTabGroup()->ActiveTabIndex(), 1)
            << "the tab of the hard-currency group, at once";
        ASSERT_TRUE(RunUntil([&ref] { return Closed(ref); }));
        Settle();
        EXPECT_EQ(Main()->GetCurrentPage(), store);
        // Returns to the home page, because the next pass taps the sale button there.
        Main()->ShowInnerPage<Ornavel::Menu::Home::HomePage>();
        Settle();
    }
}

}  // namespace
}  // namespace MenuTest
