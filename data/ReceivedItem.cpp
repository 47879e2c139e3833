/*
 * Renders an item as text, with or without its count. `Ornavel::ToString` is qualified because the
 * member function of that name hides the free one.
 */
#include "data/ReceivedItem.h"

namespace Ornavel {

std::string ReceivedItem::ToString() const {
    return "[ReceivedItem] Type: " + Ornavel::ToString(type_) + ", TypeId: " + std::to_string(typeId_) +
           ", Count: " + std::to_string(count_);
}

std::string ReceivedItem::ToShortString() const {
    return "Type: " + Ornavel::ToString(type_) + ", TypeId: " + std::to_string(typeId_);
}

}  // namespace Ornavel
