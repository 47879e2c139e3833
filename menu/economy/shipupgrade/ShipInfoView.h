#pragma once
// The ship of the upgrade page now and after the step: two pictures with their level texts and
// four stat rows showing the change, each against the last ship of the catalogue at the top
// level. An unbuilt ship has no level now: its rows are the plain level-1 stats.
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Ornavel {
class Ship;
}  // namespace Ornavel

namespace Ornavel::UI {
class ShipChangeStatView;
}  // namespace Ornavel::UI

namespace Ornavel::Menu::ShipUpgrade {

class ShipInfoView : public Engine::Behaviour {
public:
    static constexpr float kBeforeScale = 0.8f;

    // Stores both ships and sets the two pictures of the ship's skin.
    void Set(std::shared_ptr<Ship> ship, std::shared_ptr<Ship> lastShip);
    void UpdateContent();

    Engine::Image* ShipImage() const { return shipImage_.Get(); }
    Engine::Text* ShipText() const { return shipText_.Get(); }
    Engine::Image* AfterShipImage() const { return afterShipImage_.Get(); }
    Engine::Text* AfterShipText() const { return afterShipText_.Get(); }
    UI::ShipChangeStatView* HpShipChangeStatView() const { return hpShipChangeStatView_.Get(); }
    UI::ShipChangeStatView* AttackShipChangeStatView() const { return attackShipChangeStatView_.Get(); }
    UI::ShipChangeStatView* DefenseShipChangeStatView() const { return defenseShipChangeStatView_.Get(); }
    UI::ShipChangeStatView* SeatsShipChangeStatView() const { return seatsShipChangeStatView_.Get(); }

    // "ShipInfoView" under `parent`.
    static ShipInfoView* Create(Engine::GameObject* parent);

private:
    Engine::Ref<Engine::Image> shipImage_;
    Engine::Ref<Engine::Text> shipText_;
    Engine::Ref<Engine::Image> afterShipImage_;
    Engine::Ref<Engine::Text> afterShipText_;
    Engine::Ref<UI::ShipChangeStatView> hpShipChangeStatView_;
    Engine::Ref<UI::ShipChangeStatView> attackShipChangeStatView_;
    Engine::Ref<UI::ShipChangeStatView> defenseShipChangeStatView_;
    Engine::Ref<UI::ShipChangeStatView> seatsShipChangeStatView_;
    std::shared_ptr<Ship> ship_;
    std::shared_ptr<Ship> lastShip_;
};

}  // namespace Ornavel::Menu::ShipUpgrade
