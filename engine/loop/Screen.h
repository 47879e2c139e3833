#pragma once
// The screen the game draws on: size in pixels, dots per inch, the safe area (the part not
// covered by notches and system bars), orientation and the sleep time-out. Process-wide, main
// thread only; the platform (desktop window) and tests set it, any phase reads it. Starts at the
// design size, 1080 by 1920 portrait.
#include "engine/math/Rect.h"

namespace Engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// Values of the sleep time-out besides a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
public:
    static constexpr int kDesignWidth = 1080;
    static constexpr int kDesignHeight = 1920;
    static constexpr float kDefaultDpi = 480.0f;

    static int Width() { return width_; }
    static int Height() { return height_; }
    static float Dpi() { return dpi_; }
    static Rect SafeArea() { return safeArea_; }
    static ScreenOrientation Orientation() { return orientation_; }
    static int SleepTimeout() { return sleepTimeout_; }

    // A new size also resets the safe area to the whole screen. Sizes below 1 are refused.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(Rect area);
    static void SetOrientation(ScreenOrientation orientation) { orientation_ = orientation; }
    static void SetSleepTimeout(int value) { sleepTimeout_ = value; }

private:
    friend class Loop;
    static void Reset();

    static inline int width_ = kDesignWidth;
    static inline int height_ = kDesignHeight;
    static inline float dpi_ = kDefaultDpi;
    static inline Rect safeArea_{0.0f, 0.0f, static_cast<float>(kDesignWidth),
                                 static_cast<float>(kDesignHeight)};
    static inline ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    static inline int sleepTimeout_ = SleepTimeout::SystemSetting;
};

}  // namespace Engine
