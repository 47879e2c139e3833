/*
 * Formats an active potion and its remaining matches as one line of text.
 */
#include "data/stuff/UsedStuff.h"

namespace Ornavel {

std::string UsedStuff::ToString() const {
    return "[UsedStuff] StuffTypeId: " + Ornavel::ToString(StuffTypeId) +
           ", LeftCount: " + std::to_string(LeftCount);
}

}  // namespace Ornavel
