// The battle event page as a registered player reaches it through the menu, against the fake
// game server, with the event's banner and team emblems served from a content bundle: the reward
// ladder, the standings poll, the attack rule, and the claim of a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/boot/AppConfig.h"
#include "core/http/HttpService.h"
#include "core/boot/Preferences.h"
#include "data/settings/SettingsInfo.h"
#include "core/bundles/BundleFixture.h"
#include "core/time/TimeManager.h"
#include "data/events/BattleEvent.h"
#include "data/events/BattleEventResources.h"
#include "data/DataManager.h"
#include "data/store/E_ProductGroup.h"
#include "data/ServedBundles.h"
#include "data/topics/DataPreferenceKeys.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/TrackEntry.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/pages/MainPage.h"
#include "menu/MenuControllerOff.h"
#include "menu/shell/MenuInterface.h"
#include "menu/shell/RegisterMenuTemplates.h"
#include "menu/battleevents/AnimationReceivedItemView.h"
#include "menu/battleevents/AttackButton.h"
#include "menu/battleevents/BattleEventCreationMatchPage.h"
#include "menu/battleevents/BattleEventPage.h"
#include "menu/battleevents/RewardView.h"
#include "ui/views/TeamIconView.h"
#include "ui/views/TeamProgressView.h"
#include "menu/battleevents/TopPanelView.h"
#include "menu/economy/store/StorePageWithTabGroup.h"
#include "platform/sdks/DesktopAdSdk.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AppLovinAdapter.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/dialogs/MessageWindow.h"
#include "ui/pages/TabGroup.h"
#include "ui/widgets/PopUpView.h"
#include "windows/events/BattleEventInfoWindow.h"
#include "windows/events/BattleEventRatingWindow.h"
#include "windows/events/BattleEventSelectBotWindow.h"
#include "windows/RatingFixture.h"
#include "windows/rewards/RewardWindow.h"
#include "windows/offers/StoreTransitWindow.h"

namespace {

using Ornavel::DataManager;
using Ornavel::E_StuffTypeId;
using Ornavel::Menu::MenuInterface;
using Ornavel::Menu::BattleEvents::BattleEventCreationMatchPage;
using Ornavel::Menu::BattleEvents::BattleEventPage;
using Ornavel::Menu::BattleEvents::RewardView;
using Ornavel::UI::Window::BattleEventSelectBotWindow;
using Ornavel::UI::Window::ErrorWindow;
using Ornavel::UI::Window::MessageWindow;
using Ornavel::UI::Window::RewardWindow;
using Ornavel::UI::Window::StoreTransitWindow;
using TestSupport::FakeReply;
using WindowsTest::Gold;

// The tests compare the ids the client sends with the literal "70", so a change here must be
// carried into those strings as well.
constexpr int kEventId = 70;
constexpr int kTypeId = 1;
// Seconds before the event's end at which attacks close. The limit itself counts as closed: the
// attack cases expect "Too late" with 600 seconds left and a normal attack with 601.
constexpr int kTimeBeforeMatchesEnd = 600;
constexpr const char* kInfoPath = "battle_event/info";

// Builds the reply body of the standings request. Team ids are fixed at 1 and 2, and the player
// belongs to team 1, so the first number is the player's side. Standings(45, 30, 9) gives team 1
// 45 points, team 2 30, and the player place 9.
std::string Standings(int player, int opponent, int place) {
    return R"({"battle_event_info":{"team_points":[{"id":1,"points":)" + std::to_string(player) +
           R"(},{"id":2,"points":)" + std::to_string(opponent) + R"(}],"user_place":)" +
           std::to_string(place) + "}}";
}

// The menu over Main as the scene Menu builds it, with its home page, the battle event page and
// the match creation page placed in its panel; the player is a member of team 1 of event 70.
class BattleEventPageTest : public WindowsTest::RatingFixture {
protected:
    // Adds to the base registrations, which run first. The menu scene, the served bundle and the
    // page look these names up later, so they have to be registered before SetUp loads the scene.
    void RegisterExtras() override {
        RatingFixture::RegisterExtras();
        Ornavel::Menu::RegisterMenuTemplates();
        Engine::Resources::RegisterAudioClip("Sounds/Click2", 0.1f);
        // A pop-up with just a text part and nothing for the second one. The standings test reads
        // the "+5" back through this text, so the template must hand it to SetParts.
        Engine::Resources::RegisterTemplate("UI/PopUpView", [] {
            Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("PopUpView");
            Engine::Text* text = Engine::UiBuilder::CreateText(root, "Text", "");
            root->AddComponent<Ornavel::UI::PopUpView>()->SetParts(text, nullptr);
            return root;
        });
        // An empty object is enough for the banner, because the ladder test just counts one child
        // in the banner container. The bundle's BannerPageView asset refers to this name.
        Engine::Resources::RegisterTemplate("Tests/EventBanner", [] {
            return Engine::GameObject::CreateWith<Engine::RectTransform>("EventBanner");
        });
        Engine::Resources::RegisterTemplate(
            std::string(Ornavel::BattleEventResources::kAnimationReceivedItemViewPathPrefix) + "1_1", [] {
                return Ornavel::Menu::BattleEvents::AnimationReceivedItemView::CreateTemplate("GoldItem");
            });
    }

    void SetUp() override {
        RatingFixture::SetUp();
        // The keys of this page are appended to the rating texts, one "key ~ value" per line. The
        // {0} in the store text is filled with a stuff name, which is how the prompt comes to read
        // "Need gold".
        SetTexts(std::string(WindowsTest::kRatingTexts) +
                 "battle_event_1_name ~ Storm\n"
                 "stuff_name_1 ~ gold\n"
                 "battle_event_match_not_available ~ Too late\n"
                 "window_no_ads_free_rewards ~ No video\n"
                 "window_not_enough_goto_store ~ Need {0}\n"
                 "window_reward_title ~ Reward\n"
                 "window_reward_battle_event ~ Event reward\n");
        // Makes a bundle asset whose bytes are a small JSON object naming a registered template.
        // BannerPageView, for instance, carries {"template": "Tests/EventBanner"}, so loading it
        // ends at the template registered above.
        const auto asset = [](const char* name, const char* path) {
            return Ornavel::Core::BundleAsset{
                name, Ornavel::Core::AssetKind::Template,
                BundleTest::Bytes(std::string(R"({"template": ")") + path + "\"}")};
        };
        bundles_ = std::make_unique<DataTest::ServedBundles>(runner);
        // The bundle name is derived from the type id, so it has to match the type that Hold
        // stores. Both team icons share one template path under two asset names, one for each team
        // id in the standings.
        bundles_->Add(Ornavel::BattleEventResources::GetBundleName(kTypeId),
                      {asset("BannerPageView", "Tests/EventBanner"),
                       asset("TeamIconView_1", BattleEventPage::kTeamIconViewPath),
                       asset("TeamIconView_2", BattleEventPage::kTeamIconViewPath)});
        // A fatal assertion inside Load leaves just that function. The wrapper makes SetUp stop
        // here too, instead of opening a menu without its bundle.
        ASSERT_NO_FATAL_FAILURE(bundles_->Load());

        DataManager& store = *DataManager::Instance();
        auto settings = std::make_shared<Ornavel::SettingsInfo>();
        settings->BattleEventSettings = Ornavel::BattleEventSettings(true, 0, kTimeBeforeMatchesEnd);
        store.SetSettingsInfo(std::move(settings));
        store.UserInfo()->TestGroup = 4;
        // The default answer to the standings poll, in place before a page can ask: 40 against 30
        // points, with the player at place 12. The first checks of the polling test rely on these
        // numbers.
        server_.SetReply(kInfoPath, FakeReply::Ok(Standings(40, 30, 12)));

        {
            // The guard lives exactly as long as this block, so it covers the scene load and the
            // three frames after it and is gone before a test begins.
            const MenuTest::MenuControllerOff controllerOff;
            Engine::SceneManager::LoadSceneAsync(static_cast<int>(Ornavel::Core::E_SceneBuildIndex::Menu));
            // The load is asynchronous, so frames have to run before the scene's objects can be
            // looked up.
            runner.RunFrames(3);
        }
        menu = Engine::GameObject::FindObjectOfType<MenuInterface>();
        ASSERT_NE(menu, nullptr);
    }

    // DataManager is one shared instance that outlives the test, so the standings and settings put
    // there are taken out again. The bundle was built on the base's runner and therefore goes
    // before the base is torn down.
    void TearDown() override {
        DataManager::Instance()->SetBattleEventInfo(nullptr);
        DataManager::Instance()->SetSettingsInfo(nullptr);
        bundles_.reset();
        RatingFixture::TearDown();
    }

    // The event with `points`, the steps 1@100, 2@200, 3@300 and extra steps of 50 carrying 7 gold,
    // attacks priced `price` (none when empty), and bots 5, 7 and 9 with 7 recommended.
    void Hold(int points, std::vector<int> receivedRewardIds,
              std::vector<std::shared_ptr<Ornavel::Stuff>> price = {
                  std::make_shared<Ornavel::Stuff>(E_StuffTypeId::Gold, 50)}) {
        DataManager& store = *DataManager::Instance();
        // The event began an hour before kNow and ends two hours after it. With 7200 seconds left
        // against a limit of 600, attacks are open unless a test moves EndDate.
        store.SetBattleEvent(std::make_shared<Ornavel::BattleEvent>(
            kEventId, kTypeId, true, 1, points, 7, 1, 0, std::move(receivedRewardIds),
            kNow - Base::TimeSpan::FromSeconds(3600), kNow + Base::TimeSpan::FromSeconds(7200)));
        Ornavel::BattleEventType::RewardMap rewards;
        for (int id = 1; id <= 3; ++id) {
            // Points and gold both follow from the id: step 1 needs 100 points for 5 gold, step 2
            // needs 200 for 10, step 3 needs 300 for 15.
            rewards.Set(id, std::make_shared<Ornavel::BattleEventReward>(
                                id, 100 * id, WindowsTest::Items{Gold(5 * id)}, false));
        }
        Ornavel::BattleEventType::BotSettingMap bots;
        for (const int id : {5, 7, 9}) {
            // The bot numbers are derived from the id with integer division, so bot 5 gets 2, 500
            // and 50, and bot 7 gets 3, 700 and 70.
            bots.Set(id, std::make_shared<Ornavel::BattleEventBotSetting>(id, id / 2, 100 * id, "PT", "bot",
                                                                          3, 31, 10 * id));
        }
        // Extra steps go on from the last own step at 300 in strides of 50: step 4 stands at 350,
        // step 5 at 400 and step 8 at 550. The ladder test's progress texts follow from this.
        store.SetBattleEventType(std::make_shared<Ornavel::BattleEventType>(
            kTypeId, 1, 1, 3, 2, std::move(price), rewards, WindowsTest::Items{Gold(7)}, 50,
            std::vector<std::shared_ptr<Ornavel::BattleEventTeamReward>>{}, bots));
    }

    // The scene's battle event page reached from the main page.
    void Open() {
        // Both pages are looked up before the battle event page is opened, and kept for the checks
        // on CurrPage. Hold must have run earlier, because the page is filled from the stored
        // event and type.
        page = Engine::GameObject::FindObjectOfType<BattleEventPage>(true);
        creation = Engine::GameObject::FindObjectOfType<BattleEventCreationMatchPage>(true);
        ASSERT_TRUE(page != nullptr && creation != nullptr);
        // The way leads through the main page, as it does for a player, so that going back from
        // the event page has somewhere to end.
        menu->ShowNextPage(menu->MainPage());
        menu->ShowBattleEventPage();
        FinishSwitch();
        ASSERT_EQ(menu->CurrPage(), page);
    }

    // Runs frames until the menu has finished changing pages, for at most 600 frames. Running out
    // is a fatal failure, but it ends just this helper; the calling test goes on unless it wraps
    // the call.
    void FinishSwitch() {
        ASSERT_TRUE(runner.RunUntil([&] { return !menu->IsSwitching(); }, 600));
    }

    // Counts the polls since the request log was last cleared, so a test that clears the log
    // starts again from zero.
    std::size_t InfoRequests() const { return server_.RequestsTo(kInfoPath).size(); }

    // The ladder's children, first to last: "Bg", "Sep" or a step's reward id.
    std::vector<std::string> Ladder() const {
        // Reads the rows from the scene objects rather than from the data, so the result shows the
        // real child order. A child that is neither the background nor a reward view is listed as
        // "Sep", which means an unexpected child also breaks the comparison.
        std::vector<std::string> rows;
        Engine::GameObject* content = page->GetScrollRect()->Content()->GetGameObject();
        for (int i = 0; i < content->GetChildCount(); ++i) {
            Engine::GameObject* child = content->GetChild(i);
            // The background is told apart by identity, as it has no component of its own to test
            // for. It is listed even while it is switched off.
            if (child == page->ExtraGroupBgRT()->GetGameObject()) {
                rows.emplace_back("Bg");
            } else if (const auto* view = child->GetComponent<RewardView>()) {
                rows.push_back(std::to_string(view->Reward()->Id));
            } else {
                rows.emplace_back("Sep");
            }
        }
        return rows;
    }

    // The lookup result is dereferenced without a check, so the step must already be laid out.
    // Extra steps exist just after the points have passed step 3.
    RewardView* Step(int rewardId) const { return page->RewardViews().Get(rewardId)->Get(); }

    // Counts the pop-ups still hanging in the container, not the ones ever shown.
    int PopUps(const Engine::RectTransform* container) const {
        return container->GetGameObject()->GetChildCount();
    }

    // Held by pointer so that SetUp can build it once the runner is ready and TearDown can drop it
    // before the base goes.
    std::unique_ptr<DataTest::ServedBundles> bundles_;
    // The scene owns the menu and the pages; these are plain pointers to them. SetUp fills the
    // menu, while both pages stay null until Open has run.
    MenuInterface* menu = nullptr;
    BattleEventPage* page = nullptr;
    BattleEventCreationMatchPage* creation = nullptr;
};

TEST_F(BattleEventPageTest,
       TheLadderRunsHighestFirstWithTheExtraGroupBehindItsSeparatorAndGrowsWithThePoints) {
    // With 320 points steps 1 to 3 are reached, and step 1 is already received. That puts a
    // received, a claimable, a next and a later step on one ladder.
    Hold(320, {1});
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(page->GetTopPanelView()->NameText()->GetText(), "Storm");
    EXPECT_EQ(page->GetTopPanelView()->BannerContainer()->GetGameObject()->GetChildCount(), 1);
    EXPECT_EQ(page->PointsText()->GetText(), "320");
    // 320 passed the last own step: the store laid out the first block of extra steps.
    EXPECT_EQ(Ladder(), (std::vector<std::string>{"Bg", "6", "5", "4", "Sep", "3", "2", "1"}));
    // The state of the extra group is read after a few frames, so the page has had time to update
    // it.
    runner.RunFrames(3);
    EXPECT_TRUE(page->IsExtraGroupShowed());
    EXPECT_TRUE(page->ExtraGroupBgRT()->GetGameObject()->IsActiveSelf());

    // Step 1 is in the received list, while steps 2 and 3, at 200 and 300 points, are reached but
    // still to be claimed. Step 4 at 350 is the next goal and shows the progress; step 5 at 400
    // lies beyond it and shows no text.
    EXPECT_TRUE(Step(1)->ReceivedGO()->IsActiveSelf());
    EXPECT_TRUE(Step(2)->ReceiveButton()->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(Step(3)->ReceiveButton()->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(Step(4)->PointText()->GetText(), "320/350");
    EXPECT_FALSE(Step(5)->PointText()->GetGameObject()->IsActiveSelf());

    // 320 + 200 = 520 passes the extra steps at 350, 400, 450 and 500, which is more than the
    // first block held. A second block of three is added, and step 8 at 550 becomes the next goal.
    ASSERT_TRUE(DataManager::Instance()->AddBattleEventPoints(200));
    page->UpdateContent();
    EXPECT_EQ(Ladder(), (std::vector<std::string>{"Bg", "9", "8", "7", "6", "5", "4", "Sep", "3", "2", "1"}))
        << "one separator, new steps on top";
    EXPECT_EQ(page->PointsText()->GetText(), "520");
    EXPECT_EQ(Step(8)->PointText()->GetText(), "520/550");
    // Step 6 at 450 was out of reach before the points were added, so an existing row has to
    // change its state as well.
    EXPECT_TRUE(Step(6)->ReceiveButton()->GetGameObject()->IsActiveSelf());
}

TEST_F(BattleEventPageTest, WithoutExtraStepsThereIsNoSeparatorAndNoBackground) {
    // 120 points stay below the last own step at 300, so no extra block is laid out.
    Hold(120, {});
    ASSERT_NO_FATAL_FAILURE(Open());
    runner.RunFrames(3);
    // The background object remains a child of the content in this case; it is merely inactive, as
    // the last check shows.
    EXPECT_EQ(Ladder(), (std::vector<std::string>{"Bg", "3", "2", "1"}));
    EXPECT_FALSE(page->IsExtraGroupShowed());
    EXPECT_FALSE(page->ExtraGroupBgRT()->GetGameObject()->IsActiveSelf());
}

TEST_F(BattleEventPageTest, StandingsArePolledEveryFiveSecondsAndOnlyLaterRepliesRaiseNumbers) {
    Hold(120, {});
    ASSERT_NO_FATAL_FAILURE(Open());
    auto* top = page->GetTopPanelView();
    auto* bar = top->GetTeamProgressView();
    // The place arrives with the reply, so waiting for "12" makes sure that the first poll has
    // been answered before anything is counted.
    ASSERT_TRUE(RunUntil([&] { return top->UserPlaceText()->GetText() == "12"; }));
    EXPECT_EQ(InfoRequests(), 1u);
    const auto request = server_.RequestsTo(kInfoPath).front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.QueryValue("battle_event_id"), "70");
    EXPECT_EQ(bar->PlayerPointsText()->GetText(), "40");
    EXPECT_EQ(bar->OpponentPointsText()->GetText(), "30");
    EXPECT_EQ(PopUps(top->PlayerPopUpContiner()) + PopUps(top->OpponentPopUpContiner()), 0)
        << "the first reply only takes the standings";
    // The icons come from the served bundle, one for each team, and must exist before their
    // animations can be read.
    ASSERT_NE(bar->TeamIcon(1), nullptr);
    ASSERT_NE(bar->TeamIcon(2), nullptr);
    EXPECT_EQ(bar->TeamIcon(1)->SkeletonGraphic()->GetCurrent(0)->AnimationName(), "idle");

    // The new standings are set before the next poll is due. Four seconds is less than the
    // interval of five, so the count must still be one, and the wait after it brings the second
    // request.
    server_.SetReply(kInfoPath, FakeReply::Ok(Standings(45, 30, 9)));
    RunSeconds(4);
    EXPECT_EQ(InfoRequests(), 1u);
    ASSERT_TRUE(RunUntil([&] { return top->UserPlaceText()->GetText() == "9"; }));
    EXPECT_EQ(InfoRequests(), 2u);
    // The player's side went from 40 to 45, which gives one pop-up with the difference, "+5". The
    // opponent stayed at 30 and gets none.
    ASSERT_EQ(PopUps(top->PlayerPopUpContiner()), 1);
    EXPECT_EQ(PopUps(top->OpponentPopUpContiner()), 0);
    EXPECT_EQ(top->PlayerPopUpContiner()
                  ->GetGameObject()
                  ->GetChild(0)
                  ->GetComponent<Ornavel::UI::PopUpView>()
                  ->GetText()
                  ->GetText(),
              "+5");
    // Just the icon of the team that gained points plays "receive"; the other stays at "idle".
    EXPECT_EQ(bar->TeamIcon(1)->SkeletonGraphic()->GetCurrent(0)->AnimationName(), "receive");
    EXPECT_EQ(bar->TeamIcon(2)->SkeletonGraphic()->GetCurrent(0)->AnimationName(), "idle");
    EXPECT_EQ(bar->PlayerPointsText()->GetText(), "45");

    // A failed poll keeps what is on screen and the poll goes on.
    server_.SetReply(kInfoPath, FakeReply::HttpStatus(500));
    // Six seconds is longer than one interval and shorter than two, so a single poll meets the
    // failing reply.
    RunSeconds(6);
    ASSERT_TRUE(RunUntil([&] { return InfoRequests() == 3u; }));
    // The failed answer must be fully processed before the numbers are read, or they would be
    // unchanged simply because nothing had arrived yet.
    Settle();
    EXPECT_EQ(top->UserPlaceText()->GetText(), "9");
    EXPECT_EQ(bar->PlayerPointsText()->GetText(), "45");
    EXPECT_EQ(DataManager::Instance()->BattleEventInfo()->UserPlace, 9);
    EXPECT_EQ(Manager()->TurnCount(), 0) << "a failed poll shows nothing";
    // This time the opponent's side grows, from 30 to 38, while the player's stays at 45. The
    // opponent's container gets its first pop-up and the player's keeps its single one.
    server_.SetReply(kInfoPath, FakeReply::Ok(Standings(45, 38, 9)));
    RunSeconds(6);
    ASSERT_TRUE(RunUntil([&] { return bar->OpponentPointsText()->GetText() == "38"; }));
    EXPECT_EQ(PopUps(top->OpponentPopUpContiner()), 1);
    EXPECT_EQ(PopUps(top->PlayerPopUpContiner()), 1);

    // Hidden, the page polls no more.
    menu->ShowBackPage();
    FinishSwitch();
    // The count is taken after the switch has finished, so a poll sent during the transition is
    // not held against the hidden page. The twelve seconds that follow would have room for two
    // more polls.
    const std::size_t sent = InfoRequests();
    RunSeconds(12);
    Settle();
    EXPECT_EQ(InfoRequests(), sent);
}

TEST_F(BattleEventPageTest, AClaimSendsTheOneIdMarksOnlyItsStepAndShowsTheReward) {
    // 250 points reach steps 1 and 2 but not step 3, so two steps can be claimed and the test can
    // tell whether claiming one touches the other.
    Hold(250, {});
    ASSERT_NO_FATAL_FAILURE(Open());
    // The first poll has to be over before the late reply is queued, otherwise that poll would
    // take it and nothing would be in flight during the claim.
    ASSERT_TRUE(RunUntil([&] { return InfoRequests() == 1u; }));
    Settle();
    // The next poll is answered late, so the claim goes out while it is in flight.
    server_.QueueReply(kInfoPath, [] {
        FakeReply reply = FakeReply::Ok(Standings(50, 30, 3));
        reply.delay = std::chrono::milliseconds(1500);
        return reply;
    }());
    // The reply carries 10 gold, the same as step 2 holds, and the gold check below expects
    // exactly this increase.
    server_.SetReply("user/battle_event/reward",
                     FakeReply::Ok(R"({"received_items":[{"type":1,"type_id":1,"count":10}]})"));
    RunSeconds(5);
    // The second request has been sent at this point, but its answer is held back for 1.5 seconds,
    // so the click below overlaps with it.
    ASSERT_TRUE(RunUntil([&] { return InfoRequests() == 2u; }));
    const int gold = WindowsTest::RewardCatalogue::Count(E_StuffTypeId::Gold);
    runner.Step();
    Step(2)->ReceiveButton()->Click();
    ASSERT_TRUE(RunUntil([&] { return Manager()->GetInTurn<RewardWindow>() != nullptr; }));
    // The claim and the poll overlapped, and the server must have accepted both. The streamed
    // message is evaluated just when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(server_.Refusals().empty()) << server_.Refusals().front();
    const auto claims = server_.RequestsTo("user/battle_event/reward");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].method, "GET");
    EXPECT_EQ(claims[0].QueryValue("battle_event_id"), "70");
    // Step 1 could be claimed too, yet the list holds the clicked id alone.
    EXPECT_EQ(claims[0].QueryValue("reward_ids"), "[2]");
    auto* window = Manager()->GetInTurn<RewardWindow>();
    EXPECT_EQ(window->TitleText()->GetText(), "Reward");
    EXPECT_EQ(window->MessageText()->GetText(), "Event reward");
    EXPECT_EQ(WindowsTest::RewardCatalogue::Count(E_StuffTypeId::Gold), gold + 10);
    EXPECT_TRUE(Step(2)->ReceivedGO()->IsActiveSelf());
    EXPECT_FALSE(Step(1)->ReceivedGO()->IsActiveSelf()) << "only the claimed step";
    EXPECT_TRUE(Step(1)->ReceiveButton()->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(DataManager::Instance()->BattleEvent()->IsRewardReceived(2));
    // The late poll must still be taken in after the claim: its place 3 replaces the earlier 12.
    // The pointer is tested first because the standings can be null.
    ASSERT_TRUE(RunUntil([&] {
        return DataManager::Instance()->BattleEventInfo() != nullptr &&
               DataManager::Instance()->BattleEventInfo()->UserPlace == 3;
    }));
    EXPECT_TRUE(server_.Refusals().empty());
}

TEST_F(BattleEventPageTest, ARefusedClaimShowsTheServersErrorAndChangesNothing) {
    Hold(250, {});
    ASSERT_NO_FATAL_FAILURE(Open());
    server_.SetReply("user/battle_event/reward", FakeReply::Refusal(680, "over"));
    const int gold = WindowsTest::RewardCatalogue::Count(E_StuffTypeId::Gold);
    runner.Step();
    Step(1)->ReceiveButton()->Click();
    ASSERT_TRUE(RunUntil([&] { return Manager()->GetInTurn<ErrorWindow>() != nullptr; }));
    // Settling comes before the negative checks, so a reward window or a change of gold that
    // follows the error late would still be noticed.
    Settle();
    EXPECT_EQ(Manager()->GetInTurn<RewardWindow>(), nullptr);
    EXPECT_EQ(WindowsTest::RewardCatalogue::Count(E_StuffTypeId::Gold), gold);
    EXPECT_FALSE(DataManager::Instance()->BattleEvent()->IsRewardReceived(1));
    // The step stays claimable after the refusal, so the player can try again.
    EXPECT_TRUE(Step(1)->ReceiveButton()->GetGameObject()->IsActiveSelf());
}

// Main's ad service over a fresh SDK stand-in, which the test scripts.
struct TestAds {
    TestAds() { Engine::GameObject::FindObjectOfType<Ornavel::Services::AppLovinAdapter>()->SetSdk(sdk); }
    static Ornavel::Services::AdsManager& Service() { return *Ornavel::Services::AdsManager::Existing(); }
    static const std::string& Key() { return Ornavel::Core::AppConfig::ADS_REWARDED_UNIT_ID(); }

    // Shared with the adapter. Each TestAds begins with its own instance, and the test scripts its
    // shows and reads its call log through this pointer.
    std::shared_ptr<Platform::DesktopAdSdk> sdk = std::make_shared<Platform::DesktopAdSdk>();
};

TEST_F(BattleEventPageTest, AnAttackTakesAFreeChargeElseAnAdvertisementElseGoldAndLeadsToTheMatchCreation) {
    Hold(120, {});
    ASSERT_NO_FATAL_FAILURE(Open());
    // References to the stored objects themselves, so each case can rewrite charges, end date and
    // price in place. The page takes the changes over with UpdateContent. Calling Hold again would
    // store new objects and leave these references behind.
    Ornavel::BattleEvent& event = *DataManager::Instance()->BattleEvent();
    Ornavel::BattleEventType& type = *DataManager::Instance()->BattleEventType();
    TestAds ads;
    server_.SetReply("user/battle_event/attack_ads", FakeReply::Ok());
    server_.SetReply("user/battle_event/attack_buy", FakeReply::Ok());
    std::vector<std::string> placements;
    // Records the parameters of each advertisement shown. The event is static while the list is
    // local and captured by reference, so the subscription is ended in the last line of the test.
    const auto shown = Ornavel::Services::AdsManager::onAdShowed.Subscribe(
        [&](const Ornavel::Ads::AdEventArgs& args) { placements.push_back(args.customParams.ToString()); });

    enum class Ad { None, Rewarded, NotRewarded };
    // One attack: the state before the click, then what must follow from it.
    struct Case {
        const char* name;
        // Time from the case's start to the end of the event, which is compared with the 600
        // second limit.
        int secondsLeft;
        // A free charge goes first. An advertisement charge counts when there is none, and the
        // price when both are zero.
        int free;
        int adsCharges;
        Ad ad;
        // The price of an attack: gold, wood, or none.
        E_StuffTypeId priceStuff;
        int priceCount;
        // The message shown first, if any, and whether its OK is pressed.
        const char* message;
        // The server path asked, or empty.
        const char* path;
        // Whether the attack goes through, in which case the bot window opens and leads to the
        // match creation.
        bool botWindow;
        // Whether the store is offered. The cases expect this for missing gold but not for missing
        // wood.
        bool storePrompt;
    };
    // The cases run in this order on one page: an advertisement is never ready before the
    // service starts, which the case "no advertisement" needs.
    const Case cases[] = {
        {"the last stretch before the end", kTimeBeforeMatchesEnd, 1, 1, Ad::None, E_StuffTypeId::Gold, 50,
         "Too late", "", false, false},
        {"a free charge", kTimeBeforeMatchesEnd + 1, 1, 1, Ad::None, E_StuffTypeId::Gold, 50, nullptr, "",
         true, false},
        {"no advertisement ready", 3600, 0, 1, Ad::None, E_StuffTypeId::Gold, 50, "No video",
         "user/battle_event/attack_ads", true, false},
        {"a rewarded advertisement", 3600, 0, 1, Ad::Rewarded, E_StuffTypeId::Gold, 50, nullptr,
         "user/battle_event/attack_ads", true, false},
        {"an advertisement without its reward", 3600, 0, 1, Ad::NotRewarded, E_StuffTypeId::Gold, 50, nullptr,
         "", false, false},
        {"enough gold", 3600, 0, 0, Ad::None, E_StuffTypeId::Gold, 50, nullptr,
         "user/battle_event/attack_buy", true, false},
        {"no price", 3600, 0, 0, Ad::None, E_StuffTypeId::None, 0, nullptr, "user/battle_event/attack_buy",
         true, false},
        {"too little gold", 3600, 0, 0, Ad::None, E_StuffTypeId::Gold, 500, nullptr, "", false, true},
        {"too little of another stuff", 3600, 0, 0, Ad::None, E_StuffTypeId::Wood, 500, nullptr, "", false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Base::DateTime now = Ornavel::Core::TimeManager::Instance()->NetworkDateTime();
        // The end is set anew from the network time for each case, because the earlier cases have
        // used up time.
        event.EndDate = now + Base::TimeSpan::FromSeconds(c.secondsLeft);
        event.AvailableAttackFree = c.free;
        event.AvailableAttackAds = c.adsCharges;
        // An empty price list is the "no price" case: the attack still goes to the server as a
        // purchase, but costs nothing.
        type.AttackPrice.clear();
        if (c.priceStuff != E_StuffTypeId::None) {
            type.AttackPrice.push_back(std::make_shared<Ornavel::Stuff>(c.priceStuff, c.priceCount));
        }
        if (c.ad != Ad::None) {
            // The service is started once, by the first case that needs an advertisement, and
            // stays started for the rest. Moving such a case ahead of "no advertisement ready"
            // would spoil that one.
            if (!ads.Service().IsInit()) {
                ads.Service().Init("sdk-key");
                ASSERT_TRUE(runner.RunUntil([&] { return ads.Service().IsInit(); }, 120));
            }
            ads.Service().LoadRewardedVideo(TestAds::Key());
            ASSERT_TRUE(
                runner.RunUntil([&] { return ads.Service().IsReadyRewardedVideo(TestAds::Key()); }, 120));
            // The answer is scripted before the click, because the show begins from within the
            // attack. RewardThenClosed grants the attack, while ClosedWithoutReward must leave
            // everything as it was.
            ads.sdk->ScriptShow(TestAds::Key(),
                                c.ad == Ad::Rewarded
                                    ? Platform::DesktopAdSdk::ShowAnswer::RewardThenClosed
                                    : Platform::DesktopAdSdk::ShowAnswer::ClosedWithoutReward);
        }
        page->UpdateContent();
        // Log and counters are taken right before the click, so what is compared later belongs to
        // this case alone.
        server_.Loopback().ClearRequests();
        const std::size_t shows = ads.sdk->Calls().size();
        // The amounts in the table rest on the starting stock: at least 50 gold for "enough gold",
        // and less than 500 once those 50 are paid.
        const int gold = WindowsTest::RewardCatalogue::Count(E_StuffTypeId::Gold);
        const int clicks = Clicks();
        page->GetAttackButton()->GetButton()->Click();
        // The click sounds even when the attack is turned down.
        EXPECT_EQ(Clicks(), clicks + 1);

        if (c.message != nullptr) {
            // The message is expected directly after the click, without running a frame.
            auto* message = Manager()->GetInTurn<MessageWindow>();
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->TitleText()->GetText(), "Message");
            EXPECT_EQ(message->MessageText()->GetText(), c.message);
            runner.RunFrames(60);
            message->OkButton()->Click();
        }
        // An SDK call beyond the count taken before the click shows that the advertisement has
        // been asked for.
        if (c.ad != Ad::None) {
            ASSERT_TRUE(RunUntil([&] { return ads.sdk->Calls().size() > shows; }));
        }
        // Stays empty when no bot window is expected. When one is, it is read again after the
        // settling below, so the window must still be open then.
        Engine::Ref<BattleEventSelectBotWindow> bots;
        if (c.botWindow) {
            ASSERT_TRUE(
                RunUntil([&] { return Manager()->GetInTurn<BattleEventSelectBotWindow>() != nullptr; }));
            bots = Manager()->GetInTurn<BattleEventSelectBotWindow>();
        }
        // Leaves time for a late request or window to appear before the lists are compared, which
        // matters most in the cases that expect nothing.
        Settle();
        runner.RunFrames(60);
        std::vector<std::string> paths;
        // The page goes on polling the standings while it is open, so those requests are filtered
        // out before the attack's own path is compared.
        for (const std::string& path : Paths()) {
            if (path != kInfoPath) {
                paths.push_back(path);
            }
        }
        // Compares the whole list, so a second request for the same attack fails the case just as
        // a missing one does.
        EXPECT_EQ(paths, *c.path != '\0' ? std::vector<std::string>{c.path} : std::vector<std::string>{});
        if (*c.path != '\0') {
            // An attack changes the player's state and is sent as a POST with form values, unlike
            // the polls and claims, which are GET requests.
            EXPECT_EQ(server_.RequestsTo(c.path).front().method, "POST");
            EXPECT_EQ(server_.RequestsTo(c.path).front().FormValue("battle_event_id"), "70");
        }
        if (c.ad != Ad::None) {
            ASSERT_FALSE(placements.empty());
            EXPECT_EQ(placements.back(),
                      "[CustomParams] Placement: BattleEvent_AddAttack4, ReceivedItems: null");
            // The log keeps the shows of earlier cases, so the search starts at the calls made
            // since this click.
            const auto& calls = ads.sdk->Calls();
            EXPECT_NE(std::find(calls.begin() + static_cast<std::ptrdiff_t>(shows), calls.end(),
                                "ShowRewarded " + TestAds::Key()),
                      calls.end());
        }
        // Gold goes down just for a purchase priced in gold: by 50 in "enough gold", by nothing in
        // "no price".
        const bool bought = std::string(c.path) == "user/battle_event/attack_buy";
        EXPECT_EQ(WindowsTest::RewardCatalogue::Count(E_StuffTypeId::Gold),
                  gold - (bought && c.priceStuff == E_StuffTypeId::Gold ? c.priceCount : 0));
        // A granted advertisement or purchase becomes one free attack, so 0 turns into 1. An
        // existing free charge is not spent by opening the bot window: 1 stays 1.
        EXPECT_EQ(event.AvailableAttackFree, c.free + (*c.path != '\0' ? 1 : 0));
        // The advertisement charge is used up when the server is asked. An advertisement closed
        // without its reward asks nothing and keeps the charge at 1.
        EXPECT_EQ(event.AvailableAttackAds,
                  c.adsCharges - (std::string(c.path) == "user/battle_event/attack_ads" ? 1 : 0));
        EXPECT_EQ(page->GetAttackButton()->FreeGO()->IsActiveSelf(), event.AvailableAttackFree > 0);

        auto* store = Manager()->GetInTurn<StoreTransitWindow>();
        EXPECT_EQ(store != nullptr, c.storePrompt);
        if (store != nullptr) {
            EXPECT_EQ(store->MessageText()->GetText(), "Need gold");
            EXPECT_EQ(store->ProductGroup(), Ornavel::E_ProductGroup::Golds);
            // Pins the numeric value of the product group as well as its name.
            EXPECT_EQ(static_cast<int>(store->ProductGroup()), 32);
            // A listener on the OK event must hear exactly one call for one click.
            int oks = 0;
            store->onOkButtonClicked.Subscribe([&] { ++oks; });
            store->OkButton()->Click();
            EXPECT_EQ(oks, 1);
            ASSERT_TRUE(
                runner.RunUntil([&] { return Manager()->GetInTurn<StoreTransitWindow>() == nullptr; }, 600));
            // The OK takes the menu back to the main page, where the store opens; then back here.
            const auto* main = dynamic_cast<Ornavel::Menu::MainPage*>(menu->MainPage());
            ASSERT_NE(main, nullptr);
            ASSERT_TRUE(runner.RunUntil(
                [&] {
                    // Three things must hold together: the switch is over, the main page is
                    // current, and the page inside it is the store. The first two alone could hold
                    // before the store has opened.
                    return !menu->IsSwitching() && menu->CurrPage() == main &&
                           dynamic_cast<Ornavel::Menu::Store::StorePageWithTabGroup*>(main->CurPage()) !=
                               nullptr;
                },
                600));
            menu->ShowBattleEventPage();
            FinishSwitch();
        }
        EXPECT_EQ(bots.Get() != nullptr, c.botWindow);
        if (bots) {
            EXPECT_EQ(bots->SelectBotId(), 7) << "the recommended bot first";
            // Tabs are found by bot id. Bot 9 is picked because it differs from the preselected 7,
            // so the checks below prove that the click was taken.
            bots->GetTabGroup()->GetTabButton(9)->GetButton()->Click();
            runner.RunFrames(60);
            bots->OkButton()->Click();
            // The choice has to reach both the running data and the preferences, where it is
            // stored under the event's type.
            EXPECT_EQ(DataManager::Instance()->BattleEventSelectedBotId(), 9);
            EXPECT_EQ(Ornavel::Core::Preferences::Store().GetInt(
                          Ornavel::DataPreferenceKeys::BattleEventSelectedBotId(kTypeId), 0),
                      9);
            ASSERT_TRUE(
                runner.RunUntil([&] { return !menu->IsSwitching() && menu->CurrPage() == creation; }, 600));
            // Clears the choice, or the next bot window could start with 9 instead of the
            // recommended 7 that each case expects.
            DataManager::Instance()->SetBattleEventSelectedBotId(0);
            menu->ShowBackPage();
            FinishSwitch();
            // The next case clicks the attack button of this page, so the test may not go on from
            // anywhere else.
            ASSERT_EQ(menu->CurrPage(), page);
        } else {
            EXPECT_EQ(menu->CurrPage(), page);
        }
        // The match creation page left behind may still have its new-match request in flight.
        // Every signed reply hands out the next second salt, so a case that signed its request
        // while that one was out would meet a refused signature; each case starts on a quiet line.
        ASSERT_TRUE(RunUntil([&] {
            return Manager()->TurnCount() == 0 && Ornavel::Network::HttpService::Client().InFlight() == 0;
        }));
    }
    Ornavel::Services::AdsManager::onAdShowed.Unsubscribe(shown);
}

// The advertisement attack granted without an advertisement, with the server's answer coming at
// once (before the busy overlay has finished fading in) or late (long after): either way the
// overlay goes, the charge turns into a free attack and the bot window opens, once.
TEST_F(BattleEventPageTest, TheGrantedAdvertisementAttackOpensTheBotWindowHoweverFastTheServerAnswers) {
    Hold(120, {});
    ASSERT_NO_FATAL_FAILURE(Open());
    Ornavel::BattleEvent& event = *DataManager::Instance()->BattleEvent();
    const std::chrono::milliseconds delays[] = {std::chrono::milliseconds(0), std::chrono::milliseconds(1500)};
    for (const std::chrono::milliseconds delay : delays) {
        SCOPED_TRACE(delay.count());
        // No free charge and one advertisement charge lead to the advertisement attack. No SDK is
        // set up in this test, so the "no advertisement" message comes first and its OK asks the
        // server.
        event.AvailableAttackFree = 0;
        event.AvailableAttackAds = 1;
        page->UpdateContent();
        FakeReply granted = FakeReply::Ok();
        granted.delay = delay;
        server_.SetReply("user/battle_event/attack_ads", granted);
        // Cleared in each round, so that the count of one request below covers this round alone.
        server_.Loopback().ClearRequests();

        page->GetAttackButton()->GetButton()->Click();
        auto* message = Manager()->GetInTurn<MessageWindow>();
        ASSERT_NE(message, nullptr);
        runner.RunFrames(60);
        message->OkButton()->Click();
        EXPECT_NE(Manager()->GetInTurn<Ornavel::UI::Window::LoadingWindow>(), nullptr)
            << "busy while the server decides";
        // The bot window and the end of the overlay are waited for separately, so the test does
        // not depend on which comes first.
        ASSERT_TRUE(RunUntil([&] { return Manager()->GetInTurn<BattleEventSelectBotWindow>() != nullptr; }));
        ASSERT_TRUE(RunUntil([&] { return Manager()->GetInTurn<Ornavel::UI::Window::LoadingWindow>() == nullptr; }));
        Settle();
        EXPECT_EQ(server_.RequestsTo("user/battle_event/attack_ads").size(), 1u);
        EXPECT_EQ(event.AvailableAttackFree, 1);
        EXPECT_EQ(event.AvailableAttackAds, 0);
        // Counts the windows in the scene rather than asking the manager for one, so a second bot
        // window opened by the same answer would be found.
        EXPECT_EQ(Engine::GameObject::FindObjectsOfType<BattleEventSelectBotWindow>().size(), 1u);

        // Closing without a choice leaves the player on the event page, whereas OK leads to the
        // match creation. The wait empties the window queue before the next round begins.
        Engine::Ref<BattleEventSelectBotWindow> bots = Manager()->GetInTurn<BattleEventSelectBotWindow>();
        bots->Close();
        ASSERT_TRUE(runner.RunUntil([&] { return Manager()->TurnCount() == 0; }, 600));
        EXPECT_EQ(menu->CurrPage(), page);
    }
}

TEST_F(BattleEventPageTest, ARefusedAttackShowsTheServersErrorAndKeepsTheCharges) {
    Hold(120, {});
    ASSERT_NO_FATAL_FAILURE(Open());
    Ornavel::BattleEvent& event = *DataManager::Instance()->BattleEvent();
    // With both charges at zero, the attack is paid with the 50 gold set by Hold.
    event.AvailableAttackFree = 0;
    event.AvailableAttackAds = 0;
    server_.SetReply("user/battle_event/attack_buy", FakeReply::Refusal(680, "over"));
    const int gold = WindowsTest::RewardCatalogue::Count(E_StuffTypeId::Gold);
    page->UpdateContent();
    page->GetAttackButton()->GetButton()->Click();
    ASSERT_TRUE(RunUntil([&] { return Manager()->GetInTurn<ErrorWindow>() != nullptr; }));
    Settle();
    EXPECT_EQ(Manager()->GetInTurn<BattleEventSelectBotWindow>(), nullptr);
    EXPECT_EQ(event.AvailableAttackFree, 0);
    // The gold is unchanged although the player could pay, so the price is taken after the server
    // has agreed and not at the click.
    EXPECT_EQ(WindowsTest::RewardCatalogue::Count(E_StuffTypeId::Gold), gold);
    EXPECT_TRUE(page->GetAttackButton()->PaidGO()->IsActiveSelf());
}

TEST_F(BattleEventPageTest, TheRatingAndDescriptionButtonsOpenTheirWindowsForThisEvent) {
    Hold(120, {});
    ASSERT_NO_FATAL_FAILURE(Open());
    // Two empty lists are enough, as the test looks at the request and not at the rows.
    server_.SetReply("battle_event/world_user_places", FakeReply::Ok(WindowsTest::Lists({}, {})));
    const int clicks = Clicks();
    page->RatingButton()->Click();
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_NE(Manager()->GetInTurn<Ornavel::UI::Window::BattleEventRatingWindow>(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return !server_.RequestsTo("battle_event/world_user_places").empty(); }));
    EXPECT_EQ(server_.RequestsTo("battle_event/world_user_places").front().QueryValue("battle_event_id"),
              "70");
    // The rating window is still open at this point; the second button must open its own window
    // all the same.
    page->InfoButton()->Click();
    EXPECT_EQ(Clicks(), clicks + 2);
    EXPECT_NE(Manager()->GetInTurn<Ornavel::UI::Window::BattleEventInfoWindow>(), nullptr);
}

// Without its data the page opens nothing, and leaves no window behind for later.
TEST_F(BattleEventPageTest, TheRatingAndDescriptionButtonsWithoutTheEventLeaveNoWindowBehind) {
    Hold(120, {});
    ASSERT_NO_FATAL_FAILURE(Open());
    // The data is removed after the page was opened normally, and Init makes the page take in that
    // it is gone. The buttons are then pressed on a page that is on screen but has no event.
    DataManager::Instance()->SetBattleEvent(nullptr);
    DataManager::Instance()->SetBattleEventType(nullptr);
    page->Init();
    // Counts windows of both kinds through a search with the argument true, as for the pages in
    // Open, so that a window created and left hidden is meant to be counted too.
    const auto windows = [] {
        return Engine::GameObject::FindObjectsOfType<Ornavel::UI::Window::BattleEventRatingWindow>(true).size() +
               Engine::GameObject::FindObjectsOfType<Ornavel::UI::Window::BattleEventInfoWindow>(true).size();
    };
    const std::size_t before = windows();
    page->RatingButton()->Click();
    page->InfoButton()->Click();
    // A few frames give a delayed window the chance to appear before the count is compared.
    runner.RunFrames(3);
    EXPECT_EQ(windows(), before);
    EXPECT_EQ(Manager()->TurnCount(), 0);
}

}  // namespace
