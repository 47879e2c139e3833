#pragma once
// The filters of the inventory grid; the filter tab group is keyed by these values.

namespace Ornavel::Menu::Inventory {

enum class E_FilterType : int { All = 0, Chests = 1, BoostersPotions = 2, Drafts = 3, Folios = 4 };

}  // namespace Ornavel::Menu::Inventory
