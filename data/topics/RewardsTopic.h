#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Event.h"

namespace Ornavel {

class Gift;
class ReceivedItem;

// Rewards and gifts of the data store: every granted item of any source reaches the player's
// state through one reward switch.
class RewardsTopic {
public:
    using ReceivedItems = std::vector<std::shared_ptr<ReceivedItem>>;

    // A waiting server gift was applied.
    static inline Engine::Event<std::shared_ptr<Gift>> onGiftCollected;
    // One reward item was applied; a skipped item raises nothing.
    static inline Engine::Event<std::shared_ptr<ReceivedItem>> onReceivedItemApplied;

    // Each item in order; an item that cannot be applied is skipped with a warning and the rest
    // are still applied.
    void ApplyReceivedItems(const ReceivedItems& receivedItems);
    // The reward switch: the one store operation of the item's kind, then onReceivedItemApplied.
    void ApplyReceivedItem(const std::shared_ptr<ReceivedItem>& receivedItem);

    // Absent while no gift waits.
    const std::optional<std::vector<std::shared_ptr<Gift>>>& Gifts() const { return gifts_; }
    void SetGifts(std::vector<std::shared_ptr<Gift>> gifts);
    // Applies every waiting gift in order, each followed by onGiftCollected, and forgets them.
    void CollectGifts();

protected:
    RewardsTopic() = default;
    ~RewardsTopic() = default;

    std::optional<std::vector<std::shared_ptr<Gift>>> gifts_;
};

}  // namespace Ornavel
