#pragma once
// The captcha window. Only its two static events are declared so far, for the services that
// count captchas; the window itself joins with the other dialog windows.
#include "engine/Event.h"

namespace Ornavel::UI::Window {

class CaptchaWindow {
public:
    // A captcha picture was loaded and shown.
    static inline Engine::Event<> onCaptchaLoaded;
    // The server judged an answer; true when it passed.
    static inline Engine::Event<bool> onCaptchaDone;
};

}  // namespace Ornavel::UI::Window
