/*
 * Gives the text form of a daily quest type through a switch that repeats each enumerator by hand.
 * DailyQuest::ToString puts this text in its description, while DailyQuestResources builds its
 * keys from the number, so the strings here do not affect icons or names. A new type needs its own
 * case, or it is shown as a number.
 */
#include "data/quests/E_DailyQuestType.h"

namespace Ornavel {

std::string ToString(E_DailyQuestType type) {
    // Leaving out a default label lets compilers warn when an enumerator has no case.
    switch (type) {
        case E_DailyQuestType::USE_ANY_CHIP_BUFF:
            return "USE_ANY_CHIP_BUFF";
        case E_DailyQuestType::DEAL_DAMAGE:
            return "DEAL_DAMAGE";
        case E_DailyQuestType::COLLECT_DEFENSE:
            return "COLLECT_DEFENSE";
        case E_DailyQuestType::COLLECT_CHIP_WHEEL:
            return "COLLECT_CHIP_WHEEL";
        case E_DailyQuestType::COLLECT_CHIP_BARREL:
            return "COLLECT_CHIP_BARREL";
        case E_DailyQuestType::COLLECT_CHIP_REVOLVER:
            return "COLLECT_CHIP_REVOLVER";
        case E_DailyQuestType::COLLECT_CHIP_BOMB:
            return "COLLECT_CHIP_BOMB";
        case E_DailyQuestType::COLLECT_CHIP_CANNON:
            return "COLLECT_CHIP_CANNON";
        case E_DailyQuestType::COLLECT_CHIP_BLADES:
            return "COLLECT_CHIP_BLADES";
        case E_DailyQuestType::COLLECT_CHIP_SHIELD:
            return "COLLECT_CHIP_SHIELD";
        case E_DailyQuestType::WIN_MATCHES:
            return "WIN_MATCHES";
        case E_DailyQuestType::COLLECT_FOUR_IN_ROW:
            return "COLLECT_FOUR_IN_ROW";
        case E_DailyQuestType::COLLECT_FIVE_IN_ROW:
            return "COLLECT_FIVE_IN_ROW";
        case E_DailyQuestType::MAKE_5X_COMBO:
            return "MAKE_5X_COMBO";
        case E_DailyQuestType::MAKE_7X_COMBO:
            return "MAKE_7X_COMBO";
        case E_DailyQuestType::PLAY_MATCHES:
            return "PLAY_MATCHES";
        case E_DailyQuestType::USE_ANY_BOOST:
            return "USE_ANY_BOOST";
        // Despite the different prefix, DailyQuestHandler advances the three USE_CHIP types from
        // the collected chip counts, just like the COLLECT_CHIP types.
        case E_DailyQuestType::USE_CHIP_OCTOPUS:
            return "USE_CHIP_OCTOPUS";
        case E_DailyQuestType::USE_CHIP_PARROT:
            return "USE_CHIP_PARROT";
        case E_DailyQuestType::USE_CHIP_HEART:
            return "USE_CHIP_HEART";
        // Name and number run in opposite directions here: three rounds is 21, two is 22 and one
        // is 23.
        case E_DailyQuestType::WIN_MATCHE_IN_3_ROUND:
            return "WIN_MATCHE_IN_3_ROUND";
        case E_DailyQuestType::WIN_MATCHE_IN_2_ROUND:
            return "WIN_MATCHE_IN_2_ROUND";
        case E_DailyQuestType::WIN_MATCHE_IN_1_ROUND:
            return "WIN_MATCHE_IN_1_ROUND";
        case E_DailyQuestType::OPEN_ANY_CHEST:
            return "OPEN_ANY_CHEST";
        case E_DailyQuestType::COLLECT_MATCHE_EXTRA_REWARD:
            return "COLLECT_MATCHE_EXTRA_REWARD";
        case E_DailyQuestType::COLLECT_ATTACK_IN_ONE_ROUND:
            return "COLLECT_ATTACK_IN_ONE_ROUND";
        // Differs from COLLECT_DEFENSE, which the handler adds up over all rounds; this one
        // receives each round's total on its own.
        case E_DailyQuestType::COLLECT_DEFENSE_IN_ONE_ROUND:
            return "COLLECT_DEFENSE_IN_ONE_ROUND";
    }
    // A number without an enumerator, such as 99, ends up here and is returned as "99".
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace Ornavel
