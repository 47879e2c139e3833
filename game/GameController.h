#pragma once
// The match controller. Only its round-result event is declared so far, so that the services
// that follow each decided round can listen to it; the controller itself (behaviours, round
// loop, end of match) joins with the match flow.
#include <memory>

#include "engine/Event.h"

namespace Ornavel {
class Match;
}

namespace Ornavel::Game {

class GameController {
public:
    // Raised after each round once its data and result are stored in the match.
    static inline Engine::Event<std::shared_ptr<Match>> onResultRoundReceived;
};

}  // namespace Ornavel::Game
