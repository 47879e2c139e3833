// The rate-app flow in a scene of its own over Main, against the fake game server: the menu
// rules, every answer reported with its status, reasons and text, the granted reward held until
// collected, a failed report taken back, and the two triggers that wait for the windows before.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "core/boot/AppConfig.h"
#include "data/settings/SettingsInfo.h"
#include "data/DataManager.h"
#include "data/stuff/ReceivedItem.h"
#include "data/seasons/Season.h"
#include "data/ships/SkinType.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "services/E_RateAppStatus.h"
#include "services/RateAppHandler.h"
#include "services/statistics/StatisticsManager.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/pages/TabButton.h"
#include "ui/widgets/Checkbox.h"
#include "ui/widgets/CheckboxWithInput.h"
#include "ui/views/ReceivedItemView.h"
#include "windows/account/RateAppWindow.h"
#include "windows/ServerWindowFixture.h"
#include "windows/inventory/UpgradeShipWindow.h"

namespace ServicesTest {
namespace {

using Ornavel::DataManager;
using Ornavel::E_ReceivedItemType;
using Ornavel::E_SkinRarity;
using Ornavel::ReceivedItem;
using Ornavel::Services::E_RateAppStatus;
using Ornavel::Services::RateAppHandler;
using Ornavel::Services::StatisticsManager;
using Ornavel::UI::Window::ErrorWindow;
using Ornavel::UI::Window::RateAppWindow;
using Strings = std::vector<std::string>;
using TestSupport::FakeReply;

constexpr int kScene = 6;
constexpr const char* kPath = "user/rate_app";
// These ids mean a rarity only because SetUp stores a skin type for each of them; the chest tests
// depend on that link.
constexpr int kLegendarySkin = 40;
constexpr int kUltraRareSkin = 41;
constexpr int kEpicSkin = 30;

// The item has type 5, which the handler holds as an Exp item, so Granted(50) is worth 50
// experience once it is collected.
FakeReply Granted(int exp) {
    return FakeReply::Ok(R"({"received_items":[{"type":5,"type_id":0,"count":)" + std::to_string(exp) +
                         "}]}");
}

// The second argument is derived from the type id, 940 for skin 40, so the two numbers cannot be
// mistaken for each other.
std::shared_ptr<ReceivedItem> Skin(int typeId) {
    return std::make_shared<Ornavel::SkinReceivedItem>(typeId, 900 + typeId,
                                                       std::vector<Ornavel::E_SkinPropertyType>{});
}
std::shared_ptr<ReceivedItem> Gold(int count) {
    return std::make_shared<ReceivedItem>(E_ReceivedItemType::Stuff, 1, count);
}

// Starts each test with the handler running in its own scene, a user with 10 matches and no
// streak, and a server that accepts reports without granting anything. The handler works from the
// data store, so a test changes its conditions through the setters here and not on the handler.
class RateAppFlow : public WindowsTest::ServerWindowFixture {
protected:
    void RegisterExtras() override {
        // The template's name ends in the type number of the item that Granted sends, which gives
        // the reward panel a view to build for it. The view gets a name text and no other part.
        Engine::Resources::RegisterTemplate("ReceivedItemViews/ReceivedItemView_5", [] {
            Engine::GameObject* root = Engine::GameObject::Create("RewardView");
            Engine::Text* name = Engine::UiBuilder::CreateText(root, "Name", "");
            root->AddComponent<Ornavel::UI::ReceivedItemView>()->SetParts(nullptr, name, nullptr, nullptr);
            return root;
        });
        Engine::SceneManager::RegisterScene(kScene, "RateAppScene", [](Engine::Scene&) {
            Engine::GameObject::Create("RateAppHandler")->AddComponent<RateAppHandler>();
        });
    }

    void SetUp() override {
        ServerWindowFixture::SetUp();
        // Grants nothing by default; the tests about rewards replace this reply before they vote.
        server_.SetReply(kPath, FakeReply::Ok(R"({"received_items":[]})"));
        settings_.Enable = true;
        // The case tables below are written against these two limits: 10 matches for the first
        // prompt and 15 more before a later one.
        settings_.FirstCondMatches = 10;
        settings_.CooldownMatches = 15;
        settings_.SecondCondSessionLegendarySkinFromChest = 1;
        settings_.SecondCondSuccessShipUpgrade = true;
        settings_.Reward = {Gold(100)};
        ApplySettings();
        // The user has to exist before SetMatches, which hands it to the store together with the
        // match record.
        user_ = MakeUser();
        SetMatches(10);
        SetStreak(0);
        DataManager::SkinTypeMap skins;
        for (const auto& [id, rarity] : {std::pair{kLegendarySkin, E_SkinRarity::Legendary},
                                         std::pair{kUltraRareSkin, E_SkinRarity::LegendaryUltraRare},
                                         std::pair{kEpicSkin, E_SkinRarity::Epic}}) {
            skins.Set(id, std::make_shared<Ornavel::SkinType>(
                              id, rarity, 1, 1, std::vector<std::shared_ptr<Ornavel::Stuff>>{}));
        }
        Store().SetSkinTypes(std::move(skins));
        // Loaded last, so the handler starts with settings, user, season and skin types already in
        // the store.
        Engine::SceneManager::LoadScene(kScene);
        runner.RunFrames(2);
        handler_ = Engine::GameObject::FindObjectOfType<RateAppHandler>();
        ASSERT_NE(handler_, nullptr);
    }

    static DataManager& Store() { return *DataManager::Instance(); }
    // Stores a fresh copy of settings_. A change to settings_ has no effect on the handler until
    // this is called again.
    void ApplySettings() {
        auto info = std::make_shared<Ornavel::SettingsInfo>();
        info->RateAppSettings = settings_;
        Store().SetSettingsInfo(info);
    }
    // `total` matches ended, `session` of them in this run.
    void SetMatches(int total, int session = 0) {
        // The order matters. The wipe clears both counts, the raised matches then build the count
        // of this run, and the record set last replaces the totals but keeps that count.
        // SetMatches(10, 2) thus ends with 10 matches in all and 2 in this run; with the record
        // set first, the total would be 12.
        StatisticsManager::Existing()->Wipe();
        for (int i = 0; i < session; ++i) {
            DataManager::onMatchEnded.Raise(
                MakeMatch(Ornavel::E_MatchType::PVP, Ornavel::E_PlayerStatus::Win));
        }
        // All matches of the record are wins, since the rules tested here look at the number ended
        // and not at the outcome.
        Store().SetUserInfo(user_, std::make_shared<Ornavel::BaseStatisticsData>(total, 0, 0, 0, 0));
    }
    static void SetStreak(int streak) {
        Store().SetSeason(std::make_shared<Ornavel::Season>(1, 0, 0, streak));
    }
    void SetStatus(E_RateAppStatus status) { user_->SetRateAppStatus(static_cast<int>(status)); }
    int Status() const { return user_->RateAppStatus; }

    // The menu's part after a showing.
    void CountShowing() {
        // ShowRateAppWindow leaves the counting to its caller, so a test that goes through several
        // rounds does it here. The chest and upgrade triggers count their showing themselves.
        Store().AddRateAppShowCount(1);
        user_->SetRateAppMatches(StatisticsManager::Existing()->MatchesEnded());
    }

    // Null once the prompt has finished hiding, which is what the tests wait for after a close.
    static RateAppWindow* Window() { return Manager()->GetInTurn<RateAppWindow>(); }
    RateAppWindow* Show() {
        RateAppWindow* window = handler_->ShowRateAppWindow();
        runner.Step();
        return window;
    }
    void Press(Engine::Button* button) {
        // A failed ASSERT leaves this helper only; the test that called it goes on with the
        // failure recorded.
        ASSERT_NE(button, nullptr);
        button->Click();
        runner.Step();
    }
    void Vote(RateAppWindow* window, int stars) {
        // Stars count from 1 and the buttons from 0, so five stars press button 4. The rating is a
        // choice that takes effect with the vote button.
        Press(window->VoteState()->RateButtons()[stars - 1]->GetButton());
        Press(window->VoteState()->VoteButton());
    }
    void Close(RateAppWindow* window) { Press(window->CloseButtons().front().Get()); }

    // "status reason text" of every report the server received.
    Strings Sent() const {
        Strings sent;
        for (const auto& request : server_.RequestsTo(kPath)) {
            // A field missing from the request shows as `?`, which keeps it apart from a text that
            // was sent empty and shows as `""`. A complaint reads, for instance, `3 [0,2] "too few
            // ships"`.
            sent.push_back(request.FormValue("status").value_or("?") + " " +
                           request.FormValue("reason").value_or("?") + " \"" +
                           request.FormValue("extra_reason").value_or("?") + "\"");
        }
        return sent;
    }
    // Until the server has received `count` reports and the last one is handled.
    bool UntilReported(std::size_t count) {
        // Both halves are needed: the server's count shows that the request arrived, IsReporting
        // that the handler has dealt with the reply. The count covers the requests since they were
        // last cleared, and one report too many also makes the wait fail.
        return RunUntil(
            [&] { return server_.RequestsTo(kPath).size() == count && !handler_->IsReporting(); });
    }

    Ornavel::RateAppSettings settings_;
    std::shared_ptr<Ornavel::UserInfo> user_;
    RateAppHandler* handler_ = nullptr;
};

TEST_F(RateAppFlow, TheMenuAsksByTheFirstRuleOnAFreshDeviceThenByTheLaterRule) {
    // With these values the first rule wants 10 matches, 2 of them in this run, and a streak of 1.
    // The later rule wants the cooldown over and a streak of 3.
    settings_.FirstCondSessionMatches = 2;
    settings_.FirstCondWinstreak = 1;
    settings_.SecondCondWinstreak = 3;
    ApplySettings();
    struct Case {
        // `shows` selects the rule: 0 means the first one, 1 the later one. `lastShownAt` is the
        // match count noted at the last showing, from which the cooldown is measured.
        const char* name;
        int shows, closes;
        E_RateAppStatus status;
        int matches, session, streak, lastShownAt;
        bool expected;
    };
    using S = E_RateAppStatus;
    // The later rule is tested at its edge: 55 - 40 = 15 matches satisfy the cooldown, 54 - 40 =
    // 14 do not. Each refused case differs from an accepted one in a single condition, so a wrong
    // result points to that condition.
    const Case cases[] = {
        {"first rule holds", 0, 0, S::NotRated, 10, 2, 1, 0, true},
        {"too few matches", 0, 0, S::NotRated, 9, 2, 1, 0, false},
        {"too few this run", 0, 0, S::NotRated, 10, 1, 1, 0, false},
        {"streak too short", 0, 0, S::NotRated, 10, 2, 0, 0, false},
        {"first rule ignores a rating", 0, 0, S::FiveStars, 10, 2, 1, 0, true},
        {"first rule ignores the closes", 0, 3, S::Closed, 10, 2, 1, 0, true},
        {"refused for good", 0, 0, S::NoMoreShow, 10, 2, 1, 0, false},
        {"native prompt shown", 0, 0, S::NativeShowed, 10, 2, 1, 0, false},
        {"later rule holds after the cooldown", 1, 2, S::Closed, 55, 0, 3, 40, true},
        {"later rule, not rated", 1, 0, S::NotRated, 55, 0, 3, 40, true},
        {"one match short of the cooldown", 1, 0, S::NotRated, 54, 0, 3, 40, false},
        {"closed three times", 1, 3, S::Closed, 55, 0, 3, 40, false},
        {"rated already", 1, 0, S::ThreeStars, 55, 0, 3, 40, false},
        {"later streak too short", 1, 0, S::Closed, 55, 0, 2, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store().SetRateAppShowCount(c.shows);
        Store().SetRateAppCloseCount(c.closes);
        SetStatus(c.status);
        user_->SetRateAppMatches(c.lastShownAt);
        SetMatches(c.matches, c.session);
        SetStreak(c.streak);
        EXPECT_EQ(handler_->NeedShowRateAppWindow(), c.expected);
        // The cooldown is a plain difference and says nothing about which rule applies. In the
        // first case 10 - 0 = 10 is still inside it, yet the prompt is asked for, so the first
        // rule does not heed it.
        EXPECT_EQ(handler_->IsMatchesCooldown(), c.matches - c.lastShownAt < 15);
    }
    // Show count, status, matches and streak go back to those of the first case, which did ask;
    // with Enable off the same state must not.
    settings_.Enable = false;
    ApplySettings();
    Store().SetRateAppShowCount(0);
    SetStatus(S::NotRated);
    SetMatches(10, 2);
    SetStreak(1);
    EXPECT_FALSE(handler_->NeedShowRateAppWindow());
}

TEST_F(RateAppFlow, ThreeClosesMoveTheStatusToNoMoreShowAndEndTheAskingForGood) {
    // Without a cooldown the rounds can follow each other at the same match count, since 0 matches
    // since the last showing are enough.
    settings_.CooldownMatches = 0;
    ApplySettings();
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(handler_->NeedShowRateAppWindow());
        RateAppWindow* window = Show();
        ASSERT_NE(window, nullptr);
        Close(window);
        // The requests are not cleared between rounds, so the total equals the round number.
        ASSERT_TRUE(UntilReported(round));
        // The report may be done while the prompt is still hiding, and the next round needs it
        // gone.
        EXPECT_TRUE(RunUntil([&] { return Window() == nullptr; }));
        CountShowing();
        EXPECT_EQ(Store().RateAppCloseCount(), round);
    }
    // The third close is sent as -2 instead of -1: the status moves on before the report, so the
    // server learns of the refusal with that same close.
    EXPECT_EQ(Sent(), (Strings{R"(-1 [0] "")", R"(-1 [0] "")", R"(-2 [0] "")"}));
    EXPECT_EQ(Status(), static_cast<int>(E_RateAppStatus::NoMoreShow));
    EXPECT_FALSE(handler_->NeedShowRateAppWindow());

    // Both triggers are raised with what would otherwise bring up the prompt, and the cooldown is
    // 0, so it is the refusal that holds them back.
    DataManager::onChestOpened.Raise(1, {Skin(kLegendarySkin)});
    DataManager::onShipUpgraded.Raise(nullptr, {}, Ornavel::E_StuffTypeId::None, true);
    Settle();
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(Store().RateAppShowCount(), 3);
}

TEST_F(RateAppFlow, FiveStarsOpenTheStorePageThenReportAndTheGrantedItemsWaitForCollect) {
    server_.SetReply(kPath, Granted(50));
    int exp = 0;
    int collected = 0;
    const auto expToken = DataManager::onUserExpChenged.Subscribe([&](int value) { exp += value; });
    const auto collectToken = DataManager::onRateAppRewardCollected.Subscribe([&] { ++collected; });
    RateAppWindow* window = Show();
    ASSERT_NE(window, nullptr);
    // The list of opened addresses belongs to the application and not to this test, so the test
    // compares with its length before the vote.
    const std::size_t urls = Engine::Application::OpenedUrls().size();

    Vote(window, 5);
    // Checked before the wait for the report: the store page opens without waiting for the
    // server's answer.
    ASSERT_EQ(Engine::Application::OpenedUrls().size(), urls + 1);
    EXPECT_EQ(Engine::Application::OpenedUrls().back(), Ornavel::Core::AppConfig::STORE_APP_URL());
    ASSERT_TRUE(UntilReported(1));
    EXPECT_EQ(Sent(), Strings{R"(5 [0] "")"});
    EXPECT_EQ(Status(), 5);

    // The reply's items are held by the handler and shown with one view each, while the user's
    // experience is still unchanged.
    ASSERT_EQ(handler_->ServerRewards().size(), 1u);
    EXPECT_EQ(handler_->ServerRewards()[0]->Type(), E_ReceivedItemType::Exp);
    EXPECT_TRUE(window->RewardState()->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(window->RewardState()->RewardsGroup()->GetGameObject()->GetTransform()->GetChildCount(), 1);
    EXPECT_TRUE(handler_->NeedShowRateAppWindowReward());
    EXPECT_EQ(exp, 0);

    Press(window->RewardState()->CollectButton());
    EXPECT_EQ(exp, 50);
    EXPECT_EQ(collected, 1);
    EXPECT_TRUE(handler_->ServerRewards().empty());
    EXPECT_FALSE(handler_->NeedShowRateAppWindowReward());
    EXPECT_TRUE(RunUntil([&] { return Window() == nullptr; }));
    // A later collection (the menu's queue) finds nothing left to apply.
    handler_->CollectServerRewards();
    // The first collection emptied the held list; had it not, this would read 100.
    EXPECT_EQ(exp, 50);
    // The handlers refer to locals of this test, so they must leave the static events before it
    // returns.
    DataManager::onUserExpChenged.Unsubscribe(expToken);
    DataManager::onRateAppRewardCollected.Unsubscribe(collectToken);
}

TEST_F(RateAppFlow, FewerStarsReportOnlyWithTheComplaintOrWithTheCloseInstead) {
    struct Case {
        const char* name;
        bool complain;
        Strings sent;
        int status;
    };
    // The server grants the same reward in both cases. They differ in what is sent: the three
    // stars with their reasons, or -1 for the close, which takes the place of the vote.
    const Case cases[] = {
        {"complaint", true, {R"(3 [0,2] "too few ships")"}, 3},
        {"closed in the complaint panel", false, {R"(-1 [0] "")"}, -1},
    };
    std::size_t reports = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that one report is expected every time.
        server_.Loopback().ClearRequests();
        server_.SetReply(kPath, Granted(20));
        RateAppWindow* window = Show();
        ASSERT_NE(window, nullptr);
        Vote(window, 3);
        // Gives a report sent too early the time to arrive before the check that there is none.
        Settle();
        EXPECT_TRUE(Sent().empty()) << "a vote below five stars waits for the complaint";
        ASSERT_TRUE(window->ComplainState()->GetGameObject()->IsActiveSelf());
        // The vote is already kept on the user although nothing has been sent; a close afterwards
        // replaces it with -1.
        EXPECT_EQ(Status(), 3);

        if (c.complain) {
            const auto& reasons = window->ComplainState()->ReasonCheckboxes();
            // Pressed as 2 then 0 and reported as `[0,2]`: the reasons go out by their index, not
            // in the order of the presses.
            Press(reasons[2]->GetButton());
            Press(reasons[0]->GetButton());
            window->ComplainState()->ExtraReasonCheckbox()->InputField()->SetText("too few ships");
            Press(window->ComplainState()->ComplainButton());
        } else {
            Close(window);
        }
        ASSERT_TRUE(UntilReported(1));
        ++reports;
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(Status(), c.status);
        // Only a rated answer's reward is held.
        EXPECT_EQ(handler_->ServerRewards().size(), c.complain ? 1u : 0u);
        if (c.complain) {
            EXPECT_TRUE(window->RewardState()->GetGameObject()->IsActiveSelf());
            Press(window->RewardState()->CollectButton());
        }
        // The collect button and the close both end with the prompt hidden, so the next case
        // starts without it.
        ASSERT_TRUE(RunUntil([&] { return Window() == nullptr; }));
    }
    EXPECT_EQ(reports, 2u);
}

TEST_F(RateAppFlow, AFailedReportTakesTheShowingBackSetsClosedAndDropsTheReward) {
    Store().SetRateAppShowCount(1);
    // Two closes are already counted, so the close further down is the third one and is reported
    // as -2.
    Store().SetRateAppCloseCount(2);
    server_.SetReply(kPath, Granted(50));
    RateAppWindow* window = Show();
    ASSERT_NE(window, nullptr);
    Vote(window, 5);
    ASSERT_TRUE(UntilReported(1));
    // The successful vote must leave a reward behind, or its loss after the failure would prove
    // nothing.
    ASSERT_EQ(handler_->ServerRewards().size(), 1u);

    // The third close would refuse for good; the failure sets Closed instead.
    server_.SetReply(kPath, FakeReply::Refusal(404, "gone"));
    Close(window);
    ErrorWindow* error = nullptr;
    // Waits until the error window has also finished its opening animation, since its button is
    // pressed later.
    ASSERT_TRUE(RunUntil([&] {
        error = Manager()->GetInTurn<ErrorWindow>();
        return error != nullptr && error->IsStopped();
    }));
    // Both reports are listed, as the requests were not cleared after the vote. The server did
    // receive the -2; it is the refused reply that makes the handler undo the state.
    EXPECT_EQ(Sent(), (Strings{R"(5 [0] "")", R"(-2 [0] "")"}));
    EXPECT_EQ(error->TitleText()->GetText(), "Error 404");
    EXPECT_TRUE(handler_->IsReporting()) << "the report waits for the error window";
    // The showing counted before the test is taken back, from 1 to 0.
    EXPECT_EQ(Store().RateAppShowCount(), 0);
    // The status had moved to NoMoreShow for the report and returns to Closed, so the user can be
    // asked again.
    EXPECT_EQ(Status(), static_cast<int>(E_RateAppStatus::Closed));
    EXPECT_TRUE(handler_->ServerRewards().empty());
    EXPECT_FALSE(handler_->NeedShowRateAppWindowReward());

    // Once the closed prompt and the loading window have finished hiding.
    ASSERT_TRUE(RunUntil([&] { return Manager()->TurnCount() == 1; }));
    // The handler's report ends with this press: it stays busy until the error window is closed.
    Press(error->OkButton());
    EXPECT_TRUE(RunUntil([&] { return !handler_->IsReporting(); }));
    EXPECT_EQ(Manager()->GetInTurn<ErrorWindow>(), nullptr);
}

// The triggers need a showing before, no cooldown and a status that still asks.
class RateAppTriggers : public RateAppFlow {
protected:
    void SetUp() override {
        RateAppFlow::SetUp();
        // One showing selects the later rule, and 55 - 40 = 15 matches satisfy the cooldown
        // exactly.
        Store().SetRateAppShowCount(1);
        user_->SetRateAppMatches(40);
        SetMatches(55);
    }
};

TEST_F(RateAppTriggers, AChestWithALegendarySkinShowsThePromptOnceTheOtherWindowsAreClosed) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<ReceivedItem>> items;
        bool nativeOnly;
        bool shown;
        int showCount;
    };
    // The settings ask for one legendary skin, so a single one anywhere in the chest is enough and
    // the ultra rare kind counts as well; gold and epic skins do not.
    const Case cases[] = {
        {"no skin", {Gold(5)}, false, false, 1},
        {"epic skin only", {Gold(5), Skin(kEpicSkin)}, false, false, 1},
        {"a legendary skin after an epic one",
         {Skin(kEpicSkin), Gold(5), Skin(kLegendarySkin)},
         false,
         true,
         2},
        {"ultra rare", {Skin(kUltraRareSkin)}, false, true, 2},
        {"native prompt only: counted, not shown", {Skin(kLegendarySkin)}, true, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A counted showing leaves 2 shows and the mark at 55. Without this reset the next case
        // would be in cooldown, as 55 - 55 = 0 is below 15.
        Store().SetRateAppShowCount(1);
        user_->SetRateAppMatches(40);
        settings_.ShowNativeOnlyEnable = c.nativeOnly;
        ApplySettings();
        // The chest's own window is still open.
        auto* error = Manager()->LoadWindow<ErrorWindow>();
        error->Show("title", "message", 0.0f, false);
        runner.Step();
        DataManager::onChestOpened.Raise(2, c.items);
        // While the other window is open the prompt is neither shown nor counted, even for a chest
        // that qualifies.
        Settle();
        EXPECT_EQ(Window(), nullptr);
        EXPECT_EQ(Store().RateAppShowCount(), 1);

        error->Hide(false);
        Settle();
        RateAppWindow* window = Window();
        EXPECT_EQ(window != nullptr, c.shown);
        EXPECT_EQ(Store().RateAppShowCount(), c.showCount);
        // The mark moves to the current 55 matches whenever the showing is counted, so the
        // native-only case starts a cooldown too although no window appears.
        EXPECT_EQ(user_->RateAppMatches, c.showCount == 2 ? 55 : 40);
        if (window != nullptr) {
            // Hidden without animation to empty the screen for the next case.
            window->Hide(false);
            Settle();
        }
        // A window left over here would hold back the prompt of the next case and blur its result.
        ASSERT_EQ(Manager()->TurnCount(), 0);
    }
}

TEST_F(RateAppTriggers, ASuccessfulUpgradeShowsThePromptAfterTheUpgradeWindow) {
    using Ornavel::UI::Window::UpgradeShipWindow;
    // The last argument tells whether the upgrade succeeded. A failed one asks for nothing, even
    // with no window in the way.
    DataManager::onShipUpgraded.Raise(nullptr, {}, Ornavel::E_StuffTypeId::None, false);
    Settle();
    EXPECT_EQ(Window(), nullptr);

    auto* upgrade = Manager()->LoadWindow<UpgradeShipWindow>();
    ASSERT_NE(upgrade, nullptr);
    // The window's own show needs a ship; standing open is all that matters here.
    upgrade->OpaqueAnimationWindow::Show(false);
    runner.Step();
    // The same event, now successful, but the open upgrade window makes the prompt wait, and the
    // showing is not counted until it appears.
    DataManager::onShipUpgraded.Raise(nullptr, {}, Ornavel::E_StuffTypeId::None, true);
    Settle();
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(Store().RateAppShowCount(), 1);

    upgrade->Hide(false);
    Settle();
    EXPECT_NE(Window(), nullptr);
    EXPECT_EQ(Store().RateAppShowCount(), 2);
    // The mark moves from 40 to 55, so the distance to the current match count falls from 15 to 0.
    // That is the cooldown the last part of the test runs into.
    EXPECT_EQ(user_->RateAppMatches, 55);

    // In cooldown now: the next upgrade shows nothing.
    Window()->Hide(false);
    Settle();
    DataManager::onShipUpgraded.Raise(nullptr, {}, Ornavel::E_StuffTypeId::None, true);
    Settle();
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(Store().RateAppShowCount(), 2);
}

}  // namespace
}  // namespace ServicesTest
