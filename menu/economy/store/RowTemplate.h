#pragma once
// Pieces shared by the row templates of the quest and achievement lists.
#include <string>

#include "engine/math/Vector2.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Ornavel::UI {
class ProgressFillView;
class ReceivedItemGroupSmallView;
}  // namespace Ornavel::UI

namespace Ornavel::Menu::RowTemplate {

// A horizontal bar "ProgressFillView" with its fill.
UI::ProgressFillView* CreateProgressBar(Engine::GameObject* parent, Engine::Vector2 size,
                                        Engine::Vector2 position);

// The parts of a reward cell: a row of small item views above a button with its text.
struct RewardCell {
    Engine::GameObject* root = nullptr;
    Engine::Button* button = nullptr;
    Engine::Text* text = nullptr;
    UI::ReceivedItemGroupSmallView* items = nullptr;
};
RewardCell CreateRewardCell(Engine::GameObject* parent, Engine::Vector2 position);

// A mark image, hidden until the row shows it.
Engine::GameObject* CreateMark(Engine::GameObject* parent, const std::string& name, Engine::Vector2 size,
                               Engine::Vector2 position);

}  // namespace Ornavel::Menu::RowTemplate
