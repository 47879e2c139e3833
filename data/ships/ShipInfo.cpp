/*
 * Stores the values of one ship record and prints them, with the skin property list moved in
 * rather than copied a second time.
 */
#include "data/ships/ShipInfo.h"

#include <utility>

#include "base/Format.h"
#include "core/SystemExtensions.h"

namespace Ornavel {

ShipInfo::ShipInfo(int id, int typeId, int level, int skinId, int skinTypeId,
                   std::vector<E_SkinPropertyType> skinPropertyTypes)
    : Id(id),
      TypeId(typeId),
      Level(level),
      SkinId(skinId),
      SkinTypeId(skinTypeId),
      SkinPropertyTypes(std::move(skinPropertyTypes)) {}

std::string ShipInfo::ToString() const {
    // The list is appended after the formatted part, so its text is never read as a format
    // pattern.
    return Base::Format("Id: {0}, TypeId: {1}, Level: {2}, SkinId: {3}, SkinTypeId: {4}, ", Id, TypeId, Level,
                        SkinId, SkinTypeId) +
           "SkinPropertyTypes: " + Core::SystemExtensions::ArrayToString(SkinPropertyTypes);
}

}  // namespace Ornavel
