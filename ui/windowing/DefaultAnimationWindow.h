#pragma once
// The base of almost every dialog: a window over a dimmed background (black at alpha 0.85 unless
// the template sets another colour) whose panel rests at `panelPosition` once shown.
#include "ui/windowing/BaseWindow.h"
#include "ui/windowing/WindowLook.h"

namespace Ornavel::UI::Window {

class DefaultAnimationWindow : public BaseWindow {
public:
    static constexpr Engine::Color kDefaultBgColor{0.0f, 0.0f, 0.0f, 0.85f};

    void OnEndShowAnimation() override;

    // The background, panel and colours; set in the template.
    WindowLook& Look() { return look_; }
    const WindowLook& Look() const { return look_; }

private:
    WindowLook look_{{}, {}, Engine::Vector3::Zero(), kDefaultBgColor};
};

}  // namespace Ornavel::UI::Window
