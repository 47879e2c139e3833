#pragma once
#include <cstdint>
#include <string>

namespace Ornavel {

// What a daily quest asks for; the numbers are the server's `type`.
enum class E_DailyQuestType : std::int32_t {
    USE_ANY_CHIP_BUFF = 1,
    DEAL_DAMAGE = 2,
    COLLECT_DEFENSE = 3,
    COLLECT_CHIP_WHEEL = 4,
    COLLECT_CHIP_BARREL = 5,
    COLLECT_CHIP_REVOLVER = 6,
    COLLECT_CHIP_BOMB = 7,
    COLLECT_CHIP_CANNON = 8,
    COLLECT_CHIP_BLADES = 9,
    COLLECT_CHIP_SHIELD = 10,
    WIN_MATCHES = 11,
    COLLECT_FOUR_IN_ROW = 12,
    COLLECT_FIVE_IN_ROW = 13,
    MAKE_5X_COMBO = 14,
    MAKE_7X_COMBO = 15,
    PLAY_MATCHES = 16,
    USE_ANY_BOOST = 17,
    USE_CHIP_OCTOPUS = 18,
    USE_CHIP_PARROT = 19,
    USE_CHIP_HEART = 20,
    WIN_MATCHE_IN_3_ROUND = 21,
    WIN_MATCHE_IN_2_ROUND = 22,
    WIN_MATCHE_IN_1_ROUND = 23,
    OPEN_ANY_CHEST = 24,
    COLLECT_MATCHE_EXTRA_REWARD = 25,
    COLLECT_ATTACK_IN_ONE_ROUND = 26,
    COLLECT_DEFENSE_IN_ONE_ROUND = 27,
};

// The enumeration's name; a value outside the enumeration gives its number as text.
std::string ToString(E_DailyQuestType type);

}  // namespace Ornavel
