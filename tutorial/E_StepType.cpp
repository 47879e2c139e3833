/*
 * Turns a tutorial step into text through one switch: a listed step gives its enumerator's
 * spelling, another value gives its decimal number. The function keeps no state and returns a new
 * string on each call.
 */
#include "tutorial/E_StepType.h"

namespace Ornavel::Tutorial {

// The texts are written out by hand, so renaming an enumerator does not change its text; the
// literal has to be edited with it.
std::string ToString(E_StepType stepType) {
    // Each case returns, so none falls through to the next. There is no default label, which lets
    // a compiler that checks enum switches report an enumerator left out here.
    switch (stepType) {
        case E_StepType::StartOrSkipTutorial:
            return "StartOrSkipTutorial";
        case E_StepType::BeforeTaskGame:
            return "BeforeTaskGame";
        case E_StepType::TaskGame:
            return "TaskGame";
        case E_StepType::AttackAndDefenseChips:
            return "AttackAndDefenseChips";
        case E_StepType::LuckyChip:
            return "LuckyChip";
        case E_StepType::Collect3BladeChips:
            return "Collect3BladeChips";
        case E_StepType::Collect4CannonChips:
            return "Collect4CannonChips";
        case E_StepType::Collect3ShielChips:
            return "Collect3ShielChips";
        case E_StepType::Combo:
            return "Combo";
        case E_StepType::EndRound:
            return "EndRound";
        case E_StepType::ScoreAttackAndDefense:
            return "ScoreAttackAndDefense";
        case E_StepType::EnemyDefenseAndHp:
            return "EnemyDefenseAndHp";
        case E_StepType::BeforeParrotAndOctopus:
            return "BeforeParrotAndOctopus";
        case E_StepType::ParrotAndOctopus:
            return "ParrotAndOctopus";
        case E_StepType::BoostCath:
            return "BoostCath";
        case E_StepType::UseBoostCath:
            return "UseBoostCath";
        case E_StepType::BoostClean:
            return "BoostClean";
        case E_StepType::UseBoostClean:
            return "UseBoostClean";
        case E_StepType::BoostShuffle:
            return "BoostShuffle";
        case E_StepType::BoostHint:
            return "BoostHint";
        case E_StepType::StartRoundTwo:
            return "StartRoundTwo";
        case E_StepType::StartRoundThree:
            return "StartRoundThree";
        case E_StepType::BeforeEndMatch:
            return "BeforeEndMatch";
        case E_StepType::EndMatch:
            return "EndMatch";
        case E_StepType::AfterEndMatch:
            return "AfterEndMatch";
        case E_StepType::BeforeShipUpgradeMainPage:
            return "BeforeShipUpgradeMainPage";
        case E_StepType::ShipUpgradeMainPage:
            return "ShipUpgradeMainPage";
        case E_StepType::ShipUpgradeShipPage:
            return "ShipUpgradeShipPage";
        case E_StepType::ShipUpgradePage:
            return "ShipUpgradePage";
    }
    // Reached when a number without an enumerator was cast to the type, which the fixed 32-bit
    // underlying type permits: 2011 gives "2011", while 2010 gives "AttackAndDefenseChips". The
    // cast is needed because a scoped enum does not convert to a number by itself.
    return std::to_string(static_cast<std::int32_t>(stepType));
}

}  // namespace Ornavel::Tutorial
