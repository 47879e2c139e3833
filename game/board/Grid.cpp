/*
 * Keeps a match board as per-cell records and answers which lines and moves they hold. Init fixes
 * the geometry and sizes the buffers, SetData starts a round's draws, and GetNewChipDatas fills
 * the records until the board passes both checks. In play, chip pointers reach the records through
 * MappingChipDatas, which a search runs first when isMapping is true. The whole-board searches
 * then read keys and bit masks derived from the records, while the single-cell ones read the
 * records directly. Masks tell quickly whether and where something starts; keys give the cells in
 * a fixed order.
 */
#include "game/board/Grid.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

#include "base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/board/Cell.h"
#include "data/match/Config.h"
#include "game/rules/DeviceRandomSource.h"

namespace Ornavel::Game {
namespace {

// Offsets are (columns, rows) from the examined cell; candidates are tried in this order.
constexpr Pos2 kMustHavePos1{1, 0};
// With the pair at (0,0) and (1,0), the gap is at (-1,0) or (2,0). The first three candidates are
// the neighbours from which a chip can enter the left gap, the last three those of the right gap.
constexpr Pos2 kPatternPos1[] = {{-2, 0}, {-1, -1}, {-1, 1}, {2, -1}, {2, 1}, {3, 0}};
constexpr Pos2 kMustHavePos2{2, 0};
// Here the gap lies between the two alike cells, at (1,0), so a third chip can enter it only from
// below or above.
constexpr Pos2 kPatternPos2[] = {{1, -1}, {1, 1}};
constexpr Pos2 kMustHavePos3{0, 1};
constexpr Pos2 kPatternPos3[] = {{0, -2}, {-1, -1}, {1, -1}, {-1, 2}, {1, 2}, {0, 3}};
constexpr Pos2 kMustHavePos4{0, 2};
constexpr Pos2 kPatternPos4[] = {{-1, 1}, {1, 1}};

// The position in this table is the template argument of At. MoveStarts and IsChipMatch name these
// positions as literals: 0, 7, 10 and 17 are the must-haves, each followed by its own candidates.
// Reordering the table means changing both methods as well.
constexpr std::array<Pos2, 20> kMaskStepOffsets = {
    kMustHavePos1,   kPatternPos1[0], kPatternPos1[1], kPatternPos1[2], kPatternPos1[3],
    kPatternPos1[4], kPatternPos1[5], kMustHavePos2,   kPatternPos2[0], kPatternPos2[1],
    kMustHavePos3,   kPatternPos3[0], kPatternPos3[1], kPatternPos3[2], kPatternPos3[3],
    kPatternPos3[4], kPatternPos3[5], kMustHavePos4,   kPatternPos4[0], kPatternPos4[1],
};

// A cell yields at most 6 + 2 + 6 + 2 moves (a trigger cell one per pattern).
constexpr int kMaxMovesPerCell = 16;

std::string KindsText(std::span<const E_ChipType> kinds) {
    std::string text;
    for (E_ChipType kind : kinds) {
        if (!text.empty())
            text += "|";
        text += ToString(kind);
    }
    return text;
}

}  // namespace

// The patterns hold spans over the arrays above, which have static storage, so the views stay
// valid for the life of the grid.
Grid::Grid(IRandomSource& deviceRandom)
    : deviceRandom_(&deviceRandom),
      patterns_{{{kMustHavePos1, kPatternPos1},
                 {kMustHavePos2, kPatternPos2},
                 {kMustHavePos3, kPatternPos3},
                 {kMustHavePos4, kPatternPos4}}} {
    buffIndexes_.reserve(Config::BUFF_CHIP_TYPES.size());
}

Grid::Grid() : Grid(DeviceRandomSource::Shared()) {}

void Grid::Init(int colCount, int rowCount, float cellWidth, float cellHeight) {
    // Both checks come before the first assignment, so a rejected size leaves the earlier board
    // untouched.
    if (colCount < 1 || rowCount < 1)
        throw std::invalid_argument("Grid Init: a board needs at least one column and one row");
    // A cell's bit is col * 8 + row. With 8 columns and 8 rows the last one is 7 * 8 + 7 = 63, the
    // top bit of the mask; a ninth row would share bits with the next column.
    if (colCount > kMaskStride || rowCount > kMaskStride)
        throw std::invalid_argument("Grid Init: a board has at most 8 columns and 8 rows");
    colCount_ = colCount;
    rowCount_ = rowCount;
    cellWidth_ = cellWidth;
    cellHeight_ = cellHeight;
    const int cells = colCount * rowCount;
    chipDatas_.assign(cells, ChipData{});
    chips_.assign(cells, nullptr);
    // The cells of an earlier Init belong to the old geometry.
    for (const Engine::Ref<Cell>& cell : cells_) {
        // A cell whose object is already gone tests false here and is skipped.
        if (cell)
            Engine::Object::Destroy(cell->GetGameObject());
    }
    cells_.clear();
    cellPositions_.resize(cells);
    respawnPositions_.resize(colCount);
    const float boardWidth = static_cast<float>(colCount) * cellWidth;
    const float boardHeight = static_cast<float>(rowCount) * cellHeight;
    for (int col = 0; col < colCount; ++col) {
        for (int row = 0; row < rowCount; ++row) {
            // Centres are spread evenly about zero: with 8 columns of width 1, column 0 gives 1 -
            // 0.5 - 4 = -3.5 and column 7 gives 8 - 0.5 - 4 = 3.5.
            const float x = static_cast<float>(col + 1) * cellWidth - cellWidth / 2 - boardWidth / 2;
            const float y = static_cast<float>(row + 1) * cellHeight - cellHeight / 2 - boardHeight / 2;
            cellPositions_[Index(col, row)] = Engine::Vector3(x, y, 0.0f);
        }
        const Engine::Vector3 top = cellPositions_[Index(col, rowCount - 1)];
        respawnPositions_[col] = Engine::Vector3(top.x, top.y + cellHeight, top.z);
    }

    // For 8 by 8 the stride is 8 + 6 = 14 and the array has 14 * 14 = 196 keys. The border is
    // filled with kNoKey here and stays that way, because later writes go to board cells alone.
    // The pattern lookups and RunFrom depend on it to stop at the edge.
    keyStride_ = rowCount + 2 * kPad;
    keys_.assign(static_cast<std::size_t>(colCount + 2 * kPad) * keyStride_, kNoKey);
    for (std::size_t p = 0; p < patterns_.size(); ++p) {
        PatternSteps& steps = patternSteps_[p];
        // Offsets become plain index differences: with a stride of 14, (1, 0) is 14, (0, 1) is 1
        // and (-1, 1) is -13. They depend on rowCount, so they are worked out again with each
        // Init.
        steps.mustHave = patterns_[p].mustHave.x * keyStride_ + patterns_[p].mustHave.y;
        steps.count = static_cast<int>(patterns_[p].candidates.size());
        for (int c = 0; c < steps.count; ++c)
            steps.candidates[c] = patterns_[p].candidates[c].x * keyStride_ + patterns_[p].candidates[c].y;
    }
    for (int s = 0; s < kMaskSteps; ++s) {
        // A shift alone can land in the wrong column: the cell above (0, 7) would be bit 8, which
        // is (1, 0). This mask drops such cells, and on smaller boards also those whose neighbour
        // lies past the last row or column.
        onBoard_[s] = 0;
        for (int col = 0; col < colCount; ++col) {
            for (int row = 0; row < rowCount; ++row) {
                if (IsExist(col + kMaskStepOffsets[s].x, row + kMaskStepOffsets[s].y))
                    onBoard_[s] |= std::uint64_t{1} << (col * kMaskStride + row);
            }
        }
    }
    keysFresh_ = false;

    // Every buffer gets room for the largest result the board can give, so that no search ever
    // grows one: the views handed out stay valid and the searches never allocate.
    // Runs in one row are at least three cells long, so a row holds at most colCount / 3 lines.
    const int maxLines = rowCount * (colCount / 3) + colCount * (rowCount / 3);
    chipMatches_.clear();
    chipMatches_.reserve(maxLines);
    lineCells_.clear();
    // A cell can belong to one horizontal and one vertical line at most, hence twice the cell
    // count. On an 8 by 8 board that is 128 positions in up to 8 * 2 + 8 * 2 = 32 lines.
    lineCells_.reserve(2 * cells);
    singleLine_.clear();
    singleLine_.reserve(std::max(colCount, rowCount));
    possibleChipMatches_.clear();
    possibleChipMatches_.reserve(kMaxMovesPerCell * cells);
    moveCells_.clear();
    // Three positions for each possible move: 64 cells give room for 1024 moves and 3072
    // positions. Raising the number of pattern candidates requires raising kMaxMovesPerCell too,
    // or the spans into this buffer could dangle when it grows.
    moveCells_.reserve(3 * kMaxMovesPerCell * cells);
}

void Grid::Init(int colCount, int rowCount, float cellWidth, float cellHeight, Engine::GameObject* board) {
    Init(colCount, rowCount, cellWidth, cellHeight);
    if (board == nullptr)
        return;
    // The call above left cells_ empty. It is given its full size only when there is a parent, so
    // an empty cells_ means a board without touch cells.
    cells_.assign(cellPositions_.size(), nullptr);
    for (int col = 0; col < colCount; ++col) {
        for (int row = 0; row < rowCount; ++row) {
            Engine::GameObject* object =
                Engine::GameObject::Create("Cell_" + std::to_string(col) + "_" + std::to_string(row), board);
            object->GetTransform()->SetLocalPosition(cellPositions_[Index(col, row)]);
            Cell* cell = object->AddComponent<Cell>();
            cell->Init(Pos2(col, row), cellWidth, cellHeight, 0.15f * cellWidth);
            cells_[Index(col, row)] = cell;
        }
    }
}

Cell* Grid::GetCell(Pos2 pos) const {
    // The second test covers a board that was sized without touch cells: the position exists, but
    // there is nothing to index.
    if (!IsExist(pos) || cells_.empty())
        return nullptr;
    return cells_[Index(pos.x, pos.y)].Get();
}

void Grid::SelectCell(Pos2 pos) {
    for (const Engine::Ref<Cell>& cell : cells_) {
        if (cell)
            cell->SetColaderSize(Cell::ColliderSizeType::Big);
    }
    // This has to follow the loop, which also makes the selected cell Big. A position off the
    // board leaves all existing cells Big.
    if (Cell* selected = GetCell(pos))
        selected->SetColaderSize(Cell::ColliderSizeType::Small);
}

void Grid::UnselectCells() {
    for (const Engine::Ref<Cell>& cell : cells_) {
        if (cell)
            cell->SetColaderSize(Cell::ColliderSizeType::Normal);
    }
}

// Equal positions and diagonal neighbours are not beside each other: (2,3) and (2,4) are, (2,3)
// and (3,4) are not. Neither position is checked against the board.
bool Grid::IsBeside(Pos2 pos1, Pos2 pos2) {
    // 64-bit differences: nonePos minus a real position does not fit in 32 bits.
    const std::int64_t dx = static_cast<std::int64_t>(pos1.x) - pos2.x;
    const std::int64_t dy = static_cast<std::int64_t>(pos1.y) - pos2.y;
    return (dx == 0 && (dy == 1 || dy == -1)) || (dy == 0 && (dx == 1 || dx == -1));
}

IChip* Grid::GetChip(int col, int row) const {
    return IsExist(col, row) ? chips_[Index(col, row)] : nullptr;
}

void Grid::SetChip(IChip* chip, int col, int row) {
    if (!IsExist(col, row)) {
        Base::Log::Error("Grid", "SetChip: position off the board (" + std::to_string(col) + ", " +
                                     std::to_string(row) + ")");
        return;
    }
    // The summary reads the records only, which change when the chips are mapped.
    chips_[Index(col, row)] = chip;
}

// Swaps the records but not the chip pointers, so a later mapping overwrites the result with what
// the chips say. Both positions must be on the board.
void Grid::SwapChipDatas(Pos2 pos1, Pos2 pos2) {
    std::swap(chipDatas_[Index(pos1.x, pos1.y)], chipDatas_[Index(pos2.x, pos2.y)]);
    // The summaries are refreshed after the swap, since each reads the record now standing in its
    // cell. The old kind's bit is found through the key, which still holds the value from before
    // the swap.
    SummariseCell(pos1.x, pos1.y);
    SummariseCell(pos2.x, pos2.y);
}

// Starts the round's stream afresh: leftovers of an earlier buff plan are dropped, and the
// generator and the counter restart together. Call it before drawing a board. The records and
// chips on the board are not changed.
void Grid::SetData(std::span<const E_ChipType> baseChipTypes, std::int32_t seed,
                   std::span<const BuffChance> buffChances, int buffIndexMin, int buffIndexMax,
                   std::span<const E_ChipType> bufferChipTypes) {
    baseChipTypes_.assign(baseChipTypes.begin(), baseChipTypes.end());
    predictableRandom_ = PredictableRandom(seed);
    chipTotalCount_ = 0;
    buffIndexes_.clear();

    // Each kind costs the device source two draws whatever its chance, and the shared
    // generator is not touched: buffs land differently on the two devices.
    for (const auto& [kind, chance] : buffChances) {
        const int slot = deviceRandom_->Range(buffIndexMin, buffIndexMax);
        const float u = deviceRandom_->Value();
        // The first kind that wins a slot keeps it; a later one that draws the same slot is
        // dropped rather than moved. A kind that fails its chance does not block the slot. With
        // chance 0.3, a value of 0.25 plans the buff and 0.3 does not.
        const bool planned = std::any_of(buffIndexes_.begin(), buffIndexes_.end(),
                                         [slot](const auto& entry) { return entry.first == slot; });
        if (chance > u && !planned)
            buffIndexes_.emplace_back(slot, kind);
    }

    bufferChipTypes_.assign(bufferChipTypes.begin(), bufferChipTypes.end());
}

void Grid::SetBaseChipTypes(std::span<const E_ChipType> baseChipTypes) {
    // The generator and the counter run on, so a change in mid-round affects which kind a step
    // selects, not how many steps have been spent.
    baseChipTypes_.assign(baseChipTypes.begin(), baseChipTypes.end());
}

// GetNewChipType has already raised the counter, so n is its value before this draw. The listener
// runs after the kind is settled and after a used buff has left the plan.
E_ChipType Grid::GetOtherChipType(int n, bool withBuffs) {
    bool fromBuffSlot = false;
    const E_ChipType kind = DrawOther(n, withBuffs, fromBuffSlot);
    if (drawListener_)
        drawListener_(n + 1, kind, withBuffs, fromBuffSlot);
    return kind;
}

E_ChipType Grid::DrawOther(int n, bool withBuffs, bool& fromBuffSlot) {
    // Scripted kinds come before everything else. A buff planned for the same draw is not used up
    // by it and stays in the plan.
    if (static_cast<std::size_t>(n) < bufferChipTypes_.size())
        return bufferChipTypes_[n];

    if (withBuffs) {
        // Slots are matched against the count including this draw: the draw made at counter 70
        // takes the entry with slot 71.
        const auto planned = std::find_if(buffIndexes_.begin(), buffIndexes_.end(),
                                          [n](const auto& entry) { return entry.first == n + 1; });
        if (planned != buffIndexes_.end()) {
            // The step is spent all the same, so that this device's stream stays level with
            // the opponent's, which may have an ordinary chip here.
            predictableRandom_.Next();
            const E_ChipType kind = planned->second;
            // Each planned buff is given out once. The kind is copied out first because erasing
            // invalidates the iterator.
            buffIndexes_.erase(planned);
            fromBuffSlot = true;
            return kind;
        }
    }

    // Drawing an index from an empty list has no meaning, so this stops before the generator is
    // stepped. The counter has already moved on by then.
    if (baseChipTypes_.empty())
        throw std::logic_error("Grid GetNewChipType: no base chip kinds to draw from");
    return baseChipTypes_[predictableRandom_.Next(0, static_cast<std::int32_t>(baseChipTypes_.size()))];
}

std::span<const ChipData> Grid::GetNewChipDatas() {
    const int cells = colCount_ * rowCount_;
    // A rejected attempt does not rewind the stream: the next one continues with the following
    // generator steps. Two devices with the same stream therefore reject the same boards and
    // accept the same one.
    for (int attempt = 1;; ++attempt) {
        // Every draw of the board is an ordinary one (what GetNewChipType would find at each draw)
        // when the counter is already past the fixed kinds and no listener is told: the kinds are
        // then drawn into a local array first, since a record's byte-sized fields could be any of
        // the grid's members to the compiler, which would read the generator's state anew after
        // every record written.
        if (static_cast<std::size_t>(chipTotalCount_) >= bufferChipTypes_.size() && !baseChipTypes_.empty() &&
            !drawListener_ && cells <= kMostCells) {
            std::array<E_ChipType, kMostCells> drawn;
            const E_ChipType* kinds = baseChipTypes_.data();
            const auto count = static_cast<std::int32_t>(baseChipTypes_.size());
            // Position n here equals Index(col, row) in column order, so this path gives each cell
            // the same kind, from the same generator step, as the loop in the other branch.
            for (int n = 0; n < cells; ++n)
                drawn[static_cast<std::size_t>(n)] = kinds[predictableRandom_.Next(0, count)];
            // Stands in for the increments GetNewChipType would have made, so a further attempt
            // still starts beyond the scripted kinds.
            chipTotalCount_ += cells;
            ChipData* records = chipDatas_.data();
            for (int n = 0; n < cells; ++n)
                records[n] = ChipData{false, true, false, drawn[static_cast<std::size_t>(n)], E_ChipStatus::Normal};
        } else {
            for (int col = 0; col < colCount_; ++col) {
                for (int row = 0; row < rowCount_; ++row) {
                    ChipData& data = chipDatas_[Index(col, row)];
                    data.isNull = false;
                    data.isAvailable = true;
                    data.isTrigger = false;
                    data.chipStatus = E_ChipStatus::Normal;
                    // Buffs are refused here even if one is planned for this draw; they are placed
                    // by slot once a board has been accepted.
                    data.chipType = GetNewChipType(false);
                }
            }
        }
        // The records were written without SummariseCell, so without this the checks would judge
        // the previous attempt's summary.
        keysFresh_ = false;
        // Mapping must stay off: the chip pointers do not describe the new kinds yet and would
        // overwrite the records just drawn. The line test comes first and builds the summary,
        // which the move test then reuses.
        if (!IsChipMatch(false) && IsAvailableStep(false))
            break;
        if (attempt == kMaxBoardAttempts) {
            const std::string message = "GetNewChipDatas: no board without a line and with a move after " +
                                        std::to_string(attempt) +
                                        " attempts; base kinds: " + KindsText(baseChipTypes_);
            Base::Log::Error("Grid", message);
            throw std::runtime_error("Grid " + message);
        }
    }

    // Slots are numbered like the draws, column by column from the bottom up. The buffs go in
    // after the check, so a buff may complete a line on the first board.
    std::erase_if(buffIndexes_, [&](const auto& entry) {
        const int slot = entry.first;
        // Slots outside the board stay in the plan for draws made during play; placed ones are
        // removed so that they cannot appear twice.
        if (slot < 0 || slot >= cells)
            return false;
        // Undoes Index: with 8 rows, slot 19 is column 19 / 8 = 2 and row 19 % 8 = 3. Only the
        // kind changes; the other fields keep the values of a normal chip.
        chipDatas_[Index(slot / rowCount_, slot % rowCount_)].chipType = entry.second;
        SummariseCell(slot / rowCount_, slot % rowCount_);
        return true;
    });
    // The counter no longer depends on how many attempts were needed, so the draws of play are
    // numbered from the same value each round.
    chipTotalCount_ = cells + 1;
    return chipDatas_;
}

void Grid::MappingChipDatas() {
    // The chips change status without telling the grid, so every record is compared; only the
    // cells whose record changed are summarised again.
    for (int col = 0; col < colCount_; ++col) {
        for (int row = 0; row < rowCount_; ++row) {
            ChipData& data = chipDatas_[Index(col, row)];
            const IChip* chip = chips_[Index(col, row)];
            ChipData mapped = data;
            if (chip == nullptr) {
                // Only isNull is set; the other fields keep what the last chip left there. Readers
                // have to test isNull before trusting the kind or the flags. The pointers are raw,
                // so a chip must be taken out with SetChip before it is destroyed.
                mapped.isNull = true;
            } else {
                mapped.isNull = false;
                mapped.isAvailable = chip->IsAvailable();
                mapped.isTrigger = chip->IsTrigger();
                mapped.chipType = chip->ChipType();
                mapped.chipStatus = chip->ChipStatus();
            }
            if (mapped == data)
                continue;
            data = mapped;
            SummariseCell(col, row);
        }
    }
}

bool Grid::MatchChipType(int col, int row, E_ChipType chipType) const {
    // Off the board counts as no match, which is what ends the run loops below at the last column
    // or row.
    if (!IsExist(col, row))
        return false;
    const ChipData& data = chipDatas_[Index(col, row)];
    return !data.isNull && data.isAvailable && data.chipType == chipType;
}

// Counts to the right only: for kinds A A A B it gives 3 from the first cell and 2 from the
// second. The cell must be on the board, as the record is read before any check. A cell in the
// last column gives 0.
int Grid::HorizontalRun(int col, int row) const {
    const ChipData& first = chipDatas_[Index(col, row)];
    if (first.isNull || !first.isAvailable || col + 1 >= colCount_)
        return 0;
    int length = 1;
    while (MatchChipType(col + length, row, first.chipType))
        ++length;
    return length;
}

int Grid::VerticalRun(int col, int row) const {
    const ChipData& first = chipDatas_[Index(col, row)];
    if (first.isNull || !first.isAvailable || row + 1 >= rowCount_)
        return 0;
    int length = 1;
    while (MatchChipType(col, row + length, first.chipType))
        ++length;
    return length;
}

// The line begins at the given cell even when the run reaches further left: asked at the second of
// four alike chips, it returns three. Starting a new call empties the shared buffer, so copy the
// earlier result before asking for the other direction.
Grid::ChipLine Grid::GetHorizontalChipMatch(int col, int row) {
    singleLine_.clear();
    if (!IsExist(col, row))
        return {};
    const int length = HorizontalRun(col, row);
    if (length < 3)
        return {};
    for (int i = 0; i < length; ++i)
        singleLine_.emplace_back(col + i, row);
    return singleLine_;
}

Grid::ChipLine Grid::GetVerticalChipMatch(int col, int row) {
    singleLine_.clear();
    if (!IsExist(col, row))
        return {};
    const int length = VerticalRun(col, row);
    if (length < 3)
        return {};
    for (int i = 0; i < length; ++i)
        singleLine_.emplace_back(col, row + i);
    return singleLine_;
}

// Moves each neighbour's bit onto the cell that looks at it. Offset (1, 0) is a right shift by 8,
// so bit 8, cell (1, 0), lands on bit 0. Offset (-1, 1) gives -7, a left shift by 7: bit 1, cell
// (0, 1), lands on bit 8, cell (1, 0).
template <int s>
std::uint64_t Grid::At(std::uint64_t cells) const {
    constexpr int shift = kMaskStepOffsets[s].x * kMaskStride + kMaskStepOffsets[s].y;
    const std::uint64_t moved = shift >= 0 ? cells >> shift : cells << -shift;
    return moved & onBoard_[s];
}

void Grid::BuildKeys() {
    // Bits are only added below, so the masks must start empty. The keys need no clearing, as
    // every board cell gets a new one.
    kindMasks_.fill(0);
    triggerMask_ = 0;
    for (int col = 0; col < colCount_; ++col) {
        // Records and keys both run up a column in adjacent elements, so the two pointers and the
        // bit can advance together. Each column starts anew because the keys have a border between
        // columns and the mask has 8 bits per column on any board.
        const ChipData* data = &chipDatas_[Index(col, 0)];
        std::int32_t* key = &keys_[KeyIndex(col, 0)];
        std::uint64_t bit = std::uint64_t{1} << (col * kMaskStride);
        for (int row = 0; row < rowCount_; ++row, ++data, ++key, bit <<= 1) {
            const auto kind = static_cast<std::int32_t>(data->chipType);
            // None (-1) takes mask 0; every kind outside the enumeration wraps beyond the last.
            const std::uint32_t mask = static_cast<std::uint32_t>(kind) + 1u;
            // Skipping here also keeps an unavailable trigger chip out of triggerMask_, so it is
            // not offered as a move.
            if (data->isNull || !data->isAvailable || mask >= kKindMasks) {
                *key = kNoKey;
                continue;
            }
            *key = kind;
            kindMasks_[mask] |= bit;
            if (data->isTrigger)
                triggerMask_ |= bit;
        }
    }
    keysFresh_ = true;
}

// Tests all cells of one kind at once. Alike chips at (0,0), (1,0) and (3,0) set bit 0: At<0>
// finds the one at column 1 and At<6> the one at column 3. Trigger chips are moves without
// neighbours, so their mask is the starting value.
std::uint64_t Grid::MoveStarts() const {
    std::uint64_t starts = triggerMask_;
    for (const std::uint64_t c : kindMasks_) {
        if (c == 0)
            continue;
        starts |= c & At<0>(c) & (At<1>(c) | At<2>(c) | At<3>(c) | At<4>(c) | At<5>(c) | At<6>(c));
        starts |= c & At<7>(c) & (At<8>(c) | At<9>(c));
        starts |= c & At<10>(c) & (At<11>(c) | At<12>(c) | At<13>(c) | At<14>(c) | At<15>(c) | At<16>(c));
        starts |= c & At<17>(c) & (At<18>(c) | At<19>(c));
    }
    return starts;
}

// The step chooses the direction: keyStride_ goes right, 1 goes up. It counts forward from the
// given key only, so callers scan from the left or the bottom to meet a run at its first cell.
int Grid::RunFrom(int keyIndex, int step) const {
    const std::int32_t key = keys_[keyIndex];
    if (key == kNoKey)
        return 0;
    // The border's kNoKey ends every run at the edge of the board.
    int length = 1;
    while (keys_[keyIndex + length * step] == key)
        ++length;
    return length;
}

const std::vector<Grid::ChipLine>& Grid::GetChipMatches(bool isMapping) {
    if (isMapping)
        MappingChipDatas();
    EnsureKeys();
    chipMatches_.clear();
    lineCells_.clear();

    for (int row = 0; row < rowCount_; ++row) {
        // A line cannot start in the last two columns. On boards narrower than three columns the
        // loop does not run at all.
        for (int col = 0; col < colCount_ - 2; ++col) {
            const int length = RunFrom(KeyIndex(col, row), keyStride_);
            if (length < 3)
                continue;
            const std::size_t start = lineCells_.size();
            for (int i = 0; i < length; ++i)
                lineCells_.emplace_back(col + i, row);
            // The span points into lineCells_ while later lines are still being added. That works
            // because Init reserved the largest total, so the storage does not move.
            chipMatches_.emplace_back(lineCells_.data() + start, length);
            // Jumps to the run's last cell and lets the loop step past it: a run of 4 from column
            // 1 sets col to 4, and the next cell examined is 5. Without it the tail of 3 would be
            // reported as another line.
            col += length - 1;
        }
    }
    for (int col = 0; col < colCount_; ++col) {
        for (int row = 0; row < rowCount_ - 2; ++row) {
            const int length = RunFrom(KeyIndex(col, row), 1);
            if (length < 3)
                continue;
            const std::size_t start = lineCells_.size();
            for (int i = 0; i < length; ++i)
                lineCells_.emplace_back(col, row + i);
            chipMatches_.emplace_back(lineCells_.data() + start, length);
            row += length - 1;
        }
    }
    return chipMatches_;
}

bool Grid::IsChipMatch(bool isMapping) {
    if (isMapping)
        MappingChipDatas();
    EnsureKeys();
    // The must-have offsets of patterns 1 and 2 are the next two cells to the right, those of
    // patterns 3 and 4 the next two upward.
    std::uint64_t starts = 0;
    // A start needs the next two cells in one direction to be of its own kind. Three are enough to
    // prove a line, so longer runs need no extra test. Trigger chips take part through their kind
    // like other chips.
    for (const std::uint64_t c : kindMasks_)
        starts |= c & ((At<0>(c) & At<7>(c)) | (At<10>(c) & At<17>(c)));
    return starts != 0;
}

// Works without a mapping, since it asks the chips for their present state and ignores the
// records.
std::vector<Pos2> Grid::GetChipMatcheByType(E_ChipType chipType) const {
    std::vector<Pos2> positions;
    for (int col = 0; col < colCount_; ++col) {
        for (int row = 0; row < rowCount_; ++row) {
            const IChip* chip = chips_[Index(col, row)];
            if (chip != nullptr && chip->IsAvailable() && chip->ChipType() == chipType)
                positions.emplace_back(col, row);
        }
    }
    return positions;
}

bool Grid::MatchPattern(int col, int row, Pos2 mustHave, std::span<const Pos2> pattern,
                        PossibleMove& chipMatch) {
    chipMatch = {};
    if (!IsExist(col, row))
        return false;
    const ChipData& data = chipDatas_[Index(col, row)];
    if (data.isNull || !data.isAvailable)
        return false;
    // Tested before the neighbours, so a trigger chip succeeds with whatever pattern is passed.
    if (data.isTrigger) {
        possibleChipMatchItem1_[0] = Pos2(col, row);
        chipMatch = possibleChipMatchItem1_;
        return true;
    }
    if (!MatchChipType(col + mustHave.x, row + mustHave.y, data.chipType))
        return false;
    for (Pos2 candidate : pattern) {
        if (MatchChipType(col + candidate.x, row + candidate.y, data.chipType)) {
            // The result views one array shared with GetPossibleChipMatch, so the next match found
            // by either method overwrites it.
            possibleChipMatchItem3_ = {Pos2(col, row), Pos2(col + mustHave.x, row + mustHave.y),
                                       Pos2(col + candidate.x, row + candidate.y)};
            chipMatch = possibleChipMatchItem3_;
            return true;
        }
    }
    return false;
}

Grid::PossibleMove Grid::GetPossibleChipMatch(bool isMapping) {
    if (isMapping)
        MappingChipDatas();
    EnsureKeys();
    // The masks give the first cell with a move; its keys then give the move in pattern and
    // candidate order.
    const std::uint64_t starts = MoveStarts();
    // Needed before counting zeros: for an empty mask the count is 64, which is no cell of the
    // board.
    if (starts == 0)
        return {};
    // The lowest set bit is the first cell in column order: bit 19 is column 2, row 3.
    const int cell = std::countr_zero(starts);
    const int col = cell / kMaskStride;
    const int row = cell % kMaskStride;
    // A trigger is the move of pattern 1 already.
    if ((triggerMask_ >> cell & 1) != 0) {
        possibleChipMatchItem1_[0] = Pos2(col, row);
        return possibleChipMatchItem1_;
    }
    const int at = KeyIndex(col, row);
    const std::int32_t key = keys_[at];
    for (std::size_t p = 0; p < patternSteps_.size(); ++p) {
        const PatternSteps& steps = patternSteps_[p];
        // No bounds check is needed, because the border is as wide as the farthest offset. The
        // starting cell has a real kind, so an empty or outside neighbour, holding kNoKey, cannot
        // equal it.
        if (keys_[at + steps.mustHave] != key)
            continue;
        for (int c = 0; c < steps.count; ++c) {
            if (keys_[at + steps.candidates[c]] != key)
                continue;
            const Pattern& pattern = patterns_[p];
            possibleChipMatchItem3_ = {Pos2(col, row), Pos2(col, row) + pattern.mustHave,
                                       Pos2(col, row) + pattern.candidates[c]};
            return possibleChipMatchItem3_;
        }
    }
    Base::Log::Error("Grid", "GetPossibleChipMatch: the masks and the keys disagree at (" +
                                 std::to_string(col) + ", " + std::to_string(row) + ")");
    return {};
}

const std::vector<Grid::PossibleMove>& Grid::GetPossibleChipMatches(bool isMapping) {
    if (isMapping)
        MappingChipDatas();
    EnsureKeys();
    possibleChipMatches_.clear();
    moveCells_.clear();
    for (int col = 0; col < colCount_; ++col) {
        for (int row = 0; row < rowCount_; ++row) {
            const int at = KeyIndex(col, row);
            const std::int32_t key = keys_[at];
            if (key == kNoKey)
                continue;
            const Pos2 cell(col, row);
            // Cells without a key were skipped above, so only available triggers get here. The
            // entries are four equal one-cell moves, which anyone counting or picking from the
            // list should expect.
            if (chipDatas_[Index(col, row)].isTrigger) {
                // One move for each of the four patterns, as the pattern search gives it.
                for (std::size_t p = 0; p < patterns_.size(); ++p) {
                    moveCells_.push_back(cell);
                    possibleChipMatches_.emplace_back(&moveCells_.back(), 1);
                }
                continue;
            }
            for (std::size_t p = 0; p < patternSteps_.size(); ++p) {
                const PatternSteps& steps = patternSteps_[p];
                if (keys_[at + steps.mustHave] != key)
                    continue;
                // Unlike the first-move search, this goes on after a hit: one pair with two
                // fitting candidates gives two moves.
                for (int c = 0; c < steps.count; ++c) {
                    if (keys_[at + steps.candidates[c]] != key)
                        continue;
                    const std::size_t first = moveCells_.size();
                    moveCells_.push_back(cell);
                    moveCells_.push_back(cell + patterns_[p].mustHave);
                    moveCells_.push_back(cell + patterns_[p].candidates[c]);
                    // Points at the three positions just added. As with the lines, it stays valid
                    // because moveCells_ was reserved for the largest possible result.
                    possibleChipMatches_.emplace_back(moveCells_.data() + first, 3);
                }
            }
        }
    }
    return possibleChipMatches_;
}

}  // namespace Ornavel::Game
