#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "engine/scene/Event.h"

namespace Ornavel {

class BattleEvent;
class BattleEventFinish;
class BattleEventInfo;
class BattleEventReward;
class BattleEventType;
class BattleEventUserPlace;
class ReceivedItem;

// The team battle event of the data store: the player's event state, the event's definition with
// the reward steps laid out so far, the standings, the finish summary and the rating cache.
class BattleEventTopic {
public:
    using ReceivedItems = std::vector<std::shared_ptr<ReceivedItem>>;
    using RewardMap = Base::OrderedMap<int, std::shared_ptr<BattleEventReward>>;
    using UserPlaces = std::vector<std::shared_ptr<BattleEventUserPlace>>;

    // Extra steps are laid out in blocks of this many.
    static constexpr int BATTLE_EVENT_ADD_EXTRA_REWARD_COUNT = 3;

    // The team id joined.
    static inline Engine::Event<int> onBattleEventRegistered;
    static inline Engine::Event<std::shared_ptr<BattleEventReward>, const ReceivedItems&>
        onBattleEventRewardCollected;
    static inline Engine::Event<> onBattleEventAttackMaked;
    // The points added.
    static inline Engine::Event<int> onBattleEventPointsAdded;
    static inline Engine::Event<> onBattleEventAttackBuyed;

    // Each null while there is none.
    const std::shared_ptr<Ornavel::BattleEvent>& BattleEvent() const { return battleEvent_; }
    const std::shared_ptr<Ornavel::BattleEventType>& BattleEventType() const { return battleEventType_; }
    const std::shared_ptr<Ornavel::BattleEventInfo>& BattleEventInfo() const { return battleEventInfo_; }
    const std::shared_ptr<Ornavel::BattleEventFinish>& BattleEventFinish() const {
        return battleEventFinish_;
    }
    // The type's steps followed by the extra steps laid out so far; null without a type.
    const RewardMap* BattleEventRewardAndExtraRewards() const {
        return battleEventRewardAndExtraRewards_ ? &*battleEventRewardAndExtraRewards_ : nullptr;
    }

    // Only store.
    void SetBattleEvent(std::shared_ptr<Ornavel::BattleEvent> value);
    void SetBattleEventInfo(std::shared_ptr<Ornavel::BattleEventInfo> value);
    void SetBattleEventFinish(std::shared_ptr<Ornavel::BattleEventFinish> value);
    // Stores the type and lays its steps out afresh, with the extra steps the held points have
    // passed; start-up sets the event state first.
    void SetBattleEventType(std::shared_ptr<Ornavel::BattleEventType> value);

    // The operations below run after the server confirmed them and expect a held event (and,
    // for steps and prices, its type); without one they change nothing and raise nothing.
    void RegisterBattleEvent(int teamId);
    // Adds the points, extends the extra steps for the new total, then onBattleEventPointsAdded.
    // The answer is whether an event was held to take them.
    bool AddBattleEventPoints(int value);
    // Records the claim and applies its items; the event names the step, so an id that is not
    // one of the laid-out steps raises nothing, with a warning.
    void CollectBattleEventReward(int id, const ReceivedItems& receivedItems);
    // Adds a ready attack and pays the type's attack price once.
    void BuyBattleEventAttack();
    // Moves an attack from the advertisement pool to the ready pool; no event.
    void WatchedAdsBattleEventAttack();
    void MakeBattleEventAttack();

    // The first laid-out step whose target is above the points; null when every step is reached.
    std::shared_ptr<BattleEventReward> GetBattleEventReward(int points) const;
    // Reached and not claimed.
    bool CheckCompleteAndNotReceiveBattleEventReward(int id) const;

    // Events are switched on, the player ended enough matches, and the held event has not ended.
    bool IsBattleEventAvailable() const;
    // Available, and the last stretch before the end in which no new match starts is still ahead.
    bool IsBattleEventMatchAvailable() const;
    // Available, the player is not a member, and the offer was not shown in this run.
    bool NeedShowBattleEventRegistrationWindow() const;
    void ShowedBattleEventRegistrationWindow() { isShowedBattleEventRegistrationWindow_ = true; }
    bool NeedShowBattleEventFinishWindow() const { return battleEventFinish_ != nullptr; }
    // Applies the summary's personal rewards, then its team rewards, and drops it; no event.
    void ShowedBattleEventFinishWindow();

    // The cached rating: the top rows and the rows around the player, as last fetched.
    const UserPlaces& BattleEventWorldUserPlaces() const { return battleEventWorldUserPlaces_; }
    const UserPlaces& BattleEventMyRatingUserPlaces() const { return battleEventMyRatingUserPlaces_; }
    // Server time of the last store; unset before the first.
    Base::DateTime BattleEventLastUpdateUserPlacesDateTime() const {
        return battleEventLastUpdateUserPlacesDateTime_;
    }
    // Stores both lists, fetched for that event, at the server clock's time.
    void SetBattleEventUserPlaces(UserPlaces world, UserPlaces mine, int battleEventId);
    // True before the first fetch, once more than 30 seconds of server time passed since the last,
    // and when the cached lists belong to another event than the one asked about (the rating
    // window's, which need not be the event held now).
    bool NeedUpdateBattleEventUserPlaces(int battleEventId) const;

    // The bot last chosen for the held event's type; 0 when none was. Kept in the preference
    // store per type id, without forcing the store to disk.
    int BattleEventSelectedBotId() const;
    void SetBattleEventSelectedBotId(int id);

protected:
    BattleEventTopic() = default;
    ~BattleEventTopic() = default;

    // Appends extra steps past the last laid-out one until one is above the points.
    void CheckAndAddBattleEventExtraRewards(int points);

    std::shared_ptr<Ornavel::BattleEvent> battleEvent_;
    std::shared_ptr<Ornavel::BattleEventType> battleEventType_;
    std::shared_ptr<Ornavel::BattleEventInfo> battleEventInfo_;
    std::shared_ptr<Ornavel::BattleEventFinish> battleEventFinish_;
    std::optional<RewardMap> battleEventRewardAndExtraRewards_;
    UserPlaces battleEventWorldUserPlaces_;
    UserPlaces battleEventMyRatingUserPlaces_;
    Base::DateTime battleEventLastUpdateUserPlacesDateTime_;
    // The event the cached rating belongs to; none before the first fetch or when none was held.
    std::optional<int> battleEventUserPlacesEventId_;
    bool isShowedBattleEventRegistrationWindow_ = false;
};

}  // namespace Ornavel
