// The ad network adapter over the SDK stand-in: its start-up settings, the banner lists, and the
// SDK's reports turned into the adapter's events, end to end through the ad service.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/scene/GameObject.h"
#include "platform/sdks/DesktopAdSdk.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AppLovinAdapter.h"
#include "support/LogCapture.h"

namespace ServicesTest {
namespace {

using Ornavel::Ads::AdEventArgs;
using Ornavel::Ads::CustomParams;
using Ornavel::Ads::E_BannerPosition;
using Ornavel::Services::AdsManager;
using Ornavel::Services::AppLovinAdapter;
using Platform::DesktopAdSdk;

// The adapter and the ad service are real and only the SDK is replaced. Tests script the answers
// of `sdk_` first, then act through `ads_` or `adapter_`, and read the outcome from the recorded
// calls or the events.
class AdNetworkAdapter : public EngineFixture {
protected:
    void SetUp() override {
        Time();
        Engine::GameObject* adapterObject = Engine::GameObject::Create("AppLovinAdapter");
        adapter_ = adapterObject->AddComponent<AppLovinAdapter>();
        adapter_->SetSdk(sdk_);
        Engine::GameObject* object = Engine::GameObject::Create("AdsManager");
        // The object stays inactive until its adapter is assigned, so the service never becomes
        // active without one.
        object->SetActive(false);
        ads_ = object->AddComponent<AdsManager>();
        ads_->SetAdapterGO(adapterObject);
        object->SetActive(true);
    }

    // The SDK's report and the adapter's waits take several frames, so a test that needs a ready
    // service has to pass through here first. Tests that compare the whole call list leave it out
    // or list the start-up calls too.
    void InitAndWait() {
        ads_->Init("sdk-key");
        ASSERT_TRUE(runner_.RunUntil([&] { return ads_->IsInit(); }, 120));
    }

    // Each test gets a new SDK, so its call list starts empty and can be compared as a whole.
    std::shared_ptr<DesktopAdSdk> sdk_ = std::make_shared<DesktopAdSdk>();
    AppLovinAdapter* adapter_ = nullptr;
    AdsManager* ads_ = nullptr;
};

// The consent, age and sound settings must follow the SDK's own report. The first comparison
// therefore allows just the key and the initialise call, and the second expects the settings in
// their exact order. The log records only that a key was set, not the key.
TEST_F(AdNetworkAdapter, InitialisationSetsConsentAndSoundOnlyAfterTheSdkIsReady) {
    EXPECT_EQ(ads_->Adapter().Name(), "AppLovin");
    ads_->Init("sdk-key");
    EXPECT_EQ(sdk_->Calls(), (std::vector<std::string>{"SetSdkKey set=True", "InitializeSdk"}));
    runner_.RunSeconds(0.2f);
    EXPECT_FALSE(ads_->IsInit()) << "two waits of 0.2 s follow the SDK's report";
    EXPECT_TRUE(runner_.RunUntil([&] { return ads_->IsInit(); }, 60));
    EXPECT_EQ(sdk_->Calls(),
              (std::vector<std::string>{"SetSdkKey set=True", "InitializeSdk", "SetHasUserConsent True",
                                        "SetDoNotSell False", "SetIsAgeRestrictedUser False", "SetMuted True",
                                        "SetVerboseLogging False"}));
}

// The flag is passed to the adapter directly. Only the last two calls are compared: logging is on
// instead of off, and the test tool opens after it.
TEST_F(AdNetworkAdapter, TheTestModeTurnsOnVerboseLoggingAndTheTestTool) {
    adapter_->Init("sdk-key", true);
    ASSERT_TRUE(runner_.RunUntil([&] { return adapter_->IsInit(); }, 120));
    const auto& calls = sdk_->Calls();
    EXPECT_EQ(calls[calls.size() - 2], "SetVerboseLogging True");
    EXPECT_EQ(calls.back(), "ShowMediationDebugger");
}

TEST_F(AdNetworkAdapter, AnSdkThatNeverInitialisesLeavesTheServiceUninitialised) {
    sdk_->ScriptInitialise(false);
    ads_->Init("sdk-key");
    // Five seconds is far longer than the two waits of 0.2 s, so a service that did not depend on
    // the SDK's report would be ready by now.
    runner_.RunSeconds(5.0f);
    EXPECT_FALSE(ads_->IsInit());
}

// The lists hold one entry per creation or show, not one per key. Two creations of "b" give two
// entries, and two failed loads take both away, so the banner is no longer ready.
TEST_F(AdNetworkAdapter, BannerListsCountEveryCreationAndShow) {
    InitAndWait();
    sdk_->ScriptLoad("b", {false, 3, 1});
    ads_->LoadBanner("b", E_BannerPosition::TopCenter);
    EXPECT_TRUE(ads_->IsReadyToShowBanner("b")) << "ready right after creation";
    ads_->LoadBanner("b", E_BannerPosition::TopCenter);
    runner_.Step();
    // Each creation's load failed once; one failure was reported per load.
    EXPECT_FALSE(ads_->IsReadyToShowBanner("b"));

    sdk_->ScriptLoad("c", {true, 0, 2});
    adapter_->CreateBanner("c", E_BannerPosition::TopCenter);
    adapter_->CreateBanner("c", E_BannerPosition::TopCenter);
    EXPECT_EQ(adapter_->BannerIsReadyToShow(), (std::vector<std::string>{"c", "c"}));
    runner_.RunFrames(2);
    EXPECT_EQ(adapter_->BannerIsReadyToShow(), (std::vector<std::string>{"c", "c"}))
        << "a load report adds the key only when absent";

    // Two shows need two hides: the entries go from 2 to 1, where the banner still counts as
    // showing, and then to 0, where the SDK's banner is hidden too.
    adapter_->ShowBanner("c");
    adapter_->ShowBanner("c");
    adapter_->HideBanner("c");
    EXPECT_TRUE(adapter_->BannerShowing("c"));
    adapter_->HideBanner("c");
    EXPECT_FALSE(adapter_->BannerShowing("c"));
    EXPECT_FALSE(sdk_->BannerVisible("c"));
}

// A failure removes a single entry: 2 creations less 1 failure leave 1, and one entry is enough to
// be ready.
TEST_F(AdNetworkAdapter, TwoCreationsAndOneFailureLeaveTheBannerReady) {
    InitAndWait();
    sdk_->ScriptLoad("b", {true, 0, 1});
    adapter_->CreateBanner("b", E_BannerPosition::BottomCenter);
    // The script changes between the two creations, so the first load succeeds and the second
    // fails.
    sdk_->ScriptLoad("b", {false, 2, 1});
    adapter_->CreateBanner("b", E_BannerPosition::BottomCenter);
    runner_.Step();
    EXPECT_TRUE(adapter_->IsReadyBanner("b"));
    EXPECT_EQ(adapter_->BannerIsReadyToShow().size(), 1u);
}

// Nothing was created, so the show ends with a log line before it reaches the SDK, and the call
// list stays empty.
TEST_F(AdNetworkAdapter, ABannerThatIsNotReadyIsNotShown) {
    TestSupport::LogCapture log;
    adapter_->ShowBanner("b");
    EXPECT_TRUE(log.Contains("ShowBanner Failed bannerKey: b"));
    EXPECT_FALSE(adapter_->BannerShowing("b"));
    EXPECT_TRUE(sdk_->Calls().empty());
}

// The position reaches the SDK as a number, 8 for BottomRight, and the background is set right
// after the creation with all four colour values at 0.
TEST_F(AdNetworkAdapter, CreatedBannersAreTransparentAtTheirPosition) {
    adapter_->CreateBanner("b", E_BannerPosition::BottomRight);
    EXPECT_EQ(sdk_->Calls(),
              (std::vector<std::string>{"CreateBanner b 8", "SetBannerBackgroundColor b 0 0 0 0"}));
}

// Every show must give exactly one result, whatever the order of the SDK's reports. The reward
// flag says whether a reward came at any point, even when the close came first or the display then
// failed.
TEST_F(AdNetworkAdapter, ShowsEndAsTheSdkReportsThem) {
    struct Case {
        DesktopAdSdk::ShowAnswer answer;
        bool loaded;
        bool reward;
    };
    using A = DesktopAdSdk::ShowAnswer;
    InitAndWait();
    for (const Case c :
         {Case{A::RewardThenClosed, true, true}, Case{A::RewardAndClosedInOneFrame, true, true},
          Case{A::ClosedAndRewardInOneFrame, true, true}, Case{A::ClosedWithoutReward, true, false},
          Case{A::DisplayFailed, true, false}, Case{A::RewardThenDisplayFailed, true, true},
          Case{A::RewardThenClosed, false, false}}) {
        // The trace joins the answer and the loaded flag, because RewardThenClosed occurs twice.
        // The last digit is 1 for a loaded unit and 0 for one that is not.
        SCOPED_TRACE(static_cast<int>(c.answer) * 10 + (c.loaded ? 1 : 0));
        // The unit not loaded is one nothing loaded before.
        const std::string unit = c.loaded ? "r" : "q";
        if (c.loaded) {
            ads_->LoadRewardedVideo(unit);
            ASSERT_TRUE(runner_.RunUntil([&] { return ads_->IsReadyRewardedVideo(unit); }, 5));
        }
        // The answer must be scripted before the show that uses it.
        sdk_->ScriptShow(unit, c.answer);
        std::vector<AdEventArgs> results;
        ads_->ShowRewardedVideo(unit, CustomParams("p", std::nullopt),
                                [&](const AdEventArgs& args) { results.push_back(args); });
        // The reports of one show may be spread over several frames, and the reload needs time as
        // well, so all of it has to fit into these four frames.
        runner_.RunFrames(4);
        ASSERT_EQ(results.size(), 1u) << "a failure to display is reported as closed";
        EXPECT_EQ(results[0].IsRewardReceived, c.reward);
        EXPECT_EQ(results[0].Name, "AppLovin");
        // The used unit was loaded again.
        EXPECT_TRUE(ads_->IsReadyRewardedVideo(unit));
    }
}

// A failed load raises the retry count to 1 and is tried again after a delay. The success that
// follows sets the count back to 0.
TEST_F(AdNetworkAdapter, LoadFailuresReachTheServiceWithTheirRetry) {
    InitAndWait();
    sdk_->ScriptLoad("i", {false, 204, 1});
    ads_->LoadInterstitial("i");
    runner_.Step();
    EXPECT_EQ(ads_->InterstitialRetry(), 1);
    // The script has to change before the retry comes due, or the second load would fail like the
    // first.
    sdk_->ScriptLoad("i", {true, 0, 1});
    runner_.RunSeconds(2.1f);
    EXPECT_TRUE(ads_->IsReadyInterstitial("i"));
    EXPECT_EQ(ads_->InterstitialRetry(), 0);
}

TEST_F(AdNetworkAdapter, BannerClicksAndRevenueCarryTheSdkCountry) {
    InitAndWait();
    sdk_->SetCountryCode("DE");
    std::vector<std::string> seen;
    adapter_->onBannerAdClickedEvent.Subscribe(
        [&](const std::string& key) { seen.push_back("click " + key); });
    adapter_->onBannerAdRevenuePaidEvent.Subscribe([&](const std::string& key, double revenue,
                                                       const std::string& country, const std::string&,
                                                       const std::string&, const std::string&) {
        seen.push_back("revenue " + key + " " + std::to_string(revenue) + " " + country);
    });
    sdk_->ClickBanner("b", 0.5);
    runner_.Step();
    // A single click gives both events, the click first. std::to_string prints six decimals, so
    // 0.5 becomes 0.500000.
    EXPECT_EQ(seen, (std::vector<std::string>{"click b", "revenue b 0.500000 DE"}));
}

}  // namespace
}  // namespace ServicesTest
