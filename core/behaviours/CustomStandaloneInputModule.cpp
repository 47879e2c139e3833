/*
 * Answers pointer questions in three steps: find an event system, translate the game's pointer
 * number into the engine's, forward the call. Without an event system the answer is null.
 */
#include "core/behaviours/CustomStandaloneInputModule.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/events/EventSystem.h"

namespace Ornavel::Core {

namespace {

// The engine's number for the desktop mouse.
constexpr int kEngineMousePointerId = 0;

// Changes only −1, which becomes 0; other numbers pass through, so 2 stays 2 and 0 also means the
// mouse.
int EnginePointerId(int pointerId) {
    return pointerId == CustomStandaloneInputModule::kMousePointerId ? kEngineMousePointerId : pointerId;
}

}  // namespace

// Looked up on each call and not cached, so a change of the current event system takes effect at
// once.
Engine::EventSystem* CustomStandaloneInputModule::System() const {
    if (auto* own = GetComponent<Engine::EventSystem>()) {
        return own;
    }
    return Engine::EventSystem::Current();
}

const Engine::PointerEventData* CustomStandaloneInputModule::GetPointerData() const {
    const Engine::EventSystem* system = System();
    return system != nullptr ? system->GetPointerData(kEngineMousePointerId) : nullptr;
}

Engine::GameObject* CustomStandaloneInputModule::ObjectUnderPointer(int pointerId) const {
    const Engine::EventSystem* system = System();
    return system != nullptr ? system->ObjectUnderPointer(EnginePointerId(pointerId)) : nullptr;
}

}  // namespace Ornavel::Core
