#pragma once
// The base of the full-screen windows that cover the scene completely (opaque white background
// unless the template sets another colour). The window manager recognises this type, and every
// type derived from it, for its camera rule: while such a window is shown, only the window
// camera stays on.
#include "ui/windowing/BaseWindow.h"
#include "ui/windowing/WindowLook.h"

namespace Ornavel::UI::Window {

class OpaqueAnimationWindow : public BaseWindow {
public:
    static constexpr Engine::Color kDefaultBgColor{1.0f, 1.0f, 1.0f, 1.0f};

    void OnEndShowAnimation() override;

    // The background, panel and colours; set in the template.
    WindowLook& Look() { return look_; }
    const WindowLook& Look() const { return look_; }

private:
    WindowLook look_{{}, {}, Engine::Vector3::Zero(), kDefaultBgColor};
};

}  // namespace Ornavel::UI::Window
