/*
 * Switches a page's object on and off, raising each static event after the step it announces.
 */
#include "ui/pages/Page.h"

#include "engine/scene/GameObject.h"

namespace Ornavel::UI {

bool Page::IsShow() const {
    return GetGameObject() != nullptr && GetGameObject()->IsActiveSelf();
}

void Page::Init() {
    isInit_ = true;
}

void Page::Show() {
    GetGameObject()->SetActive(true);
    // An `Init` override that skips the base call leaves the flag unset and runs again at each
    // show.
    if (!isInit_) {
        Init();
    }
    onPageShowed.Raise(this);
}

void Page::Hide() {
    GetGameObject()->SetActive(false);
    onPageHided.Raise(this);
}

void Page::OnFocus() {
    onPageFocused.Raise(this);
}

void Page::OnUnFocus() {
    onPageUnFocused.Raise(this);
}

}  // namespace Ornavel::UI
