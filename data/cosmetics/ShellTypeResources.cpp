#include "data/cosmetics/ShellTypeResources.h"

#include "data/DataManager.h"
#include "game/battle/ShellObject.h"

namespace Ornavel {

const Base::OrderedMap<int, std::shared_ptr<ShellType>>& ShellTypeTraits::Types() {
    return DataManager::Instance()->ShellTypes();
}

Game::ShellObject* ShellTypeResources::GetShellObject(int typeId) {
    const std::shared_ptr<const Engine::Template> bullet =
        CosmeticTypeLookup::BundleTemplate(BundleOf(typeId), AssetOf(typeId, "Bullet"));
    return bullet ? bullet->GetComponent<Game::ShellObject>() : nullptr;
}

}  // namespace Ornavel
