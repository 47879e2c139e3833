/*
 * Turns match and scene events into interstitial and banner requests on the ads service. A match
 * event only stores the match; the decision waits for a scene event, where the scene index, the
 * stored match and a DataManager rule must agree. After asking for or hiding a banner, the banner
 * handler raises its own event, and the adapter answers by changing the top offset of a panel.
 * Subscriptions run from OnEnable to OnDisable, so a disabled component hears nothing but keeps
 * the match it last stored.
 */
#include "services/ads/AdsHandlers.h"

#include "core/behaviours/RectTransformExtensions.h"
#include "core/boot/AppConfig.h"
#include "ui/scenes/SceneController.h"
#include "data/DataManager.h"
#include "engine/loop/Screen.h"
#include "engine/ui/canvas/RectTransform.h"
#include "services/ads/AdsManager.h"

namespace Ornavel::Services {
namespace {

// Falls back to group 0 while there is no user info, so a placement can still be built.
int TestGroup() {
    const auto& user = DataManager::Instance()->UserInfo();
    return user ? user->TestGroup : 0;
}

}  // namespace

// Each subscription needs its counterpart in OnDisable, because these events are static and
// outlive the handler.
void InterstitialHandler::OnEnable() {
    DataManager::onMatchEnded.Subscribe(this, &InterstitialHandler::DataManager_OnMatchEnded);
    Core::SceneController::onAflerSceneLoaded.Subscribe(
        this, &InterstitialHandler::SceneController_OnAflerSceneLoaded);
}

void InterstitialHandler::OnDisable() {
    DataManager::onMatchEnded.Unsubscribe(this, &InterstitialHandler::DataManager_OnMatchEnded);
    Core::SceneController::onAflerSceneLoaded.Unsubscribe(
        this, &InterstitialHandler::SceneController_OnAflerSceneLoaded);
}

void InterstitialHandler::DataManager_OnMatchEnded(std::shared_ptr<Match> match) {
    match_ = std::move(match);
}

// The null test on match_ stands before the policy call, so the policy is never asked about a
// missing match.
void InterstitialHandler::SceneController_OnAflerSceneLoaded() {
    // Only the scene left counts: an early end goes to the start scene and may show it too.
    if (Core::SceneController::Instance()->PrevSceneBuildIndex() != Core::E_SceneBuildIndex::Game ||
        !match_ || !DataManager::Instance()->NeedToShowInterstitialAfterMatch(match_)) {
        return;
    }
    AdsManager* ads = AdsManager::Instance();
    const std::string& unit = Core::AppConfig::ADS_INTERSTITIAL_UNIT_ID();
    if (!ads->IsReadyInterstitial(unit)) {
        ads->LoadInterstitial(unit);
    }
    // Asked for at once even while the load runs: the service and the adapter settle a show of
    // an ad that is not there.
    ads->ShowInterstitial(unit, Ads::CustomParams(Ads::AdPlacements::AfterMatch(TestGroup()), std::nullopt),
                          [](const Ads::AdEventArgs&) {});
}

void BannerHandler::OnEnable() {
    DataManager::onMatchCreated.Subscribe(this, &BannerHandler::DataManager_OnMatchCreated);
    Core::SceneController::onAflerSceneLoaded.Subscribe(this,
                                                        &BannerHandler::SceneController_OnAflerSceneLoaded);
    Core::SceneController::onBeforeSceneLoaded.Subscribe(this,
                                                         &BannerHandler::SceneController_OnBeforeSceneLoaded);
}

void BannerHandler::OnDisable() {
    DataManager::onMatchCreated.Unsubscribe(this, &BannerHandler::DataManager_OnMatchCreated);
    Core::SceneController::onAflerSceneLoaded.Unsubscribe(this,
                                                          &BannerHandler::SceneController_OnAflerSceneLoaded);
    Core::SceneController::onBeforeSceneLoaded.Unsubscribe(
        this, &BannerHandler::SceneController_OnBeforeSceneLoaded);
}

void BannerHandler::DataManager_OnMatchCreated(std::shared_ptr<Match> match) {
    match_ = std::move(match);
}

// Looks at the current scene and not the previous one, because the banner belongs to the match
// being entered.
void BannerHandler::SceneController_OnAflerSceneLoaded() {
    if (Core::SceneController::Instance()->CurrSceneBuildIndex() != Core::E_SceneBuildIndex::Game ||
        !match_ || !DataManager::Instance()->NeedToShowBannerThisMatch(match_)) {
        return;
    }
    AdsManager* ads = AdsManager::Instance();
    const std::string& unit = Core::AppConfig::ADS_BANNER_UNIT_ID();
    if (!ads->IsReadyToShowBanner(unit)) {
        // No banner in this match; the load serves the next one.
        ads->LoadBanner(unit, Ads::E_BannerPosition::TopCenter);
        return;
    }
    ads->ShowBanner(unit, Ads::CustomParams(Ads::AdPlacements::Match(TestGroup()), std::nullopt),
                    [](const Ads::AdEventArgs&) {});
    // Raised right after the request, without waiting for a report from the adapter; the readiness
    // test above is what lets listeners take the banner as shown.
    onBannerShown.Raise();
}

// Runs before the next scene loads and relies on PrevSceneBuildIndex already naming the scene
// being left. A null service means there is no banner to hide. The BannerShowing test keeps
// onBannerHided from being raised for a match that had no banner.
void BannerHandler::SceneController_OnBeforeSceneLoaded() {
    AdsManager* ads = AdsManager::Existing();
    const std::string& unit = Core::AppConfig::ADS_BANNER_UNIT_ID();
    if (ads == nullptr || !ads->BannerShowing(unit) ||
        Core::SceneController::Instance()->PrevSceneBuildIndex() != Core::E_SceneBuildIndex::Game) {
        return;
    }
    ads->HideBanner(unit);
    onBannerHided.Raise();
}

void BannerAdapter::OnEnable() {
    BannerHandler::onBannerShown.Subscribe(this, &BannerAdapter::BannerHandler_OnBannerShown);
    BannerHandler::onBannerHided.Subscribe(this, &BannerAdapter::BannerHandler_OnBannerHided);
}

void BannerAdapter::OnDisable() {
    BannerHandler::onBannerShown.Unsubscribe(this, &BannerAdapter::BannerHandler_OnBannerShown);
    BannerHandler::onBannerHided.Unsubscribe(this, &BannerAdapter::BannerHandler_OnBannerHided);
}

// Looked up on each call: the rectangle that was set wins while its reference resolves, otherwise
// the component on the adapter's own object is used. That one can be missing too, so both callers
// test for null.
Engine::RectTransform* BannerAdapter::Panel() const {
    if (Engine::RectTransform* set = rectTransform_.Get()) {
        return set;
    }
    return GetComponent<Engine::RectTransform>();
}

void BannerAdapter::BannerHandler_OnBannerShown() {
    Engine::RectTransform* panel = Panel();
    if (panel == nullptr) {
        return;
    }
    Core::RectTransformExtensions::ApplySafeArea(panel, Engine::Screen::SafeArea());
    // The padding is meant for DEFAULT_DPI and grows with the screen's density: the default 90
    // stays 90 at 258 dpi, becomes 135 at 387 and 180 at 516. It is set after the safe area, so
    // this top value is the one that stands.
    Core::RectTransformExtensions::SetTop(panel, Engine::Screen::Dpi() / DEFAULT_DPI * padding_);
}

void BannerAdapter::BannerHandler_OnBannerHided() {
    if (Engine::RectTransform* panel = Panel()) {
        // Only the top offset is reset; the safe area applied on show is not undone here.
        Core::RectTransformExtensions::SetTop(panel, 0.0f);
    }
}

}  // namespace Ornavel::Services
