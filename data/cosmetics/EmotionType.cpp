/*
 * Formats an emotion type as text; the qualified ToString avoids the member that hides it.
 */
#include "data/cosmetics/EmotionType.h"

#include "base/Format.h"

namespace Ornavel {

std::string EmotionType::ToString() const {
    return Base::Format("[EmotionType] Id: {0}, Rarity: {1}, Group: {2}", Id, Ornavel::ToString(Rarity),
                        Group);
}

}  // namespace Ornavel
