// The opponent search from the home page's attack button against the fake game server: the
// poll, the pairing shown and the match created; the captcha; the cancel and its races; the
// refusals that lead back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SearchFixture.h"
#include "core/boot/AppConfig.h"
#include "core/bundles/BundleFixture.h"
#include "core/bundles/EncodedPictures.h"
#include "ui/scenes/SceneController.h"
#include "data/stuff/ChestTypeResources.h"
#include "data/player/PlayerInfo.h"
#include "data/stuff/ReceivedItem.h"
#include "data/seasons/Season.h"
#include "engine/animation/Animator.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RawImage.h"
#include "engine/ui/text/Text.h"
#include "menu/searchopponent/ExtraRewardsView.h"
#include "platform/sdks/DesktopAdSdk.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AppLovinAdapter.h"
#include "support/LoopbackServer.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/dialogs/PreloaderView.h"
#include "ui/views/PlayerInfoView.h"
#include "windows/account/CaptchaWindow.h"

namespace MenuTest {
namespace {

using Ornavel::Menu::SearchOpponent::ExtraRewardsView;
using Ornavel::UI::Window::CaptchaWindow;
using Ornavel::UI::Window::LoadingWindow;
using TestSupport::FakeReply;

// Must equal the match_id written out in the SetUp reply and the "4242" the request checks expect.
constexpr int kMatchId = 4242;
// Differs from the owned locations 21, 22 and 31, so a match played at 99 can only have taken it
// from the pairing reply.
constexpr int kUnownedLocation = 99;

class SearchOpponentPageTest : public SearchFixture {
protected:
    // The base goes first, then match/new gets a standing answer. There is none here for
    // match/opponent, so a test that reaches the poll sets its own.
    void SetUp() override {
        SearchFixture::SetUp();
        server_.SetReply("match/new", FakeReply::Ok(R"({"match_id":4242})"));
    }

    // From the home page into the search, up to the end of the intro clip, which sends the
    // new-match request.
    void StartSearch() {
        home->AttackButton()->Click();
        FinishSwitch();
        // A fatal failure here returns from StartSearch only; the calling test still runs on.
        ASSERT_EQ(menu->CurrPage(), search);
        Advance(1.0f);
    }

    // A missing button counts as not shown, so callers need no null check.
    bool CancelShown() const {
        return search->CancelButton() != nullptr && search->CancelButton()->GetGameObject()->IsActiveSelf();
    }
    bool OpponentShown() const { return search->OpponentInfoView()->GetGameObject()->IsActiveSelf(); }
    // Compares the state of layer 0 with the known clips and falls back to "other", so a failed
    // check prints a readable name.
    std::string StateName() const {
        const Engine::Animator* animator = search->GetAnimator();
        for (const char* name :
             {"ShowPlayerAnimation", "ShowOpponentAnimation", "ShowOpponentWithRewardAnimation"}) {
            if (animator->GetCurrentAnimatorStateInfo(0).IsName(name)) {
                return name;
            }
        }
        return "other";
    }
};

TEST_F(SearchOpponentPageTest, PollsEveryTwoSecondsWhileNoOpponentThenShowsThePairingAndCreatesTheMatch) {
    // Queued replies are used up in order before the standing one answers, so the first two polls
    // are refused and the third brings the pairing.
    server_.QueueReply("match/opponent", FakeReply::Refusal(614, "not yet"));
    server_.QueueReply("match/opponent", FakeReply::Refusal(614, "not yet"));
    server_.SetReply("match/opponent", FakeReply::Ok(Pairing(kUnownedLocation)));
    home->AttackButton()->Click();
    FinishSwitch();
    ASSERT_EQ(menu->CurrPage(), search);
    EXPECT_EQ(Engine::Screen::SleepTimeout(), Engine::SleepTimeout::NeverSleep);
    EXPECT_EQ(search->GetPreloaderView()->GetText()->GetText(), "Searching");
    EXPECT_TRUE(search->TipsGO()->IsActiveSelf());
    EXPECT_FALSE(CancelShown());
    EXPECT_FALSE(OpponentShown());
    EXPECT_FALSE(search->VsTextGO()->IsActiveSelf());
    EXPECT_EQ(Count("match/new"), 0u) << "the intro clip plays first";

    Advance(1.0f);
    EXPECT_EQ(MusicPath(), "Music/SearchOpponent");
    ASSERT_TRUE(Await([&] { return Count("match/opponent") == 1; }));
    EXPECT_EQ(Query("match/new", 0, "type"), "1");
    EXPECT_EQ(Query("match/opponent", 0, "match_id"), "4242");
    EXPECT_TRUE(CancelShown());
    // The two advances bracket the two-second wait: at 1.9 seconds nothing new is sent, at 2.1 the
    // second poll is out. The next pair repeats this for the third poll.
    Advance(1.9f);
    EXPECT_EQ(Count("match/opponent"), 1u);
    Advance(0.2f);
    EXPECT_EQ(Count("match/opponent"), 2u);
    Advance(1.9f);
    EXPECT_EQ(Count("match/opponent"), 2u);
    Advance(0.2f);
    ASSERT_TRUE(Await([&] { return OpponentShown(); }));
    // Await runs frames of no time, so the clock still stands at the moment the pairing was taken.
    // The search time is checked against this value further down.
    const double pairedAt = Engine::Time::UnscaledTime();
    const Engine::GameObject* nickname =
        Engine::GameObject::Find("Canvas/AdaptivePanel/SearchOpponentPage/OpponentInfoView/NicknameText");
    ASSERT_NE(nickname, nullptr);
    EXPECT_EQ(nickname->GetComponent<Engine::Text>()->GetText(), "Blackbeard");
    EXPECT_TRUE(search->VsTextGO()->IsActiveSelf());

    // The clip ends, and three seconds later the match is created.
    Advance(1.0f);
    EXPECT_FALSE(search->GetPreloaderView()->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(search->TipsGO()->IsActiveSelf());
    // Again a bracket, around the three seconds: no match at 2.9, one at 3.1.
    Advance(2.9f);
    EXPECT_TRUE(matches.empty());
    Advance(0.2f);
    ASSERT_EQ(matches.size(), 1u);
    const Ornavel::Match& match = *matches[0];
    EXPECT_EQ(match.MatchType, Ornavel::E_MatchType::PVP);
    EXPECT_EQ(match.Id, kMatchId);
    EXPECT_EQ(match.PlayerInfo->Nickname, "Corsair");
    EXPECT_EQ(match.OpponentInfo->Nickname, "Blackbeard");
    // The reply named 99, but an owned location of group 1 wins over it. Either of the two may be
    // picked, so both are accepted; 31 belongs to another group and would fail.
    EXPECT_TRUE(match.LocationTypeId == kPvpLocations[0] || match.LocationTypeId == kPvpLocations[1])
        << match.LocationTypeId;
    // Pairing sends an empty reward list by default, which has to arrive as no value rather than
    // as an empty list.
    EXPECT_FALSE(match.ExtraRewards.has_value());
    // The presentation since the pairing took 1.0 + 2.9 + 0.2 = 4.1 seconds, none of which may be
    // in the recorded time.
    EXPECT_FLOAT_EQ(Ornavel::DataManager::Instance()->TimeSearchOpponent(),
                    static_cast<float>(pairedAt - searchShownAt))
        << "measured when the pairing arrived, before the presentation";
    EXPECT_EQ(Count("match/cancel"), 0u);
    EXPECT_EQ(StateName(), "ShowOpponentAnimation");
    EXPECT_FALSE(search->GetExtraRewardsView()->GetGameObject()->IsActiveSelf());
}

TEST_F(SearchOpponentPageTest, AStaleStoreSendsTheAttackThroughTheStartSceneInsteadOfASearch) {
    Ornavel::DataManager& store = *Ornavel::DataManager::Instance();
    // The later of the two dates lies 60 seconds before kNow, and with it the store reports that
    // its data needs an update, as asserted next.
    store.SetSeasonInfo(std::make_shared<Ornavel::SeasonInfo>(4, Ornavel::SeasonInfo::RankMap{},
                                                              kNow - Base::TimeSpan::FromSeconds(3600),
                                                              kNow - Base::TimeSpan::FromSeconds(60)));
    ASSERT_TRUE(store.NeedUpdateData());
    home->AttackButton()->Click();
    // The attack must not begin a page switch at all; the way out is a change of scene.
    EXPECT_FALSE(menu->IsSwitching());
    const bool reachedStart = RunUntil([] {
        return Ornavel::Core::SceneController::Instance()->CurrSceneBuildIndex() ==
               Ornavel::Core::E_SceneBuildIndex::Start;
    });
    // The season is cleared here because the steps written in SearchFixture's TearDown do not
    // reset it. The outcome is already held in reachedStart.
    store.SetSeasonInfo(nullptr);
    EXPECT_TRUE(reachedStart);
    EXPECT_EQ(Count("match/new"), 0u);
}

TEST_F(SearchOpponentPageTest, WithoutAnyOwnedLocationTheMatchTakesThePairingsLocation) {
    // Only the locations are emptied; their types stay in the store. The same reply that gave 21
    // or 22 with owned locations must now give 99.
    Ornavel::DataManager::Instance()->SetLocations({});
    server_.SetReply("match/opponent", FakeReply::Ok(Pairing(kUnownedLocation)));
    StartSearch();
    ASSERT_TRUE(Await([&] { return OpponentShown(); }));
    Advance(1.0f);
    // Goes past the three seconds between the end of the clip and the creation of the match.
    Advance(3.1f);
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0]->LocationTypeId, kUnownedLocation);
}

TEST_F(SearchOpponentPageTest, AnExtraRewardPlaysTheRewardClipAndShowsItsIconWithACountOnlyAboveOne) {
    // Registered under the path built for chest type 4, so that the view finds a sprite when it
    // looks up the icon.
    Engine::Resources::RegisterSprite(Ornavel::ChestTypeResources::GetIconPath(4), 64, 48);
    struct Case {
        int count;
        bool countShown;
    };
    for (const Case c : {Case{1, false}, Case{3, true}}) {
        SCOPED_TRACE(c.count);
        const auto item =
            std::make_shared<Ornavel::ReceivedItem>(Ornavel::E_ReceivedItemType::Chest, 4, c.count);
        ExtraRewardsView* view = search->GetExtraRewardsView();
        view->Set({item});
        EXPECT_EQ(view->CountText()->GetGameObject()->IsActiveSelf(), c.countShown);
        // The text is set even where the counter is hidden: for a count of 1 it reads "1" on an
        // inactive object.
        EXPECT_EQ(view->CountText()->GetText(), std::to_string(c.count));
        ASSERT_NE(view->IconImage()->GetSprite(), nullptr);
        EXPECT_EQ(view->IconImage()->GetSprite()->Name(), "ChestIcon_4");
    }

    // The loop above left the view with a visible count of 3. This pairing brings a count of 1, so
    // the hidden counter checked below also shows that the view was filled anew.
    server_.SetReply("match/opponent",
                     FakeReply::Ok(Pairing(kUnownedLocation, R"([{"type":2,"type_id":4,"count":1}])")));
    StartSearch();
    ASSERT_TRUE(Await([&] { return OpponentShown(); }));
    EXPECT_EQ(StateName(), "ShowOpponentWithRewardAnimation");
    Advance(1.0f);
    EXPECT_TRUE(search->GetExtraRewardsView()->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(search->GetExtraRewardsView()->CountText()->GetGameObject()->IsActiveSelf());
    Advance(3.1f);
    ASSERT_EQ(matches.size(), 1u);
    ASSERT_TRUE(matches[0]->ExtraRewards.has_value());
    EXPECT_EQ(matches[0]->ExtraRewards->size(), 1u);
}

TEST_F(SearchOpponentPageTest, CodeSixSeventyRepeatsTheNewMatchEverySecond) {
    // Three refusals are queued ahead of the standing reply, so the fourth request is the one that
    // is accepted.
    for (int i = 0; i < 3; ++i) {
        server_.QueueReply("match/new", FakeReply::Refusal(670, "no db"));
    }
    server_.SetReply("match/opponent", FakeReply::Refusal(614, "not yet"));
    StartSearch();
    ASSERT_TRUE(Await([&] { return Count("match/new") == 1; }));
    Settle();
    // Each round waits 0.9 seconds without a new request and 0.2 more for the next one. The rounds
    // end at 2, 3 and 4 requests: three refused, then one accepted.
    for (std::size_t sent = 2; sent <= 4; ++sent) {
        Advance(0.9f);
        EXPECT_EQ(Count("match/new"), sent - 1);
        Advance(0.2f);
        EXPECT_EQ(Count("match/new"), sent);
    }
    EXPECT_TRUE(Await([&] { return Count("match/opponent") == 1; }));
    // The code is handled by repeating the request, so no error window may come up.
    EXPECT_EQ(Manager()->GetInTurn<Ornavel::UI::Window::ErrorWindow>(), nullptr);
}

// A refusal of any step other than the codes the search expects: the error window, then back to
// the home page with the time searched recorded; no cancel request follows an error.
TEST_F(SearchOpponentPageTest, AnyOtherRefusalShowsTheErrorAndLeavesWithoutACancelRequest) {
    for (const char* path : {"match/new", "match/opponent"}) {
        SCOPED_TRACE(path);
        server_.SetReply("match/opponent", FakeReply::Refusal(614, "not yet"));
        // The single 505 goes to the path under test. For match/new it stops the search before the
        // poll; for match/opponent it is served ahead of the standing 614.
        server_.QueueReply(path, FakeReply::Refusal(505, "broken"));
        // The list and, at the end of the pass, the server's request record are emptied so that
        // the counts of the second path start from zero.
        canceledSearchTimes.clear();
        StartSearch();
        EXPECT_EQ(CloseError(), "Error 505");
        FinishSwitch();
        EXPECT_EQ(menu->CurrPage(), menu->MainPage());
        EXPECT_EQ(canceledSearchTimes.size(), 1u);
        EXPECT_EQ(Count("match/cancel"), 0u);
        EXPECT_TRUE(matches.empty());
        Advance(1.0f);
        EXPECT_EQ(MusicPath(), "Music/Menu");
        server_.Loopback().ClearRequests();
    }
}

TEST_F(SearchOpponentPageTest, CancelPressedWhileThePairingIsOnItsWayPollsOnceMoreAndTheMatchGoesAhead) {
    server_.SetReply("match/opponent", FakeReply::Ok(Pairing(kUnownedLocation)));
    server_.SetReply("match/cancel", FakeReply::Refusal(310, "already paired"));
    home->AttackButton()->Click();
    FinishSwitch();
    // A bare step instead of Advance: the settling in Advance would let the poll's answer be taken
    // before the button could be pressed.
    runner.Step(1.0f);
    // The button shows as the poll is sent; its answer is not taken before the next frame.
    ASSERT_TRUE(Await([&] { return CancelShown(); }));
    search->CancelButton()->Click();
    EXPECT_FALSE(CancelShown());
    EXPECT_TRUE(search->IsSkipped());
    ASSERT_TRUE(Await([&] { return OpponentShown(); }));
    // One cancel goes out and is refused with 310, which opens no way back here. The two polls are
    // the one in flight at the press and the one sent after it, whose pairing leads to the match.
    EXPECT_EQ(Count("match/cancel"), 1u);
    EXPECT_EQ(Query("match/cancel", 0, "match_id"), "4242");
    EXPECT_EQ(Count("match/opponent"), 2u);
    EXPECT_FALSE(CancelShown());
    Advance(1.0f);
    Advance(3.1f);
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0]->Id, kMatchId);
    // The match went ahead, so the search must not also be reported as cancelled.
    EXPECT_TRUE(canceledSearchTimes.empty());
}

TEST_F(SearchOpponentPageTest, ACancelThatSucceedsRecordsTheSecondsSinceThePageShowedAndGoesBack) {
    server_.SetReply("match/opponent", FakeReply::Refusal(614, "not yet"));
    server_.SetReply("match/cancel", FakeReply::Ok());
    StartSearch();
    ASSERT_TRUE(Await([&] { return CancelShown(); }));
    // Passes the first two-second wait, so the second poll is out and the search is inside its
    // next wait when the button is pressed.
    Advance(2.5f);
    search->CancelButton()->Click();
    // The press sends nothing by itself: the count is still 2, and the running wait has to end
    // first.
    EXPECT_EQ(Count("match/opponent"), 2u);
    Advance(2.0f);
    ASSERT_TRUE(Await([&] { return Count("match/cancel") == 1; }));
    Settle();
    ASSERT_EQ(canceledSearchTimes.size(), 1u);
    // Must be compared before FinishSwitch, whose frames move the clock by 0.1 seconds each; since
    // the cancel was answered only frames of no time have run.
    EXPECT_FLOAT_EQ(canceledSearchTimes[0], static_cast<float>(Engine::Time::UnscaledTime() - searchShownAt));
    FinishSwitch();
    EXPECT_EQ(menu->CurrPage(), menu->MainPage());
    EXPECT_EQ(Engine::Screen::SleepTimeout(), Engine::SleepTimeout::SystemSetting)
        << "the main page gives the screen back its own sleep setting";
    EXPECT_EQ(Count("match/opponent"), 3u) << "the poll pressed in its wait sends once more, then ends";
    Advance(1.0f);
    EXPECT_EQ(MusicPath(), "Music/Menu");
    EXPECT_TRUE(matches.empty());
}

TEST_F(SearchOpponentPageTest, ARefusedCancelShowsTheErrorThenGoesBack) {
    server_.SetReply("match/opponent", FakeReply::Refusal(614, "not yet"));
    server_.SetReply("match/cancel", FakeReply::Refusal(505, "broken"));
    StartSearch();
    ASSERT_TRUE(Await([&] { return CancelShown(); }));
    search->CancelButton()->Click();
    // Lets the wait that was running at the press end, as the cancel request is not sent before
    // that.
    Advance(2.1f);
    EXPECT_EQ(CloseError(), "Error 505");
    FinishSwitch();
    EXPECT_EQ(menu->CurrPage(), menu->MainPage());
    // Even a refused cancel reports the end of the search, and does so once.
    EXPECT_EQ(canceledSearchTimes.size(), 1u);
    EXPECT_TRUE(matches.empty());
}

// Main's ad service over a fresh SDK stand-in.
struct TestAds {
    // The member initialiser of sdk runs before this body although it is declared below, so the
    // adapter receives a constructed object.
    TestAds() { Engine::GameObject::FindObjectOfType<Ornavel::Services::AppLovinAdapter>()->SetSdk(sdk); }
    Ornavel::Services::AdsManager& Service() const { return *Ornavel::Services::AdsManager::Existing(); }

    std::shared_ptr<Platform::DesktopAdSdk> sdk = std::make_shared<Platform::DesktopAdSdk>();
};

// Adds what a captcha needs to the search: a second loopback server with a real PNG, and a captcha
// reply whose url points to it. The standing 614 keeps the search polling after a passed captcha,
// so no match is created.
class SearchCaptchaTest : public SearchOpponentPageTest {
protected:
    void SetUp() override {
        SearchOpponentPageTest::SetUp();
        const std::vector<std::uint8_t> png = BundleTest::EncodedPng(300, 200);
        TestSupport::LoopbackAnswer picture =
            TestSupport::LoopbackAnswer::Reply(200, std::string(png.begin(), png.end()));
        picture.contentType = "image/png";
        pictures_.SetAnswer("/captcha.png", picture);
        server_.SetReply("user/captcha/create",
                         FakeReply::Ok(R"({"id":7,"url":")" + pictures_.Url("/captcha.png") + R"("})"));
        server_.SetReply("match/opponent", FakeReply::Refusal(614, "not yet"));
    }

    // The captcha window with its picture loaded and its animations over.
    Engine::Ref<CaptchaWindow> AwaitCaptcha() {
        // Fatal assertions only work in functions returning void, so this helper uses EXPECT and
        // its callers assert on the window it returns.
        EXPECT_TRUE(Await([&] { return Manager()->GetInTurn<CaptchaWindow>() != nullptr; }));
        const Engine::Ref<CaptchaWindow> window(Manager()->GetInTurn<CaptchaWindow>());
        // Stops waiting at once if the window has gone, instead of running until the timeout.
        EXPECT_TRUE(Await([&] { return !window || window->RawImage()->GetTexture() != nullptr; }));
        Advance(0.5f);
        Advance(0.5f);
        EXPECT_TRUE(window && window->IsActive());
        return window;
    }

    // The game server's host, over HTTPS as the captcha picture must come.
    TestSupport::LoopbackServer pictures_{TestSupport::LoopbackServer::Scheme::Https};
};

TEST_F(SearchCaptchaTest, EachPassedCaptchaSendsTheNewMatchAgainTwiceInARowToo) {
    server_.QueueReply("match/new", FakeReply::Refusal(676, "captcha"));
    server_.QueueReply("match/new", FakeReply::Refusal(676, "captcha"));
    StartSearch();
    // In round 1 there is one captcha and one match/new, and passing it sends the second; round 2
    // ends with the third, which gets the standing accepted reply.
    for (std::size_t round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const Engine::Ref<CaptchaWindow> window = AwaitCaptcha();
        ASSERT_TRUE(window);
        const auto captchas = server_.RequestsTo("user/captcha/create");
        ASSERT_EQ(captchas.size(), round);
        EXPECT_EQ(captchas.back().FormValue("action"), "1");
        EXPECT_EQ(Count("match/new"), round);
        // Raising the event takes the place of solving the picture, so the test needs no answer
        // from the server about it.
        window->onVerificationPassed.Raise(true);
        Advance(0.5f);
        // The reference may be empty once the window is destroyed; both a destroyed and an
        // inactive window count as closed.
        EXPECT_FALSE(window && window->IsActive());
        ASSERT_TRUE(Await([&] { return Count("match/new") == round + 1; }));
        Settle();
    }
    EXPECT_TRUE(Await([&] { return Count("match/opponent") == 1; }));
    EXPECT_TRUE(canceledSearchTimes.empty());
}

TEST_F(SearchCaptchaTest, ClosingTheCaptchaLeavesWithTheSearchCancelled) {
    server_.QueueReply("match/new", FakeReply::Refusal(676, "captcha"));
    StartSearch();
    const Engine::Ref<CaptchaWindow> window = AwaitCaptcha();
    ASSERT_TRUE(window);
    ASSERT_FALSE(window->CloseButtons().empty());
    window->CloseButtons().front()->Click();
    Advance(0.5f);
    FinishSwitch();
    EXPECT_EQ(menu->CurrPage(), menu->MainPage());
    EXPECT_EQ(canceledSearchTimes.size(), 1u);
    EXPECT_EQ(Count("match/new"), 1u);
    // The only match/new was refused, so no match id was ever received that a cancel request could
    // name.
    EXPECT_EQ(Count("match/cancel"), 0u);
}

TEST_F(SearchCaptchaTest, ARefusedAnswerShowsAReadyInterstitialUnderItsPlacementThenANewPicture) {
    TestAds ads;
    const std::string& unit = Ornavel::Core::AppConfig::ADS_INTERSTITIAL_UNIT_ID();
    ads.Service().Init("sdk-key");
    ASSERT_TRUE(runner.RunUntil([&] { return ads.Service().IsInit(); }, 120));
    ads.Service().LoadInterstitial(unit);
    runner.RunFrames(2);
    ASSERT_TRUE(ads.Service().IsReadyInterstitial(unit));
    // Decides in advance how the next show of this unit ends, so the ad closes without anyone
    // pressing anything.
    ads.sdk->ScriptShow(unit, Platform::DesktopAdSdk::ShowAnswer::ClosedWithoutReward);
    std::vector<std::string> placements;
    // The handler writes to the local vector by reference, so it has to be unsubscribed before
    // that vector goes out of scope.
    const Engine::EventToken showed = Ornavel::Services::AdsManager::onAdShowed.Subscribe(
        [&](const Ornavel::Ads::AdEventArgs& args) { placements.push_back(args.customParams.Placement); });

    server_.QueueReply("match/new", FakeReply::Refusal(676, "captcha"));
    StartSearch();
    const Engine::Ref<CaptchaWindow> window = AwaitCaptcha();
    ASSERT_TRUE(window);
    ASSERT_EQ(Count("user/captcha/create"), 1u);
    window->onVerificationPassed.Raise(false);
    // Checked right after the event with no frame in between: the loading window is already up
    // while the second captcha request is still held back.
    EXPECT_NE(Manager()->GetInTurn<LoadingWindow>(), nullptr);
    EXPECT_EQ(Count("user/captcha/create"), 1u) << "the new picture waits for the ad";
    ASSERT_TRUE(Await([&] { return Count("user/captcha/create") == 2; }));
    EXPECT_TRUE(RunUntil([&] { return Manager()->GetInTurn<LoadingWindow>() == nullptr; }));
    Ornavel::Services::AdsManager::onAdShowed.Unsubscribe(showed);
    // Compared letter by letter, so the expected text keeps the exact spelling that the ad event
    // carries.
    EXPECT_EQ(placements, std::vector<std::string>{"CaptcaFailed3"});
    EXPECT_TRUE(window && window->IsActive());
    EXPECT_TRUE(canceledSearchTimes.empty());
}

// No ad service is initialised or loaded here, so the second captcha request comes without an ad
// before it.
TEST_F(SearchCaptchaTest, ARefusedAnswerWithoutAReadyAdAsksForANewPictureAtOnce) {
    server_.QueueReply("match/new", FakeReply::Refusal(676, "captcha"));
    StartSearch();
    const Engine::Ref<CaptchaWindow> window = AwaitCaptcha();
    ASSERT_TRUE(window);
    ASSERT_EQ(Count("user/captcha/create"), 1u);
    window->onVerificationPassed.Raise(false);
    ASSERT_TRUE(Await([&] { return Count("user/captcha/create") == 2; }));
    // The loading window that stays is the captcha's own, while its new picture loads.
    EXPECT_TRUE(RunUntil([&] { return Manager()->GetInTurn<LoadingWindow>() == nullptr; }));
    EXPECT_TRUE(window && window->IsActive());
    // A wrong answer only renews the picture; match/new is sent again after a passed captcha, not
    // after a failed one.
    EXPECT_EQ(Count("match/new"), 1u);
}

}  // namespace
}  // namespace MenuTest
