#pragma once
// Pictures, shell templates, colours and collection names of a shell type; content in the
// bundles "shell_types2/group_" + id / 20.
#include <memory>

#include "data/cosmetics/E_ShellRarity.h"
#include "data/cosmetics/GroupedCosmeticTypeResources.h"
#include "data/cosmetics/ShellType.h"

namespace Ornavel {

namespace Game {
class ShellObject;
}  // namespace Game

struct ShellTypeTraits {
    using Type = ShellType;
    using Rarity = E_ShellRarity;
    static constexpr const char* kKind = "Shell";
    static constexpr const char* kBundleName = "shell_types2/group_";
    static constexpr const char* kTypesName = "ShellTypes";
    static const Base::OrderedMap<int, std::shared_ptr<ShellType>>& Types();
};

class ShellTypeResources : public GroupedCosmeticTypeResources<ShellTypeTraits> {
public:
    // The shell template of the type: the ShellObject of the template "ShellType_{type}_Bullet"
    // itself, never woken; the battle spawns its own copies of it. Null when the template is
    // missing or has no ShellObject.
    static Game::ShellObject* GetShellObject(int typeId);
};

}  // namespace Ornavel
