#pragma once
// The parts of the small pop-ups that point at a tapped item (the inventory's and the skins'
// actions): a transparent full-screen background that is a close button, and a panel that
// stacks its rows and grows with them. Called only from template factories.
#include <string>

#include "engine/math/Vector2.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace Engine

namespace Ornavel::UI {
class Arrow;
}

namespace Ornavel::UI::Window {

class BaseWindow;

struct PopUpPanel {
    static constexpr float kWidth = 640.0f;
    static constexpr float kRowHeight = 110.0f;

    // The background and the panel on the window's root; returns the panel.
    static Engine::RectTransform* Create(BaseWindow* window);
    // A row of the panel: a label of `height`, or a button with the text of `localizedKey`.
    static Engine::Text* AddLabel(Engine::RectTransform* panel, std::string name, float height, int fontSize);
    static Engine::Button* AddButton(Engine::RectTransform* panel, std::string name,
                                     std::string localizedKey);
    // The arrow at the panel's edge, outside the layout; the arrow pictures are "Arrows/Arrow_"
    // + direction, and a missing one keeps the template's box.
    static Arrow* AddArrow(Engine::RectTransform* panel);
};

}  // namespace Ornavel::UI::Window
