#pragma once

namespace Ornavel::Menu {

// Registers the menu scene's builder under its build index.
void RegisterMenuScene();

}  // namespace Ornavel::Menu
