#pragma once
#include <memory>
#include <vector>

#include "base/DateTime.h"
#include "engine/scene/Event.h"

namespace Ornavel {

class DailyWin;
struct DailyWinType;
struct DailyLogin;
struct DailyLoginType;
class ReceivedItem;

// Daily wins and the daily login of the data store. Start-up stores the catalogue of steps and
// then today's track; each won counted match adds a win; the menu claims a reached step from
// the server and keeps its reward here until the entry sequence shows and collects it. The
// daily-login records are kept as they are: no flow fills or reads them.
class DailyWinsTopic {
public:
    using DailyWinTypeList = std::vector<std::shared_ptr<DailyWinType>>;
    using ReceivedItems = std::vector<std::shared_ptr<ReceivedItem>>;

    // The step just collected and the items applied.
    static inline Engine::Event<std::shared_ptr<DailyWinType>,
                                const std::vector<std::shared_ptr<ReceivedItem>>&>
        onDailyWinRewardCollected;

    const DailyWinTypeList& DailyWinTypes() const { return dailyWinTypes_; }
    // Today's track; null until start-up stored it.
    const std::shared_ptr<Ornavel::DailyWin>& DailyWin() const { return dailyWin_; }
    // A claimed step reward waiting to be shown; empty when none.
    const ReceivedItems& DailyWinReward() const { return dailyWinReward_; }
    // The end of today's track on the server clock; unset until the track was stored.
    Base::DateTime DailyWinEndDate() const { return dailyWinEndDate_; }

    void SetDailyWinTypes(DailyWinTypeList value);
    // Stores today's track; it ends at the next midnight (UTC) of the server clock.
    void SetDailyWin(std::shared_ptr<Ornavel::DailyWin> value);
    // One more win today; no event. Nothing (warning) while no track is stored.
    void AddDailyWinProgress();
    void SetDailyWinReward(ReceivedItems value);
    bool NeedShowDailyWinReward() const { return !dailyWinReward_.empty(); }
    // Applies the waiting reward, counts the claim of the step that was current and raises
    // onDailyWinRewardCollected with that step, then forgets the reward. Nothing waiting, nothing
    // done. Without a track or a step the items are still applied, without an event (warning).
    void CollectDailyWinReward();
    bool CheckEndedDailyWin() const;

    const std::shared_ptr<Ornavel::DailyLogin>& DailyLogin() const { return dailyLogin_; }
    const std::vector<std::shared_ptr<DailyLoginType>>& DailyLoginTypes() const { return dailyLoginTypes_; }
    void SetDailyLogin(std::shared_ptr<Ornavel::DailyLogin> value);
    void SetDailyLoginTypes(std::vector<std::shared_ptr<DailyLoginType>> value);

protected:
    DailyWinsTopic() = default;
    ~DailyWinsTopic() = default;

    DailyWinTypeList dailyWinTypes_;
    std::shared_ptr<Ornavel::DailyWin> dailyWin_;
    ReceivedItems dailyWinReward_;
    Base::DateTime dailyWinEndDate_;
    std::shared_ptr<Ornavel::DailyLogin> dailyLogin_;
    std::vector<std::shared_ptr<DailyLoginType>> dailyLoginTypes_;
};

}  // namespace Ornavel
