#pragma once
// A new player level and what it adds to the current ship: hit points and seats before and after,
// the bars scaled to the last ship of the catalogue at ship level 30. "Sounds/Reward" plays at
// the show animation's event.
#include "engine/scene/Ref.h"
#include "ui/windowing/OpaqueAnimationWindow.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Ornavel::UI {
class ShipChangeStatView;
}  // namespace Ornavel::UI

namespace Ornavel::UI::Window {

class UserLevelUpWindow : public OpaqueAnimationWindow {
public:
    UserLevelUpWindow();

    // Refused with the warning "Use another Show".
    void Show(bool animation) override;
    // Without a current or a last ship the rows keep their template state.
    void Show(int level, bool animation);
    void OnPlaySound();

    Engine::Text* LevelText() const { return levelText_.Get(); }
    UI::ShipChangeStatView* HpShipChangeStatView() const { return hpShipChangeStatView_.Get(); }
    UI::ShipChangeStatView* SeatsShipChangeStatView() const { return seatsShipChangeStatView_.Get(); }

    static Engine::GameObject* CreateTemplate();

private:
    Engine::Ref<Engine::Text> levelText_;
    Engine::Ref<UI::ShipChangeStatView> hpShipChangeStatView_;
    Engine::Ref<UI::ShipChangeStatView> seatsShipChangeStatView_;
};

}  // namespace Ornavel::UI::Window
