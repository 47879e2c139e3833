#pragma once

#include "game/board/Grid.h"
#include "game/board/Pos2.h"

namespace TestSupport {

// Where the odd chip of a three-chip possible move goes to complete the line: the board lists
// such a move as the two chips already in line and then the one that has to move beside them.
inline Ornavel::Game::Pos2 MoveTarget(Ornavel::Game::Grid::PossibleMove move) {
    using Ornavel::Game::Pos2;
    const Pos2 a = move[0], b = move[1], c = move[2];
    if (a.y == b.y) {
        return c.y == a.y ? Pos2(c.x < a.x ? c.x + 1 : c.x - 1, c.y) : Pos2(c.x, a.y);
    }
    return c.x == a.x ? Pos2(c.x, c.y < a.y ? c.y + 1 : c.y - 1) : Pos2(a.x, c.y);
}

}  // namespace TestSupport
