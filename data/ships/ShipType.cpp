/*
 * Fills the catalogue record of a ship class and prints it. The build price is moved in whole,
 * while the extra price lines are sorted into two maps by the group that the stuffGroupOf callback
 * reports for their kind. The constructor needs that callback only while it runs and does not keep
 * it.
 */
#include "data/ships/ShipType.h"

#include <utility>

#include "base/Format.h"
#include "base/Log.h"
#include "core/SystemExtensions.h"

namespace Ornavel {

ShipType::ShipType(int id, int hp, float attackModifier, float defenseModifier, float dodge, int seats,
                   int minUserLevel, int defaultSkinTypeId, E_StuffTypeId createExtraId, StuffMap priceCreate,
                   const StuffMap& priceExtra, const StuffGroupOf& stuffGroupOf)
    : Id(id),
      Hp(hp),
      AttackModifier(attackModifier),
      DefenseModifier(defenseModifier),
      Dodge(dodge),
      Seats(seats),
      MinUserLevel(minUserLevel),
      DefaultSkinTypeId(defaultSkinTypeId),
      CreateExtraId(createExtraId),
      PriceCreate(std::move(priceCreate)) {
    for (const auto& [kind, stuff] : priceExtra) {
        // Calling an empty std::function would throw, so without a callback each line counts as
        // unknown and is dropped with a warning.
        const std::optional<E_StuffGroup> group = stuffGroupOf ? stuffGroupOf(kind) : std::nullopt;
        if (!group) {
            // ToString is qualified because the member of that name would hide the free function
            // for stuff kinds.
            Base::Log::Warning("ShipType",
                               Base::Format("Ship type {0}: stuff kind {1} is not in the stuff catalogue", Id,
                                            Ornavel::ToString(kind)));
            continue;
        }
        // A known kind of any other group matches neither branch and is left out without a
        // warning.
        if (*group == E_StuffGroup::Drafts)
            PriceFirstExtra.Set(kind, stuff);
        else if (*group == E_StuffGroup::Folios)
            PriceSecondExtra.Set(kind, stuff);
    }
}

std::string ShipType::ToString() const {
    return Base::Format(
        "[ShipType] Id: {0}, Hp: {1}, AttackModifier: {2}, DefenseModifier: {3}, Dodge: {4}, Seats: {5}, "
        "MinUserLevel: {6}, DefaultSkinTypeId: {7}, CreateExtraId: {8}, PriceCreate: {9}, PriceFirstExtra: "
        "{10}, "
        "PriceSecondExtra: {11}",
        Id, Hp, AttackModifier, DefenseModifier, Dodge, Seats, MinUserLevel, DefaultSkinTypeId,
        Ornavel::ToString(CreateExtraId), Core::SystemExtensions::DictionaryToString(PriceCreate),
        Core::SystemExtensions::DictionaryToString(PriceFirstExtra),
        Core::SystemExtensions::DictionaryToString(PriceSecondExtra));
}

}  // namespace Ornavel
