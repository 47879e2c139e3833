#pragma once
#include <cstdint>
#include <string>

namespace Ornavel {

// The kind of an achievement; the numbers are the server's achievement type ids.
enum class E_AchievementTypeId : std::int32_t {
    WIN_MATCHES = 1,
    COLLECT_ATTACK_PER_ROUND = 2,
    COLLECT_DEFENSE_PER_ROUND = 3,
    CREATE_SHIP = 4,
    UPGRADE_SHIP = 5,
    LEVEL_UP_USER = 6,
    COLLECT_EXTRA_REWARDS = 7,
    MAKE_WIN_STREAK = 8,
    MAKE_MATCH_COMBO = 9,
    REACH_RANK_POINTS = 10,
    PLAY_MATCHES = 11,
    COLLECT_FIVE_IN_ROW = 12,
    USE_BOOSTS = 13,
    COMPLETE_DAILY_QUESTS = 14,
    SELL_SKINS = 15,
};

// The enumeration's name; a value outside the enumeration gives its number as text.
std::string ToString(E_AchievementTypeId type);

}  // namespace Ornavel
