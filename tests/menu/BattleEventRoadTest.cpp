// The road into the team battle event against the fake game server: the home page's event
// button (registration for a non-member, the event page for a member) and the event match
// created from the event page's attack button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SearchFixture.h"
#include "data/player/PlayerInfo.h"
#include "engine/ui/widgets/Button.h"
#include "ui/dialogs/LoadingWindow.h"
#include "windows/events/BattleEventRegisteredWindow.h"
#include "windows/events/BattleEventRegistrationWindow.h"

namespace MenuTest {
namespace {

using Ornavel::UI::Window::BattleEventRegisteredWindow;
using Ornavel::UI::Window::BattleEventRegistrationWindow;
using Ornavel::UI::Window::LoadingWindow;
using TestSupport::FakeReply;

constexpr int kEventId = 70;
// HoldEvent gives this number to both the event and its type. One attack made must leave 2, a
// refused one still 3.
constexpr int kFreeAttacks = 3;
// The expected params text of the match request spells this number out as {"bot_id":12}, so the
// two change together.
constexpr int kBot = 12;
constexpr int kPairingLocation = 77;

// Adds a held battle event to the search fixture, and a count of the attacks the data manager
// reports. A test calls HoldEvent before pressing the home page's button, since the membership
// flag decides which road the press takes.
class BattleEventRoadTest : public SearchFixture {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        // The event is static and outlives the test object this lambda captures, so the token is
        // kept for TearDown. A subscription left behind would count into a destroyed fixture.
        attacks_ = Ornavel::DataManager::onBattleEventAttackMaked.Subscribe([this] { ++attacksMade; });
    }
    void TearDown() override {
        Ornavel::DataManager::onBattleEventAttackMaked.Unsubscribe(attacks_);
        SearchFixture::TearDown();
    }

    // Replaces the stored event and its type, so a test that loops can call it again to start each
    // pass from the same state. The event runs from 60 seconds before kNow to 86400 seconds after
    // it, which keeps it open at kNow.
    static void HoldEvent(bool isMember) {
        Ornavel::DataManager& store = *Ornavel::DataManager::Instance();
        store.SetBattleEvent(std::make_shared<Ornavel::BattleEvent>(
            kEventId, 1, isMember, isMember ? 1 : 0, 0, 7, kFreeAttacks, 1, std::vector<int>{},
            kNow - Base::TimeSpan::FromSeconds(60), kNow + Base::TimeSpan::FromSeconds(86400)));
        store.SetBattleEventType(std::make_shared<Ornavel::BattleEventType>(
            1, 1, 1, kFreeAttacks, 1, std::vector<std::shared_ptr<Ornavel::Stuff>>{},
            Ornavel::BattleEventType::RewardMap{}, std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{}, 0,
            std::vector<std::shared_ptr<Ornavel::BattleEventTeamReward>>{},
            Ornavel::BattleEventType::BotSettingMap{}));
    }
    static const Ornavel::BattleEvent& Event() { return *Ornavel::DataManager::Instance()->BattleEvent(); }

    // The window of that type on screen with its show animation over; null when none came.
    template <class TWindow>
    Engine::Ref<TWindow> AwaitWindow() {
        // GoogleTest's ASSERT macros need a void function, so a window that does not come is
        // handed back as a null Ref and the caller asserts on it.
        if (!Await([&] { return Manager()->GetInTurn<TWindow>() != nullptr; })) {
            return Engine::Ref<TWindow>();
        }
        Advance(0.5f);
        return Engine::Ref<TWindow>(Manager()->GetInTurn<TWindow>());
    }
    static void Close(Ornavel::UI::Window::BaseWindow* window) {
        // A failed ASSERT leaves only this helper, and the calling test runs on. The same holds
        // for the checks in Attack.
        ASSERT_FALSE(window->CloseButtons().empty());
        window->CloseButtons().front()->Click();
    }

    // From the home page of a member to the event page, then its attack (the page raises it once
    // its own rules, charges and the bot choice, let the attack go).
    void Attack() {
        // Needs the home page on screen and an event held with membership. A non-member would get
        // the registration offer here, and the page check below would fail.
        home->onBattleEventButtonClicked.Raise();
        FinishSwitch();
        ASSERT_EQ(menu->CurrPage(), eventPage);
        eventPage->onAttackButtonClicked.Raise();
        FinishSwitch();
        ASSERT_EQ(menu->CurrPage(), creation);
    }

    int attacksMade = 0;

private:
    Engine::EventToken attacks_{};
};

TEST_F(BattleEventRoadTest, ANonMemberJoinsOnceThenSeesTheConfirmationAndTheEventPage) {
    HoldEvent(false);
    // HoldEvent passes no 2 for a non-member, so the TeamId check below can pass only if this
    // reply reached the stored event.
    server_.SetReply("user/battle_event/registration", FakeReply::Ok(R"({"team":2})"));
    home->onBattleEventButtonClicked.Raise();
    const Engine::Ref<BattleEventRegistrationWindow> offer = AwaitWindow<BattleEventRegistrationWindow>();
    ASSERT_TRUE(offer);
    EXPECT_EQ(menu->CurrPage(), menu->MainPage());
    offer->JoinButton()->Click();
    runner.Step(0.0f);
    EXPECT_NE(Manager()->GetInTurn<LoadingWindow>(), nullptr);
    // The second press lands while the loading window is up. It must send nothing, which the count
    // of one join request checks after everything has settled.
    offer->JoinButton()->Click();
    const Engine::Ref<BattleEventRegisteredWindow> notice = AwaitWindow<BattleEventRegisteredWindow>();
    ASSERT_TRUE(notice);
    Settle();
    const auto joins = server_.RequestsTo("user/battle_event/registration");
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0].FormValue("battle_event_id"), std::to_string(kEventId));
    EXPECT_TRUE(Event().IsMember);
    EXPECT_EQ(Event().TeamId, 2);
    // The Ref tests false once its window is gone, so a destroyed offer and one that is merely
    // inactive both count as closed.
    EXPECT_FALSE(offer && offer->IsActive());
    EXPECT_EQ(menu->CurrPage(), menu->MainPage()) << "the event page waits for the confirmation to close";

    Close(notice.Get());
    Advance(0.5f);
    FinishSwitch();
    EXPECT_EQ(menu->CurrPage(), eventPage);
}

TEST_F(BattleEventRoadTest, AMemberGoesToTheEventPageAtOnce) {
    HoldEvent(true);
    home->onBattleEventButtonClicked.Raise();
    EXPECT_TRUE(menu->IsSwitching());
    FinishSwitch();
    EXPECT_EQ(menu->CurrPage(), eventPage);
    EXPECT_EQ(Manager()->GetInTurn<BattleEventRegistrationWindow>(), nullptr);
    EXPECT_EQ(Count("user/battle_event/registration"), 0u);
}

// A closed offer or a refused join leaves a non-member on the home page; a later press offers
// the registration again.
TEST_F(BattleEventRoadTest, ClosingWithoutJoiningOrARefusalLeavesANonMemberOnTheHomePage) {
    // Both passes share one fixture, so each holds a fresh non-member event and clears the
    // recorded requests before the press. The counts below then belong to a single pass.
    for (const bool join : {false, true}) {
        SCOPED_TRACE(join ? "refused" : "closed");
        HoldEvent(false);
        server_.SetReply("user/battle_event/registration", FakeReply::Refusal(505, "broken"));
        server_.Loopback().ClearRequests();
        home->onBattleEventButtonClicked.Raise();
        const Engine::Ref<BattleEventRegistrationWindow> offer = AwaitWindow<BattleEventRegistrationWindow>();
        ASSERT_TRUE(offer);
        if (join) {
            offer->JoinButton()->Click();
            EXPECT_EQ(CloseError(), "Error 505");
            EXPECT_EQ(server_.RequestsTo("user/battle_event/registration").size(), 1u);
        } else {
            Close(offer.Get());
        }
        Advance(0.5f);
        Advance(0.5f);
        EXPECT_FALSE(offer && offer->IsActive());
        EXPECT_FALSE(menu->IsSwitching());
        EXPECT_EQ(menu->CurrPage(), menu->MainPage());
        EXPECT_FALSE(Event().IsMember);
        EXPECT_EQ(Manager()->GetInTurn<BattleEventRegisteredWindow>(), nullptr);
        if (!join) {
            EXPECT_EQ(Count("user/battle_event/registration"), 0u);
        }
    }
    home->onBattleEventButtonClicked.Raise();
    EXPECT_TRUE(AwaitWindow<BattleEventRegistrationWindow>());
}

TEST_F(BattleEventRoadTest, TheEventMatchIsCreatedAgainstTheStoredBotAndUsesOneFreeAttack) {
    HoldEvent(true);
    Ornavel::DataManager::Instance()->SetBattleEventSelectedBotId(kBot);
    server_.SetReply("match/new", FakeReply::Ok(R"({"match_id":515})"));
    server_.SetReply("match/opponent", FakeReply::Ok(Pairing(kPairingLocation)));
    Attack();
    ASSERT_TRUE(Await([&] { return !matches.empty(); }));
    Settle();
    EXPECT_EQ(Query("match/new", 0, "type"), "2");
    EXPECT_EQ(Query("match/new", 0, "params"), R"({"bot_id":12})");
    ASSERT_EQ(Count("match/opponent"), 1u);
    EXPECT_EQ(Query("match/opponent", 0, "match_id"), "515");
    ASSERT_EQ(matches.size(), 1u);
    const Ornavel::Match& match = *matches[0];
    EXPECT_EQ(match.MatchType, Ornavel::E_MatchType::BattleEvent_Category1);
    EXPECT_EQ(match.Id, 515);
    EXPECT_EQ(match.LocationTypeId, kPairingLocation);
    EXPECT_EQ(match.OpponentInfo->Nickname, "Blackbeard");
    EXPECT_EQ(Event().AvailableAttackFree, kFreeAttacks - 1);
    EXPECT_EQ(attacksMade, 1);
    EXPECT_TRUE(canceledSearchTimes.empty());
}

// A refusal of either request: the error, then the search cancelled with no time and the event
// page again, with the attacks untouched.
TEST_F(BattleEventRoadTest, ARefusedRequestCancelsWithNoTimeAndReturnsToTheEventPage) {
    // polls is the number of opponent requests expected: none when match/new is refused, because
    // the match id that request carries never came, and one when the opponent request itself is
    // refused.
    struct Case {
        const char* refused;
        std::size_t polls;
    };
    for (const Case c : {Case{"match/new", 0}, Case{"match/opponent", 1}}) {
        SCOPED_TRACE(c.refused);
        HoldEvent(true);
        server_.Loopback().ClearRequests();
        canceledSearchTimes.clear();
        server_.SetReply("match/new", FakeReply::Ok(R"({"match_id":515})"));
        server_.SetReply("match/opponent", FakeReply::Ok(Pairing(kPairingLocation)));
        // The two Ok replies stand for the whole pass. The queued refusal has to be served ahead
        // of the Ok on the same path, or no error would appear.
        server_.QueueReply(c.refused, FakeReply::Refusal(505, "broken"));
        Attack();
        EXPECT_EQ(CloseError(), "Error 505");
        FinishSwitch();
        EXPECT_EQ(menu->CurrPage(), eventPage);
        // Comparing the whole list checks two things at once: the search was cancelled exactly
        // once, and the time reported was zero.
        EXPECT_EQ(canceledSearchTimes, std::vector<float>{0.0f});
        EXPECT_EQ(Count("match/opponent"), c.polls) << "the opponent is read once, never again";
        EXPECT_TRUE(matches.empty());
        EXPECT_EQ(Event().AvailableAttackFree, kFreeAttacks);
        // The counter is not reset between the cases, so a 0 in the second pass covers both.
        EXPECT_EQ(attacksMade, 0);
        // Back to the home page for the next case.
        eventPage->Back();
        FinishSwitch();
        ASSERT_EQ(menu->CurrPage(), menu->MainPage());
    }
}

}  // namespace
}  // namespace MenuTest
