/*
 * Builds ship names from localisation keys. The two-line name fetches the ship and skin names
 * first, then passes both finished texts, ship before skin, into the combining text.
 */
#include "data/ShipTypeResources.h"

#include "core/localization/Localization.h"
#include "data/SkinTypeResources.h"

namespace Ornavel {

std::string ShipTypeResources::GetName(int shipTypeId) {
    return Core::Localization::Instance()->Get("ship_type_name_" + std::to_string(shipTypeId));
}

std::string ShipTypeResources::GetNameWithSkinTwoLine(int shipTypeId, int skinTypeId) {
    return Core::Localization::Instance()->Get("ship_name_skin_two_line", GetName(shipTypeId),
                                               SkinTypeResources::GetName(skinTypeId));
}

}  // namespace Ornavel
