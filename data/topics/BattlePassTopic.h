#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Event.h"

namespace Ornavel {

class BattleSeason;
class BattleSeasonFinish;
class BattleSeasonInfo;
class BattleSeasonLastChance;
class BattleSeasonReward;
class BattleSeasonRewardsLevel;
class Product;
class ReceivedItem;

namespace Services {
class StorePurchase;
}  // namespace Services

// The battle pass of the data store: the player's pass state, the pass definition, its finish
// summary and its last-chance offer. The server decides every grant; the topic mirrors it.
class BattlePassTopic {
public:
    using ReceivedItems = std::vector<std::shared_ptr<ReceivedItem>>;

    // The new pass state; null when no pass runs.
    static inline Engine::Event<std::shared_ptr<Ornavel::BattleSeason>> onBattleSeasonChenged;
    static inline Engine::Event<> onBattlePointsAdded;
    static inline Engine::Event<> onPremiumActivated;
    static inline Engine::Event<std::shared_ptr<Ornavel::BattleSeasonFinish>> onBattleSeasonFinishShowed;
    static inline Engine::Event<std::shared_ptr<BattleSeasonReward>, const ReceivedItems&>
        onBattleSeasonRewardCollected;
    static inline Engine::Event<std::shared_ptr<Ornavel::BattleSeasonLastChance>, const ReceivedItems&>
        onBattleSeasonLastChanceBuy;

    // Each null while there is none.
    const std::shared_ptr<Ornavel::BattleSeason>& BattleSeason() const { return battleSeason_; }
    const std::shared_ptr<Ornavel::BattleSeasonInfo>& BattleSeasonInfo() const { return battleSeasonInfo_; }
    const std::shared_ptr<Ornavel::BattleSeasonFinish>& BattleSeasonFinish() const {
        return battleSeasonFinish_;
    }
    const std::shared_ptr<Ornavel::BattleSeasonLastChance>& BattleSeasonLastChance() const {
        return battleSeasonLastChance_;
    }
    // A pass state is held and owns the premium pass.
    bool PremiumAvailable() const;

    // Raises onBattleSeasonChenged after storing; the other three only store.
    void SetBattleSeason(std::shared_ptr<Ornavel::BattleSeason> value);
    void SetBattleSeasonInfo(std::shared_ptr<Ornavel::BattleSeasonInfo> value);
    void SetBattleSeasonFinish(std::shared_ptr<Ornavel::BattleSeasonFinish> value);
    void SetBattleSeasonLastChance(std::shared_ptr<Ornavel::BattleSeasonLastChance> value);

    // Whether the start window of the held pass definition was shown on this device; kept in the
    // preference store under the definition's id, true only for a stored 1. Writing does not
    // force the store to disk.
    bool IsBattleSeasonStartShowed() const;
    void SetIsBattleSeasonStartShowed(bool value);

    // True when a pass definition is held and the server clock is past its end.
    bool CheckEndedBattleSeason() const;

    // Reward grants of the pass: premium, points and bought levels. Each does nothing while no
    // pass state is held (bought levels also need the definition); the answer is whether the
    // grant changed anything. A bought level past the last one warns and adds nothing for it,
    // and onBattlePointsAdded is raised once per grant all the same.
    bool ActivatePremium();
    bool AddBattlePoints(int value);
    bool AddRewardsLevel(int count);

    // Records a claim the server confirmed, applies its items, then onBattleSeasonRewardCollected.
    // Needs the held state and definition; an id the definition lacks is recorded and applied
    // but raises nothing, with a warning.
    void CollectBattleSeasonReward(int id, const ReceivedItems& receivedItems);
    // Reached, not claimed, and in the free row or with the premium pass. False while no pass is
    // held or for an unknown id.
    bool CheckCompleteAndNotReceiveBattleSeasonReward(int id) const;
    // The level of the first reward, in the definition's order, that is still ahead or can be
    // claimed now; null when there is none or no pass is held.
    std::shared_ptr<BattleSeasonRewardsLevel> GetUnresivedRewardsLevel(int points) const;

    // Applies the summary's items and its gold for over points, raises onBattleSeasonFinishShowed
    // and drops the summary. Nothing held, nothing done.
    void ShowedBattleSeasonFinish();
    // Books the last-chance purchase as a one-unit product purchase, raises
    // onBattleSeasonLastChanceBuy and drops the offer.
    void BuyBattleSeasonLastChance(const std::shared_ptr<Product>& product,
                                   const ReceivedItems& receivedItems,
                                   std::shared_ptr<Services::StorePurchase> record);

    // The rules of the three pass windows.
    bool NeedShowBattleSeasonStartWindow() const;
    bool NeedShowBattleSeasonInfoWindow() const;
    bool NeedShowBattleSeasonLastChanceWindow() const;
    void ShowedBattleSeasonStartWindow();
    // The discounted pass product is held and its end is still ahead on the server clock.
    bool IsBattleSeasonPassSaleAvailable() const;

protected:
    BattlePassTopic() = default;
    ~BattlePassTopic() = default;

    std::shared_ptr<Ornavel::BattleSeason> battleSeason_;
    std::shared_ptr<Ornavel::BattleSeasonInfo> battleSeasonInfo_;
    std::shared_ptr<Ornavel::BattleSeasonFinish> battleSeasonFinish_;
    std::shared_ptr<Ornavel::BattleSeasonLastChance> battleSeasonLastChance_;
};

}  // namespace Ornavel
