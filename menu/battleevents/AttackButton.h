#pragma once
// The attack button of the battle event page: a free face while free attacks are left, else an
// advertisement face while watched advertisements can unlock one, else the paid face with the
// price. A click sounds and raises `onClicked`; the page decides what the attack costs.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Ornavel {
struct Stuff;
}  // namespace Ornavel

namespace Ornavel::Menu::BattleEvents {

class AttackButton : public Engine::Behaviour {
public:
    static constexpr const char* kClickSound = "Sounds/Click";

    Engine::Event<> onClicked;

    // Without a price (an event type that sells no attacks) the price text stays empty.
    void Init(const Stuff* price);
    void SetAttacks(int free, int ads);

    Engine::Button* GetButton() const { return button_.Get(); }
    Engine::GameObject* FreeGO() const { return freeGO_.Get(); }
    Engine::GameObject* AdsGO() const { return adsGO_.Get(); }
    Engine::GameObject* PaidGO() const { return paidGO_.Get(); }
    Engine::Text* PriceText() const { return priceText_.Get(); }

    static AttackButton* Create(Engine::GameObject* parent);

protected:
    void Start() override;

private:
    void Button_OnClick();

    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::GameObject> freeGO_;
    Engine::Ref<Engine::GameObject> adsGO_;
    Engine::Ref<Engine::GameObject> paidGO_;
    Engine::Ref<Engine::Text> priceText_;
};

}  // namespace Ornavel::Menu::BattleEvents
