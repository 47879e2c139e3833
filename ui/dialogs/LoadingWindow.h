#pragma once
// The busy overlay shown while a server request runs: plain `Show(true)` before the request,
// `Hide(true)` when it is done. It has no close subscriber, so the back key only plays the click
// sound while it is up.
#include "ui/windowing/BaseWindow.h"

namespace Engine {
class GameObject;
}

namespace Ornavel::UI::Window {

class LoadingWindow : public BaseWindow {
public:
    // The template "Windows/LoadingWindow": a dimmed full-screen background and a spinner.
    static Engine::GameObject* CreateTemplate();
};

}  // namespace Ornavel::UI::Window
