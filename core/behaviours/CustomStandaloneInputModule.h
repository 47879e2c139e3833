#pragma once
// The input module's questions that the game asks of the pointer: the mouse pointer's data and
// the object under a pointer at its last event. Placed beside the event system; it answers from
// the event system on its own object, else the current one. The game calls the mouse pointer
// −1, the engine numbers it 0: −1 is taken for the mouse everywhere here.
#include "engine/scene/Behaviour.h"

namespace Engine {
class EventSystem;
class GameObject;
struct PointerEventData;
}  // namespace Engine

namespace Ornavel::Core {

class CustomStandaloneInputModule : public Engine::Behaviour {
public:
    static constexpr int kMousePointerId = -1;

    // Null before the mouse was seen.
    const Engine::PointerEventData* GetPointerData() const;
    Engine::GameObject* ObjectUnderPointer(int pointerId) const;
    Engine::GameObject* ObjectUnderPointer() const { return ObjectUnderPointer(kMousePointerId); }

private:
    Engine::EventSystem* System() const;
};

}  // namespace Ornavel::Core
