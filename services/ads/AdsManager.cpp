/*
 * Keeps a table of booked shows keyed by ad unit and carries each from request to completion
 * around one adapter. A show is booked first and then asked of the adapter; later reports only set
 * flags on the booked call, and Update turns finished calls into callbacks, events and a fresh
 * load. Load reports take a separate path, which resets or raises a retry counter and, on failure,
 * starts a delayed reload. Awake has to pick the adapter before any call that goes through it, and
 * Init has to connect the reports before shows can complete or loads be retried.
 */
#include "services/ads/AdsManager.h"

#include <cmath>

#include "base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Waits.h"

namespace Ornavel::Services {
namespace {
constexpr std::string_view kLogPrefix = "AdsManager";
}  // namespace

void AdsManager::SetAdapterGO(Engine::GameObject* adapterGO) {
    adapterGO_ = adapterGO;
}

void AdsManager::Awake() {
    SingletonComponent::Awake();
    if (Engine::GameObject* object = adapterGO_.Get()) {
        for (Engine::Behaviour* component : object->GetComponents<Engine::Behaviour>()) {
            // The cast gives null for a component that does not implement the interface, so the
            // first one that does is taken and the search ends there.
            if (auto* adapter = dynamic_cast<Ads::IAdapter*>(component)) {
                adapter_ = adapter;
                return;
            }
        }
    }
    // Reached when no adapter object is set or when it carries no adapter. Either way adapter_
    // ends up set, which the other methods depend on: they use it without a null test.
    Base::Log::Warning(kLogPrefix, "Need to add ADS adapter");
    adapter_ = GetGameObject()->AddComponent<Ads::BlankAdapter>();
}

// The subscriptions stand before the adapter's own Init, so a report raised during start-up is not
// missed. The hide reports of the three ad kinds share OnHided, because the key alone finds the
// booked call.
void AdsManager::Init(const std::string& sdkKey) {
    adapter_->onRewardedVideoLoaded.Subscribe(this, &AdsManager::Adapter_OnRewardedVideoLoaded);
    adapter_->onRewardedVideoLoadFailed.Subscribe(this, &AdsManager::Adapter_OnRewardedVideoLoadFailed);
    adapter_->onRewardedVideoRewardReceived.Subscribe(this, &AdsManager::OnRewardReceived);
    adapter_->onRewardedVideoHided.Subscribe(this, &AdsManager::OnHided);
    adapter_->onInterstitialLoaded.Subscribe(this, &AdsManager::Adapter_OnInterstitialLoaded);
    adapter_->onInterstitialLoadFailed.Subscribe(this, &AdsManager::Adapter_OnInterstitialLoadFailed);
    adapter_->onInterstitialHided.Subscribe(this, &AdsManager::OnHided);
    adapter_->onBannerLoaded.Subscribe(this, &AdsManager::Adapter_OnBannerLoaded);
    adapter_->onBannerLoadFailed.Subscribe(this, &AdsManager::Adapter_OnBannerLoadFailed);
    adapter_->onBannerHided.Subscribe(this, &AdsManager::OnHided);
    // The second argument is the adapter's isTest flag; with false, AppLovinAdapter turns verbose
    // logging off and does not open the mediation debugger.
    adapter_->Init(sdkKey, false);
}

void AdsManager::SetTestDevices(const std::vector<std::string>& testDevices) {
    adapter_->SetTestDevices(testDevices);
}

void AdsManager::LoadRewardedVideo(const std::string& key) {
    adapter_->LoadRewardedVideo(key);
}

bool AdsManager::IsReadyRewardedVideo(const std::string& key) const {
    return adapter_->IsReadyRewardedVideo(key);
}

void AdsManager::LoadInterstitial(const std::string& key) {
    adapter_->LoadInterstitial(key);
}

bool AdsManager::IsReadyInterstitial(const std::string& key) const {
    return adapter_->IsReadyInterstitial(key);
}

void AdsManager::LoadBanner(const std::string& key, Ads::E_BannerPosition position) {
    adapter_->CreateBanner(key, position);
    // Kept for RetryLoad, since a failure report carries only the key. One position is stored for
    // all banner units, so a retry uses the one passed last.
    bannerPosition_ = position;
}

bool AdsManager::IsReadyToShowBanner(const std::string& key) const {
    return adapter_->IsReadyBanner(key);
}

bool AdsManager::BannerShowing(const std::string& key) const {
    return adapter_->BannerShowing(key);
}

void AdsManager::HideBanner(const std::string& key) {
    adapter_->HideBanner(key);
}

Engine::Rect AdsManager::GetBannerRect(const std::string& key) const {
    return adapter_->GetBannerRect(key);
}

// The reward flag is false because the ad has only been offered, and the arguments are built only
// if someone listens.
void AdsManager::ReadyRewardedVideo(const std::string& key, const Ads::CustomParams& customParams) {
    if (onAdReady.HasListeners()) {
        onAdReady.Raise(
            Ads::AdEventArgs(key, Ads::E_AdType::RewardedVideo, adapter_->Name(), customParams, false));
    }
}

void AdsManager::ReadyInterstitial(const std::string& key, const Ads::CustomParams& customParams) {
    if (onAdReady.HasListeners()) {
        onAdReady.Raise(
            Ads::AdEventArgs(key, Ads::E_AdType::Interstitial, adapter_->Name(), customParams, false));
    }
}

void AdsManager::ShowRewardedVideo(const std::string& key, const Ads::CustomParams& customParams,
                                   Callback callback) {
    // Booked before the adapter is asked, so a report raised inside that call already finds its
    // entry; the other way round, OnHided would drop an immediate hide. The other two show methods
    // keep the same order.
    Book(key, Ads::E_AdType::RewardedVideo, customParams, std::move(callback));
    adapter_->ShowRewardedVideo(key);
}

void AdsManager::ShowInterstitial(const std::string& key, const Ads::CustomParams& customParams,
                                  Callback callback) {
    Book(key, Ads::E_AdType::Interstitial, customParams, std::move(callback));
    adapter_->ShowInterstitial(key);
}

void AdsManager::ShowBanner(const std::string& key, const Ads::CustomParams& customParams,
                            Callback callback) {
    Book(key, Ads::E_AdType::Banner, customParams, std::move(callback));
    adapter_->ShowBanner(key);
}

// Leaves one call per key, whatever its ad kind. A replaced call gets its callback with the state
// reached so far, so a reward already earned is still reported, but onAdShowed is not raised for
// it.
void AdsManager::Book(const std::string& key, Ads::E_AdType type, const Ads::CustomParams& customParams,
                      Callback callback) {
    if (AdCall* replaced = adCalls_.Get(key)) {
        // Taken out before the callback runs, which may book again on the same key.
        AdCall call = std::move(*replaced);
        adCalls_.Remove(key);
        if (call.Action) {
            call.Action(call.ToEventArgs());
        }
    }
    adCalls_.Set(key, AdCall(key, type, adapter_->Name(), customParams, std::move(callback)));
}

void AdsManager::Update() {
    if (adCalls_.Empty()) {
        return;
    }
    for (const std::string& key : adCalls_.Keys()) {
        const AdCall* booked = adCalls_.Get(key);
        // A callback run earlier in this loop may have replaced or removed this entry, so the key
        // is looked up again and may be missing.
        if (booked == nullptr || !booked->IsFinished) {
            continue;
        }
        // Copied and removed before the callback runs. If the finished call stayed in the table, a
        // callback that shows the same unit again would make Book call it a second time.
        AdCall call = *booked;
        adCalls_.Remove(key);
        const Ads::AdEventArgs args = call.ToEventArgs();
        if (call.Action) {
            call.Action(args);
        }
        if (onAdShowed.HasListeners()) {
            onAdShowed.Raise(args);
        }
        // The reload comes after the callback and the event, and a unit that still has an ad ready
        // is not loaded again. Banners need no reload here: AppLovinAdapter keeps a hidden banner
        // in its ready list.
        switch (call.Type) {
            case Ads::E_AdType::RewardedVideo:
                if (!IsReadyRewardedVideo(key)) {
                    LoadRewardedVideo(key);
                }
                break;
            case Ads::E_AdType::Interstitial:
                if (!IsReadyInterstitial(key)) {
                    LoadInterstitial(key);
                }
                break;
            case Ads::E_AdType::Banner:
                break;
        }
    }
}

// Only sets a flag, which the caller sees once the call completes. A reward reported after the
// hide still counts if it comes before the next Update; with no booked call it is ignored.
void AdsManager::OnRewardReceived(std::string key) {
    if (AdCall* call = adCalls_.Get(key)) {
        call->ReceiveReward();
    }
}

// Completion is left to Update, so the caller's callback does not run inside the adapter's report.
// A repeated hide changes nothing.
void AdsManager::OnHided(std::string key) {
    if (AdCall* call = adCalls_.Get(key)) {
        call->Finish();
    }
}

void AdsManager::OnLoaded(Ads::E_AdType type) {
    switch (type) {
        case Ads::E_AdType::RewardedVideo:
            // Reset before the event is raised, so a listener that reads the counter sees 0.
            rewardedVideoRetry_ = 0;
            onRewardedVideoLoaded.Raise(true);
            return;
        case Ads::E_AdType::Interstitial:
            interstitialRetry_ = 0;
            onInterstitialLoaded.Raise(true);
            return;
        case Ads::E_AdType::Banner:
            bannerRetry_ = 0;
            onBannerLoaded.Raise(true);
            return;
    }
}

void AdsManager::OnLoadFailed(Ads::E_AdType type, const std::string& key) {
    // A reference, so the increment below changes the member itself. Units of one kind share the
    // counter: if two interstitial units fail one after the other, the first waits 2 seconds and
    // the second 4.
    int& retry = type == Ads::E_AdType::RewardedVideo  ? rewardedVideoRetry_
                 : type == Ads::E_AdType::Interstitial ? interstitialRetry_
                                                       : bannerRetry_;
    // In floating point: the delay keeps doubling past any integer width, without a bound.
    const float delay = static_cast<float>(std::pow(2.0, static_cast<double>(retry) + 1.0));
    ++retry;
    StartRoutine(RetryLoad(type, key, delay));
    switch (type) {
        case Ads::E_AdType::RewardedVideo:
            onRewardedVideoLoaded.Raise(false);
            return;
        case Ads::E_AdType::Interstitial:
            onInterstitialLoaded.Raise(false);
            return;
        case Ads::E_AdType::Banner:
            onBannerLoaded.Raise(false);
            return;
    }
}

// The key is taken by value because the coroutine goes on after the caller's string may be gone.
// The reload uses the ordinary load methods, so another failure returns to OnLoadFailed and waits
// longer.
Engine::Routine AdsManager::RetryLoad(Ads::E_AdType type, std::string key, float delay) {
    co_await Engine::WaitSeconds{delay};
    switch (type) {
        case Ads::E_AdType::RewardedVideo:
            LoadRewardedVideo(key);
            break;
        case Ads::E_AdType::Interstitial:
            LoadInterstitial(key);
            break;
        case Ads::E_AdType::Banner:
            LoadBanner(key, bannerPosition_);
            break;
    }
}

// This and the handlers below add the ad kind to the adapter's report. A loaded report drops its
// key, since counter and event are kept per kind; a failure passes it on for the retry and ignores
// the error code.
void AdsManager::Adapter_OnRewardedVideoLoaded(std::string) {
    OnLoaded(Ads::E_AdType::RewardedVideo);
}

void AdsManager::Adapter_OnRewardedVideoLoadFailed(std::string key, int) {
    OnLoadFailed(Ads::E_AdType::RewardedVideo, key);
}

void AdsManager::Adapter_OnInterstitialLoaded(std::string) {
    OnLoaded(Ads::E_AdType::Interstitial);
}

void AdsManager::Adapter_OnInterstitialLoadFailed(std::string key, int) {
    OnLoadFailed(Ads::E_AdType::Interstitial, key);
}

void AdsManager::Adapter_OnBannerLoaded(std::string) {
    OnLoaded(Ads::E_AdType::Banner);
}

void AdsManager::Adapter_OnBannerLoadFailed(std::string key, int) {
    OnLoadFailed(Ads::E_AdType::Banner, key);
}

}  // namespace Ornavel::Services
