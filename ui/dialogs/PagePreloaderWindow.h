#pragma once
// The overlay of a menu page switch: the menu calls the plain `Show(true)`, waits while
// `IsAnimation()`, swaps the pages, calls `Hide(true)` and waits again. It has no close
// subscriber, so the back key only plays the click sound while it is up.
#include "ui/windowing/BaseWindow.h"

namespace Engine {
class GameObject;
}

namespace Ornavel::UI::Window {

class PagePreloaderWindow : public BaseWindow {
public:
    // The template "Windows/PagePreloaderWindow": an opaque full-screen background that fades in
    // and out, so the page swap behind it is never seen.
    static Engine::GameObject* CreateTemplate();
};

}  // namespace Ornavel::UI::Window
