/*
 * Connects the shared cosmetic lookup to the catalogue held by DataManager and supplies the bullet
 * template in which GetShellObject looks for its component.
 */
#include "data/cosmetics/ShellTypeResources.h"

#include "data/DataManager.h"

namespace Ornavel {

const Base::OrderedMap<int, std::shared_ptr<ShellType>>& ShellTypeTraits::Types() {
    return DataManager::Instance()->ShellTypes();
}

std::shared_ptr<const Engine::Template> ShellTypeResources::GetShellTemplate(int typeId) {
    return CosmeticTypeLookup::BundleTemplate(BundleOf(typeId), AssetOf(typeId, "Bullet"));
}

}  // namespace Ornavel
