#pragma once
#include <memory>

#include "engine/Event.h"

namespace Ornavel {

class Season;
class SeasonInfo;
class SeasonReward;

// The rank season of the data store: the player's standing and the season's definition.
class SeasonTopic {
public:
    // The new standing.
    static inline Engine::Event<std::shared_ptr<Season>> onSeasonChenged;
    static inline Engine::Event<std::shared_ptr<SeasonInfo>> onSeasonInfoChenged;
    // Declared for the analytics layer; no operation raises it.
    static inline Engine::Event<std::shared_ptr<SeasonReward>> onSeasonRewardCollected;

    // True when a season definition is held and the server clock is past its end.
    bool CheckEndedSeason() const;

protected:
    SeasonTopic() = default;
    ~SeasonTopic() = default;
};

}  // namespace Ornavel
