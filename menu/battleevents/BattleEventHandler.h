#pragma once
// The registration dialogue of the battle event: the offer window, the join request, the team
// assignment and the window that confirms it. The success continuation runs only once the
// player has joined and closed the confirmation; a closed offer or a refusal runs nothing.
#include <functional>

#include "engine/scene/Behaviour.h"
#include "engine/loop/Routine.h"

namespace Ornavel::Menu::BattleEvents {

class BattleEventHandler : public Engine::Behaviour {
public:
    // Starts the dialogue as a routine of this handler; `success` may be empty.
    void RegisterProcess(std::function<void()> success);
    // The dialogue itself, for callers that run it inside a routine of their own.
    Engine::Routine RegisterProcessCoroutine(std::function<void()> success);
};

}  // namespace Ornavel::Menu::BattleEvents
