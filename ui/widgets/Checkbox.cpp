/*
 * Keeps no flag of its own: the tick is the active state of the checkmark's object, which SetState
 * writes and IsChecked reads back, so without a checkmark the box reads as unticked.
 */
#include "ui/widgets/Checkbox.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"

namespace Ornavel::UI {

void Checkbox::SetParts(Engine::Image* checkmark, Engine::Button* button) {
    checkmark_ = checkmark;
    button_ = button;
}

// Clears a tick set before this hook runs, so owners set their initial state afterwards.
void Checkbox::Start() {
    SetState(false);
}

void Checkbox::SetState(bool isActive) {
    if (Engine::Image* checkmark = checkmark_.Get()) {
        checkmark->GetGameObject()->SetActive(isActive);
    }
}

bool Checkbox::IsChecked() const {
    const Engine::Image* checkmark = checkmark_.Get();
    return checkmark != nullptr && checkmark->GetGameObject()->IsActiveSelf();
}

void Checkbox::CustomAddListener(std::function<void()> action) {
    if (Engine::Button* button = button_.Get()) {
        button->onClick.Subscribe(std::move(action));
    }
}

void Checkbox::OnDestroy() {
    if (Engine::Button* button = button_.Get()) {
        button->onClick.Clear();
    }
}

}  // namespace Ornavel::UI
