#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Event.h"

namespace Ornavel {

class HolidayEvent;
class ReceivedItem;

// The holiday event of the data store: its sale, its special products and its gift. The gift
// takes one road: start-up stores the event, the menu claims the gift from the server and stores
// it, the entry sequence shows it and collects it, which marks the event's gift received.
class HolidayTopic {
public:
    using ReceivedItems = std::vector<std::shared_ptr<ReceivedItem>>;

    // The event and the gift items that were applied.
    static inline Engine::Event<std::shared_ptr<Ornavel::HolidayEvent>,
                                const std::vector<std::shared_ptr<ReceivedItem>>&>
        onHolidayEventRewardCollected;

    // Null when the server has no event. An ended event stays held until the next start-up.
    const std::shared_ptr<Ornavel::HolidayEvent>& HolidayEvent() const { return holidayEvent_; }
    // The gift the server granted, waiting to be shown and applied; empty when none.
    const ReceivedItems& HolidayEventReward() const { return holidayEventReward_; }

    void SetHolidayEvent(std::shared_ptr<Ornavel::HolidayEvent> value);
    void SetHolidayEventReward(ReceivedItems receivedItems);
    bool CanCollectHolidayEventReward() const;
    bool NeedShowHolidayEventReward() const { return !holidayEventReward_.empty(); }
    // Marks the gift received, applies it, raises onHolidayEventRewardCollected with the applied
    // items, then forgets them. Nothing without a held event and a stored gift.
    void CollectHolidayEventReward();
    // A running themed event while the discount in force is themed too.
    bool NeedShowHolidayEventWindow() const;

protected:
    HolidayTopic() = default;
    ~HolidayTopic() = default;

    std::shared_ptr<Ornavel::HolidayEvent> holidayEvent_;
    ReceivedItems holidayEventReward_;
};

}  // namespace Ornavel
