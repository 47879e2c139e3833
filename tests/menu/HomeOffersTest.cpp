// The home page's piggy bank and special offer against the fake game server: what the buttons
// show, their countdowns, the purchases and the fetch of the next bank.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "data/store/E_ProductGroup.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/text/Text.h"
#include "menu/HomeFixture.h"
#include "menu/economy/store/PiggyBankHandler.h"
#include "menu/economy/store/PiggyBankView.h"
#include "menu/economy/store/SpecialOfferHandler.h"
#include "menu/economy/store/SpecialOfferView.h"
#include "support/FakeGameServer.h"
#include "ui/dialogs/ErrorWindow.h"
#include "windows/rewards/MultiRewardWindow.h"
#include "windows/offers/PiggyBankWindow.h"
#include "windows/rewards/RewardWindow.h"

namespace MenuTest {
namespace {

using Ornavel::E_ProductGroup;
using Ornavel::Menu::PiggyBankHandler;
using Ornavel::Menu::PiggyBankView;
using Ornavel::Menu::SpecialOfferView;
using TestSupport::FakeReply;
namespace Window = Ornavel::UI::Window;

// Plays the player's part by raising button and window events, lets the fake server answer, and
// steps frames until the page, the windows and DataManager's data agree. Replies have to be set
// before the action that requests them. After a purchase the held bank becomes null, the current
// bank is fetched, and the same window goes on with the new bank or closes if there is none. The
// banks made locally have id 7, so another id proves that a bank came from the server.
constexpr const char* kCurrentBank = "user/piggy_bank/current";
constexpr const char* kBuy = "product/buy";
constexpr int kBankProduct = 501;

class HomeOffersTest : public HomeFixture {
protected:
    void RegisterExtras() override {
        HomeFixture::RegisterExtras();
        Engine::Resources::RegisterAudioClip("Sounds/BuyProduct", 0.1f);
    }
    void SetUp() override {
        HomeFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so going on has to
        // be stopped here by hand.
        if (HasFatalFailure()) {
            return;
        }
        SetTutorialCompleted(true);
        // Server replies name a bank type only by its id, which is looked up in this map. Banks
        // from MakeBank bring their own type object with the same numbers.
        Ornavel::PiggyBankTopic::PiggyBankTypeMap types;
        types.Set(3, std::make_shared<Ornavel::PiggyBankType>(3, 20, 30, 5, kBankProduct));
        Data()->SetPiggyBankTypes(types);
        Ornavel::StoreTopic::ProductMap products;
        // Product 501 is what the bank is bought as, 60 is the special offer, and 61 belongs to
        // another group, so its purchase must leave the offer button alone.
        products.Set(kBankProduct,
                     MakeProduct(kBankProduct, E_ProductGroup::Hidden, kNow.AddSeconds(86400.0)));
        products.Set(60, MakeProduct(60, E_ProductGroup::Special, kNow.AddSeconds(7200.0)));
        products.Set(61, MakeProduct(61, E_ProductGroup::Golds, kNow.AddSeconds(7200.0)));
        Data()->SetProducts(products);
        // Shown last, so that the page finds the products, bank types and tutorial state already
        // in place.
        ShowMenu();
    }
    void TearDown() override {
        // DataManager is one shared instance, so products left in it would reach the next test.
        Data()->SetProducts({});
        HomeFixture::TearDown();
    }

    // Looked up through the current home page on each call, so no test keeps a pointer from before
    // the menu was shown.
    static PiggyBankHandler* Piggy() { return Home()->GetPiggyBankHandler(); }
    static PiggyBankView* PiggyButton() { return Piggy()->GetPiggyBankView(); }
    static SpecialOfferView* OfferButton() { return Home()->GetSpecialOfferHandler()->GetSpecialOfferView(); }
    static bool Shown(const Engine::Component* view) { return view->GetGameObject()->IsActiveSelf(); }

    // The bank is empty and, with the test clock at noon on 10 May, has 36 hours left, so it
    // cannot run out during a test. The id tells it apart from the bank it replaces.
    static std::string BankReply(int id, bool bought) {
        return std::string(R"({"piggy_bank":{"id":)") + std::to_string(id) +
               R"(,"type_id":3,"date_start":"2026-05-10 00:00:00","date_end":"2026-05-12 00:00:00",)" +
               R"("current_value":0,"is_buy":)" + (bought ? "true" : "false") + "}}";
    }

    // Opens the bank's window from the home button and buys it; the reward window is closed as
    // the player would.
    Window::PiggyBankWindow* BuyFromTheButton() {
        // A value of 25 lies between the buyable fill of 20 and the full 30, so the bank can be
        // bought without being full.
        Data()->SetPiggyBank(MakeBank(25, kNow.AddSeconds(7200.0)));
        Home()->UpdateContent();
        runner.Step();
        PiggyButton()->GetButton()->onClick.Raise();
        Settle();
        Window::PiggyBankWindow* window = OpenWindow<Window::PiggyBankWindow>();
        if (window == nullptr) {
            // Fatal assertions need a void function, so failures are recorded here and null is
            // returned. Callers have to check for null before using the window.
            ADD_FAILURE() << "no bank window";
            return nullptr;
        }
        window->onBuyButtonClicked.Raise();
        // The window alone is not enough: its current page has to exist and be active before its
        // close button can be used.
        const bool rewarded = RunUntil([] {
            const Window::MultiRewardWindow* reward = OpenWindow<Window::MultiRewardWindow>();
            return reward != nullptr && reward->CurrentPage() != nullptr && reward->CurrentPage()->IsActive();
        });
        EXPECT_TRUE(rewarded) << "the purchase was not booked";
        if (!rewarded) {
            return nullptr;
        }
        Settle();
        OpenWindow<Window::MultiRewardWindow>()->CurrentPage()->CloseButtons().front()->Click();
        return window;
    }
};

TEST_F(HomeOffersTest, ThePiggyButtonShowsTheFillTheFullTextAndTheSkinFromTheBuyableFill) {
    struct Case {
        int value;
        const char* count;
        const char* skin;
    };
    // The skin turns at 20, the buyable fill, while the text turns only at 30. The pairs 19 and 20
    // pin the first limit, and 34 shows that a value above the maximum reads FULL and not 34/30.
    const Case cases[] = {{10, "10/30", "without_ruby"},
                          {19, "19/30", "without_ruby"},
                          {20, "20/30", "with_ruby"},
                          {30, "FULL", "with_ruby"},
                          {34, "FULL", "with_ruby"}};
    for (const Case& c : cases) {
        Data()->SetPiggyBank(MakeBank(c.value, kNow.AddSeconds(7200.0)));
        Home()->UpdateContent();
        ASSERT_TRUE(Shown(PiggyButton())) << c.value;
        EXPECT_EQ(PiggyButton()->CountText()->GetText(), c.count);
        EXPECT_EQ(PiggyButton()->SkeletonGraphic()->Skin(), c.skin) << c.value;
    }
}

TEST_F(HomeOffersTest, TwoRubiesMoveTheCountOnAndTheSkinOnlyAtTheNextRefresh) {
    Data()->SetPiggyBank(MakeBank(18, kNow.AddSeconds(7200.0)));
    Home()->UpdateContent();
    PiggyButton()->StartChangeAnimation(1);
    runner.Step();
    // Started one frame after the first, so the two steps add up on the shown count: 18 + 1 + 2 =
    // 21. That passes the buyable fill of 20, yet the skin must wait for a refresh.
    PiggyButton()->StartChangeAnimation(2);
    EXPECT_EQ(PiggyButton()->CountText()->GetText(), "21/30");
    EXPECT_EQ(PiggyButton()->SkeletonGraphic()->Skin(), "without_ruby");
    ASSERT_TRUE(runner.RunUntil([] { return !PiggyButton()->GetAnimator()->IsEnabled(); }, 200));
    // The animation moved only the display; the data is brought to 21 by hand, and the progress
    // event then makes the button choose its skin from it.
    Data()->PiggyBank()->CurrentValue = 21;
    Ornavel::DataManager::onPiggyBankProgressChanged.Raise();
    EXPECT_EQ(PiggyButton()->SkeletonGraphic()->Skin(), "with_ruby");
}

TEST_F(HomeOffersTest, TheBankCountdownEndHidesTheButtonAndSaysSo) {
    int expired = 0;
    Piggy()->onPiggyBankExpired.Subscribe([&expired] { ++expired; });
    Data()->SetPiggyBank(MakeBank(10, kNow.AddSeconds(2.0)));
    Home()->UpdateContent();
    ASSERT_TRUE(Shown(PiggyButton()));
    runner.SetFrameSeconds(0.1f);
    // 35 frames of 0.1 seconds make 3.5 seconds, well past the bank's end at 2 seconds. The count
    // of exactly one also rules out the event repeating in the frames after the end.
    runner.RunFrames(35);
    EXPECT_FALSE(Shown(PiggyButton()));
    EXPECT_EQ(expired, 1);
}

TEST_F(HomeOffersTest, APurchaseBooksFetchesAndOffersTheNextBankInTheSameWindow) {
    server_.SetReply(kBuy, FakeReply::Ok(R"({"received_items":[{"type":1,"type_id":71,"count":300}]})"));
    server_.SetReply(kCurrentBank, FakeReply::Ok(BankReply(8, false)));
    int purchased = 0;
    const Engine::EventToken token = Ornavel::DataManager::onPiggyBankPurchased.Subscribe(
        [&purchased](const std::shared_ptr<Ornavel::PiggyBank>&) { ++purchased; });
    Window::PiggyBankWindow* window = BuyFromTheButton();
    ASSERT_NE(window, nullptr);
    // Waiting on the id covers the stretch in which the data holds no bank at all, between the
    // booked purchase and the fetched reply.
    ASSERT_TRUE(RunUntil([] { return Data()->PiggyBank() != nullptr && Data()->PiggyBank()->Id == 8; }))
        << ::testing::PrintToString(Paths());
    Ornavel::DataManager::onPiggyBankPurchased.Unsubscribe(token);
    EXPECT_EQ(purchased, 1);
    EXPECT_EQ(server_.RequestsTo(kCurrentBank).size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return window->IsBreakAnimationEnded(); }));
    // The break animation has to end before the window can present the next bank; the extra frames
    // leave time for that.
    runner.RunFrames(60);
    EXPECT_EQ(OpenWindow<Window::PiggyBankWindow>(), window) << "the window offers the next bank";
    EXPECT_TRUE(Shown(PiggyButton()));
    // The value comes from the reply, an empty bank of type 3, and no longer from the 25 that was
    // bought.
    EXPECT_EQ(PiggyButton()->CountText()->GetText(), "0/30");
}

TEST_F(HomeOffersTest, TheBoughtBankCannotBeBoughtAgainWhileTheNextOneLoads) {
    server_.SetReply(kBuy, FakeReply::Ok(R"({"received_items":[{"type":1,"type_id":71,"count":300}]})"));
    FakeReply slow = FakeReply::Ok(BankReply(8, false));
    // The delay keeps the fetch open long enough for the checks below to run while no bank is
    // held. With an immediate reply the next bank could already be there.
    slow.delay = std::chrono::milliseconds(400);
    server_.SetReply(kCurrentBank, slow);
    Window::PiggyBankWindow* window = BuyFromTheButton();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(RunUntil([] { return !OpenWindow<Window::MultiRewardWindow>(); }));
    runner.Step();
    ASSERT_EQ(Data()->PiggyBank(), nullptr) << "still fetching the next bank";
    EXPECT_FALSE(Shown(window->BuyButton())) << "the buy button is off until the next bank is shown";
    EXPECT_FALSE(Shown(window->CloseButton()));
    // Hiding the button does not stop its event from being raised in code, so both ways into a
    // purchase are tried. Neither may send a second request.
    window->BuyButton()->onClick.Raise();
    window->onBuyButtonClicked.Raise();
    ASSERT_TRUE(RunUntil([&] { return window->IsBreakAnimationEnded() && Data()->PiggyBank() != nullptr; }));
    runner.RunFrames(60);
    Settle();
    // Counted only after the next bank has arrived and things have settled, so a late second
    // request would be seen too.
    EXPECT_EQ(server_.RequestsTo(kBuy).size(), 1u) << "one bank, one purchase";
    EXPECT_FALSE(window->IsAwaitingNextBank()) << "the next bank is shown";
}

TEST_F(HomeOffersTest, TheNextBankShownInTheSameWindowIsPricedAndBoughtAsItsOwnProduct) {
    constexpr int kNextProduct = 502;
    Ornavel::PiggyBankTopic::PiggyBankTypeMap types;
    types.Set(3, std::make_shared<Ornavel::PiggyBankType>(3, 20, 30, 5, kBankProduct));
    // Its buyable fill is 0, so the reply's value of 5 is already enough to buy. With type 3 and
    // its limit of 20 it would not be.
    types.Set(4, std::make_shared<Ornavel::PiggyBankType>(4, 0, 40, 5, kNextProduct));
    Data()->SetPiggyBankTypes(types);
    // Starts from the products already held, so that the first bank's product 501 stays available
    // for the first purchase.
    Ornavel::StoreTopic::ProductMap products = Data()->Products();
    auto next = MakeProduct(kNextProduct, E_ProductGroup::Hidden, kNow.AddSeconds(86400.0));
    // A price text of its own shows whether the window reads the new product or still displays the
    // old one's price.
    next->SetDisplayPrice("77");
    products.Set(kNextProduct, next);
    Data()->SetProducts(products);

    server_.SetReply(kBuy, FakeReply::Ok(R"({"received_items":[{"type":1,"type_id":71,"count":300}]})"));
    server_.SetReply(kCurrentBank,
                     FakeReply::Ok(R"({"piggy_bank":{"id":8,"type_id":4,"date_start":"2026-05-10 00:00:00",)"
                                   R"("date_end":"2026-05-12 00:00:00","current_value":5,"is_buy":false}})"));
    Window::PiggyBankWindow* window = BuyFromTheButton();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(RunUntil([&] { return window->IsBreakAnimationEnded() && Data()->PiggyBank() != nullptr; }));
    runner.RunFrames(60);
    ASSERT_EQ(OpenWindow<Window::PiggyBankWindow>(), window);
    EXPECT_EQ(window->PriceText()->GetText(), "77");
    ASSERT_NE(window->ShownProduct(), nullptr);
    EXPECT_EQ(window->ShownProduct()->Id, kNextProduct);

    window->onBuyButtonClicked.Raise();
    // Only the sending matters here, so the test does not wait for the second purchase to be
    // booked.
    ASSERT_TRUE(RunUntil([&] { return server_.RequestsTo(kBuy).size() == 2u; }));
    const auto sent = server_.RequestsTo(kBuy);
    // Requests are kept in the order sent: first the bank bought from the button, then the one
    // that took its place in the window.
    EXPECT_EQ(sent[0].FormValue("product_id"), std::to_string(kBankProduct));
    EXPECT_EQ(sent[1].FormValue("product_id"), std::to_string(kNextProduct));
}

TEST_F(HomeOffersTest, APurchaseWithoutANextBankHidesTheWindowAndTheButton) {
    server_.SetReply(kBuy, FakeReply::Ok(R"({"received_items":[{"type":1,"type_id":71,"count":300}]})"));
    // Code 687 is the server's answer when there is no next bank. It ends the offer quietly,
    // whereas the refusal with 500 in the next test leads to the error window.
    server_.SetReply(kCurrentBank, FakeReply::Refusal(687, "no bank"));
    ASSERT_NE(BuyFromTheButton(), nullptr);
    ASSERT_TRUE(RunUntil([] { return OpenWindow<Window::PiggyBankWindow>() == nullptr; }));
    EXPECT_EQ(Data()->PiggyBank(), nullptr);
    EXPECT_FALSE(Shown(PiggyButton()));
    EXPECT_EQ(OpenWindow<Window::ErrorWindow>(), nullptr) << "687 is no error for the player";
}

TEST_F(HomeOffersTest, AFailedFetchIsRetriedBehindTheThreeSecondErrorWindow) {
    // The queued reply is used up by the first request, and the standing one set below answers the
    // retry.
    server_.QueueReply(kCurrentBank, FakeReply::Refusal(500, "busy"));
    server_.SetReply(kCurrentBank, FakeReply::Ok(BankReply(9, false)));
    // The fetch is started directly, without a purchase. Its handle is done only once a fetch has
    // succeeded, so it stays open while the error window is up.
    const Engine::RoutineHandle fetch = Piggy()->StartRoutine(Piggy()->RecievingCurrentPiggyBank());
    ASSERT_TRUE(RunUntil([] { return OpenWindow<Window::ErrorWindow>() != nullptr; }));
    Window::ErrorWindow* error = OpenWindow<Window::ErrorWindow>();
    EXPECT_FALSE(error->OkButton()->IsInteractable()) << "locked while the 3 s run";
    EXPECT_EQ(server_.RequestsTo(kCurrentBank).size(), 1u);
    // With frames of 0.1 seconds the lock of 3 seconds passes in about 30 frames.
    runner.SetFrameSeconds(0.1f);
    ASSERT_TRUE(RunUntil([&] { return error->OkButton()->IsInteractable(); }));
    EXPECT_EQ(server_.RequestsTo(kCurrentBank).size(), 1u) << "nothing is resent while the window is up";
    // The player's confirmation sends the retry; the end of the lock by itself sends nothing, as
    // the unchanged request count above shows.
    error->OkButton()->onClick.Raise();
    ASSERT_TRUE(RunUntil([&] { return fetch.IsDone(); }));
    EXPECT_EQ(server_.RequestsTo(kCurrentBank).size(), 2u);
    ASSERT_NE(Data()->PiggyBank(), nullptr);
    EXPECT_EQ(Data()->PiggyBank()->Id, 9);
}

TEST_F(HomeOffersTest, TheOfferButtonGoesOnlyWithItsOwnPurchaseOrItsEnd) {
    Home()->UpdateContent();
    ASSERT_TRUE(Shown(OfferButton()));
    using Items = std::vector<std::shared_ptr<Ornavel::ReceivedItem>>;
    // The purchase event is raised by hand, without the server, so only the button's reaction to
    // the product's id is tested.
    Ornavel::DataManager::onProductBuy.Raise(*Data()->Products().Get(61), 1, Items{}, nullptr);
    EXPECT_TRUE(Shown(OfferButton())) << "another product";
    Ornavel::DataManager::onProductBuy.Raise(*Data()->Products().Get(60), 1, Items{}, nullptr);
    EXPECT_FALSE(Shown(OfferButton())) << "the offer itself";

    (*Data()->Products().Get(60))
        ->SetEndDate(Ornavel::Core::TimeManager::Instance()->NetworkDateTime().AddSeconds(2.0));
    // The raised event left the product itself in place, so a refresh brings the offer back. Its
    // end was set from the current network time, not from kNow, since the frames run so far may
    // have moved the clock.
    Home()->UpdateContent();
    ASSERT_TRUE(Shown(OfferButton()));
    EXPECT_FALSE(OfferButton()->TimeText()->GetText().empty());
    runner.SetFrameSeconds(0.1f);
    // Again 3.5 seconds against an end 2 seconds away; this time no purchase is involved, so only
    // the countdown can hide the button.
    runner.RunFrames(35);
    EXPECT_FALSE(Shown(OfferButton())) << "the countdown ended";
}

}  // namespace
}  // namespace MenuTest
