/*
 * Turns clicks on the page's buttons into a sound and, for skins, upgrade and create, an event
 * that leaves the reaction to its listeners. CreateTemplate makes the buttons and passes them to
 * SetButtons, which only stores them. Start does the subscribing, so the buttons must be set
 * before it runs.
 */
#include "menu/economy/ShipPage.h"

#include "core/AudioManager.h"
#include "engine/GameObject.h"
#include "menu/MenuTemplate.h"

namespace Ornavel::Menu::Ships {

// All four parameters have the same type, so the compiler cannot catch a swapped pair; keep the
// order at the call.
void ShipPage::SetButtons(Engine::Button* pirates, Engine::Button* skins, Engine::Button* upgrade,
                          Engine::Button* create) {
    piratesButton_ = Engine::Ref<Engine::Button>(pirates);
    skinsButton_ = Engine::Ref<Engine::Button>(skins);
    upgradeButton_ = Engine::Ref<Engine::Button>(upgrade);
    createButton_ = Engine::Ref<Engine::Button>(create);
}

void ShipPage::Start() {
    if (Engine::Button* button = piratesButton_.Get()) {
        button->onClick.Subscribe(this, &ShipPage::PiratesButton_OnClick);
    }
    if (Engine::Button* button = skinsButton_.Get()) {
        button->onClick.Subscribe(this, &ShipPage::SkinsButton_OnClick);
    }
    if (Engine::Button* button = upgradeButton_.Get()) {
        button->onClick.Subscribe(this, &ShipPage::UpgradeButton_OnClick);
    }
    if (Engine::Button* button = createButton_.Get()) {
        button->onClick.Subscribe(this, &ShipPage::CreateButton_OnClick);
    }
}

void ShipPage::PiratesButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
}

void ShipPage::SkinsButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onSkinsButtonClicked.Raise();
}

void ShipPage::UpgradeButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onUpgradeButtonClicked.Raise();
}

void ShipPage::CreateButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onCreateButtonClicked.Raise();
}

Engine::GameObject* ShipPage::CreateTemplate() {
    Engine::GameObject* root = MenuTemplate::CreatePageRoot("ShipPage");
    auto* page = root->AddComponent<ShipPage>();
    // Upgrade and create take the same rectangle, so a change to one's size or place belongs to
    // the other too. It spans -210 to 210, which leaves 70 units to the side buttons, whose inner
    // edges are at -280 and 280.
    page->SetButtons(MenuTemplate::CreateButton(root, "PiratesButton", {200.0f, 160.0f}, {-380.0f, -560.0f}),
                     MenuTemplate::CreateButton(root, "SkinsButton", {200.0f, 160.0f}, {380.0f, -560.0f}),
                     MenuTemplate::CreateButton(root, "UpgradeButton", {420.0f, 160.0f}, {0.0f, -560.0f}),
                     MenuTemplate::CreateButton(root, "CreateButton", {420.0f, 160.0f}, {0.0f, -560.0f}));
    return root;
}

}  // namespace Ornavel::Menu::Ships
