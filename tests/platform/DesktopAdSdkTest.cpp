// The ad SDK stand-in: callbacks in a later frame as scripted per unit, the call log, and the
// initialisation that may never complete.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/loop/HeadlessRunner.h"
#include "platform/sdks/DesktopAdSdk.h"
#include "support/TempFolder.h"

namespace {

using Platform::DesktopAdSdk;

// Each callback appends a short line to events_, so a test can compare what happened, and in what
// order, with a list of strings. The SDK answers while runner_ steps its frames.
class AdSdkStandIn : public ::testing::Test {
protected:
    AdSdkStandIn() : sdk_(folder_.Path()) {
        DesktopAdSdk::Callbacks callbacks;
        callbacks.onSdkInitialized = [this] { events_.push_back("initialised"); };
        callbacks.onRewardedAdLoaded = [this](const std::string& unit) {
            events_.push_back("loaded " + unit);
        };
        // The error code becomes part of the line, which lets a test check it together with the
        // unit.
        callbacks.onRewardedAdLoadFailed = [this](const std::string& unit, int code) {
            events_.push_back("load failed " + unit + " " + std::to_string(code));
        };
        // The reward's text and number are not recorded; the tests look at the unit and the order
        // alone.
        callbacks.onRewardedAdReceivedReward = [this](const std::string& unit, const std::string&, int) {
            events_.push_back("reward " + unit);
        };
        callbacks.onRewardedAdHidden = [this](const std::string& unit) {
            events_.push_back("hidden " + unit);
        };
        callbacks.onRewardedAdFailedToDisplay = [this](const std::string& unit, int) {
            events_.push_back("display failed " + unit);
        };
        callbacks.onInterstitialHidden = [this](const std::string& unit) {
            events_.push_back("interstitial hidden " + unit);
        };
        callbacks.onBannerLoaded = [this](const std::string& unit) {
            events_.push_back("banner loaded " + unit);
        };
        sdk_.SetCallbacks(std::move(callbacks));
    }

    // The events of the next frame only.
    std::vector<std::string> NextFrame() {
        // Clearing comes first, so the result holds what this one step delivered. A callback that
        // ran inside the SDK call itself would be wiped here and then be missing from the expected
        // frame.
        events_.clear();
        runner_.Step();
        return events_;
    }

    // Declared before sdk_, which is constructed from its path. Members are destroyed in reverse
    // order, so the SDK goes before the folder that holds its log.
    TestSupport::TempFolder folder_;
    Engine::HeadlessRunner runner_;
    DesktopAdSdk sdk_;
    std::vector<std::string> events_;
};

// Goes through three attempts: without a key, with a key but scripted not to complete, and with
// both in place. Just the last one may raise the callback.
TEST_F(AdSdkStandIn, InitialisesInTheNextFrameOnlyWithAKeyAndWhenScriptedTo) {
    sdk_.InitializeSdk();
    runner_.RunFrames(3);
    EXPECT_FALSE(sdk_.IsInitialized()) << "no key was set";

    sdk_.SetSdkKey("secret-sdk-key");
    sdk_.ScriptInitialise(false);
    sdk_.InitializeSdk();
    runner_.RunFrames(3);
    EXPECT_FALSE(sdk_.IsInitialized());

    sdk_.ScriptInitialise(true);
    // The call is made again because the attempt made under the earlier script does not complete
    // later by itself.
    sdk_.InitializeSdk();
    EXPECT_FALSE(sdk_.IsInitialized()) << "never inside the call";
    // A single entry also shows that the two earlier attempts left nothing pending that would fire
    // now.
    EXPECT_EQ(NextFrame(), (std::vector<std::string>{"initialised"}));
    EXPECT_TRUE(sdk_.IsInitialized());
}

TEST_F(AdSdkStandIn, ALoadAnswersAfterTheScriptedFramesWithItsCode) {
    // The answer reads as failure, code 204, after 3 frames: two frames stay empty and the third
    // brings the failure.
    sdk_.ScriptLoad("r", {false, 204, 3});
    sdk_.LoadRewardedAd("r");
    EXPECT_TRUE(NextFrame().empty());
    EXPECT_TRUE(NextFrame().empty());
    EXPECT_EQ(NextFrame(), (std::vector<std::string>{"load failed r 204"}));
    EXPECT_FALSE(sdk_.IsRewardedAdReady("r"));

    // A new script for the same unit replaces the old one for the next load: success after one
    // frame.
    sdk_.ScriptLoad("r", {true, 0, 1});
    sdk_.LoadRewardedAd("r");
    EXPECT_EQ(NextFrame(), (std::vector<std::string>{"loaded r"}));
    EXPECT_TRUE(sdk_.IsRewardedAdReady("r"));
}

TEST_F(AdSdkStandIn, AShowEndsAsScriptedAndUsesTheAdUp) {
    // Pairs a scripted ending with the events expected in the two frames after the show.
    struct Case {
        DesktopAdSdk::ShowAnswer answer;
        std::vector<std::vector<std::string>> frames;
    };
    using A = DesktopAdSdk::ShowAnswer;
    // An ending that fits in one frame expects an empty second frame, which catches events that
    // come late or twice. The two orders of reward and closing within one frame are separate
    // cases, since a caller may meet either.
    const std::vector<Case> cases = {
        {A::RewardThenClosed, {{"reward r"}, {"hidden r"}}},
        {A::RewardAndClosedInOneFrame, {{"reward r", "hidden r"}, {}}},
        {A::ClosedAndRewardInOneFrame, {{"hidden r", "reward r"}, {}}},
        {A::ClosedWithoutReward, {{"hidden r"}, {}}},
        {A::DisplayFailed, {{"display failed r"}, {}}},
        {A::RewardThenDisplayFailed, {{"reward r"}, {"display failed r"}}},
        {A::Never, {{}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // Each show uses up the ad, so every case loads it again. No load is scripted, and the
        // answer then comes after a single frame.
        sdk_.LoadRewardedAd("r");
        runner_.Step();
        ASSERT_TRUE(sdk_.IsRewardedAdReady("r"));
        sdk_.ScriptShow("r", c.answer);
        sdk_.ShowRewardedAd("r");
        // The ad is gone as soon as show is called, before any callback, including the cases where
        // the display fails or no answer ever comes.
        EXPECT_FALSE(sdk_.IsRewardedAdReady("r"));
        EXPECT_EQ(NextFrame(), c.frames[0]);
        EXPECT_EQ(NextFrame(), c.frames[1]);
    }
}

TEST_F(AdSdkStandIn, AShowOfAnAdNotLoadedFailsToDisplay) {
    sdk_.ShowRewardedAd("r");
    // No answer was scripted for this show; the missing load alone decides the result, and it
    // still arrives in the next frame.
    EXPECT_EQ(NextFrame(), (std::vector<std::string>{"display failed r"}));
}

TEST_F(AdSdkStandIn, AnInterstitialClosesWithoutReward) {
    sdk_.LoadInterstitial("i");
    runner_.Step();
    sdk_.ShowInterstitial("i");
    // The comparison is with the complete list, so a reward event next to the closing would fail.
    EXPECT_EQ(NextFrame(), (std::vector<std::string>{"interstitial hidden i"}));
}

TEST_F(AdSdkStandIn, EveryCallIsLoggedAndTheKeyNever) {
    sdk_.SetSdkKey("secret-sdk-key");
    sdk_.SetHasUserConsent(true);
    sdk_.SetDoNotSell(false);
    sdk_.SetIsAgeRestrictedUser(false);
    sdk_.SetMuted(true);
    sdk_.SetTestDeviceAdvertisingIds({"dev-1"});
    sdk_.CreateBanner("b", DesktopAdSdk::BannerPosition::TopCenter);
    // Creating the banner also loads it: there is no separate load call, and the callback follows
    // in the next frame.
    EXPECT_EQ(NextFrame(), (std::vector<std::string>{"banner loaded b"}));
    sdk_.ShowBanner("b");
    EXPECT_TRUE(sdk_.BannerVisible("b"));

    // One line per call, in call order. The key's line says only that one was set, and the banner
    // position appears as its number. Queries such as BannerVisible leave no line.
    const std::vector<std::string> expected = {"SetSdkKey set=True", "SetHasUserConsent True",
                                               "SetDoNotSell False", "SetIsAgeRestrictedUser False",
                                               "SetMuted True",      "SetTestDeviceAdvertisingIds dev-1",
                                               "CreateBanner b 1",   "ShowBanner b"};
    EXPECT_EQ(sdk_.Calls(), expected);
    // Read while the SDK is still alive, so each line has to have reached the file by now rather
    // than when the SDK is destroyed.
    std::ifstream file(folder_.Path() / DesktopAdSdk::kLogFileName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        EXPECT_EQ(line.find("secret"), std::string::npos);
        lines.push_back(line);
    }
    // The file must agree with the list in memory, line for line.
    EXPECT_EQ(lines, expected);
}

// Uses an SDK of its own instead of the fixture's, so it can be destroyed in the middle of the
// test while the frame loop keeps running.
TEST_F(AdSdkStandIn, NoCallbackArrivesAfterTheSdkIsGone) {
    auto sdk = std::make_unique<DesktopAdSdk>();
    bool called = false;
    DesktopAdSdk::Callbacks callbacks;
    callbacks.onRewardedAdLoaded = [&](const std::string&) { called = true; };
    sdk->SetCallbacks(std::move(callbacks));
    sdk->LoadRewardedAd("r");
    // Destroyed with the load still unanswered. Stepping a frame before this line would deliver
    // the answer and leave nothing to test.
    sdk.reset();
    // An unscripted load answers after one frame; the second frame leaves room for a late one.
    runner_.RunFrames(2);
    EXPECT_FALSE(called);
}

}  // namespace
