#include "menu/battleevents/BattleEventPage.h"

#include "menu/MenuTemplate.h"

namespace Ornavel::Menu::BattleEvents {

void BattleEventPage::Start() {
    SinglePage::Start();
    if (Engine::Button* button = attackButton_.Get()) {
        button->onClick.Subscribe(this, &BattleEventPage::AttackButton_OnClick);
    }
}

void BattleEventPage::AttackButton_OnClick() {
    onAttackButtonClicked.Raise();
}

Engine::GameObject* BattleEventPage::CreateTemplate() {
    Engine::GameObject* root = MenuTemplate::CreatePageRoot("BattleEventPage");
    auto* page = root->AddComponent<BattleEventPage>();
    page->SetBackButton(MenuTemplate::CreateBackButton(root));
    page->SetAttackButton(
        MenuTemplate::CreateButton(root, "AttackButton", {420.0f, 160.0f}, {0.0f, -700.0f}));
    return root;
}

}  // namespace Ornavel::Menu::BattleEvents
