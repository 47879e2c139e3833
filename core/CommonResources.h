#pragma once
// The pop-up number view of the built-in resources: a new copy of the template "UI/PopUpView"
// under a parent, at local position zero and scale one unless given. Null when the template is
// missing or the parent is destroyed; the caller reads the view component off the copy.
#include "engine/math/Vector3.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Ornavel::Core {

class CommonResources {
public:
    static constexpr const char* kPopUpViewPath = "UI/PopUpView";

    static Engine::GameObject* GetPopUpView(Engine::Transform* parent);
    static Engine::GameObject* GetPopUpView(Engine::Transform* parent, Engine::Vector3 localPosition);
    static Engine::GameObject* GetPopUpView(Engine::Transform* parent, Engine::Vector3 localPosition,
                                            Engine::Vector3 localScale);
};

}  // namespace Ornavel::Core
