#pragma once
#include <memory>

#include "engine/Event.h"

namespace Ornavel {

class Gift;
class ReceivedItem;

// Rewards and gifts of the data store: every granted item of any source reaches the player's
// state through one reward switch.
class RewardsTopic {
public:
    // A waiting server gift was applied.
    static inline Engine::Event<std::shared_ptr<Gift>> onGiftCollected;
    // One reward item was applied; a skipped item raises nothing.
    static inline Engine::Event<std::shared_ptr<ReceivedItem>> onReceivedItemApplied;

protected:
    RewardsTopic() = default;
    ~RewardsTopic() = default;
};

}  // namespace Ornavel
