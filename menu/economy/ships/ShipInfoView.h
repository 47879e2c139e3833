#pragma once
// The stat rows of the ship viewed on the ships page, each against the last ship of the
// catalogue at the top level, so every class is measured on the same scale.
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Ornavel {
class Ship;
}  // namespace Ornavel

namespace Ornavel::UI {
class ShipStatView;
}  // namespace Ornavel::UI

namespace Ornavel::Menu::Ships {

class ShipInfoView : public Engine::Behaviour {
public:
    // Only stores the two ships; `UpdateContent` draws them.
    void Set(std::shared_ptr<Ship> ship, std::shared_ptr<Ship> lastShip);
    void UpdateContent();

    const std::shared_ptr<Ship>& GetShip() const { return ship_; }
    UI::ShipStatView* HpShipStatView() const { return hpShipStatView_.Get(); }
    UI::ShipStatView* AttackShipStatView() const { return attackShipStatView_.Get(); }
    UI::ShipStatView* DefenseShipStatView() const { return defenseShipStatView_.Get(); }
    UI::ShipStatView* SeatsShipStatView() const { return seatsShipStatView_.Get(); }

    // "ShipInfoView" under `parent` with its four rows.
    static ShipInfoView* Create(Engine::GameObject* parent);

private:
    Engine::Ref<UI::ShipStatView> hpShipStatView_;
    Engine::Ref<UI::ShipStatView> attackShipStatView_;
    Engine::Ref<UI::ShipStatView> defenseShipStatView_;
    Engine::Ref<UI::ShipStatView> seatsShipStatView_;
    std::shared_ptr<Ship> ship_;
    std::shared_ptr<Ship> lastShip_;
};

}  // namespace Ornavel::Menu::Ships
