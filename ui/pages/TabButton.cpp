/*
 * Keeps a tab's state, redraws it through ApplyState and passes button clicks on with the tab's
 * index.
 */
#include "ui/pages/TabButton.h"

#include "engine/ui/widgets/Button.h"

namespace Ornavel::UI {

void TabButton::SetIsOn(bool value) {
    if (isOn_ == value) {
        return;
    }
    isOn_ = value;
    ApplyState();
}

void TabButton::SetIsAvailable(bool value) {
    if (isAvailable_ == value) {
        return;
    }
    isAvailable_ = value;
    ApplyState();
}

void TabButton::UpdateContent() {
    ApplyState();
}

void TabButton::Start() {
    if (Engine::Button* button = button_.Get()) {
        button->onClick.Subscribe(this, &TabButton::Button_OnClick);
    }
    // The setters skip unchanged values, so a tab still at its defaults gets its first draw here.
    ApplyState();
}

void TabButton::Button_OnClick() {
    onClick.Raise(index_);
}

}  // namespace Ornavel::UI
