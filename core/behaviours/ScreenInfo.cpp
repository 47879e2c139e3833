/*
 * Derives scale, margin and camera size from a screen size by comparing its aspect with the
 * design's. The constructor and MeasureIfUnknown both go through Measure, and the measured flag
 * makes the first real size final. Until then Instance tries again on each call, so values read
 * early may change.
 */
#include "core/behaviours/ScreenInfo.h"

#include "base/Math.h"
#include "engine/loop/Screen.h"

namespace Ornavel::Core {

ScreenInfo::ScreenInfo() : ScreenInfo(Engine::Screen::Width(), Engine::Screen::Height()) {}

ScreenInfo* ScreenInfo::Instance() {
    ScreenInfo* instance = Singleton<ScreenInfo>::Instance();
    instance->MeasureIfUnknown(Engine::Screen::Width(), Engine::Screen::Height());
    return instance;
}

ScreenInfo::ScreenInfo(int width, int height) {
    // A screen without a size yet stands in as the design itself rather than dividing by zero,
    // and stays open to the real size.
    if (width <= 0 || height <= 0) {
        Measure(MAIN_WIDTH, MAIN_HEIGHT);
        return;
    }
    Measure(width, height);
    measured_ = true;
}

bool ScreenInfo::MeasureIfUnknown(int width, int height) {
    if (!measured_ && width > 0 && height > 0) {
        Measure(width, height);
        measured_ = true;
    }
    return measured_;
}

void ScreenInfo::Measure(int width, int height) {
    // Rounding to even matters at the design size: 1080 / 1920 = 0.5625 becomes 0.562, equal to
    // MAIN_ASPECT, so the design counts as a phone without being super wide.
    screenAspect_ = static_cast<float>(Base::Math::Round(
        static_cast<double>(width) / static_cast<double>(height), 3, Base::Math::MidpointRounding::ToEven));
    if (screenAspect_ > MAIN_ASPECT) {
        isPhone_ = false;
        isSuperWide_ = false;
    } else {
        isPhone_ = true;
        // True for a screen narrower in proportion than the design, that is, a taller one.
        isSuperWide_ = screenAspect_ < MAIN_ASPECT;
    }
    if (isSuperWide_) {
        // For 1080 by 2400 the scale is 1, the margin (2400 − 1920) / 2 = 240 and the camera size
        // 1200, which is 960 + 240.
        screenScale_ = static_cast<float>(width) / static_cast<float>(MAIN_WIDTH);
        margin_ = (static_cast<float>(height) / screenScale_ - static_cast<float>(MAIN_HEIGHT)) * 0.5f;
        orthographicSize_ = static_cast<float>(height) / screenScale_ * 0.5f;
    } else {
        screenScale_ = static_cast<float>(height) / static_cast<float>(MAIN_HEIGHT);
        margin_ = 0.0f;
        // Half the design height, as the height fits exactly here.
        orthographicSize_ = 960.0f;
    }
}

}  // namespace Ornavel::Core
