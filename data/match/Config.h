/*
 * Fixes the board's dimensions, timings, speeds and buff odds at compile time, so they need no
 * set-up or instance. The list of buff chips serves both the membership test here and the round's
 * buff total.
 */
#pragma once
#include <array>

#include "data/match/E_ChipType.h"

namespace Ornavel::Game {

// Board constants; the board code uses these values directly.
struct Config {
    static constexpr int GRID_COL = 8;
    static constexpr int GRID_ROW = 8;
    // With 8 columns and 8 rows, cells of 130 by 130 make a board of 1040 by 1040.
    static constexpr float GRID_CELL_WIDTH = 130.0f;
    static constexpr float GRID_CELL_HEIGHT = 130.0f;
    static constexpr float GRID_RESPAWN_OFFSET = 1100.0f;
    static constexpr int NO_MORE_STEPS_ATTACK = 50;
    static constexpr int NO_MORE_STEPS_DEFENSE = 50;
    static constexpr float HINT_TIME = 5.0f;
    static constexpr float SINGLE_HINT_TIME = 1.0f;
    static constexpr float SINGLE_HINT_AFTER_TIME = 4.0f;
    static constexpr float CHIP_MOVE_SPEED = 35.0f;
    static constexpr float CHIP_SWAP_SPEED = 6.0f;
    static constexpr float CHIP_DELETE_TIME = 0.5f;
    // The five buff chances are 0.2 each and add up to 1.
    static constexpr float BUFF_SCATTER_CHANCE = 0.2f;
    static constexpr float BUFF_SPYGLASS_CHANCE = 0.2f;
    static constexpr float BUFF_HEART_CHANCE = 0.2f;
    static constexpr float BUFF_OCTOPUS_CHANCE = 0.2f;
    static constexpr float BUFF_PARROT_CHANCE = 0.2f;
    static constexpr int BUFF_INDEX_MIN = 0;
    // Exclusive: buff slots run from 0 to 99.
    static constexpr int BUFF_INDEX_MAX = 100;
    static constexpr float BUFF_HEART_HP_PERCENT = 0.2f;
    static constexpr float BOOST_SAFE_TIME = 3.0f;
    // This is the ordinary Parrot chip (7), not the ParrotBuff chip (12).
    static constexpr E_ChipType PARROT_BUFF_ADD_CHIP_TYPE = E_ChipType::Parrot;
    // A new buff kind must be added here and the array size raised, or IsBuffChipType will return
    // false for it.
    static constexpr std::array<E_ChipType, 5> BUFF_CHIP_TYPES = {
        E_ChipType::ScatterBuff, E_ChipType::SpyglassBuff, E_ChipType::HeartBuff, E_ChipType::OctopusBuff,
        E_ChipType::ParrotBuff};

    static constexpr bool IsBuffChipType(E_ChipType type) {
        for (E_ChipType buff : BUFF_CHIP_TYPES)
            if (buff == type)
                return true;
        return false;
    }
};

}  // namespace Ornavel::Game
