#pragma once
// The list of a skin's property badges under a vertical list, made again at every `Set`; the
// no-properties marker shows exactly when the skin has none.
#include <vector>

#include "data/ships/E_SkinPropertyType.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class VerticalLayoutGroup;
}  // namespace Engine

namespace Ornavel::Menu {

class SkinPropertiesView : public Engine::Behaviour {
public:
    void Set(const std::vector<E_SkinPropertyType>& skinPropertyTypes);

    Engine::VerticalLayoutGroup* VerticalLayoutGroup() const { return verticalLayoutGroup_.Get(); }
    Engine::GameObject* NonePropertiesGO() const { return nonePropertiesGO_.Get(); }
    void SetParts(Engine::VerticalLayoutGroup* verticalLayoutGroup, Engine::GameObject* nonePropertiesGO);

private:
    Engine::Ref<Engine::VerticalLayoutGroup> verticalLayoutGroup_;
    Engine::Ref<Engine::GameObject> nonePropertiesGO_;
};

}  // namespace Ornavel::Menu
