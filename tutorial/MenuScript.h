#pragma once
// The tutorial's menu part, run on the step machine when the menu loads right after the
// tutorial match: it leads the player from the main page through the bottom menu's ships tab to
// the ship page, presses that page's upgrade button, marks the tutorial Completed, and once the
// player leaves the upgrade page by its back button reloads the menu, which then opens in full.
//
//   BeforeShipUpgradeMainPage  mutes the music, waits until the scene preloader has hidden
//   ShipUpgradeMainPage        blocker on; hint; after its hide, presses the ships tab
//   ShipUpgradeShipPage        waits for the ship page's focus; hint; presses the upgrade button
//                              and raises Completed
//   ShipUpgradePage            at the end of that frame, blocker off; waits for a click of the
//                              upgrade page's back button; reloads the menu and ends the tutorial
//
// The buttons are found by their paths in the menu scene's layout, inactive ones included: the
// upgrade page is still hidden behind the page preloader when its back button is looked up.
namespace Engine {
class GameObject;
}

namespace Ornavel::Tutorial {

class TutorialProcess;

namespace MenuScript {

inline constexpr const char* kShipsButtonPath = "Canvas/AdaptivePanel/BottomMenu/Group/ShipsButton";
inline constexpr const char* kUpgradeButtonPath =
    "Canvas/AdaptivePanel/MainScrollView/Content/ShipPage/UpgradeButton";
inline constexpr const char* kUpgradeBackButtonPath = "Canvas/AdaptivePanel/ShipUpgradePage/BackButton";

// Texts of the two hints and of their Next buttons.
inline constexpr const char* kShipsHintKey = "tutorial_ship_upgrade_main_page";
inline constexpr const char* kUpgradeHintKey = "tutorial_ship_upgrade_ship_page";
inline constexpr const char* kNextKey = "tutorial_ship_upgrade_next";

inline constexpr const char* kHintAnimatorPath = "Animators/Tutorial/MenuHint";
inline constexpr const char* kPointerAnimatorPath = "Animators/Tutorial/MenuPointer";

// Builds the script's two hint views, hidden, under `stepsContainer` and hands them and the four
// steps to the machine.
void Register(TutorialProcess& process, Engine::GameObject* stepsContainer);

}  // namespace MenuScript

}  // namespace Ornavel::Tutorial
