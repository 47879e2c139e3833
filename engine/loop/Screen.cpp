/*
 * Stores the screen's settings; a refused size or density logs a warning and leaves the old values
 * untouched.
 */
#include "engine/loop/Screen.h"

#include <cmath>
#include <string>

#include "base/Log.h"

namespace Engine {

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Base::Log::Warning("Screen",
                           "SetSize: refused " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    width_ = width;
    height_ = height;
    // A new size discards any earlier safe area, so a custom one must be set after `SetSize`.
    safeArea_ = Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
}

void Screen::SetDpi(float dpi) {
    // NaN compares false with `<=`, so the finite check is what keeps it out.
    if (!std::isfinite(dpi) || dpi <= 0.0f) {
        Base::Log::Warning("Screen", "SetDpi: refused " + std::to_string(dpi));
        return;
    }
    dpi_ = dpi;
}

void Screen::SetSafeArea(Rect area) {
    safeArea_ = area;
}

void Screen::Reset() {
    width_ = kDesignWidth;
    height_ = kDesignHeight;
    dpi_ = kDefaultDpi;
    safeArea_ = Rect(0.0f, 0.0f, static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight));
    orientation_ = ScreenOrientation::Portrait;
    sleepTimeout_ = SleepTimeout::SystemSetting;
}

}  // namespace Engine
