#pragma once
// Pictures, shell templates, colours and collection names of a shell type; content in the
// bundles "shell_types2/group_" + id / 20.
#include <memory>

#include "data/cosmetics/E_ShellRarity.h"
#include "data/cosmetics/GroupedCosmeticTypeResources.h"
#include "data/cosmetics/ShellType.h"
#include "engine/scene/Template.h"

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
    // missing or has no ShellObject. The shell class belongs to the battle above this area: the
    // caller's code makes its type complete.
    template <class TShell = Game::ShellObject>
    static TShell* GetShellObject(int typeId) {
        const std::shared_ptr<const Engine::Template> bullet = GetShellTemplate(typeId);
        return bullet ? bullet->GetComponent<TShell>() : nullptr;
    }

private:
    static std::shared_ptr<const Engine::Template> GetShellTemplate(int typeId);
};

}  // namespace Ornavel
