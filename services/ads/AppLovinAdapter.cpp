/*
 * Implements the ad interface on top of an SDK object, passing calls down to it and turning its
 * callbacks into the adapter's events. The SDK object is created on first need unless one was set
 * before. Init starts a routine that connects the callbacks, starts the SDK, applies the settings
 * after a wait and sets isInit_ last. Readiness of rewarded and interstitial ads is asked of the
 * SDK, while banners are tracked in two lists here, ready and showing, which the calls and the
 * callbacks change.
 */
#include "services/ads/AppLovinAdapter.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/loop/Application.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Waits.h"
#include "platform/sdks/DesktopAdSdk.h"

namespace Ornavel::Services {
namespace {

constexpr std::string_view kLogPrefix = "AppLovinAdapter";
constexpr float kConfigureDelay = 0.2f;

bool Contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Erases the first match only and does nothing for a key that is not listed.
void RemoveOne(std::vector<std::string>& keys, const std::string& key) {
    const auto it = std::find(keys.begin(), keys.end(), key);
    if (it != keys.end()) {
        keys.erase(it);
    }
}

// Args is deduced from the event and from the values, so their types must agree exactly; an int
// passed for a float parameter does not compile.
template <class... Args>
void RaiseIfHeard(Engine::Event<Args...>& event, const Args&... args) {
    if (event.HasListeners()) {
        event.Raise(args...);
    }
}

}  // namespace

// To be called before Init, because the callbacks are registered on the SDK object held at that
// time.
void AppLovinAdapter::SetSdk(std::shared_ptr<Platform::DesktopAdSdk> sdk) {
    sdk_ = std::move(sdk);
}

// Creates the SDK object on demand. The const queries below cannot use it and test sdk_
// themselves, so asking about an ad never creates one.
Platform::DesktopAdSdk& AppLovinAdapter::Sdk() {
    if (!sdk_) {
        sdk_ = std::make_shared<Platform::DesktopAdSdk>(Engine::Application::PersistentDataPath());
    }
    return *sdk_;
}

void AppLovinAdapter::OnDestroy() {
    // The SDK may be shared and outlive the adapter; its callbacks must not reach this one.
    if (sdk_) {
        sdk_->SetCallbacks({});
    }
}

// Returns before the SDK is ready; isInit_ turns true only at the end of the routine.
void AppLovinAdapter::Init(const std::string& key, bool isTest) {
    StartRoutine(InitRoutine(key, isTest));
}

// Takes the key by value, so it stays valid however long the routine runs. The callbacks are
// registered before the SDK is started, so a report from its start-up finds them in place.
Engine::Routine AppLovinAdapter::InitRoutine(std::string key, bool isTest) {
    RegisterCallbacks();
    Sdk().SetSdkKey(key);
    Sdk().InitializeSdk();
    // The routine stops with the adapter, which holds the SDK, so the wait captures no owner: a
    // shared_ptr captured in an awaited temporary was released twice here (GCC 12).
    Engine::WaitUntil initialised([this] { return sdk_->IsInitialized(); });
    co_await initialised;
    // The settings wait 0.2 seconds after the SDK reports itself initialised, and isInit_ follows
    // another 0.2 later, so the adapter counts as ready at least 0.4 seconds after the SDK does.
    co_await Engine::WaitSeconds(kConfigureDelay);
    Sdk().SetHasUserConsent(true);
    Sdk().SetDoNotSell(false);
    Sdk().SetIsAgeRestrictedUser(false);
    Sdk().SetMuted(true);
    Sdk().SetVerboseLogging(isTest);
    if (isTest) {
        Sdk().ShowMediationDebugger();
    }
    co_await Engine::WaitSeconds(kConfigureDelay);
    isInit_ = true;
}

void AppLovinAdapter::RegisterCallbacks() {
    // The callbacks hold this reference and not a bare pointer, so each that uses the adapter can
    // first test whether it still exists; the SDK may keep them longer than the adapter lives.
    const Engine::Ref<AppLovinAdapter> self(this);
    Platform::DesktopAdSdk::Callbacks callbacks;
    callbacks.onSdkInitialized = [] {};
    callbacks.onRewardedAdLoaded = [self](const std::string& key) {
        if (self)
            RaiseIfHeard(self->onRewardedVideoLoaded, key);
    };
    callbacks.onRewardedAdLoadFailed = [self](const std::string& key, int code) {
        if (self)
            RaiseIfHeard(self->onRewardedVideoLoadFailed, key, code);
    };
    // A failed display is reported as hidden, so the call booked in AdsManager finishes. No reward
    // is reported here, so the caller can tell that none was earned.
    callbacks.onRewardedAdFailedToDisplay = [self](const std::string& key, int) {
        if (self)
            RaiseIfHeard(self->onRewardedVideoHided, key);
    };
    callbacks.onRewardedAdReceivedReward = [self](const std::string& key, const std::string&, int) {
        if (self)
            RaiseIfHeard(self->onRewardedVideoRewardReceived, key);
    };
    callbacks.onRewardedAdHidden = [self](const std::string& key) {
        if (self)
            RaiseIfHeard(self->onRewardedVideoHided, key);
    };
    callbacks.onInterstitialLoaded = [self](const std::string& key) {
        if (self)
            RaiseIfHeard(self->onInterstitialLoaded, key);
    };
    callbacks.onInterstitialLoadFailed = [self](const std::string& key, int code) {
        if (self)
            RaiseIfHeard(self->onInterstitialLoadFailed, key, code);
    };
    // Ends the booked call in the same way as a rewarded ad that could not be displayed.
    callbacks.onInterstitialFailedToDisplay = [self](const std::string& key, int) {
        if (self)
            RaiseIfHeard(self->onInterstitialHided, key);
    };
    callbacks.onInterstitialHidden = [self](const std::string& key) {
        if (self)
            RaiseIfHeard(self->onInterstitialHided, key);
    };
    callbacks.onBannerLoaded = [self](const std::string& key) {
        if (!self)
            return;
        // CreateBanner has already listed the key, so the test keeps the loaded report from adding
        // it again.
        if (!Contains(self->bannerIsReadyToShow_, key)) {
            self->bannerIsReadyToShow_.push_back(key);
        }
        RaiseIfHeard(self->onBannerLoaded, key);
    };
    callbacks.onBannerLoadFailed = [self](const std::string& key, int code) {
        if (!self)
            return;
        // Takes back a ready entry such as the one CreateBanner added before the outcome was
        // known.
        RemoveOne(self->bannerIsReadyToShow_, key);
        RaiseIfHeard(self->onBannerLoadFailed, key, code);
    };
    callbacks.onBannerClicked = [self](const std::string& key) {
        if (self)
            RaiseIfHeard(self->onBannerAdClickedEvent, key);
    };
    callbacks.onBannerRevenuePaid = [self](const std::string& key,
                                           const Platform::DesktopAdSdk::AdInfo& info) {
        if (!self)
            return;
        // The country code is asked of the SDK, while the other values come with the report.
        RaiseIfHeard(self->onBannerAdRevenuePaidEvent, key, info.revenue, self->Sdk().CountryCode(),
                     info.networkName, info.adUnitId, info.placement);
    };
    Sdk().SetCallbacks(std::move(callbacks));
}

void AppLovinAdapter::SetTestDevices(const std::vector<std::string>& testDevices) {
    Sdk().SetTestDeviceAdvertisingIds(testDevices);
}

void AppLovinAdapter::LoadRewardedVideo(const std::string& key) {
    Sdk().LoadRewardedAd(key);
}

// Without an SDK object the answer is simply not ready.
bool AppLovinAdapter::IsReadyRewardedVideo(const std::string& key) const {
    return sdk_ && sdk_->IsRewardedAdReady(key);
}

void AppLovinAdapter::ShowRewardedVideo(const std::string& key) {
    Sdk().ShowRewardedAd(key);
}

void AppLovinAdapter::LoadInterstitial(const std::string& key) {
    Sdk().LoadInterstitial(key);
}

bool AppLovinAdapter::IsReadyInterstitial(const std::string& key) const {
    return sdk_ && sdk_->IsInterstitialReady(key);
}

void AppLovinAdapter::ShowInterstitial(const std::string& key) {
    Sdk().ShowInterstitial(key);
}

void AppLovinAdapter::CreateBanner(const std::string& key, Ads::E_BannerPosition position) {
    // Cast by number, so both position enums must give the same value to the same place; a change
    // to one has to be made in the other.
    Sdk().CreateBanner(key, static_cast<Platform::DesktopAdSdk::BannerPosition>(static_cast<int>(position)));
    Sdk().SetBannerBackgroundColor(key, 0.0f, 0.0f, 0.0f, 0.0f);
    // The key counts as ready from here on, before the SDK reports the load.
    bannerIsReadyToShow_.push_back(key);
}

bool AppLovinAdapter::IsReadyBanner(const std::string& key) const {
    return Contains(bannerIsReadyToShow_, key);
}

// Answers from the adapter's own record of shows and hides, not from the SDK.
bool AppLovinAdapter::BannerShowing(const std::string& key) const {
    return Contains(showingBanners_, key);
}

void AppLovinAdapter::ShowBanner(const std::string& key) {
    // A refused show is only logged. No hide is raised for it, so the call that AdsManager booked
    // stays in its table.
    if (!IsReadyBanner(key)) {
        Base::Log::Info(kLogPrefix, "ShowBanner Failed bannerKey: " + key);
        return;
    }
    Sdk().ShowBanner(key);
    showingBanners_.push_back(key);
}

// The key stays in the ready list, so the same banner can be shown again without a new
// CreateBanner.
void AppLovinAdapter::HideBanner(const std::string& key) {
    Sdk().HideBanner(key);
    RemoveOne(showingBanners_, key);
}

// Gives a default rectangle while there is no SDK object.
Engine::Rect AppLovinAdapter::GetBannerRect(const std::string& key) const {
    return sdk_ ? sdk_->GetBannerLayout(key) : Engine::Rect();
}

}  // namespace Ornavel::Services
