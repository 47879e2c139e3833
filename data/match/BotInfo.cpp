/*
 * Writes a bot's level, ship, skin, attack and defense bounds and buff chance as one line of text.
 * BuffChance goes through RecordText::Float, so its number format is decided there and not by
 * std::to_string.
 */
#include "data/match/BotInfo.h"

#include "data/match/RecordText.h"

namespace Ornavel {

std::string BotInfo::ToString() const {
    return "[BotInfo] Level: " + std::to_string(Level) + ", ShipTypeId: " + std::to_string(ShipTypeId) +
           ", SkinTypeId: " + std::to_string(SkinTypeId) + ", ShipLevel: " + std::to_string(ShipLevel) +
           ", AttackMin: " + std::to_string(AttackMin) + ", AttackMax: " + std::to_string(AttackMax) +
           ", DefenseMin: " + std::to_string(DefenseMin) + ", DefenseMax: " + std::to_string(DefenseMax) +
           ", BuffChance: " + RecordText::Float(BuffChance);
}

}  // namespace Ornavel
