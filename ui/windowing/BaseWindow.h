#pragma once
// The base of every dialog window: a template instance on the window manager's canvas, opened by
// some code (the opener), reporting the user's answer through instance events, and destroyed by
// the manager when its hide has ended. It lives through Loaded, Showing, Shown, Hiding and
// Hidden once; a window is never shown again after its hide.
//
// The opener protocol: `WindowManager::Instance()->LoadWindow<T>()`; subscribe to the result
// events, always including the close event (whose handler normally hides the window); call the
// window's typed show (or the plain `Show` for windows without content); where the answer is
// awaited, yield once per frame while `IsActive()`. Subscriptions come before the show, since
// some windows decide at show time which buttons to display from them.
//
// The four lifecycle events are one-shot: each is cleared right after it is raised, so a handler
// that subscribes again to the same event during the raise loses that subscription. The close
// event is cleared when a hide starts, and no close request is raised after that. Events are raised
// synchronously inside Show, Hide, the animation hooks and the button handlers; a handler may call Hide on
// the same window.
//
// The animator (optional, set in the template) plays "ShowAnimation" and "HideAnimation", whose
// end events call OnEndShowAnimation and OnEndHideAnimation; it is enabled only while one of them
// runs. The close buttons are wired in the start hook, which the engine runs before the window's
// first frame of activity.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/animation/AnimationEventReceiver.h"

namespace Engine {
class Animator;
class Button;
}  // namespace Engine

namespace Ornavel::UI::Window {

class BaseWindow : public Engine::Behaviour, public Engine::AnimationEventReceiver {
public:
    static constexpr std::string_view kShowAnimation = "ShowAnimation";
    static constexpr std::string_view kHideAnimation = "HideAnimation";
    static constexpr std::string_view kEndShowEvent = "OnEndShowAnimation";
    static constexpr std::string_view kEndHideEvent = "OnEndHideAnimation";
    static constexpr std::string_view kClickSound = "Sounds/Click";

    Engine::Event<BaseWindow*> onShowed;
    Engine::Event<BaseWindow*> onAfterShowed;
    Engine::Event<BaseWindow*> onBeforeHided;
    Engine::Event<BaseWindow*> onHided;
    // A close request: a close button was pressed or the back key reached this window.
    Engine::Event<> onCloseButtonClicked;

    BaseWindow();

    // The close request as seen through any window type: a window with a close event of its own
    // (the message window) subscribes its own.
    virtual Engine::EventToken SubscribeCloseButtonClicked(std::function<void()> listener);
    virtual bool UnsubscribeCloseButtonClicked(Engine::EventToken token);

    // Ignored while the window is active.
    virtual void Show(bool animation);
    // Also while the window is still showing: the hide animation replaces the show animation.
    virtual void Hide(bool animation);
    virtual void OnEndShowAnimation();
    virtual void OnEndHideAnimation();
    // Plays the click sound and raises the close request; it does not hide the window. Once a
    // hide has started, the request reaches nobody: the opener's handler, which hid the window,
    // must not run again for a second tap or back key during the hide animation.
    virtual void CloseButton_OnClick();

    // Deactivates the object and clears the flags; called once by the window manager.
    void Init();
    // What the back key and windows that close themselves call.
    void Close();

    // From the start of a show until the end of the hide.
    bool IsActive() const { return isActive_; }
    // From the end of the show animation until a hide starts.
    bool IsStopped() const { return isStopped_; }
    // While a show or hide animation runs.
    bool IsAnimation() const { return isAnimation_; }

    // Template wiring.
    Engine::Animator* GetAnimator() const { return animator_.Get(); }
    void SetAnimator(Engine::Animator* animator);
    // Null entries are kept and skipped.
    void AddCloseButton(Engine::Button* button);
    const std::vector<Engine::Ref<Engine::Button>>& CloseButtons() const { return closeButtons_; }

protected:
    void Start() override;
    // A hide has started (the window is hiding or hidden); nothing may reach the opener then.
    bool HideStarted() const { return hideCount_ > 0; }

private:
    // Enables the animator, plays the state from its start and applies its first frame at once.
    void PlayAnimation(int stateHash);

    Engine::Ref<Engine::Animator> animator_;
    std::vector<Engine::Ref<Engine::Button>> closeButtons_;
    int showHash_;
    int hideHash_;
    bool isActive_ = false;
    bool isStopped_ = false;
    bool isAnimation_ = false;
    // Counts hides, so a show can tell that a handler of its own start event hid the window.
    std::uint64_t hideCount_ = 0;
};

}  // namespace Ornavel::UI::Window
