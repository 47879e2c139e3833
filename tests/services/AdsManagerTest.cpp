// The ad service over a scripted adapter: booking and completing shows, reloads after use, the
// doubling load retries, and the blank adapter.
#include <gtest/gtest.h>

#include <limits>

#include <set>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/scene/GameObject.h"
#include "services/ads/AdsManager.h"
#include "support/LogCapture.h"

namespace ServicesTest {
namespace {

using Ornavel::Ads::AdEventArgs;
using Ornavel::Ads::CustomParams;
using Ornavel::Ads::E_AdType;
using Ornavel::Ads::E_BannerPosition;
using Ornavel::Services::AdsManager;

// An adapter whose readiness the test sets and whose reports the test raises; it records the
// operations asked of it.
class FakeAdapter final : public Engine::Behaviour, public Ornavel::Ads::IAdapter {
public:
    bool IsInit() const override { return true; }
    std::string Name() const override { return "Fake"; }
    // The test flag becomes part of the recorded text: "Init sdk" without it, "Init sdk test" with
    // it. One exact comparison thus checks both the key and the flag.
    void Init(const std::string& key, bool isTest) override {
        calls.push_back("Init " + key + (isTest ? " test" : ""));
    }
    void SetTestDevices(const std::vector<std::string>&) override { calls.push_back("SetTestDevices"); }
    void LoadRewardedVideo(const std::string& key) override { calls.push_back("LoadRewardedVideo " + key); }
    // One set serves all three kinds of ad, so a key put into it is ready as a rewarded video, an
    // interstitial and a banner alike.
    bool IsReadyRewardedVideo(const std::string& key) const override { return ready.count(key) != 0; }
    void ShowRewardedVideo(const std::string& key) override { calls.push_back("ShowRewardedVideo " + key); }
    void LoadInterstitial(const std::string& key) override { calls.push_back("LoadInterstitial " + key); }
    bool IsReadyInterstitial(const std::string& key) const override { return ready.count(key) != 0; }
    void ShowInterstitial(const std::string& key) override { calls.push_back("ShowInterstitial " + key); }
    void CreateBanner(const std::string& key, E_BannerPosition position) override {
        // The position is recorded as its enum number: loading "b1" at BottomLeft gives
        // "CreateBanner b1 2".
        calls.push_back("CreateBanner " + key + " " + std::to_string(static_cast<int>(position)));
    }
    bool IsReadyBanner(const std::string& key) const override { return ready.count(key) != 0; }
    bool BannerShowing(const std::string&) const override { return false; }
    void ShowBanner(const std::string& key) override { calls.push_back("ShowBanner " + key); }
    void HideBanner(const std::string& key) override { calls.push_back("HideBanner " + key); }
    Engine::Rect GetBannerRect(const std::string&) const override { return {}; }

    std::vector<std::string> calls;
    std::set<std::string> ready;
};

// Collects what reaches a caller's callback and the service's static events, in order.
struct Outcomes {
    // Both sources write into this one list, because the two vectors below keep the order only
    // within themselves and cannot show whether the callback or the event came first.
    std::vector<std::string> order;
    std::vector<AdEventArgs> callbacks;
    std::vector<AdEventArgs> showed;

    AdsManager::Callback Callback() {
        // The lambda keeps a pointer to this object, so the object must outlive the booked shows.
        // Resetting it by assignment is fine, as its address stays the same.
        return [this](const AdEventArgs& args) {
            callbacks.push_back(args);
            order.push_back("callback " + args.Key);
        };
    }
};

class AdService : public EngineFixture {
protected:
    // A quarter of a second has an exact binary value, so frame times add up without rounding and
    // a 2 s delay ends exactly on the eighth frame. The retry tests rely on this when they look
    // one frame before the deadline.
    AdService() : EngineFixture() { runner_.SetFrameSeconds(0.25f); }

    void SetUp() override {
        Time();
        Engine::GameObject* adapterObject = Engine::GameObject::Create("Adapter");
        adapter_ = adapterObject->AddComponent<FakeAdapter>();
        Engine::GameObject* object = Engine::GameObject::Create("AdsManager");
        // The object stays inactive while the manager is added, so the adapter is in place before
        // the object is activated. A manager that comes up without one logs a complaint and works
        // with the blank adapter, as the last test shows.
        object->SetActive(false);
        ads_ = object->AddComponent<AdsManager>();
        ads_->SetAdapterGO(adapterObject);
        object->SetActive(true);
        ads_->Init("sdk");
        // The event is static and outlives this fixture, while the handler captures the fixture.
        // The token is therefore kept and given back in TearDown; otherwise a later test would
        // raise the event into a destroyed object.
        showedToken_ = AdsManager::onAdShowed.Subscribe([this](const AdEventArgs& args) {
            outcomes_.showed.push_back(args);
            outcomes_.order.push_back("showed " + args.Key);
        });
        interstitialToken_ = AdsManager::onInterstitialLoaded.Subscribe(
            [this](bool loaded) { interstitialLoaded_.push_back(loaded); });
    }
    void TearDown() override {
        AdsManager::onAdShowed.Unsubscribe(showedToken_);
        AdsManager::onInterstitialLoaded.Unsubscribe(interstitialToken_);
    }

    // The number of recorded calls that are exactly this one.
    int CountOf(const std::string& call) const {
        int count = 0;
        for (const auto& c : adapter_->calls) {
            // The whole text is compared, so "CreateBanner b1 2" and "CreateBanner b1 6" are
            // counted apart.
            count += c == call ? 1 : 0;
        }
        return count;
    }
    // Steps until `seconds` of game time have passed and returns how often `call` was asked.
    int CountAfter(float seconds, const std::string& call) {
        // The result is the total since the calls were last cleared, not the number made during
        // these seconds. Callers that expect earlier calls take a count beforehand and compare
        // with it.
        runner_.RunSeconds(seconds);
        return CountOf(call);
    }

    FakeAdapter* adapter_ = nullptr;
    AdsManager* ads_ = nullptr;
    Outcomes outcomes_;
    std::vector<bool> interstitialLoaded_;
    Engine::EventToken showedToken_;
    Engine::EventToken interstitialToken_;
};

TEST_F(AdService, InitSubscribesAndStartsTheAdapterWithoutItsTestTools) {
    // Looking at the front also proves that nothing was asked of the adapter before Init, and the
    // missing " test" suffix that the flag was false.
    EXPECT_EQ(adapter_->calls.front(), "Init sdk");
    EXPECT_TRUE(ads_->IsInit());
}

TEST_F(AdService, ASecondShowOnAKeyAnswersTheFirstAtOnceAndOnlyTheSecondIsAnnounced) {
    ads_->ShowRewardedVideo("r", CustomParams("first", std::nullopt), outcomes_.Callback());
    // The reward is marked on the first booking, which is still open when the second show on the
    // same key arrives.
    adapter_->onRewardedVideoRewardReceived.Raise("r");
    ads_->ShowRewardedVideo("r", CustomParams("second", std::nullopt), outcomes_.Callback());

    // No frame has run since the second show, so the first callback was called from inside that
    // show rather than by an update.
    ASSERT_EQ(outcomes_.callbacks.size(), 1u);
    EXPECT_EQ(outcomes_.callbacks[0].customParams.Placement, "first");
    EXPECT_TRUE(outcomes_.callbacks[0].IsRewardReceived);
    EXPECT_EQ(outcomes_.callbacks[0].Name, "Fake");
    // Replacing concerns only the booking; the adapter is asked to show both times.
    EXPECT_EQ(CountOf("ShowRewardedVideo r"), 2);
    // A replaced call reloads nothing.
    EXPECT_EQ(CountOf("LoadRewardedVideo r"), 0);

    // Closing completes the booking that holds the key now, which is the second. The first one
    // never reaches onAdShowed, so a single event is expected below.
    adapter_->onRewardedVideoHided.Raise("r");
    runner_.Step();
    ASSERT_EQ(outcomes_.showed.size(), 1u);
    EXPECT_EQ(outcomes_.showed[0].customParams.Placement, "second");
    // The reward raised earlier went to the first booking and is not carried over to its
    // successor.
    EXPECT_FALSE(outcomes_.showed[0].IsRewardReceived);
    EXPECT_EQ(outcomes_.callbacks.size(), 2u);
}

TEST_F(AdService, RewardAndClosedInOneFrameCountInEitherOrderAndTheCallbackComesFirst) {
    for (const bool rewardFirst : {true, false}) {
        SCOPED_TRACE(rewardFirst ? "reward first" : "closed first");
        // Both rounds use the same key and collector, so without this reset the second round would
        // find two callbacks instead of one.
        outcomes_ = {};
        ads_->ShowRewardedVideo("r", CustomParams("p", std::nullopt), outcomes_.Callback());
        if (rewardFirst) {
            adapter_->onRewardedVideoRewardReceived.Raise("r");
            adapter_->onRewardedVideoHided.Raise("r");
        } else {
            adapter_->onRewardedVideoHided.Raise("r");
            adapter_->onRewardedVideoRewardReceived.Raise("r");
        }
        // The delay is what makes the second order work: when the closing comes first, completing
        // at once would hand out the result before the reward had been noted.
        EXPECT_TRUE(outcomes_.callbacks.empty()) << "completion waits for the next update";
        runner_.Step();
        ASSERT_EQ(outcomes_.callbacks.size(), 1u);
        ASSERT_EQ(outcomes_.showed.size(), 1u);
        EXPECT_TRUE(outcomes_.callbacks[0].IsRewardReceived);
        EXPECT_TRUE(outcomes_.showed[0].IsRewardReceived);
        EXPECT_EQ(outcomes_.order, (std::vector<std::string>{"callback r", "showed r"}));
    }
}

TEST_F(AdService, AClosedRewardedAdWithoutARewardReportsNoReward) {
    ads_->ShowRewardedVideo("r", CustomParams("p", std::nullopt), outcomes_.Callback());
    adapter_->onRewardedVideoHided.Raise("r");
    runner_.Step();
    ASSERT_EQ(outcomes_.callbacks.size(), 1u);
    EXPECT_FALSE(outcomes_.callbacks[0].IsRewardReceived);
    // Completion also removes the booking, so the key is free again.
    EXPECT_FALSE(ads_->HasCall("r"));
}

TEST_F(AdService, AFinishedCallReloadsOnlyWhenItsUnitIsNotReadyAndABannerNever) {
    struct Case {
        E_AdType type;
        bool ready;
        // Loads expected once the call has ended, added up over the three load operations.
        int loads;
    };
    for (const Case c : {Case{E_AdType::RewardedVideo, false, 1}, Case{E_AdType::RewardedVideo, true, 0},
                         Case{E_AdType::Interstitial, false, 1}, Case{E_AdType::Interstitial, true, 0},
                         Case{E_AdType::Banner, false, 0}}) {
        SCOPED_TRACE(std::string(Ornavel::Ads::ToString(c.type)) + (c.ready ? " ready" : " not ready"));
        // Every case uses the key "k". Without clearing, the load recorded in the first case would
        // be counted again in the second, which expects none.
        adapter_->calls.clear();
        adapter_->ready.clear();
        if (c.ready) {
            adapter_->ready.insert("k");
        }
        switch (c.type) {
            case E_AdType::RewardedVideo:
                // The callback is null here and in the other two branches, so completion must also
                // work for a caller that wants no answer.
                ads_->ShowRewardedVideo("k", {}, nullptr);
                adapter_->onRewardedVideoHided.Raise("k");
                break;
            case E_AdType::Interstitial:
                ads_->ShowInterstitial("k", {}, nullptr);
                adapter_->onInterstitialHided.Raise("k");
                break;
            case E_AdType::Banner:
                ads_->ShowBanner("k", {}, nullptr);
                adapter_->onBannerHided.Raise("k");
                break;
        }
        // The call completes on an update after the closing, not inside Raise. The further frames
        // leave room for a repeated load to show itself.
        runner_.RunFrames(3);
        EXPECT_FALSE(ads_->HasCall("k"));
        // The counts are added together so that a reload through the wrong kind's operation also
        // breaks the case.
        EXPECT_EQ(
            CountOf("LoadRewardedVideo k") + CountOf("LoadInterstitial k") + CountOf("CreateBanner k 1"),
            c.loads);
    }
}

TEST_F(AdService, FailedLoadsRetryAfterDoublingDelaysPerKindAndASuccessStartsAgainAtTwo) {
    const std::string load = "LoadInterstitial i";
    // Each failure is raised only after the previous retry has been made, so the delays follow one
    // another: 2, 4 and then 8 seconds.
    for (const float delay : {2.0f, 4.0f, 8.0f}) {
        SCOPED_TRACE(delay);
        const int before = CountOf(load);
        adapter_->onInterstitialLoadFailed.Raise("i", 204);
        // For the 2 s delay this runs 1.75 s, or seven frames, without a load; the next line runs
        // the eighth frame, on which the load must come.
        EXPECT_EQ(CountAfter(delay - 0.25f, load), before) << "too early";
        EXPECT_EQ(CountAfter(0.25f, load), before + 1);
    }
    // A failed load is announced through the same event as a successful one, with false, once for
    // each of the three failures.
    EXPECT_EQ(interstitialLoaded_, (std::vector<bool>{false, false, false}));
    // The counter is the exponent of the last delay: after the third failure it stands at 3, and 2
    // to the power of 3 is the 8 s just waited.
    EXPECT_EQ(ads_->InterstitialRetry(), 3);
    EXPECT_EQ(ads_->RewardedVideoRetry(), 0) << "the rewarded counter is its own";

    // The rewarded kind still starts at 2 s while the interstitial kind is at 16 s.
    adapter_->onRewardedVideoLoadFailed.Raise("r", 204);
    EXPECT_EQ(CountAfter(2.0f, "LoadRewardedVideo r"), 1);

    // A successful load sets the counter back to 0, so the failure below waits 2 s again instead
    // of 16.
    adapter_->onInterstitialLoaded.Raise("i");
    EXPECT_EQ(ads_->InterstitialRetry(), 0);
    EXPECT_EQ(interstitialLoaded_.back(), true);
    // The three retries above are already in the record, so the count is taken anew before the
    // next failure.
    const int before = CountOf(load);
    adapter_->onInterstitialLoadFailed.Raise("i", 204);
    EXPECT_EQ(CountAfter(1.75f, load), before);
    EXPECT_EQ(CountAfter(0.25f, load), before + 1);
}

TEST_F(AdService, EachFailureRunsItsOwnRetry) {
    adapter_->onRewardedVideoLoadFailed.Raise("a", 1);
    // The counter belongs to the kind of ad, not to the key. Failing second, "b" gets the 4 s
    // delay although it has never failed before, while "a" waits 2 s.
    adapter_->onRewardedVideoLoadFailed.Raise("b", 1);
    EXPECT_EQ(CountAfter(2.0f, "LoadRewardedVideo a"), 1);
    EXPECT_EQ(CountOf("LoadRewardedVideo b"), 0);
    // These 2 s bring the total to 4, when the retry of "b" is due. The two waits run side by
    // side; one after the other they would put "b" at 6 s.
    EXPECT_EQ(CountAfter(2.0f, "LoadRewardedVideo b"), 1);
}

TEST_F(AdService, ABannerRetryReloadsAtTheLastLoadPositionEvenOfAnotherKey) {
    ads_->LoadBanner("b1", E_BannerPosition::BottomLeft);
    // This load comes last and leaves TopRight, number 6, as the position that the retry of "b1"
    // will use.
    ads_->LoadBanner("b2", E_BannerPosition::TopRight);
    adapter_->onBannerLoadFailed.Raise("b1", 3);
    runner_.RunSeconds(2.0f);
    // This one comes from the original load of "b1", before the failure.
    EXPECT_EQ(CountOf("CreateBanner b1 2"), 1);
    EXPECT_EQ(CountOf("CreateBanner b1 6"), 1) << "only the first load was at its own position";
}

TEST_F(AdService, ReportsForAKeyWithNoBookedCallChangeNothing) {
    // A booking under another key is left open, so the test also shows that foreign reports do not
    // complete it.
    ads_->ShowInterstitial("booked", {}, outcomes_.Callback());
    adapter_->onRewardedVideoRewardReceived.Raise("other");
    adapter_->onRewardedVideoHided.Raise("other");
    adapter_->onInterstitialHided.Raise("other");
    adapter_->onBannerHided.Raise("other");
    runner_.RunFrames(2);
    EXPECT_TRUE(outcomes_.callbacks.empty());
    EXPECT_TRUE(outcomes_.showed.empty());
    EXPECT_TRUE(ads_->HasCall("booked"));
    EXPECT_EQ(CountOf("LoadRewardedVideo other") + CountOf("LoadInterstitial other"), 0);
}

TEST_F(AdService, AnOfferIsAnnouncedOnlyToListenersAndAsksNothingOfTheAdapter) {
    // Nobody listens yet, and the offer is not kept for later: the listener added below receives
    // only the interstitial's.
    ads_->ReadyRewardedVideo("r", CustomParams("EndMatchReward_X2", std::nullopt));
    std::vector<AdEventArgs> offers;
    const auto token =
        AdsManager::onAdReady.Subscribe([&](const AdEventArgs& args) { offers.push_back(args); });
    // Taken after the first offer and compared after the second, so it covers the offer that had a
    // listener.
    const std::size_t callsBefore = adapter_->calls.size();
    ads_->ReadyInterstitial("i", CustomParams("x", std::nullopt));
    // The handler refers to the local vector, so it must be removed before the test returns.
    AdsManager::onAdReady.Unsubscribe(token);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].Type, E_AdType::Interstitial);
    EXPECT_EQ(offers[0].Name, "Fake");
    EXPECT_FALSE(offers[0].IsRewardReceived);
    EXPECT_EQ(adapter_->calls.size(), callsBefore);
}

TEST(AdServiceTexts, ArgumentsAndPlacementsReadAsTheAnalyticsExpect) {
    const AdEventArgs args("k1", E_AdType::Interstitial, "AppLovin", CustomParams("p", std::nullopt), true);
    EXPECT_EQ(args.ToString(),
              "[AdEventArgs] Key: k1, Type: Interstitial, Name: AppLovin, CustomParams: [CustomParams] "
              "Placement: p, ReceivedItems: null, IsRewardReceived: True");

    using P = Ornavel::Ads::AdPlacements;
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where rounding halves up would
    // give 3 and 4.
    EXPECT_EQ(P::EndMatchReward(2.5), "EndMatchReward_X2");
    EXPECT_EQ(P::EndMatchReward(3.5), "EndMatchReward_X4");
    EXPECT_EQ(P::EndMatchRewardShow(1.6, 3), "EndMatchReward_X2_TestGroup3");
    // A multiplier from the server outside any sensible range stays a defined text.
    EXPECT_EQ(P::EndMatchReward(1e300), "EndMatchReward_X2147483647");
    // Values beyond the range of a 32-bit int are held at its ends, and not-a-number becomes 0. In
    // C++, converting such a double to int directly is undefined.
    EXPECT_EQ(P::EndMatchReward(-1e300), "EndMatchReward_X-2147483648");
    EXPECT_EQ(P::EndMatchReward(std::numeric_limits<double>::quiet_NaN()), "EndMatchReward_X0");
    EXPECT_EQ(P::EndMatchReward(std::numeric_limits<double>::infinity()), "EndMatchReward_X2147483647");
    EXPECT_EQ(P::BattleEventAddAttack(3), "BattleEvent_AddAttack3");
    // The two numbers are written side by side with no separator, so 2 and 3 read as 23.
    EXPECT_EQ(P::DailyFreeChest(2, 3), "DailyFreeChest_23");
    EXPECT_EQ(P::CaptchaFailed(3), "CaptcaFailed3");
    EXPECT_EQ(P::AfterMatch(3), "AfterMatch_TestGroup_3");
    EXPECT_EQ(P::Match(3), "Match_TestGroup_3");
    EXPECT_EQ(P::Test(3), "test3");
}

// Has no SetUp of its own, so the manager is first created inside the test, with no adapter given
// to it.
class AdServiceWithoutAdapter : public EngineFixture {};

TEST_F(AdServiceWithoutAdapter, TheBlankAdapterStandsInAndNoAdIsEverReady) {
    // The capture must exist before Instance is called, because the message is logged while the
    // manager comes up.
    TestSupport::LogCapture log;
    AdsManager* ads = AdsManager::Instance();
    EXPECT_TRUE(log.Contains("Need to add ADS adapter"));
    ASSERT_NE(ads->GetGameObject()->GetComponent<Ornavel::Ads::BlankAdapter>(), nullptr);
    ads->Init("sdk");
    EXPECT_EQ(ads->Adapter().Name(), "Blank");
    // Init reaches the blank adapter too, yet the service goes on reporting that it is not
    // initialised.
    EXPECT_FALSE(ads->IsInit());
    EXPECT_FALSE(ads->IsReadyRewardedVideo("r"));
    EXPECT_FALSE(ads->IsReadyInterstitial("i"));
    EXPECT_FALSE(ads->IsReadyToShowBanner("b"));
    bool answered = false;
    ads->ShowRewardedVideo("r", {}, [&](const AdEventArgs&) { answered = true; });
    // Ten frames pass without an answer, and the booking is still held afterwards: it is neither
    // completed nor dropped.
    runner_.RunFrames(10);
    EXPECT_FALSE(answered) << "a show booked on the blank adapter waits until it is replaced";
    EXPECT_TRUE(ads->HasCall("r"));
}

}  // namespace
}  // namespace ServicesTest
