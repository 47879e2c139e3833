#pragma once
#include <memory>
#include <vector>

#include "engine/Event.h"

namespace Ornavel {

class HolidayEvent;
class ReceivedItem;

// The holiday event of the data store: its sale, its special products and its gift.
class HolidayTopic {
public:
    // The event and the gift items that were applied.
    static inline Engine::Event<std::shared_ptr<HolidayEvent>,
                                const std::vector<std::shared_ptr<ReceivedItem>>&>
        onHolidayEventRewardCollected;

protected:
    HolidayTopic() = default;
    ~HolidayTopic() = default;
};

}  // namespace Ornavel
