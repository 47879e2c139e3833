/*
 * Works out a safe rectangle in screen pixels and applies it to the component's own RectTransform
 * once, in Awake, so a later change of orientation is not followed here.
 */
#include "core/behaviours/UiSafeAreaHandler.h"

#include "core/behaviours/RectTransformExtensions.h"
#include "core/behaviours/ScreenInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Screen.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Ornavel::Core {

Engine::Rect UiSafeAreaHandler::GetSafeArea() {
    return GetSafeArea(*ScreenInfo::Instance());
}

Engine::Rect UiSafeAreaHandler::GetSafeArea(const ScreenInfo& screen) {
    const Engine::Rect platform = Engine::Screen::SafeArea();
    if (!screen.IsSuperWide()) {
        return platform;
    }
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    // For 1000 by 2000 pixels the margins are 30 and 74, which leaves 1896: portrait spans y 30 to
    // 1926, upside down 74 to 1970.
    const float safeHeight = height - BOTTOM_PERCENT * height - TOP_PERCENT * height;
    switch (Engine::Screen::Orientation()) {
        case Engine::ScreenOrientation::Portrait:
            return Engine::Rect(0.0f, BOTTOM_PERCENT * height, width, safeHeight);
        case Engine::ScreenOrientation::PortraitUpsideDown:
            return Engine::Rect(0.0f, TOP_PERCENT * height, width, safeHeight);
        // Other orientations have no margins of their own, so the platform's area stands even on a
        // super-wide screen.
        default:
            return platform;
    }
}

void UiSafeAreaHandler::Awake() {
    RectTransformExtensions::ApplySafeArea(dynamic_cast<Engine::RectTransform*>(GetTransform()),
                                           GetSafeArea());
}

}  // namespace Ornavel::Core
