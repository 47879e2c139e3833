#pragma once
#include <memory>
#include <vector>

#include "engine/Event.h"

namespace Ornavel {

class DailyWinType;
class ReceivedItem;

// Daily wins and the daily login of the data store.
class DailyWinsTopic {
public:
    // The step just collected and the items applied.
    static inline Engine::Event<std::shared_ptr<DailyWinType>,
                                const std::vector<std::shared_ptr<ReceivedItem>>&>
        onDailyWinRewardCollected;

protected:
    DailyWinsTopic() = default;
    ~DailyWinsTopic() = default;
};

}  // namespace Ornavel
