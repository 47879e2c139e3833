#pragma once
// What the drawn board looks like to a player telling its chips apart: the colours drawn over the
// middle of every cell that holds a chip, by the chip's kind, for the colour-likeness check
// (Engine::CheckColourLikeness). Reads the board and a frame drawn of it; main thread only.
#include <functional>
#include <map>
#include <vector>

#include "engine/ui/canvas/Color.h"

namespace Ornavel::Game {

class GameProcess;

// A grid of points over the middle of each cell (seven tenths of its width and height), read
// from the frame through `pixelAt` (screen pixels from the lower left, as the process maps its
// scene to the screen), keyed by chip kind number.
std::map<int, std::vector<Engine::Color>> DrawnChipColours(const GameProcess& process,
                                                           const std::function<Engine::Color(int x, int y)>& pixelAt);

}  // namespace Ornavel::Game
