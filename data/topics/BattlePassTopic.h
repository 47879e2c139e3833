#pragma once
#include <memory>
#include <vector>

#include "engine/Event.h"

namespace Ornavel {

class BattleSeason;
class BattleSeasonFinish;
class BattleSeasonLastChance;
class BattleSeasonReward;
class ReceivedItem;

// The battle pass of the data store: the player's pass state, the pass definition, its finish
// summary and its last-chance offer.
class BattlePassTopic {
public:
    // The new pass state; null when no pass runs.
    static inline Engine::Event<std::shared_ptr<BattleSeason>> onBattleSeasonChenged;
    static inline Engine::Event<> onBattlePointsAdded;
    static inline Engine::Event<> onPremiumActivated;
    static inline Engine::Event<std::shared_ptr<BattleSeasonFinish>> onBattleSeasonFinishShowed;
    static inline Engine::Event<std::shared_ptr<BattleSeasonReward>,
                                const std::vector<std::shared_ptr<ReceivedItem>>&>
        onBattleSeasonRewardCollected;
    static inline Engine::Event<std::shared_ptr<BattleSeasonLastChance>,
                                const std::vector<std::shared_ptr<ReceivedItem>>&>
        onBattleSeasonLastChanceBuy;

    // Whether the start window of the held pass definition was shown on this device; kept in the
    // preference store under the definition's id, true only for a stored 1. Writing does not
    // force the store to disk.
    bool IsBattleSeasonStartShowed() const;
    void SetIsBattleSeasonStartShowed(bool value);

    // True when a pass definition is held and the server clock is past its end.
    bool CheckEndedBattleSeason() const;

    // Reward grants of the pass: premium, points and bought levels. Each does nothing while no
    // pass is held; the answer is whether the grant changed anything.
    bool ActivatePremium();
    bool AddBattlePoints(int value);
    bool AddRewardsLevel(int count);

protected:
    BattlePassTopic() = default;
    ~BattlePassTopic() = default;
};

}  // namespace Ornavel
