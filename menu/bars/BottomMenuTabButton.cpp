/*
 * Moves a tab between its selected and unselected look. ApplyState either sets the look at once or
 * starts StateCoroutine, which blends towards it; both ways end in ApplyOn or ApplyOff, the two
 * methods that set the caption's font size. Until Start has run, ApplyState changes nothing
 * visible, and Start then applies the state held by that time. animationCoroutine_ holds the
 * running animation, if there is one, and is what IsAnimating reports.
 */
#include "menu/bars/BottomMenuTabButton.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/loop/Waits.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"

namespace Ornavel::Menu {

Engine::RectTransform* BottomMenuTabButton::ButtonRect() {
    // Looked up on first use and kept. While no button is set the result is null, and the next
    // call tries again.
    if (!butonRT_) {
        if (Engine::Button* button = GetButton()) {
            butonRT_ = Engine::Ref<Engine::RectTransform>(
                button->GetGameObject()->GetComponent<Engine::RectTransform>());
        }
    }
    return butonRT_.Get();
}

void BottomMenuTabButton::Start() {
    // Set first, so that later calls of ApplyState take effect. The initial look is applied
    // without animation.
    started_ = true;
    if (Engine::Button* button = GetButton()) {
        button->onClick.Subscribe(this, &BottomMenuTabButton::Button_OnClick);
    }
    if (IsOn()) {
        ApplyOn();
    } else {
        ApplyOff();
    }
}

void BottomMenuTabButton::ApplyState() {
    // The old routine is stopped first, so two of them never write the same look. A stopped
    // routine does not reach the reset at its own end, hence the reset here.
    if (animationCoroutine_) {
        StopRoutine(*animationCoroutine_);
        animationCoroutine_.reset();
    }
    // Before its start hook the button has no look to animate from; the hook applies it.
    if (!started_) {
        return;
    }
    if (!IsActiveAndEnabled()) {
        // No frames run for an inactive button: it takes its look at once.
        if (IsOn()) {
            ApplyOn();
        } else {
            ApplyOff();
        }
        return;
    }
    const Engine::RoutineHandle handle = StartRoutine(StateCoroutine(IsOn()));
    // A routine that finishes inside StartRoutine has already cleared the member. Storing its
    // handle afterwards would make IsAnimating() report an animation that is over.
    if (!handle.IsDone()) {
        animationCoroutine_ = handle;
    }
}

Engine::Routine BottomMenuTabButton::StateCoroutine(bool on) {
    const Engine::Vector2 fromSize = on ? unselectButtonSizeDelta : selectButtonSizeDelta;
    const Engine::Vector2 toSize = on ? selectButtonSizeDelta : unselectButtonSizeDelta;
    const Engine::Vector3 fromScale = on ? unselectIconScale : selectIconScale;
    const Engine::Vector3 toScale = on ? selectIconScale : unselectIconScale;
    const Engine::Color fromColor = on ? unselectNameColor : selectNameColor;
    const Engine::Color toColor = on ? selectNameColor : unselectNameColor;
    float t = 0.0f;
    // The first look drawn is the start look, at t = 0. With frames of 0.03 s, t grows by 0.3:
    // looks are drawn at 0, 0.3, 0.6 and 0.9, and 1.2 ends the loop.
    while (t < 1.0f) {
        const float k = std::clamp(t, 0.0f, 1.0f);
        ApplyLook(Engine::Vector2::Lerp(fromSize, toSize, k), Engine::Vector3::Lerp(fromScale, toScale, k),
                  Engine::Color::Lerp(fromColor, toColor, k));
        t += speed * Engine::Time::DeltaTime();
        co_await Engine::NextFrame{};
    }
    // The loop ends before the blend reaches 1, so the exact end values are set here, together
    // with the font size.
    if (on) {
        ApplyOn();
    } else {
        ApplyOff();
    }
    animationCoroutine_.reset();
}

// Sets the parts that can be blended and skips those that are missing, so it also works on a
// partly built tab.
void BottomMenuTabButton::ApplyLook(Engine::Vector2 size, Engine::Vector3 iconScale,
                                    Engine::Color nameColor) {
    if (Engine::RectTransform* rect = ButtonRect()) {
        rect->SetSizeDelta(size);
    }
    if (Engine::Image* icon = iconImage_.Get()) {
        icon->GetGameObject()->GetTransform()->SetLocalScale(iconScale);
    }
    if (Engine::Text* text = nameText_.Get()) {
        text->SetColor(nameColor);
    }
}

void BottomMenuTabButton::ApplyOn() {
    ApplyLook(selectButtonSizeDelta, selectIconScale, selectNameColor);
    if (Engine::Text* text = nameText_.Get()) {
        text->SetFontSize(selectNameFontSize);
        // A caption that shrinks to fit does so from its current size.
        text->SetResizeTextMaxSize(selectNameFontSize);
    }
}

void BottomMenuTabButton::ApplyOff() {
    ApplyLook(unselectButtonSizeDelta, unselectIconScale, unselectNameColor);
    if (Engine::Text* text = nameText_.Get()) {
        text->SetFontSize(unselectNameFontSize);
        // A caption that shrinks to fit does so from its current size.
        text->SetResizeTextMaxSize(unselectNameFontSize);
    }
}

}  // namespace Ornavel::Menu
