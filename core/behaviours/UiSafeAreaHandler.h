#pragma once
// Fits its own rectangle to the screen's safe area when it wakes. On a screen taller than the
// design, portrait keeps 3.7 % of the height free at the top and 1.5 % at the bottom (upside
// down the other way round); elsewhere the platform's safe area applies.
#include "engine/scene/Behaviour.h"
#include "engine/math/Rect.h"

namespace Ornavel::Core {

class ScreenInfo;

class UiSafeAreaHandler : public Engine::Behaviour {
public:
    static constexpr float TOP_PERCENT = 0.037f;
    static constexpr float BOTTOM_PERCENT = 0.015f;

    // In screen pixels, y upward; for the screen metrics of the process or the ones given.
    static Engine::Rect GetSafeArea();
    static Engine::Rect GetSafeArea(const ScreenInfo& screen);

protected:
    void Awake() override;
};

}  // namespace Ornavel::Core
