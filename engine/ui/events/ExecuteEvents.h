#pragma once
// Delivery of one event to the components of an object. `Execute` calls every enabled component
// of the target that implements the handler interface, in component order, over a snapshot
// (a handler may add or destroy components); `GetEventHandler` finds the nearest object, from
// the given one up through its ancestors, that has such a component; `ExecuteHierarchy` delivers
// to that object. Stateless; main thread.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/events/PointerEventData.h"

namespace Engine {

class ExecuteEvents {
public:
    template <class Handler>
    static bool CanHandle(const GameObject* object) {
        if (object == nullptr || object->IsDestroyed() || !object->IsActiveInHierarchy()) {
            return false;
        }
        for (int i = 0; i < object->GetComponentCount(); ++i) {
            const Component* component = object->GetComponentAt(i);
            if (dynamic_cast<const Handler*>(component) != nullptr && Counts(component)) {
                return true;
            }
        }
        return false;
    }

    template <class Handler>
    static GameObject* GetEventHandler(GameObject* start) {
        for (GameObject* object = start; object != nullptr; object = object->GetParent()) {
            if (CanHandle<Handler>(object)) {
                return object;
            }
        }
        return nullptr;
    }

    // Calls `call(handler)` on each handler of the target; false when there was none.
    template <class Handler, class Call>
    static bool Execute(GameObject* target, Call&& call) {
        if (!CanHandle<Handler>(target)) {
            return false;
        }
        std::vector<Component*> components;
        for (int i = 0; i < target->GetComponentCount(); ++i) {
            components.push_back(target->GetComponentAt(i));
        }
        bool any = false;
        for (Component* component : components) {
            auto* handler = dynamic_cast<Handler*>(component);
            if (handler == nullptr || !Counts(component)) {
                continue;
            }
            any = true;
            call(*handler);
        }
        return any;
    }

    template <class Handler>
    static bool Execute(GameObject* target, PointerEventData& data,
                        void (Handler::*method)(PointerEventData&)) {
        data.used = false;
        return Execute<Handler>(target, [&](Handler& handler) { (handler.*method)(data); });
    }

    template <class Handler>
    static GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& data,
                                        void (Handler::*method)(PointerEventData&)) {
        GameObject* target = GetEventHandler<Handler>(start);
        if (target != nullptr) {
            Execute<Handler>(target, data, method);
        }
        return target;
    }

private:
    // Destroyed components and disabled behaviours take no events.
    static bool Counts(const Component* component) {
        if (component->IsDestroyed()) {
            return false;
        }
        const auto* behaviour = dynamic_cast<const Behaviour*>(component);
        return behaviour == nullptr || behaviour->IsActiveAndEnabled();
    }
};

}  // namespace Engine
