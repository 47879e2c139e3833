#pragma once
#include <memory>

#include "engine/Event.h"

namespace Ornavel {

class Match;

// The match in progress and the players' cards.
class MatchTopic {
public:
    static inline Engine::Event<std::shared_ptr<Match>> onMatchCreated;
    // The finished match, after its rewards were filled and before it is cleared.
    static inline Engine::Event<std::shared_ptr<Match>> onMatchEnded;
    static inline Engine::Event<> onMatchCanceled;

protected:
    MatchTopic() = default;
    ~MatchTopic() = default;
};

}  // namespace Ornavel
