#pragma once
// The built-in templates of the store: one per kind of cell ("Store/" + class name, the paths the
// product bundles' template assets name), the group views of the store's tabs and the combined
// group's dot.
namespace Ornavel::Menu::Store {

inline constexpr const char* kCellFolder = "Store";
inline constexpr const char* kGroupViewFolder = "Menu/Store";
inline constexpr const char* kDotTemplate = "Menu/Store/ComboGroup/Dot";

void RegisterStoreTemplates();

}  // namespace Ornavel::Menu::Store
