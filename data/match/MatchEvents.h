#pragma once
// Events of a running match that listeners below the match flow subscribe to (the statistics
// mirror); the match flow raises them under its own names (`GameController::onResultRoundReceived`
// is this very event).
#include <memory>

#include "engine/scene/Event.h"

namespace Ornavel {

class Match;

struct MatchEvents {
    // Raised after each round once its data and result are stored in the match.
    static inline Engine::Event<std::shared_ptr<Match>> onResultRoundReceived;
};

}  // namespace Ornavel
