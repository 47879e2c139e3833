#pragma once
// The advertising mediation SDK of this machine, which has no ad network: it offers the SDK's
// operations and callbacks as the game sees them (callbacks come in a later frame, never inside
// the call) and is scripted by tests per ad unit: how the next load answers and after how many
// frames, how the next show ends, whether initialisation completes. Every call it was asked to
// make, the privacy settings included, is written one line each to "ads_sdk.log" in the given
// folder; the SDK key itself is never written.
//
// Main thread only. Callbacks are delivered by a frame-start hook; none arrives after this object
// is destroyed.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/FrameDeliveries.h"
#include "engine/math/Rect.h"
#include "platform/sdks/OnceWarning.h"

namespace Platform {

class DesktopAdSdk final {
public:
    static constexpr const char* kLogFileName = "ads_sdk.log";
    static constexpr int kBannerWidth = 320;
    static constexpr int kBannerHeight = 50;

    // The SDK's banner anchors, one per position of the game's banner.
    enum class BannerPosition {
        TopLeft,
        TopCenter,
        TopRight,
        Centered,
        CenterLeft,
        CenterRight,
        BottomLeft,
        BottomCenter,
        BottomRight
    };

    struct AdInfo {
        std::string adUnitId;
        std::string networkName;
        std::string placement;
        double revenue = 0.0;
    };

    struct Callbacks {
        std::function<void()> onSdkInitialized;
        std::function<void(const std::string&)> onRewardedAdLoaded;
        std::function<void(const std::string&, int)> onRewardedAdLoadFailed;
        std::function<void(const std::string&, int)> onRewardedAdFailedToDisplay;
        std::function<void(const std::string&, const std::string& label, int amount)>
            onRewardedAdReceivedReward;
        std::function<void(const std::string&)> onRewardedAdHidden;
        std::function<void(const std::string&)> onInterstitialLoaded;
        std::function<void(const std::string&, int)> onInterstitialLoadFailed;
        std::function<void(const std::string&, int)> onInterstitialFailedToDisplay;
        std::function<void(const std::string&)> onInterstitialHidden;
        std::function<void(const std::string&)> onBannerLoaded;
        std::function<void(const std::string&, int)> onBannerLoadFailed;
        std::function<void(const std::string&)> onBannerClicked;
        std::function<void(const std::string&, const AdInfo&)> onBannerRevenuePaid;
    };

    struct LoadAnswer {
        bool success = true;
        int errorCode = 0;
        // Frames after the call; at least 1.
        int frames = 1;
    };

    enum class ShowAnswer {
        // Reward in the next frame, closed in the frame after.
        RewardThenClosed,
        // Both in the next frame, the reward first.
        RewardAndClosedInOneFrame,
        // Both in the next frame, closed first.
        ClosedAndRewardInOneFrame,
        ClosedWithoutReward,
        DisplayFailed,
        // Reward in the next frame, then a failure to display in the frame after.
        RewardThenDisplayFailed,
        // The ad never reports back.
        Never,
    };

    explicit DesktopAdSdk(std::filesystem::path logFolder = {});
    ~DesktopAdSdk();
    DesktopAdSdk(const DesktopAdSdk&) = delete;
    DesktopAdSdk& operator=(const DesktopAdSdk&) = delete;

    // How the next load of the unit answers (until scripted again); at first it succeeds in the
    // next frame.
    void ScriptLoad(const std::string& unit, LoadAnswer answer);
    // How the next shows of the unit end; at first: reward then closed for a rewarded unit,
    // closed for an interstitial. A show of an ad that is not loaded fails to display.
    void ScriptShow(const std::string& unit, ShowAnswer answer);
    // Whether initialisation completes (in the next frame); at first it does.
    void ScriptInitialise(bool completes);
    // Raises the banner's click and revenue reports, as a viewer would.
    void ClickBanner(const std::string& unit, double revenue);
    void SetCountryCode(std::string code) { countryCode_ = std::move(code); }

    // The calls asked for, in order, as written to the log.
    const std::vector<std::string>& Calls() const { return calls_; }

    // The SDK's operations.
    void SetCallbacks(Callbacks callbacks) { callbacks_ = std::move(callbacks); }
    void SetSdkKey(const std::string& key);
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }
    void SetHasUserConsent(bool value);
    void SetDoNotSell(bool value);
    void SetIsAgeRestrictedUser(bool value);
    void SetMuted(bool value);
    void SetVerboseLogging(bool value);
    void ShowMediationDebugger();
    void SetTestDeviceAdvertisingIds(const std::vector<std::string>& ids);

    void LoadRewardedAd(const std::string& unit);
    bool IsRewardedAdReady(const std::string& unit) const;
    void ShowRewardedAd(const std::string& unit);
    void LoadInterstitial(const std::string& unit);
    bool IsInterstitialReady(const std::string& unit) const;
    void ShowInterstitial(const std::string& unit);

    // Creating a banner also starts its load.
    void CreateBanner(const std::string& unit, BannerPosition position);
    // RGBA, 0 to 1 each.
    void SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    Engine::Rect GetBannerLayout(const std::string& unit) const;
    const std::string& CountryCode() const { return countryCode_; }

    bool IsSdkKeySet() const { return sdkKeySet_; }
    bool HasUserConsent() const { return consent_; }
    bool IsMuted() const { return muted_; }
    bool BannerVisible(const std::string& unit) const;

private:
    enum class Kind { Rewarded, Interstitial, Banner };
    struct Unit {
        LoadAnswer load;
        bool loadScripted = false;
        ShowAnswer show = ShowAnswer::RewardThenClosed;
        bool showScripted = false;
        bool ready = false;
        bool created = false;
        bool visible = false;
        BannerPosition position = BannerPosition::TopCenter;
    };
    void Load(Kind kind, const std::string& unit);
    void Show(Kind kind, const std::string& unit);
    void Record(std::string line);
    void Deliver(int frames, std::function<void()> answer);

    Callbacks callbacks_;
    std::filesystem::path logFolder_;
    std::map<std::string, Unit> units_;
    std::vector<std::string> calls_;
    std::string countryCode_ = "US";
    bool initialiseCompletes_ = true;
    bool initialized_ = false;
    bool sdkKeySet_ = false;
    bool consent_ = false;
    bool muted_ = false;
    FrameDeliveries deliveries_;
    OnceWarning callLogWarning_{"AdSdk", "the call log could not be written"};
};

}  // namespace Platform
