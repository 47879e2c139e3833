/*
 * Writes the battle event switch and its two limits as one line, in the order the fields are
 * declared.
 */
#include "data/settings/BattleEventSettings.h"

#include "base/Format.h"

namespace Ornavel {

std::string BattleEventSettings::ToString() const {
    return Base::Format(
        "[BattleEventSettings] Enable: {0}, MinMatchesBeforeRegistration: {1}, TimeBeforeMatchesEnd: {2}",
        Enable, MinMatchesBeforeRegistration, TimeBeforeMatchesEnd);
}

}  // namespace Ornavel
