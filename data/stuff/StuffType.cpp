/*
 * Builds the catalogue records of stuff kinds. The base constructor takes over the price lists and
 * indexes each of them by kind; the subclass constructors forward the common values to it and keep
 * only their own extras. Price lines are shared between list and index, so a change to a line
 * shows in both.
 */
#include "data/stuff/StuffType.h"

#include <utility>

namespace Ornavel {
namespace {

// An empty price gives no map at all, so callers must test the optional before looking up a kind.
std::optional<StuffMap> ToDictionary(const std::vector<std::shared_ptr<Stuff>>& price) {
    if (price.empty()) {
        return std::nullopt;
    }
    StuffMap map;
    for (const std::shared_ptr<Stuff>& line : price) {
        // Each line is dereferenced for its key, so a price list must not hold null pointers.
        map.Set(line->StuffTypeId, line);
    }
    return map;
}

}  // namespace

// The indexes are built from the members, not the parameters, which are already moved from by
// then. This relies on the class declaring PriceBuy and PriceSell before the dictionaries, since
// members are initialised in declaration order.
StuffType::StuffType(E_StuffTypeId stuffTypeId, std::vector<std::shared_ptr<Stuff>> priceBuy,
                     std::vector<std::shared_ptr<Stuff>> priceSell, bool isActive, E_StuffGroup group,
                     int subgroup, int sort)
    : StuffTypeId(stuffTypeId),
      PriceBuy(std::move(priceBuy)),
      PriceSell(std::move(priceSell)),
      PriceBuyDictionary(ToDictionary(PriceBuy)),
      PriceSellDictionary(ToDictionary(PriceSell)),
      IsActive(isActive),
      Group(group),
      Subgroup(subgroup),
      Sort(sort) {}

DraftStuffType::DraftStuffType(E_StuffTypeId stuffTypeId, std::vector<std::shared_ptr<Stuff>> priceBuy,
                               std::vector<std::shared_ptr<Stuff>> priceSell, bool isActive,
                               E_StuffGroup group, int subgroup, int sort, std::vector<int> shipTypeIds)
    : StuffType(stuffTypeId, std::move(priceBuy), std::move(priceSell), isActive, group, subgroup, sort),
      ShipTypeIds(std::move(shipTypeIds)) {}

FolioStuffType::FolioStuffType(E_StuffTypeId stuffTypeId, std::vector<std::shared_ptr<Stuff>> priceBuy,
                               std::vector<std::shared_ptr<Stuff>> priceSell, bool isActive,
                               E_StuffGroup group, int subgroup, int sort, std::vector<int> shipTypeIds)
    : StuffType(stuffTypeId, std::move(priceBuy), std::move(priceSell), isActive, group, subgroup, sort),
      ShipTypeIds(std::move(shipTypeIds)) {}

PotionStuffType::PotionStuffType(E_StuffTypeId stuffTypeId, std::vector<std::shared_ptr<Stuff>> priceBuy,
                                 std::vector<std::shared_ptr<Stuff>> priceSell, bool isActive,
                                 E_StuffGroup group, int subgroup, int sort, int leftCountMax, float force)
    : StuffType(stuffTypeId, std::move(priceBuy), std::move(priceSell), isActive, group, subgroup, sort),
      LeftCountMax(leftCountMax),
      Force(force) {}

ChoiceStuffType::ChoiceStuffType(E_StuffTypeId stuffTypeId, std::vector<std::shared_ptr<Stuff>> priceBuy,
                                 std::vector<std::shared_ptr<Stuff>> priceSell, bool isActive,
                                 E_StuffGroup group, int subgroup, int sort,
                                 SelectableMap selectableReceivedItems)
    : StuffType(stuffTypeId, std::move(priceBuy), std::move(priceSell), isActive, group, subgroup, sort),
      SelectableReceivedItems(std::move(selectableReceivedItems)) {}

}  // namespace Ornavel
