#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

bool Counts(const Component* component) {
    if (component->IsDestroyed()) {
        return false;
    }
    const auto* behaviour = dynamic_cast<const Behaviour*>(component);
    return behaviour == nullptr || behaviour->IsActiveAndEnabled();
}

template <class T>
std::vector<T*> Active(const GameObject* object) {
    std::vector<T*> found;
    for (int i = 0; i < object->GetComponentCount(); ++i) {
        Component* component = object->GetComponentAt(i);
        if (auto* typed = dynamic_cast<T*>(component); typed != nullptr && Counts(component)) {
            found.push_back(typed);
        }
    }
    return found;
}

void CalculateInputs(const GameObject* object, int axis) {
    if (!object->IsActiveInHierarchy()) {
        return;
    }
    for (int i = 0; i < object->GetChildCount(); ++i) {
        CalculateInputs(object->GetChild(i), axis);
    }
    for (ILayoutElement* element : Active<ILayoutElement>(object)) {
        if (axis == 0) {
            element->CalculateLayoutInputHorizontal();
        } else {
            element->CalculateLayoutInputVertical();
        }
    }
}

void Control(GameObject* object, int axis) {
    if (!object->IsActiveInHierarchy() || dynamic_cast<RectTransform*>(object->GetTransform()) == nullptr) {
        return;
    }
    const std::vector<ILayoutController*> controllers = Active<ILayoutController>(object);
    // Self controllers size the object before the others lay out its children inside that size.
    for (ILayoutController* controller : controllers) {
        if (dynamic_cast<ILayoutSelfController*>(controller) != nullptr) {
            axis == 0 ? controller->SetLayoutHorizontal() : controller->SetLayoutVertical();
        }
    }
    for (ILayoutController* controller : controllers) {
        if (dynamic_cast<ILayoutSelfController*>(controller) == nullptr) {
            axis == 0 ? controller->SetLayoutHorizontal() : controller->SetLayoutVertical();
        }
    }
    // A handle per child: a controller is layout code, but nothing stops it from destroying.
    std::vector<Ref<GameObject>> children;
    for (int i = 0; i < object->GetChildCount(); ++i) {
        children.emplace_back(object->GetChild(i));
    }
    for (const Ref<GameObject>& child : children) {
        if (GameObject* alive = child.Get()) {
            Control(alive, axis);
        }
    }
}

}  // namespace

void LayoutRebuilder::RebuildSubtree(RectTransform* root) {
    if (root == nullptr || root->IsDestroyed() || root->GetGameObject() == nullptr) {
        return;
    }
    GameObject* object = root->GetGameObject();
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(object, axis);
        Control(object, axis);
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    RebuildSubtree(root);
    if (root != nullptr && !root->IsDestroyed()) {
        root->SyncSubtree();
    }
}

}  // namespace Engine
