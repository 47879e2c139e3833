/*
 * Describes a catalogue skin type as one line of text, with the sell price reduced to its number
 * of entries.
 */
#include "data/ships/SkinType.h"

#include "base/Format.h"

namespace Ornavel {

std::string SkinType::ToString() const {
    return Base::Format("[SkinType] Id: {0}, Rarity: {1}, Group: {2}, ShipTypeId: {3}, PriceSell: {4}", Id,
                        Ornavel::ToString(Rarity), Group, ShipTypeId, PriceSell.size());
}

}  // namespace Ornavel
