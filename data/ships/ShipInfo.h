#pragma once
#include <string>
#include <vector>

#include "data/ships/E_SkinPropertyType.h"

namespace Ornavel {

// One ship the player owns, as the server reports it; also the ship on the player card of
// either side of a match. The skin fields describe the skin the ship wears.
class ShipInfo {
public:
    ShipInfo(int id, int typeId, int level, int skinId, int skinTypeId,
             std::vector<E_SkinPropertyType> skinPropertyTypes);

    // Instance id issued by the server.
    int Id;
    int TypeId;
    int Level;
    int SkinId;
    int SkinTypeId;
    std::vector<E_SkinPropertyType> SkinPropertyTypes;

    void SetLevel(int level) { Level = level; }

    // "Id: {0}, TypeId: {1}, Level: {2}, SkinId: {3}, SkinTypeId: {4}, SkinPropertyTypes: [Array]a,b".
    std::string ToString() const;
};

}  // namespace Ornavel
