#pragma once
// The start page of the main screen: the player's standing and the buttons that lead to a match
// search, the battle season, the battle event, the customisation and the sale. It navigates by
// raising events; the menu shell chooses the page.
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "ui/Page.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Ornavel::Menu::Home {

class HomePage : public UI::Page {
public:
    static constexpr const char* kClickSound = "Sounds/Click";

    Engine::Event<> onBattleSeasonViewClicked;
    Engine::Event<> onAttackButtonClicked;
    Engine::Event<> onBattleEventButtonClicked;
    Engine::Event<> onCustomizationButtonClicked;
    Engine::Event<> onHardCurrencySaleButtonClicked;
    // Raised by nothing the menu listens to.
    Engine::Event<> onPiggyBankButtonClicked;

    Engine::Button* AttackButton() const { return attackButton_.Get(); }
    void SetAttackButton(Engine::Button* button) { attackButton_ = Engine::Ref<Engine::Button>(button); }

    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;
    virtual void AttackButton_OnClick();

private:
    Engine::Ref<Engine::Button> attackButton_;
};

}  // namespace Ornavel::Menu::Home
