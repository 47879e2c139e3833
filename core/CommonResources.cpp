/*
 * Makes a copy of one template under a given parent and sets its local position and scale. The
 * shorter overloads fill in defaults and end in the longest one, which does the work.
 */
#include "core/CommonResources.h"

#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"

namespace Ornavel::Core {

Engine::GameObject* CommonResources::GetPopUpView(Engine::Transform* parent) {
    return GetPopUpView(parent, Engine::Vector3(), Engine::Vector3::One());
}

Engine::GameObject* CommonResources::GetPopUpView(Engine::Transform* parent, Engine::Vector3 localPosition) {
    return GetPopUpView(parent, localPosition, Engine::Vector3::One());
}

Engine::GameObject* CommonResources::GetPopUpView(Engine::Transform* parent, Engine::Vector3 localPosition,
                                                  Engine::Vector3 localScale) {
    const std::shared_ptr<const Engine::Template> view =
        Engine::Resources::Load<Engine::Template>(kPopUpViewPath);
    if (!view) {
        return nullptr;
    }
    Engine::GameObject* copy = view->Instantiate(parent);
    if (copy == nullptr) {
        return nullptr;
    }
    // Placement follows Instantiate because local values count from the parent the copy now has,
    // and a failed copy has already returned.
    copy->GetTransform()->SetLocalPosition(localPosition);
    copy->GetTransform()->SetLocalScale(localScale);
    return copy;
}

}  // namespace Ornavel::Core
