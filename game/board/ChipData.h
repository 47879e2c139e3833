#pragma once
#include <string>

#include "game/board/E_ChipStatus.h"
#include "data/match/E_ChipType.h"

namespace Ornavel::Game {

// What the line and move searches know of one cell. A null record's other fields are never read.
struct ChipData {
    bool isNull = false;
    // The chip may take part in lines and moves: its status is Normal, Select or Hint.
    bool isAvailable = false;
    bool isTrigger = false;
    E_ChipType chipType = E_ChipType::Wheel;
    E_ChipStatus chipStatus = E_ChipStatus::Normal;

    bool operator==(const ChipData&) const = default;

    std::string ToString() const;
};

}  // namespace Ornavel::Game
