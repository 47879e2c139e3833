#pragma once
// The player's running statistics as the data store's rules read them (offer pacing, the ads
// rules, the match card of a new match). The statistics mirror of the services, above this area,
// is the one implementation: it names itself the source when it is linked into the program, so
// the rules here read it without naming it.
//
// `Existing` is the running mirror or null; `Instance` is the running mirror, made in the active
// scene when there is none, as the mirror's own `Instance` does. Without a source (a program that
// has no mirror at all) `Existing` is null and `Instance` is a record of zeros. Main thread only.
#include <memory>

#include "base/DateTime.h"
#include "data/player/BaseStatisticsData.h"

namespace Ornavel {

class PlayerStatistics {
public:
    virtual ~PlayerStatistics() = default;

    // Won + lost + drawn.
    virtual int MatchesEnded() const = 0;
    // Counted matches ended in this run of the application.
    virtual int CurrentMatchesEnded() const = 0;
    // UTC.
    virtual Base::DateTime CreateDate() const = 0;
    virtual bool IsInappBuying() const = 0;
    virtual bool IsHardInappBuying() const = 0;
    virtual float TotalInappPrice() const = 0;
    virtual int AttackMax() const = 0;
    virtual int DefenseMax() const = 0;
    // The short record of the player's own match card.
    virtual std::shared_ptr<BaseStatisticsData> CreateNowBaseStatisticsData() const = 0;

    struct Source {
        const PlayerStatistics* (*existing)() = nullptr;
        const PlayerStatistics* (*instance)() = nullptr;
    };
    static void SetSource(Source source);

    static const PlayerStatistics* Existing();
    static const PlayerStatistics& Instance();
};

}  // namespace Ornavel
