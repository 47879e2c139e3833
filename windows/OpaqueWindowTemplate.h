#pragma once
// The dress of the game's full-screen result windows: the animator, the opaque background in the
// window's colour and a centred panel of the design size, wired into the window's look. The
// reward windows use a controller whose show animation also calls `OnPlaySound`.
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Ornavel::UI {
class ShipChangeStatView;
}  // namespace Ornavel::UI

namespace Ornavel::UI::Window {

class OpaqueAnimationWindow;

class OpaqueWindowTemplate {
public:
    // Like the opaque windows' fade, with the event "OnPlaySound" at 60 % of the show.
    static constexpr std::string_view kRewardController = "Animators/Windows/Reward";

    // Returns the panel, where the window's content goes.
    static Engine::GameObject* Dress(OpaqueAnimationWindow* window, std::string_view controllerPath);
    // A before-and-after stat row: the figure, the change text and the two bars.
    static UI::ShipChangeStatView* CreateChangeStatRow(Engine::GameObject* parent, std::string name,
                                                       Engine::Vector2 position);
};

}  // namespace Ornavel::UI::Window
