#pragma once
// Shared pieces of the menu's page templates: a page root that fills the panel it is placed in,
// and the buttons the navigation and the tutorial find by name.
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Ornavel::UI {
class PageTabGroup;
class ShipChangeStatView;
class ShipStatView;
}  // namespace Ornavel::UI

namespace Ornavel::Menu::MenuTemplate {

// The resources folder of the menu's templates: "Menu/" + the type name.
inline constexpr const char* kFolder = "Menu";

// A stretched rectangle named after the page; it fills its parent once placed.
Engine::GameObject* CreatePageRoot(const std::string& name);

Engine::Button* CreateButton(Engine::GameObject* parent, const std::string& name, Engine::Vector2 size,
                             Engine::Vector2 position);

// A centred label that takes no taps.
Engine::Text* CreateLabel(Engine::GameObject* parent, const std::string& name, Engine::Vector2 size,
                          Engine::Vector2 position, int fontSize);
// The same, showing the current language's text of `localizedKey`.
Engine::Text* CreateLocalizedLabel(Engine::GameObject* parent, const std::string& name, Engine::Vector2 size,
                                   Engine::Vector2 position, int fontSize, const std::string& localizedKey);
// A picture that takes no taps.
Engine::Image* CreateImage(Engine::GameObject* parent, const std::string& name, Engine::Vector2 size,
                           Engine::Vector2 position);
// A stat row: its figure over a bar.
UI::ShipStatView* CreateStatRow(Engine::GameObject* parent, const std::string& name,
                                Engine::Vector2 position);
// A stat row with the change a step would bring: the gain beside the figure and a second bar.
UI::ShipChangeStatView* CreateChangeStatRow(Engine::GameObject* parent, const std::string& name,
                                            Engine::Vector2 position);

// The back button of a single page, top left.
Engine::Button* CreateBackButton(Engine::GameObject* page);

// A tab group "Tabs" under `page`, not initialised at its start since the page initialises it:
// tab i has the button named by the entry's first element under "TabButtons" and the page root
// of its second, moved under "TabPages".
UI::PageTabGroup* CreatePageTabGroup(Engine::GameObject* page,
                                     const std::vector<std::pair<std::string, Engine::GameObject*>>& tabs,
                                     int defaultTabIndex);

}  // namespace Ornavel::Menu::MenuTemplate
