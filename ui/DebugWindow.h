#pragma once
// The advertising test panel: while shown it reports each frame whether the ad service is
// initialised and whether a rewarded video and an interstitial are ready, enables each show
// button only while its ad is ready, and shows the ad on a press, logging the result. No code of
// the game opens it.
#include <functional>
#include <string>
#include <utility>

#include "engine/Ref.h"
#include "ui/BaseWindow.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Ornavel::UI::Window {

class DebugWindow : public BaseWindow {
public:
    // The ad service's calls that the panel uses, handed in by whoever opens it; a missing call
    // answers "not initialised" or "not ready", and the panel never shows an ad through it.
    struct AdsAccess {
        // The unit key, the placement name and the callback with the ad's result.
        using ShowCall = std::function<void(const std::string& unit, const std::string& placementName,
                                            std::function<void(const std::string& result)> callback)>;

        std::function<bool()> isInit;
        std::function<bool(const std::string& unit)> isReadyRewardedVideo;
        std::function<bool(const std::string& unit)> isReadyInterstitial;
        ShowCall showRewardedVideo;
        ShowCall showInterstitial;
    };

    void SetAds(AdsAccess ads) { ads_ = std::move(ads); }

    Engine::Text* MessageText() const { return messageText_.Get(); }
    Engine::Button* ShowRewardedVideoButton() const { return showRewardedVideoButton_.Get(); }
    Engine::Button* ShowInterstitialVideoButton() const { return showInterstitialVideoButton_.Get(); }

    // The template "Windows/DebugWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;
    void Update() override;

private:
    bool IsInit() const;
    bool IsReadyRewardedVideo() const;
    bool IsReadyInterstitial() const;
    void ShowRewardedVideoButton_OnClick();
    void ShowInterstitialVideoButton_OnClick();

    Engine::Ref<Engine::Text> messageText_;
    Engine::Ref<Engine::Button> showRewardedVideoButton_;
    Engine::Ref<Engine::Button> showInterstitialVideoButton_;
    AdsAccess ads_;
};

}  // namespace Ornavel::UI::Window
