#pragma once
// Screen metrics against the 1080 by 1920 portrait design: how the canvases scale, the scene
// cameras' size and the extra margin of screens taller than the design. The one instance is
// computed from the screen size at first use and never recomputed, except that a screen without
// a size yet (0) gives the design's metrics only until the screen has one. Main thread only.
#include "core/scenes/Singleton.h"

namespace Ornavel::Core {

class ScreenInfo : public Singleton<ScreenInfo> {
public:
    static constexpr int MAIN_WIDTH = 1080;
    static constexpr int MAIN_HEIGHT = 1920;
    static constexpr float MAIN_ASPECT = 0.562f;

    // The metrics of the engine's screen, measured at the first use at which it has a size.
    static ScreenInfo* Instance();

    // From the engine's screen size.
    ScreenInfo();
    // From a given screen size in pixels; a size of 0 (or less) gives the design's metrics,
    // unmeasured.
    ScreenInfo(int width, int height);

    // Whether the metrics come from a real screen size rather than standing in for one.
    bool IsMeasured() const { return measured_; }
    // Takes the metrics of this screen size unless they were measured already; true when the
    // metrics are measured afterwards.
    bool MeasureIfUnknown(int width, int height);

    float OrthographicSize() const { return orthographicSize_; }
    bool IsPhone() const { return isPhone_; }
    bool IsSuperWide() const { return isSuperWide_; }
    float Margin() const { return margin_; }
    float ScreenAspect() const { return screenAspect_; }
    float ScreenScale() const { return screenScale_; }

private:
    void Measure(int width, int height);

    bool measured_ = false;
    float orthographicSize_ = 0.0f;
    bool isPhone_ = false;
    bool isSuperWide_ = false;
    float margin_ = 0.0f;
    float screenAspect_ = 0.0f;
    float screenScale_ = 0.0f;
};

}  // namespace Ornavel::Core
