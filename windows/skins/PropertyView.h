#pragma once
// One bonus property of the skin info card: the property's emblem with its name drawn over it,
// both in the colour of the property's grade.
#include "data/ships/E_SkinPropertyType.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Ornavel::UI::Window::SkinInfo {

class PropertyView : public Engine::Behaviour {
public:
    void Set(E_SkinPropertyType skinPropertyType);

    Engine::Text* GetText() const { return text_.Get(); }

    // A line with its name label; the emblem is added by `Set`.
    static Engine::GameObject* CreateTemplate();

private:
    Engine::Ref<Engine::Text> text_;
};

}  // namespace Ornavel::UI::Window::SkinInfo
