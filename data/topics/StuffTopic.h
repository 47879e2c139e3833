#pragma once
#include <memory>
#include <vector>

#include "base/DateTime.h"
#include "data/stuff/E_PotionType.h"
#include "data/stuff/E_StuffTypeId.h"
#include "data/stuff/Stuff.h"
#include "data/stuff/StuffType.h"
#include "data/stuff/UsedStuff.h"
#include "engine/scene/Event.h"
#include "data/match/E_BoostType.h"

namespace Ornavel {

class ReceivedItem;

// Stuff, potions and boosts of the data store: the counted item kinds the player owns. Every
// count change goes through ChangeStuff, so every payment and credit raises onStuffChanged once
// per price line.
class StuffTopic {
public:
    using Price = std::vector<std::shared_ptr<Stuff>>;

    static inline Engine::Event<> onStuffsInited;
    // The kind and the signed change; raised once per changed count, by every mutator.
    static inline Engine::Event<E_StuffTypeId, int> onStuffChanged;
    // The kind and the count bought or sold.
    static inline Engine::Event<E_StuffTypeId, int> onStuffBuy;
    static inline Engine::Event<E_StuffTypeId, int> onStuffSales;
    static inline Engine::Event<E_StuffTypeId> onStuffUsed;
    static inline Engine::Event<E_StuffTypeId> onNewStuffSelcted;
    static inline Engine::Event<Game::E_BoostType> onBoostUsed;

    const StuffMap& Stuffs() const { return stuffs_; }
    const UsedStuffMap& UsedStuffs() const { return usedStuffs_; }
    const StuffTypeMap& StuffTypes() const { return stuffTypes_; }
    // When the owned counts were last set from the server (UTC); the minimum before that.
    Base::DateTime StuffsSetAt() const { return stuffsSetAt_; }

    // Every catalogue kind the list leaves out gets an entry with count 0, so a later reward of
    // a kind the player never held has a count to change. Set the catalogue first.
    void SetStuffs(StuffMap values);
    void SetUsedStuffs(UsedStuffMap values);
    void SetStuffTypes(StuffTypeMap values);

    // The one count mutator. A kind without an entry gets one. The count saturates at the
    // limits of a 32-bit integer instead of wrapping.
    void ChangeStuff(E_StuffTypeId stuffTypeId, int count);

    // Price laws: a line with multiplier m costs m times its count of its kind. Products are
    // taken in 64 bits, so a large multiplier never wraps into an affordable price.
    bool EnoughStuff(const Stuff& price, int multiplier) const;
    bool EnoughStuffs(const Price& price, int multiplier) const;
    void AddStuff(const Stuff& price, int multiplier);
    void AddStuffs(const Price& price, int multiplier);
    void SubtractStuff(const Stuff& price, int multiplier);
    void SubtractStuffs(const Price& price, int multiplier);

    bool CanBuyStuff(E_StuffTypeId stuffTypeId, int count) const;
    // The most units affordable now; 2147483647 without a buy price. Lines with a count of 0 or
    // less limit nothing.
    int HowCountBuyStuff(E_StuffTypeId stuffTypeId) const;
    void BuyStuff(E_StuffTypeId stuffTypeId, int count);
    bool CanSellStuff(E_StuffTypeId stuffTypeId, int count) const;
    int HowCountSellStuff(E_StuffTypeId stuffTypeId) const;
    void SellStuff(E_StuffTypeId stuffTypeId, int count);

    // Activates a potion for its LeftCountMax matches; a potion of a kind already running starts
    // again from the maximum. Raises onStuffUsed for every kind.
    void UseStuff(E_StuffTypeId stuffTypeId);
    void UseChoiceStuff(E_StuffTypeId usedStuffTypeId, int count,
                        const std::vector<std::shared_ptr<ReceivedItem>>& receivedItems);
    // One finished match of every active potion; called once per match that is not training.
    void SpentUsedStuffs();
    void SpentUsedStuff(E_StuffTypeId stuffTypeId);
    bool ContainUsedStuffWithPotionType(E_PotionType potionType) const;
    bool NeedShowNewbieBonusWindow() const;
    void SelectNewStuff(E_StuffTypeId stuffTypeId);

    // The four boosters; null when the player's list has no entry for the kind.
    std::shared_ptr<Stuff> CatchBoost() const;
    std::shared_ptr<Stuff> CleanBoost() const;
    std::shared_ptr<Stuff> ShuffleBoost() const;
    std::shared_ptr<Stuff> HintBoost() const;
    // Null, with a warning, for a value that is not a booster.
    std::shared_ptr<Stuff> GetBoost(Game::E_BoostType boostType) const;
    // `Catch`, with a warning, for a kind that is not a booster.
    static Game::E_BoostType GetBoostType(E_StuffTypeId stuffTypeId);
    bool CanUseBoost(Game::E_BoostType boostType) const;
    void UseBoost(Game::E_BoostType boostType);

protected:
    StuffTopic() = default;
    ~StuffTopic() = default;

    StuffMap stuffs_;
    Base::DateTime stuffsSetAt_;
    UsedStuffMap usedStuffs_;
    StuffTypeMap stuffTypes_;

private:
    int OwnedCount(E_StuffTypeId stuffTypeId) const;
    std::shared_ptr<StuffType> FindStuffType(E_StuffTypeId stuffTypeId) const;
};

}  // namespace Ornavel
