#pragma once
// The ad network adapter the game uses: drives the advertising mediation SDK, translating the
// adapter's per-unit operations into SDK calls, setting the SDK's privacy and sound options once
// it is initialised, keeping its own lists of the banners that may be shown and of those showing,
// and turning the SDK's callbacks into the adapter's events. It adds no policy of its own.
//
// A banner counts as ready from its creation, before it has loaded anything, and stops being
// ready on a load failure; both lists keep a key once per creation or show (multisets). An ad
// that fails to display is reported as closed, so the pending show completes without a reward.
// No SDK report becomes `onBannerHided`.
//
// On this machine the SDK is the desktop stand-in, logging to the data folder; tests hand in
// their own before `Init`. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/loop/Routine.h"
#include "services/ads/AdsAdapter.h"

namespace Platform {
class DesktopAdSdk;
}  // namespace Platform

namespace Ornavel::Services {

class AppLovinAdapter final : public Engine::Behaviour, public Ads::IAdapter {
public:
    Engine::Event<std::string> onBannerAdClickedEvent;
    Engine::Event<std::string, double, std::string, std::string, std::string, std::string>
        onBannerAdRevenuePaidEvent;

    void SetSdk(std::shared_ptr<Platform::DesktopAdSdk> sdk);
    Platform::DesktopAdSdk& Sdk();

    bool IsInit() const override { return isInit_; }
    std::string Name() const override { return "AppLovin"; }
    void Init(const std::string& key, bool isTest) override;
    void SetTestDevices(const std::vector<std::string>& testDevices) override;
    void LoadRewardedVideo(const std::string& key) override;
    bool IsReadyRewardedVideo(const std::string& key) const override;
    void ShowRewardedVideo(const std::string& key) override;
    void LoadInterstitial(const std::string& key) override;
    bool IsReadyInterstitial(const std::string& key) const override;
    void ShowInterstitial(const std::string& key) override;
    void CreateBanner(const std::string& key, Ads::E_BannerPosition position) override;
    bool IsReadyBanner(const std::string& key) const override;
    bool BannerShowing(const std::string& key) const override;
    void ShowBanner(const std::string& key) override;
    void HideBanner(const std::string& key) override;
    Engine::Rect GetBannerRect(const std::string& key) const override;

    const std::vector<std::string>& BannerIsReadyToShow() const { return bannerIsReadyToShow_; }
    const std::vector<std::string>& ShowingBanners() const { return showingBanners_; }

protected:
    void OnDestroy() override;

private:
    Engine::Routine InitRoutine(std::string key, bool isTest);
    void RegisterCallbacks();

    std::shared_ptr<Platform::DesktopAdSdk> sdk_;
    bool isInit_ = false;
    std::vector<std::string> bannerIsReadyToShow_;
    std::vector<std::string> showingBanners_;
};

}  // namespace Ornavel::Services
