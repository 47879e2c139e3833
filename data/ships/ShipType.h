#pragma once
#include <functional>
#include <optional>
#include <string>

#include "data/stuff/E_StuffGroup.h"
#include "data/stuff/E_StuffTypeId.h"
#include "data/stuff/Stuff.h"

namespace Ornavel {

// The catalogue record of one ship class: its level-1 values and its prices, the same for every
// player. One per class, shared by the data store and the class's `Ship`.
struct ShipType {
    // The group of a stuff kind in the stuff catalogue; empty when the catalogue lacks the kind.
    using StuffGroupOf = std::function<std::optional<E_StuffGroup>(E_StuffTypeId)>;

    ShipType() = default;
    // Splits `priceExtra` by the group each kind has in the stuff catalogue, which `stuffGroupOf`
    // reads: drafts go to `PriceFirstExtra`, folios to `PriceSecondExtra`, any other line is
    // dropped. The lines are shared with `priceExtra`, not copied. A kind the catalogue does not
    // know is dropped with a warning, so a catalogue out of step with the ships leaves the class
    // without that choice instead of failing the whole catalogue.
    ShipType(int id, int hp, float attackModifier, float defenseModifier, float dodge, int seats,
             int minUserLevel, int defaultSkinTypeId, E_StuffTypeId createExtraId, StuffMap priceCreate,
             const StuffMap& priceExtra, const StuffGroupOf& stuffGroupOf);

    int Id = 0;
    int Hp = 0;
    float AttackModifier = 0.0f;
    float DefenseModifier = 0.0f;
    float Dodge = 0.0f;
    // Seats at levels 1 to 4.
    int Seats = 0;
    int MinUserLevel = 0;
    int DefaultSkinTypeId = 0;
    // The draft kind whose line of `PriceFirstExtra` is paid, besides `PriceCreate`, to build.
    E_StuffTypeId CreateExtraId = E_StuffTypeId::None;
    StuffMap PriceCreate;
    // One of these lines is paid per upgrade below level 15, one of the folio lines from 15 on.
    StuffMap PriceFirstExtra;
    StuffMap PriceSecondExtra;

    // The log text; each map is written as "[Dictionary]Kind:<stuff text>,...".
    std::string ToString() const;
};

}  // namespace Ornavel
