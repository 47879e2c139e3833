#pragma once
#include <cstdint>
#include <string>

namespace Ornavel::Tutorial {

// The steps of the tutorial, as analytics reports them; the numbers travel unchanged.
// 1999 to 2141 are the match script, 2999 to 3011 the menu script.
enum class E_StepType : std::int32_t {
    StartOrSkipTutorial = 1000,
    BeforeTaskGame = 1999,
    TaskGame = 2000,
    AttackAndDefenseChips = 2010,
    LuckyChip = 2020,
    Collect3BladeChips = 2030,
    Collect4CannonChips = 2031,
    Collect3ShielChips = 2032,
    Combo = 2040,
    EndRound = 2050,
    ScoreAttackAndDefense = 2060,
    EnemyDefenseAndHp = 2070,
    BeforeParrotAndOctopus = 2079,
    ParrotAndOctopus = 2080,
    BoostCath = 2081,
    UseBoostCath = 2082,
    BoostClean = 2090,
    UseBoostClean = 2091,
    BoostShuffle = 2100,
    BoostHint = 2110,
    StartRoundTwo = 2120,
    StartRoundThree = 2130,
    BeforeEndMatch = 2139,
    EndMatch = 2140,
    AfterEndMatch = 2141,
    BeforeShipUpgradeMainPage = 2999,
    ShipUpgradeMainPage = 3000,
    ShipUpgradeShipPage = 3010,
    ShipUpgradePage = 3011,
};

// The member's name; a value outside the enumeration gives its number.
std::string ToString(E_StepType stepType);

}  // namespace Ornavel::Tutorial
