#pragma once
// The game's one door to advertising, over exactly one ad network adapter. It books one pending
// show per ad unit, gathers the adapter's per-unit reports (loaded, load failed, reward earned,
// closed), completes each finished show once per frame by calling the caller back and raising
// `onAdShowed`, reloads a unit after its ad was used, and retries failed loads after 2, 4, 8 ...
// seconds of game time, one failure counter per ad kind.
//
// The adapter is the component implementing Ads::IAdapter on the configured adapter object,
// resolved when the service wakes (configure it while the service's object is inactive); without
// one the blank adapter on the service's own object makes every ad unavailable.
//
// Placed in the permanent scene Main by its builder: the match banner is shown and hidden through
// it around the game scene, completion runs in its Update and the retries run on it. A show whose
// ad never reports closed (every banner) stays booked until the next show on its key replaces it.
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "core/scenes/SingletonComponent.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "services/ads/AdsAdapter.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Ornavel::Services {

class AdsManager : public Core::SingletonComponent<AdsManager> {
public:
    using Callback = std::function<void(const Ads::AdEventArgs&)>;

    class AdCall {
    public:
        AdCall(std::string key, Ads::E_AdType type, std::string name, Ads::CustomParams customParams,
               Callback action)
            : Key(std::move(key)),
              Type(type),
              Name(std::move(name)),
              customParams(std::move(customParams)),
              Action(std::move(action)) {}

        void ReceiveReward() { IsRewardReceived = true; }
        void Finish() { IsFinished = true; }
        Ads::AdEventArgs ToEventArgs() const { return {Key, Type, Name, customParams, IsRewardReceived}; }

        std::string Key;
        Ads::E_AdType Type;
        std::string Name;
        Ads::CustomParams customParams;
        Callback Action;
        bool IsRewardReceived = false;
        bool IsFinished = false;
    };

    // True: a unit of that kind finished loading; false: a load failed and a retry is scheduled.
    static inline Engine::Event<bool> onRewardedVideoLoaded;
    static inline Engine::Event<bool> onInterstitialLoaded;
    static inline Engine::Event<bool> onBannerLoaded;
    // An ad was offered to the player.
    static inline Engine::Event<Ads::AdEventArgs> onAdReady;
    // A booked show finished.
    static inline Engine::Event<Ads::AdEventArgs> onAdShowed;

    // The object carrying the adapter; read when the service wakes.
    void SetAdapterGO(Engine::GameObject* adapterGO);
    Ads::IAdapter& Adapter() const { return *adapter_; }

    bool IsInit() const { return adapter_->IsInit(); }
    bool IsAvailablePauseAds() const { return true; }
    // Subscribes the service to the adapter's reports and starts the SDK; called once.
    void Init(const std::string& sdkKey);
    void SetTestDevices(const std::vector<std::string>& testDevices);

    void LoadRewardedVideo(const std::string& key);
    bool IsReadyRewardedVideo(const std::string& key) const;
    void LoadInterstitial(const std::string& key);
    bool IsReadyInterstitial(const std::string& key) const;
    void LoadBanner(const std::string& key, Ads::E_BannerPosition position);
    bool IsReadyToShowBanner(const std::string& key) const;
    bool BannerShowing(const std::string& key) const;
    void HideBanner(const std::string& key);
    Engine::Rect GetBannerRect(const std::string& key) const;

    // Announce an offer (analytics); nothing is asked of the adapter.
    void ReadyRewardedVideo(const std::string& key, const Ads::CustomParams& customParams);
    void ReadyInterstitial(const std::string& key, const Ads::CustomParams& customParams);

    // Book a show and ask the adapter for it, ready or not. The callback (may be empty) gets the
    // call's outcome exactly once: when it completes, or at once when a later show on the same
    // key replaces it.
    void ShowRewardedVideo(const std::string& key, const Ads::CustomParams& customParams, Callback callback);
    void ShowInterstitial(const std::string& key, const Ads::CustomParams& customParams, Callback callback);
    void ShowBanner(const std::string& key, const Ads::CustomParams& customParams, Callback callback);

    int RewardedVideoRetry() const { return rewardedVideoRetry_; }
    int InterstitialRetry() const { return interstitialRetry_; }
    int BannerRetry() const { return bannerRetry_; }
    bool HasCall(const std::string& key) const { return adCalls_.Contains(key); }

protected:
    void Awake() override;
    void Update() override;

private:
    void Book(const std::string& key, Ads::E_AdType type, const Ads::CustomParams& customParams,
              Callback callback);
    void OnLoaded(Ads::E_AdType type);
    void OnLoadFailed(Ads::E_AdType type, const std::string& key);
    void OnRewardReceived(std::string key);
    void OnHided(std::string key);
    Engine::Routine RetryLoad(Ads::E_AdType type, std::string key, float delay);

    void Adapter_OnRewardedVideoLoaded(std::string key);
    void Adapter_OnRewardedVideoLoadFailed(std::string key, int errorCode);
    void Adapter_OnInterstitialLoaded(std::string key);
    void Adapter_OnInterstitialLoadFailed(std::string key, int errorCode);
    void Adapter_OnBannerLoaded(std::string key);
    void Adapter_OnBannerLoadFailed(std::string key, int errorCode);

    Engine::Ref<Engine::GameObject> adapterGO_;
    Ads::IAdapter* adapter_ = nullptr;
    int rewardedVideoRetry_ = 0;
    int interstitialRetry_ = 0;
    int bannerRetry_ = 0;
    Ads::E_BannerPosition bannerPosition_ = Ads::E_BannerPosition::TopCenter;
    Base::OrderedMap<std::string, AdCall> adCalls_;
};

}  // namespace Ornavel::Services
