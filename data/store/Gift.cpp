/*
 * Builds a gift from its type number and its items, taking over the item list by move, and
 * describes it as text with the type left as a plain number.
 */
#include "data/store/Gift.h"

#include <utility>

#include "core/SystemExtensions.h"

namespace Ornavel {

Gift::Gift(int fromType, std::vector<std::shared_ptr<ReceivedItem>> receivedItems)
    : FromType(fromType), ReceivedItems(std::move(receivedItems)) {}

std::string Gift::ToString() const {
    return "[Gift] FromType: " + std::to_string(FromType) +
           ", ReceivedItems: " + Core::SystemExtensions::ArrayToString(ReceivedItems);
}

}  // namespace Ornavel
