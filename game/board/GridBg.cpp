/*
 * Switches the board image between two stored colours, at once or through a coroutine. Darken ends
 * the running fade before it sets a colour or starts another, so two fades never write the image
 * in turn. Both paths write through SetColor, which does nothing while no image is held.
 */
#include "game/board/GridBg.h"

#include "engine/scene/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/loop/Waits.h"
#include "engine/ui/canvas/Image.h"

namespace Ornavel::Game {

void GridBg::Awake() {
    if (!image_) {
        image_ = GetGameObject()->GetComponent<Engine::Image>();
    }
}

void GridBg::SetImage(Engine::Image* image) {
    image_ = image;
}

void GridBg::Darken(bool value, bool animation) {
    StopRoutine(animationCoroutine_);
    animationCoroutine_ = {};
    const Engine::Color target = value ? darkColor_ : normalColor_;
    if (!animation || !GetGameObject()->IsActiveInHierarchy()) {
        SetColor(target);
        return;
    }
    animationCoroutine_ = StartRoutine(AnimationCoroutine(value ? normalColor_ : darkColor_, target));
}

Engine::Routine GridBg::AnimationCoroutine(Engine::Color fromColor, Engine::Color toColor) {
    float f = 0.0f;
    while (f < 1.0f) {
        f += Engine::Time::UnscaledDeltaTime() * 3.0f;
        SetColor(Engine::Color::Lerp(fromColor, toColor, f));
        co_await Engine::NextFrame();
    }
    // The last step usually carries f past 1, so the exact target is set once more.
    SetColor(toColor);
    animationCoroutine_ = {};
}

void GridBg::SetColor(Engine::Color color) {
    if (Engine::Image* image = image_.Get()) {
        image->SetColor(color);
    }
}

}  // namespace Ornavel::Game
