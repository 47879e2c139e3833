#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/scene/Event.h"

namespace Ornavel {

class Achievement;
struct AchievementType;
class ReceivedItem;
enum class E_AchievementTypeId : std::int32_t;

// The player's achievements and their catalogue, keyed by achievement type in the server's
// order. Start-up stores the catalogue, then the player's achievements built on it; from then on
// the progress mirror and the page's claims change them, until the next start-up replaces them.
class AchievementsTopic {
public:
    using AchievementMap = Base::OrderedMap<E_AchievementTypeId, std::shared_ptr<Achievement>>;
    using AchievementTypeMap = Base::OrderedMap<E_AchievementTypeId, std::shared_ptr<AchievementType>>;
    using ReceivedItems = std::vector<std::shared_ptr<ReceivedItem>>;

    static inline Engine::Event<const AchievementMap&> onAchievementsSetted;
    static inline Engine::Event<std::shared_ptr<Achievement>> onAchievementProgressChanged;
    // The achievement and the index of the tier newly reached; after the progress event, once
    // per tier in ascending order.
    static inline Engine::Event<std::shared_ptr<Achievement>, int> onAchievementTaskCompleted;
    // The achievement, the tier index claimed and the items applied.
    static inline Engine::Event<std::shared_ptr<Achievement>, int,
                                const std::vector<std::shared_ptr<ReceivedItem>>&>
        onAchievementRewardCollected;

    const AchievementMap& Achievements() const { return achievements_; }
    const AchievementTypeMap& AchievementTypes() const { return achievementTypes_; }

    void SetAchievementTypes(AchievementTypeMap value);
    void SetAchievements(AchievementMap value);
    // The kind's value raised by the amount; an amount of 0 still raises the progress event.
    void AddAchievementProgress(E_AchievementTypeId type, int value);
    // The kind's value set to `value` only when that is above it; otherwise no event.
    void SetAchievementProgress(E_AchievementTypeId type, int value);
    // Applies the claimed items, counts the claim, then raises onAchievementRewardCollected with
    // the index of the tier claimed.
    void CollectAchievementReward(E_AchievementTypeId type, const ReceivedItems& receivedItems);

protected:
    AchievementsTopic() = default;
    ~AchievementsTopic() = default;

    AchievementMap achievements_;
    AchievementTypeMap achievementTypes_;

private:
    std::shared_ptr<Achievement> HeldAchievement(E_AchievementTypeId type, const char* operation) const;
    static void UpdateProgress(const std::shared_ptr<Achievement>& achievement, int value);
};

}  // namespace Ornavel
