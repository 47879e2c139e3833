#include "menu/home/HomePage.h"

#include "core/AudioManager.h"
#include "engine/GameObject.h"
#include "menu/MenuTemplate.h"

namespace Ornavel::Menu::Home {

void HomePage::Start() {
    if (Engine::Button* button = attackButton_.Get()) {
        button->onClick.Subscribe(this, &HomePage::AttackButton_OnClick);
    }
}

void HomePage::AttackButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onAttackButtonClicked.Raise();
}

Engine::GameObject* HomePage::CreateTemplate() {
    Engine::GameObject* root = MenuTemplate::CreatePageRoot("HomePage");
    auto* page = root->AddComponent<HomePage>();
    page->SetAttackButton(
        MenuTemplate::CreateButton(root, "AttackButton", {520.0f, 180.0f}, {0.0f, -560.0f}));
    return root;
}

}  // namespace Ornavel::Menu::Home
