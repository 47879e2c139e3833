/*
 * Turns a click on the back button into a sound followed by onBackButtonClicked; Back() raises
 * that same click, so it takes effect only once Start has subscribed.
 */
#include "menu/pages/SinglePage.h"

#include "core/AudioManager.h"

namespace Ornavel::Menu {

void SinglePage::Start() {
    if (Engine::Button* button = backButton_.Get()) {
        button->onClick.Subscribe(this, &SinglePage::BackButton_OnClick);
    }
}

void SinglePage::Back() {
    if (Engine::Button* button = backButton_.Get()) {
        button->onClick.Raise();
    }
}

void SinglePage::BackButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kBackSound);
    onBackButtonClicked.Raise();
}

}  // namespace Ornavel::Menu
