#pragma once
// The advertising test panel: while shown it reports each frame whether the ad service is
// initialised and whether a rewarded video and an interstitial are ready, enables each show
// button only while its ad is ready, and shows the ad through the ad service on a press, logging
// the call's outcome. No code of the game opens it.

#include "engine/scene/Ref.h"
#include "ui/windowing/BaseWindow.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Ornavel::UI::Window {

class DebugWindow : public BaseWindow {
public:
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
};

}  // namespace Ornavel::UI::Window
