#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "base/OrderedMap.h"
#include "data/stuff/E_DraftRarity.h"
#include "data/stuff/E_PotionType.h"
#include "data/stuff/E_StuffGroup.h"
#include "data/stuff/E_StuffTypeId.h"
#include "data/stuff/ReceivedItem.h"
#include "data/stuff/Stuff.h"

namespace Ornavel {

// The catalogue record of one stuff kind: its prices, group and display order. The group decides
// the subclass the mapping builds (drafts, folios, potions, choice items); the others are plain.
class StuffType {
public:
    StuffType(E_StuffTypeId stuffTypeId, std::vector<std::shared_ptr<Stuff>> priceBuy,
              std::vector<std::shared_ptr<Stuff>> priceSell, bool isActive, E_StuffGroup group, int subgroup,
              int sort);
    virtual ~StuffType() = default;

    E_StuffTypeId StuffTypeId;
    // Empty when the kind cannot be bought or sold.
    std::vector<std::shared_ptr<Stuff>> PriceBuy;
    std::vector<std::shared_ptr<Stuff>> PriceSell;
    // The prices keyed by kind, sharing the lines of the arrays; absent for an empty price.
    std::optional<StuffMap> PriceBuyDictionary;
    std::optional<StuffMap> PriceSellDictionary;
    bool IsActive;
    E_StuffGroup Group;
    // Rarity of drafts, folios and choice items, potion type of potions, else as received.
    int Subgroup;
    int Sort;

    virtual bool CanUse() const { return false; }
    virtual bool CanChoice() const { return false; }
    virtual bool IsCraft() const { return false; }
    bool CanBuy() const { return !PriceBuy.empty(); }
    bool CanSell() const { return !PriceSell.empty(); }
};

class DraftStuffType final : public StuffType {
public:
    DraftStuffType(E_StuffTypeId stuffTypeId, std::vector<std::shared_ptr<Stuff>> priceBuy,
                   std::vector<std::shared_ptr<Stuff>> priceSell, bool isActive, E_StuffGroup group,
                   int subgroup, int sort, std::vector<int> shipTypeIds);

    // The ship classes the draft serves.
    std::vector<int> ShipTypeIds;

    E_DraftRarity Rarity() const { return static_cast<E_DraftRarity>(Subgroup); }
};

// Folios are made in the craft window, never bought in the store.
class FolioStuffType final : public StuffType {
public:
    FolioStuffType(E_StuffTypeId stuffTypeId, std::vector<std::shared_ptr<Stuff>> priceBuy,
                   std::vector<std::shared_ptr<Stuff>> priceSell, bool isActive, E_StuffGroup group,
                   int subgroup, int sort, std::vector<int> shipTypeIds);

    std::vector<int> ShipTypeIds;

    E_FolioRarity Rarity() const { return static_cast<E_FolioRarity>(Subgroup); }
    bool IsCraft() const override { return true; }
};

class PotionStuffType final : public StuffType {
public:
    PotionStuffType(E_StuffTypeId stuffTypeId, std::vector<std::shared_ptr<Stuff>> priceBuy,
                    std::vector<std::shared_ptr<Stuff>> priceSell, bool isActive, E_StuffGroup group,
                    int subgroup, int sort, int leftCountMax, float force);

    // How many finished matches an activated potion lasts.
    int LeftCountMax;
    // The potion's strength; for the newbie potion, the delay in seconds before the board's hint.
    float Force;

    E_PotionType PotionType() const { return static_cast<E_PotionType>(Subgroup); }
    // Experience potions replace one another instead of waiting for the running one to end.
    bool IsSubstitution() const { return Subgroup == 1; }
    bool CanUse() const override { return true; }
};

// An item that opens into one of the offered rewards, picked by the player.
class ChoiceStuffType final : public StuffType {
public:
    using SelectableMap = Base::OrderedMap<int, std::shared_ptr<ReceivedItem>>;

    ChoiceStuffType(E_StuffTypeId stuffTypeId, std::vector<std::shared_ptr<Stuff>> priceBuy,
                    std::vector<std::shared_ptr<Stuff>> priceSell, bool isActive, E_StuffGroup group,
                    int subgroup, int sort, SelectableMap selectableReceivedItems);

    // The offered rewards keyed by option id.
    SelectableMap SelectableReceivedItems;

    E_DraftRarity Rarity() const { return static_cast<E_DraftRarity>(Subgroup); }
    bool CanUse() const override { return true; }
    bool CanChoice() const override { return true; }
};

using StuffTypeMap = Base::OrderedMap<E_StuffTypeId, std::shared_ptr<StuffType>>;

}  // namespace Ornavel
