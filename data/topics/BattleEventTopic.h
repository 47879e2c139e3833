#pragma once
#include <memory>
#include <vector>

#include "engine/Event.h"

namespace Ornavel {

class BattleEventReward;
class ReceivedItem;

// The team battle event of the data store.
class BattleEventTopic {
public:
    static constexpr int BATTLE_EVENT_ADD_EXTRA_REWARD_COUNT = 3;

    // The team id joined.
    static inline Engine::Event<int> onBattleEventRegistered;
    static inline Engine::Event<std::shared_ptr<BattleEventReward>,
                                const std::vector<std::shared_ptr<ReceivedItem>>&>
        onBattleEventRewardCollected;
    static inline Engine::Event<> onBattleEventAttackMaked;
    // The points added.
    static inline Engine::Event<int> onBattleEventPointsAdded;
    static inline Engine::Event<> onBattleEventAttackBuyed;

    // Adds points to the event held; does nothing while no event is held. The answer is whether
    // the points were added.
    bool AddBattleEventPoints(int value);

protected:
    BattleEventTopic() = default;
    ~BattleEventTopic() = default;
};

}  // namespace Ornavel
