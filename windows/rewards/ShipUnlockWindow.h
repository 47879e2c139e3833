#pragma once
// A ship class that the new player level unlocks: its name and the picture of its default skin
// at native size, scaled by the class's layout data. "Sounds/Reward" plays at the show
// animation's event.
#include "data/ships/Ship.h"
#include "engine/scene/Ref.h"
#include "ui/windowing/OpaqueAnimationWindow.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Ornavel::UI::Window {

class ShipUnlockWindow : public OpaqueAnimationWindow {
public:
    ShipUnlockWindow();

    // Refused with the warning "Use another Show".
    void Show(bool animation) override;
    // Without layout data for the class the picture keeps scale one.
    void Show(const Ship& ship, bool animation);
    void OnPlaySound();

    Engine::Text* NameText() const { return nameText_.Get(); }
    Engine::Image* ShipImage() const { return shipImage_.Get(); }

    static Engine::GameObject* CreateTemplate();

private:
    Engine::Ref<Engine::Text> nameText_;
    Engine::Ref<Engine::Image> shipImage_;
};

}  // namespace Ornavel::UI::Window
