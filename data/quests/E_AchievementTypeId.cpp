/*
 * Gives the text form of an achievement kind through a switch that repeats each enumerator by
 * hand. A new kind needs a case here as well as its entry in the enumeration, or it will appear as
 * a bare number.
 */
#include "data/quests/E_AchievementTypeId.h"

namespace Ornavel {

std::string ToString(E_AchievementTypeId type) {
    // There is no default label, so compilers that check switches over enumerations can warn about
    // a kind without a case.
    switch (type) {
        case E_AchievementTypeId::WIN_MATCHES:
            return "WIN_MATCHES";
        case E_AchievementTypeId::COLLECT_ATTACK_PER_ROUND:
            return "COLLECT_ATTACK_PER_ROUND";
        case E_AchievementTypeId::COLLECT_DEFENSE_PER_ROUND:
            return "COLLECT_DEFENSE_PER_ROUND";
        case E_AchievementTypeId::CREATE_SHIP:
            return "CREATE_SHIP";
        case E_AchievementTypeId::UPGRADE_SHIP:
            return "UPGRADE_SHIP";
        case E_AchievementTypeId::LEVEL_UP_USER:
            return "LEVEL_UP_USER";
        case E_AchievementTypeId::COLLECT_EXTRA_REWARDS:
            return "COLLECT_EXTRA_REWARDS";
        case E_AchievementTypeId::MAKE_WIN_STREAK:
            return "MAKE_WIN_STREAK";
        case E_AchievementTypeId::MAKE_MATCH_COMBO:
            return "MAKE_MATCH_COMBO";
        case E_AchievementTypeId::REACH_RANK_POINTS:
            return "REACH_RANK_POINTS";
        case E_AchievementTypeId::PLAY_MATCHES:
            return "PLAY_MATCHES";
        case E_AchievementTypeId::COLLECT_FIVE_IN_ROW:
            return "COLLECT_FIVE_IN_ROW";
        case E_AchievementTypeId::USE_BOOSTS:
            return "USE_BOOSTS";
        case E_AchievementTypeId::COMPLETE_DAILY_QUESTS:
            return "COMPLETE_DAILY_QUESTS";
        case E_AchievementTypeId::SELL_SKINS:
            return "SELL_SKINS";
    }
    // Reached by numbers that match no case. The enumeration has a fixed underlying type, so it
    // can hold any 32-bit value: 99 cast to it gives "99".
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace Ornavel
