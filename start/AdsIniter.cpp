/*
 * Carries the ad service from consent to loaded ads through two routines. StartInit is reached
 * from Start when consent is already stored, or from the consent event when it comes later.
 * InitRoutine then waits, initialises the service and suspends until it reports ready before the
 * first preload. Later preloads come from menu loads; both ways go through StartPreload, which
 * does nothing while the kept handle is still running.
 */
#include "start/AdsIniter.h"

#include "core/boot/AppConfig.h"
#include "core/boot/AppSettings.h"
#include "ui/scenes/SceneController.h"
#include "engine/loop/Waits.h"
#include "services/ads/AdsManager.h"
#include "start/StartController.h"

namespace Ornavel::Services {

void AdsIniter::OnEnable() {
    Start::StartController::onPrivacyPolicyAccepted.Subscribe(
        this, &AdsIniter::StartController_OnPrivacyPolicyAccepted);
    Core::SceneController::onAflerSceneLoaded.Subscribe(this, &AdsIniter::SceneController_OnAflerSceneLoaded);
}

void AdsIniter::OnDisable() {
    Start::StartController::onPrivacyPolicyAccepted.Unsubscribe(
        this, &AdsIniter::StartController_OnPrivacyPolicyAccepted);
    Core::SceneController::onAflerSceneLoaded.Unsubscribe(this,
                                                          &AdsIniter::SceneController_OnAflerSceneLoaded);
}

void AdsIniter::Start() {
    if (Core::AppSettings::IsPrivacyPolicyAccepted()) {
        StartInit();
    }
}

void AdsIniter::StartController_OnPrivacyPolicyAccepted() {
    StartInit();
}

void AdsIniter::SceneController_OnAflerSceneLoaded() {
    // A menu loaded before the service is ready starts nothing; InitRoutine makes up for it with
    // its own preload.
    if (Core::SceneController::Instance()->CurrSceneBuildIndex() == Core::E_SceneBuildIndex::Menu &&
        AdsManager::Instance()->IsInit()) {
        StartPreload();
    }
}

void AdsIniter::StartInit() {
    // The service is initialised at most once per run, whichever of start and consent comes.
    if (initStarted_) {
        return;
    }
    // Set before the routine starts, because the routine spends time waiting and a second call in
    // that time must already be turned away.
    initStarted_ = true;
    StartRoutine(InitRoutine());
}

void AdsIniter::StartPreload() {
    if (IsPreloading()) {
        return;
    }
    checkAndLoadAdsCoroutine_ = StartRoutine(CheckAndLoadAdsRoutine());
}

Engine::Routine AdsIniter::InitRoutine() {
    co_await Engine::WaitSeconds(INIT_DELAY);
    AdsManager* ads = AdsManager::Instance();
    ads->Init(Core::AppConfig::ADS_SDK_KEY());
    ads->SetTestDevices(Core::AppConfig::TEST_DEVICES());
    // Awaited as a named wait: temporaries in an awaited expression are not destroyed reliably
    // once by GCC 12.
    Engine::WaitUntil initialised([] { return AdsManager::Instance()->IsInit(); });
    co_await initialised;
    StartPreload();
}

Engine::Routine AdsIniter::CheckAndLoadAdsRoutine() {
    co_await Engine::WaitSeconds(PRELOAD_STEP_DELAY);
    AdsManager* ads = AdsManager::Instance();
    const std::string& rewarded = Core::AppConfig::ADS_REWARDED_UNIT_ID();
    // Readiness is asked just before each load, so units still ready are left alone. The rewarded
    // unit comes after 0.2 s, the interstitial and the banner together after 0.4 s.
    if (!ads->IsReadyRewardedVideo(rewarded)) {
        ads->LoadRewardedVideo(rewarded);
    }
    co_await Engine::WaitSeconds(PRELOAD_STEP_DELAY);
    // Fetched again so that no pointer is carried across the wait.
    ads = AdsManager::Instance();
    const std::string& interstitial = Core::AppConfig::ADS_INTERSTITIAL_UNIT_ID();
    if (!ads->IsReadyInterstitial(interstitial)) {
        ads->LoadInterstitial(interstitial);
    }
    const std::string& banner = Core::AppConfig::ADS_BANNER_UNIT_ID();
    if (!ads->IsReadyToShowBanner(banner)) {
        ads->LoadBanner(banner, Ads::E_BannerPosition::TopCenter);
    }
    // IsPreloading reads the empty handle as idle, so the next menu entry can start a new pass.
    checkAndLoadAdsCoroutine_ = {};
}

}  // namespace Ornavel::Services
