/*
 * Holds the text forms of the reward records and the constructors of the skin and ship ones.
 * Derived records build their whole line themselves instead of extending the base text.
 */
#include "data/stuff/ReceivedItem.h"

#include <utility>

#include "data/ships/ShipInfo.h"
#include "data/ships/Skin.h"

namespace Ornavel {

std::string ReceivedItem::ToString() const {
    // The qualified name is needed: inside the class, a plain ToString finds the member and hides
    // the free function for the kind.
    return "[ReceivedItem] Type: " + Ornavel::ToString(type_) + ", TypeId: " + std::to_string(typeId_) +
           ", Count: " + std::to_string(count_);
}

std::string ReceivedItem::ToShortString() const {
    return "Type: " + Ornavel::ToString(type_) + ", TypeId: " + std::to_string(typeId_);
}

// The count is fixed at 1 because the record stands for one skin instance, named by its id.
SkinReceivedItem::SkinReceivedItem(int typeId, int skinId, std::vector<E_SkinPropertyType> propertyTypes)
    : ReceivedItem(E_ReceivedItemType::Skin, typeId, 1),
      Id(skinId),
      PropertyTypes(std::move(propertyTypes)) {}

std::string SkinReceivedItem::ToString() const {
    return "[SkinReceivedItem] Type: " + Ornavel::ToString(Type()) + ", TypeId: " + std::to_string(TypeId()) +
           ", Count: " + std::to_string(Count()) + ", Id: " + std::to_string(Id) +
           ", PropertyTypes: " + std::to_string(PropertyTypes.size());
}

std::string CosmeticReceivedItem::ToString() const {
    // Starting from a std::string makes the joins work, as two C strings can't be added.
    return std::string("[") + className_ + "] Type: " + Ornavel::ToString(Type()) +
           ", TypeId: " + std::to_string(TypeId()) + ", Count: " + std::to_string(Count()) +
           ", Id: " + std::to_string(Id);
}

ShipReceivedItem::ShipReceivedItem(E_ReceivedItemType type, int typeId, int count,
                                   std::shared_ptr<Ornavel::ShipInfo> shipInfo,
                                   std::shared_ptr<Ornavel::Skin> skin)
    : ReceivedItem(type, typeId, count), ShipInfo(std::move(shipInfo)), Skin(std::move(skin)) {}

std::string ShipReceivedItem::ToString() const {
    // Either record may be null, so each is tested and replaced by empty text.
    return "[ShipReceivedItem] Type: " + Ornavel::ToString(Type()) +
           ", ShipInfo: " + (ShipInfo ? ShipInfo->ToString() : std::string()) + ", Skin: " +
           (Skin ? "Id: " + std::to_string(Skin->Id()) + ", TypeId: " + std::to_string(Skin->TypeId())
                 : std::string());
}

}  // namespace Ornavel
