/*
 * Samples the drawn frame over each occupied cell and groups the colours by chip kind. The cell's
 * centre and one corner are projected to the screen to get its size in pixels, then a 9 by 9 grid
 * of points around the centre is read through pixelAt. Each sampled chip adds 81 colours to its
 * kind's list, and a kind with no sampled chip has no entry.
 */
#include "game/board/BoardColours.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "game/board/Cell.h"
#include "game/board/GameProcess.h"
#include "game/board/Grid.h"
#include "game/board/IChip.h"

namespace Ornavel::Game {

namespace {

constexpr int kSamplesAcross = 9;
constexpr float kMiddleShare = 0.7f;

}  // namespace

std::map<int, std::vector<Engine::Color>> DrawnChipColours(const GameProcess& process,
                                                           const std::function<Engine::Color(int x, int y)>& pixelAt) {
    std::map<int, std::vector<Engine::Color>> colours;
    const Grid& grid = process.GetGrid();
    for (int col = 0; col < grid.ColCount(); ++col) {
        for (int row = 0; row < grid.RowCount(); ++row) {
            const IChip* chip = grid.GetChip(col, row);
            const Cell* cell = grid.GetCell({col, row});
            if (chip == nullptr || cell == nullptr) {
                continue;
            }
            const Engine::Vector3 centre = cell->GetTransform()->Position();
            const Engine::Vector2 middle = process.SceneToScreenPoint(centre);
            const Engine::Vector2 corner = process.SceneToScreenPoint(
                centre + Engine::Vector3(grid.CellWidth() * 0.5f, grid.CellHeight() * 0.5f, 0.0f));
            // The absolute value keeps the extent positive whichever way the screen axis runs. A
            // cell 100 pixels wide gives 50 * 0.7 = 35.
            const float halfWidth = std::fabs(corner.x - middle.x) * kMiddleShare;
            const float halfHeight = std::fabs(corner.y - middle.y) * kMiddleShare;
            std::vector<Engine::Color>& samples = colours[static_cast<int>(chip->ChipType())];
            for (int i = 0; i < kSamplesAcross; ++i) {
                for (int j = 0; j < kSamplesAcross; ++j) {
                    // Takes the middle of each ninth of the range -1 to 1: i = 0 gives -8/9, i = 4
                    // gives 0 and i = 8 gives 8/9.
                    const float u = (static_cast<float>(i) + 0.5f) / kSamplesAcross * 2.0f - 1.0f;
                    const float v = (static_cast<float>(j) + 0.5f) / kSamplesAcross * 2.0f - 1.0f;
                    samples.push_back(pixelAt(static_cast<int>(std::lround(middle.x + u * halfWidth)),
                                              static_cast<int>(std::lround(middle.y + v * halfHeight))));
                }
            }
        }
    }
    return colours;
}

}  // namespace Ornavel::Game
