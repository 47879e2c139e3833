#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/Event.h"

namespace Ornavel {

class Achievement;
class ReceivedItem;
enum class E_AchievementTypeId : std::int32_t;

// The player's achievements, keyed by achievement type.
class AchievementsTopic {
public:
    using AchievementMap = Base::OrderedMap<E_AchievementTypeId, std::shared_ptr<Achievement>>;

    static inline Engine::Event<const AchievementMap&> onAchievementsSetted;
    static inline Engine::Event<std::shared_ptr<Achievement>> onAchievementProgressChanged;
    // The achievement and the index of the tier newly reached.
    static inline Engine::Event<std::shared_ptr<Achievement>, int> onAchievementTaskCompleted;
    // The achievement, the tier index claimed and the items applied.
    static inline Engine::Event<std::shared_ptr<Achievement>, int,
                                const std::vector<std::shared_ptr<ReceivedItem>>&>
        onAchievementRewardCollected;

protected:
    AchievementsTopic() = default;
    ~AchievementsTopic() = default;
};

}  // namespace Ornavel
