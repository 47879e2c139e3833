#pragma once
#include <memory>

#include "engine/scene/Event.h"

namespace Ornavel {

class Season;
class SeasonInfo;
class SeasonReward;
class Rank;

// The rank season of the data store: the player's standing and the season's definition.
class SeasonTopic {
public:
    // The new standing.
    static inline Engine::Event<std::shared_ptr<Ornavel::Season>> onSeasonChenged;
    static inline Engine::Event<std::shared_ptr<Ornavel::SeasonInfo>> onSeasonInfoChenged;
    // Declared for the analytics layer; no operation raises it.
    static inline Engine::Event<std::shared_ptr<Ornavel::SeasonReward>> onSeasonRewardCollected;

    const std::shared_ptr<Ornavel::SeasonInfo>& SeasonInfo() const { return seasonInfo_; }
    const std::shared_ptr<Ornavel::Season>& Season() const { return season_; }
    // The standing the last SetSeason replaced; null until a second standing arrives.
    const std::shared_ptr<Ornavel::Season>& PrevSeason() const { return prevSeason_; }
    // The rewards of an ended season waiting to be handed over; null when none wait.
    const std::shared_ptr<Ornavel::SeasonReward>& SeasonReward() const { return seasonReward_; }

    void SetSeason(std::shared_ptr<Ornavel::Season> value);
    void SetSeasonInfo(std::shared_ptr<Ornavel::SeasonInfo> value);
    void SetSeasonReward(std::shared_ptr<Ornavel::SeasonReward> value);
    // Applies the waiting rewards once and drops them; no event. Nothing waiting, nothing done.
    void CollectSeasonReward();

    // The first rank, in the definition's order, whose maximum reaches the points; above every
    // maximum, the last (highest) rank. Null while no definition (or no rank) is held.
    std::shared_ptr<Rank> GetRank(int rankPoints) const;
    // The rank of the held standing; null while no standing or definition is held.
    std::shared_ptr<Rank> GetCurrentRank() const;

    // True when a season definition is held and the server clock is past its end.
    bool CheckEndedSeason() const;

protected:
    SeasonTopic() = default;
    ~SeasonTopic() = default;

    std::shared_ptr<Ornavel::SeasonInfo> seasonInfo_;
    std::shared_ptr<Ornavel::Season> season_;
    std::shared_ptr<Ornavel::Season> prevSeason_;
    std::shared_ptr<Ornavel::SeasonReward> seasonReward_;
};

}  // namespace Ornavel
