#pragma once
// The overlay of a scene switch. The scene controller reuses an open one or loads a new one,
// shows it with its animation, waits while `IsAnimation()`, switches the scene, hides it and
// waits again. Its preloader view is hidden while the window animates in and out, and shows the
// localized "loading" once the show has ended.
#include "engine/scene/Ref.h"
#include "ui/windowing/BaseWindow.h"

namespace Engine {
class GameObject;
}

namespace Ornavel::UI {
class PreloaderView;
}

namespace Ornavel::UI::Window {

class ScenePreloaderWindow : public BaseWindow {
public:
    void Show(bool animation) override;
    void Hide(bool animation) override;
    void OnEndShowAnimation() override;

    PreloaderView* GetPreloaderView() const { return preloaderView_.Get(); }

    // The template "Windows/ScenePreloaderWindow": an opaque full-screen background and the view.
    static Engine::GameObject* CreateTemplate();

private:
    void HidePreloaderView();

    Engine::Ref<PreloaderView> preloaderView_;
};

}  // namespace Ornavel::UI::Window
