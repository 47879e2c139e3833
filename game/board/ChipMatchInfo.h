#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "data/match/E_ChipType.h"

namespace Ornavel::Game {

// One scored line or Scatter collection, applied to the round's totals.
struct ChipMatchInfo {
    E_ChipType chipType = E_ChipType::Wheel;
    int chipCount = 0;
    // 0 when the line adds none.
    int defense = 0;
    int attack = 0;
    // chipCount - 2 for a line of a move or cascade, 1 otherwise.
    int multiplication = 0;
    // The line came from a move or cascade (false for a Scatter collection).
    bool withCombo = false;
    int combo = 0;
    int skinPropertyBonus = 0;
    // Scene space: halfway between the first and the last chip, where the HUD shows its texts.
    Engine::Vector3 middleChipsPosition;
    // Scene space, in line order: where the collection trails start.
    std::vector<Engine::Vector3> chipPositions;
};

}  // namespace Ornavel::Game
