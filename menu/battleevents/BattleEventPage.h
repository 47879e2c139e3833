#pragma once
// The battle event's page: its standings and reward ladder, the attack button that leads to the
// match creation page, and the back button.
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "menu/SinglePage.h"

namespace Ornavel::Menu::BattleEvents {

class BattleEventPage : public SinglePage {
public:
    Engine::Event<> onAttackButtonClicked;

    Engine::Button* AttackButton() const { return attackButton_.Get(); }
    void SetAttackButton(Engine::Button* button) { attackButton_ = Engine::Ref<Engine::Button>(button); }

    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;
    virtual void AttackButton_OnClick();

private:
    Engine::Ref<Engine::Button> attackButton_;
};

}  // namespace Ornavel::Menu::BattleEvents
