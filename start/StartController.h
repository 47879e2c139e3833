#pragma once
// The start scene's controller. Its consent event is heard by the services that may start only
// after the player accepted the privacy policy (the ads start-up above all).
#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace Ornavel::Start {

class StartController : public Engine::Behaviour {
public:
    // Raised once the player accepted the privacy policy during the start-up sequence.
    static inline Engine::Event<> onPrivacyPolicyAccepted;
};

}  // namespace Ornavel::Start
