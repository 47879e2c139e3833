#pragma once
#include "game/board/E_ChipStatus.h"
#include "data/match/E_ChipType.h"

namespace Ornavel::Game {

// What the grid reads of a chip standing in one of its cells. The board loop owns the chips
// (they live in its pool) and keeps them valid while a cell refers to them, including the
// half second of a deletion; the grid only looks at them during a search.
class IChip {
public:
    virtual ~IChip() = default;

    virtual E_ChipType ChipType() const = 0;
    virtual E_ChipStatus ChipStatus() const = 0;
    virtual bool IsTrigger() const = 0;

    // Status Normal, Select or Hint.
    bool IsAvailable() const {
        const E_ChipStatus status = ChipStatus();
        return status == E_ChipStatus::Normal || status == E_ChipStatus::Select ||
               status == E_ChipStatus::Hint;
    }
};

}  // namespace Ornavel::Game
