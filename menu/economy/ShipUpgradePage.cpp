/*
 * Ties a back button to one handler that plays the click sound and then raises
 * onBackButtonClicked. Back raises the button's own click event instead of calling that handler,
 * so both ways in depend on Start having subscribed it; without a button, neither does anything.
 */
#include "menu/economy/ShipUpgradePage.h"

#include "core/AudioManager.h"
#include "engine/GameObject.h"
#include "menu/MenuTemplate.h"

namespace Ornavel::Menu::ShipUpgrade {

void ShipUpgradePage::Start() {
    if (Engine::Button* button = backButton_.Get()) {
        button->onClick.Subscribe(this, &ShipUpgradePage::BackButton_OnClick);
    }
}

void ShipUpgradePage::Back() {
    if (Engine::Button* button = backButton_.Get()) {
        button->onClick.Raise();
    }
}

void ShipUpgradePage::BackButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onBackButtonClicked.Raise();
}

Engine::GameObject* ShipUpgradePage::CreateTemplate() {
    Engine::GameObject* root = MenuTemplate::CreatePageRoot("ShipUpgradePage");
    auto* page = root->AddComponent<ShipUpgradePage>();
    page->SetBackButton(MenuTemplate::CreateBackButton(root));
    return root;
}

}  // namespace Ornavel::Menu::ShipUpgrade
