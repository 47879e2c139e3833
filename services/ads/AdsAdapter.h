#pragma once
// The ad service's vocabulary: ad kinds, banner anchors, what a caller says about an ad offer
// (`CustomParams`), the outcome of one ad call (`AdEventArgs`), the ad network adapter interface
// every ad goes through (`IAdapter`) and the adapter that stands in when none is configured
// (`BlankAdapter`). Every operation addresses one ad unit by its key, the unit id.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/math/Rect.h"

namespace Ornavel {
class ReceivedItem;
}  // namespace Ornavel

namespace Ornavel::Ads {

enum class E_AdType { RewardedVideo = 0, Interstitial = 1, Banner = 2 };

enum class E_BannerPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

const char* ToString(E_AdType type);

class CustomParams {
public:
    using ReceivedItems = std::vector<std::shared_ptr<ReceivedItem>>;

    CustomParams() = default;
    CustomParams(std::string placement, std::optional<ReceivedItems> receivedItems)
        : Placement(std::move(placement)), ReceivedItems_(std::move(receivedItems)) {}

    // "[CustomParams] Placement: ..., ReceivedItems: ..." ("null" for no items).
    std::string ToString() const;

    // The analytics name of the place that offers the ad (AdPlacements).
    std::string Placement;
    // The reward on offer, for analytics only; the service never grants it.
    std::optional<ReceivedItems> ReceivedItems_;
};

class AdEventArgs {
public:
    AdEventArgs() = default;
    AdEventArgs(std::string key, E_AdType type, std::string name, CustomParams customParams,
                bool isRewardReceived)
        : Key(std::move(key)),
          Type(type),
          Name(std::move(name)),
          customParams(std::move(customParams)),
          IsRewardReceived(isRewardReceived) {}

    std::string ToString() const;

    std::string Key;
    E_AdType Type = E_AdType::RewardedVideo;
    // The Name of the adapter that served the call.
    std::string Name;
    CustomParams customParams;
    // Callers grant a rewarded ad's reward only when this is true.
    bool IsRewardReceived = false;
};

// The placement names the game passes with its ad calls; g is the player's test group.
struct AdPlacements {
    static std::string EndMatchReward(double rewardMultiplier);
    static std::string EndMatchRewardShow(double rewardMultiplier, int testGroup);
    static std::string BattleEventAddAttack(int testGroup);
    static std::string DailyFreeChest(int sort, int testGroup);
    static std::string CaptchaFailed(int testGroup);
    static std::string AfterMatch(int testGroup);
    static std::string Match(int testGroup);
    static std::string Test(int testGroup);
};

class IAdapter {
public:
    virtual ~IAdapter() = default;

    Engine::Event<std::string> onRewardedVideoLoaded;
    Engine::Event<std::string, int> onRewardedVideoLoadFailed;
    Engine::Event<std::string> onRewardedVideoRewardReceived;
    Engine::Event<std::string> onRewardedVideoHided;
    Engine::Event<std::string> onInterstitialLoaded;
    Engine::Event<std::string, int> onInterstitialLoadFailed;
    Engine::Event<std::string> onInterstitialHided;
    Engine::Event<std::string> onBannerLoaded;
    Engine::Event<std::string, int> onBannerLoadFailed;
    Engine::Event<std::string> onBannerHided;

    // The SDK is initialised and configured.
    virtual bool IsInit() const = 0;
    virtual std::string Name() const = 0;
    // `isTest` turns on the SDK's verbose logging and its test tools.
    virtual void Init(const std::string& key, bool isTest) = 0;
    virtual void SetTestDevices(const std::vector<std::string>& testDevices) = 0;
    virtual void LoadRewardedVideo(const std::string& key) = 0;
    virtual bool IsReadyRewardedVideo(const std::string& key) const = 0;
    virtual void ShowRewardedVideo(const std::string& key) = 0;
    virtual void LoadInterstitial(const std::string& key) = 0;
    virtual bool IsReadyInterstitial(const std::string& key) const = 0;
    virtual void ShowInterstitial(const std::string& key) = 0;
    virtual void CreateBanner(const std::string& key, E_BannerPosition position) = 0;
    virtual bool IsReadyBanner(const std::string& key) const = 0;
    virtual bool BannerShowing(const std::string& key) const = 0;
    virtual void ShowBanner(const std::string& key) = 0;
    virtual void HideBanner(const std::string& key) = 0;
    virtual Engine::Rect GetBannerRect(const std::string& key) const = 0;
};

// Makes every ad unavailable: nothing is ever ready, and it never raises an event.
class BlankAdapter final : public Engine::Behaviour, public IAdapter {
public:
    bool IsInit() const override { return false; }
    std::string Name() const override { return "Blank"; }
    void Init(const std::string&, bool) override {}
    void SetTestDevices(const std::vector<std::string>&) override {}
    void LoadRewardedVideo(const std::string&) override {}
    bool IsReadyRewardedVideo(const std::string&) const override { return false; }
    void ShowRewardedVideo(const std::string&) override {}
    void LoadInterstitial(const std::string&) override {}
    bool IsReadyInterstitial(const std::string&) const override { return false; }
    void ShowInterstitial(const std::string&) override {}
    void CreateBanner(const std::string&, E_BannerPosition) override {}
    bool IsReadyBanner(const std::string&) const override { return false; }
    bool BannerShowing(const std::string&) const override { return false; }
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    Engine::Rect GetBannerRect(const std::string&) const override { return {}; }
};

}  // namespace Ornavel::Ads
