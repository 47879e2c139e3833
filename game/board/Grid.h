#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/math/Vector3.h"
#include "game/board/ChipData.h"
#include "data/match/E_ChipType.h"
#include "game/board/IChip.h"
#include "game/rules/IRandomSource.h"
#include "game/board/Pos2.h"
#include "game/rules/PredictableRandom.h"

namespace Engine {
class GameObject;
}

namespace Ornavel::Game {

class Cell;

// The board of a round: the chips standing in its cells, the per-cell records that the line and
// move searches read, and the round's chip stream.
//
// The chip stream is the contract between the two players' devices: with the same seed, the
// same base kinds in the same order and no Parrot debuff, both draw the same kinds at the same
// counter values, whatever moves are played and wherever each device puts its buff chips.
//
// The searches read a summary of the records (see BuildKeys). Every write to the records goes
// through the grid: a write to one record (SetChipData, SwapChipDatas, a mapping that finds a
// chip changed) updates the summary of that cell alone, while writes of the whole board (Init,
// each board attempt) mark it stale and the next search makes it
// whole again. Board generation thus summarises each attempt once for its two checks.
//
// The searches work on the records in place and hand back views into buffers the grid owns,
// sized once by Init: a search allocates nothing (only the chips-of-one-kind search returns a
// list of its own), and its result stays valid until the next search of the same kind or the
// next Init. Callers that keep a result copy it.
//
// Main thread only; owned by the board loop, which also owns the chips it sets into the cells.
class Grid {
public:
    // A scored line: its positions along the run, left to right or bottom to top.
    using ChipLine = std::span<const Pos2>;
    // A possible move: (the cell, the alike cell, the cell that would be swapped in), or the one
    // cell of a trigger chip, which is a move by itself. The cell the third chip would be
    // swapped into is not examined.
    using PossibleMove = std::span<const Pos2>;
    // (kind, chance) in the order in which the device draws their slots.
    using BuffChance = std::pair<E_ChipType, float>;

    // Board generation gives up after this many attempts. Seven kinds need about six attempts
    // on average and three kinds, the fewest that match settings may list, about ten thousand,
    // so a hundred times that is never reached by a playable set of kinds: reaching it means the
    // kinds in play can never give a board.
    static constexpr int kMaxBoardAttempts = 1'000'000;

    // The device source places buff chips; it must outlive the grid.
    explicit Grid(IRandomSource& deviceRandom);
    Grid();

    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    // Sizes the board and works out its geometry, without touch cells (those of an earlier Init
    // are destroyed); once per match. Throws std::invalid_argument
    // for a board without cells or with more than 8 columns or rows (the searches keep one 64-bit
    // mask of cells per kind).
    void Init(int colCount, int rowCount, float cellWidth, float cellHeight);
    // The same, and builds the touch cells "Cell_{col}_{row}" under `board` (the cells of an
    // earlier Init are destroyed first). The cell positions are in the board's space.
    void Init(int colCount, int rowCount, float cellWidth, float cellHeight, Engine::GameObject* board);

    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    float CellWidth() const { return cellWidth_; }
    float CellHeight() const { return cellHeight_; }

    bool IsExist(Pos2 pos) const { return IsExist(pos.x, pos.y); }
    bool IsExist(int col, int row) const {
        return col >= 0 && col < colCount_ && row >= 0 && row < rowCount_;
    }
    // Same column and rows one apart, or same row and columns one apart.
    static bool IsBeside(Pos2 pos1, Pos2 pos2);

    // The centre of a cell in the board's space: the cells are centred on the board's origin.
    // The board must contain the position.
    Engine::Vector3 GetCellPosition(Pos2 pos) const { return GetCellPosition(pos.x, pos.y); }
    Engine::Vector3 GetCellPosition(int col, int row) const { return cellPositions_[Index(col, row)]; }
    // Where a new chip of the column starts: one cell height above its top cell.
    Engine::Vector3 GetRespawnPosition(int col) const { return respawnPositions_[col]; }

    // The touch cell of a position; null off the board, without cells or once destroyed.
    Cell* GetCell(Pos2 pos) const;
    // Every cell's touch area Big, then the selected cell's Small: the neighbours are easier to
    // reach with a drag, the selected cell easier to leave.
    void SelectCell(Pos2 pos);
    // Every cell's touch area Normal.
    void UnselectCells();

    // The chip of a cell, null for none. A position off the board has no chip.
    IChip* GetChip(Pos2 pos) const { return GetChip(pos.x, pos.y); }
    IChip* GetChip(int col, int row) const;
    void SetChip(IChip* chip, Pos2 pos) { SetChip(chip, pos.x, pos.y); }
    void SetChip(IChip* chip, int col, int row);

    // The search record of a cell (the board must contain the position), and all records,
    // column by column, each from the bottom up.
    const ChipData& GetChipData(int col, int row) const { return chipDatas_[Index(col, row)]; }
    std::span<const ChipData> ChipDatas() const { return chipDatas_; }
    // Writes records directly, for boards that are played on their records alone (the board
    // loop maps its chips instead). The board must contain the positions.
    void SetChipData(int col, int row, const ChipData& data);
    void SwapChipDatas(Pos2 pos1, Pos2 pos2);

    // Prepares the chip stream of a round: a new generator from the seed, the counter at 0, the
    // buff plan drawn from the device source, and the scripted kinds (empty for none).
    void SetData(std::span<const E_ChipType> baseChipTypes, std::int32_t seed,
                 std::span<const BuffChance> buffChances, int buffIndexMin, int buffIndexMax,
                 std::span<const E_ChipType> bufferChipTypes);
    // Replaces the kinds of ordinary draws (the Parrot debuff on and off).
    void SetBaseChipTypes(std::span<const E_ChipType> baseChipTypes);

    // The next kind of the stream. Every call counts one draw; a planned buff (withBuffs) and an
    // ordinary kind each spend exactly one generator step, a scripted kind none.
    E_ChipType GetNewChipType(bool withBuffs) {
        const int n = chipTotalCount_++;
        // Inline for the common case, an ordinary draw: one generator step and a lookup.
        if (static_cast<std::size_t>(n) < bufferChipTypes_.size() || (withBuffs && !buffIndexes_.empty()) ||
            baseChipTypes_.empty() || drawListener_)
            return GetOtherChipType(n, withBuffs);
        return baseChipTypes_[predictableRandom_.Next(0, static_cast<std::int32_t>(baseChipTypes_.size()))];
    }

    // A new board of kinds drawn from the stream: drawn again while it has a line or no move;
    // then the buffs planned for its slots are put in and the counter is set to 65 (cells + 1).
    // Returns the records, column by column, each from the bottom up. Throws std::runtime_error
    // after kMaxBoardAttempts attempts.
    std::span<const ChipData> GetNewChipDatas();

    // Told of every draw: its counter value (n + 1 for the draw made at counter n), the kind,
    // whether the draw could take a planned buff and whether it did. For logs and tests; an
    // empty function removes it.
    using DrawListener = std::function<void(int counter, E_ChipType type, bool withBuffs, bool fromBuffSlot)>;
    void SetDrawListener(DrawListener listener) { drawListener_ = std::move(listener); }

    int ChipTotalCount() const { return chipTotalCount_; }
    std::span<const E_ChipType> BaseChipTypes() const { return baseChipTypes_; }
    // The buff chips still planned, as (slot, kind).
    std::span<const std::pair<int, E_ChipType>> BuffIndexes() const { return buffIndexes_; }

    // Copies the chips into the records.
    void MappingChipDatas();

    // On the board, not null, available and of that kind. Trigger chips are not excluded.
    bool MatchChipType(int col, int row, E_ChipType chipType) const;

    // The line of three or more that starts at the cell, or an empty span; the result lives in
    // a buffer shared by both calls.
    ChipLine GetHorizontalChipMatch(int col, int row);
    ChipLine GetVerticalChipMatch(int col, int row);

    // All lines: horizontal ones first (rows bottom to top, each left to right), then vertical
    // ones (columns left to right, each bottom to top). A run is reported once, from its first
    // cell; a chip where two runs cross belongs to both lines.
    const std::vector<ChipLine>& GetChipMatches(bool isMapping);
    bool IsChipMatch(bool isMapping);

    // The positions of all available chips of that kind, read from the chips themselves.
    std::vector<Pos2> GetChipMatcheByType(E_ChipType chipType) const;

    // The first move of one pattern at one cell, into the grid's own result arrays.
    bool MatchPattern(int col, int row, Pos2 mustHave, std::span<const Pos2> pattern,
                      PossibleMove& chipMatch);

    // The first possible move (cells column by column, each from the bottom up, patterns 1 to 4
    // at each cell), or an empty span.
    PossibleMove GetPossibleChipMatch(bool isMapping);
    const std::vector<PossibleMove>& GetPossibleChipMatches(bool isMapping);
    bool IsAvailableStep(bool isMapping) { return !GetPossibleChipMatch(isMapping).empty(); }

private:
    struct Pattern {
        Pos2 mustHave;
        std::span<const Pos2> candidates;
    };

    // A pattern as steps in the search keys, which follow the layout of the board's cells.
    struct PatternSteps {
        int mustHave = 0;
        std::array<int, 6> candidates{};
        int count = 0;
    };

    // The summary of the records that the searches read, in two forms made in one pass:
    // - one key per cell in a copy of the board with a border of three cells (the farthest
    //   pattern offset), so that no neighbour needs a bounds check: the key is the kind of an
    //   available chip, or kNoKey for an empty cell, a cell off the board and a chip that moves,
    //   swaps or is being deleted;
    // - one mask per kind of the cells that hold an available chip of that kind (bit
    //   col * 8 + row whatever the board's size, so that every offset is a constant shift and
    //   the lowest set bit is the first cell in scan order), and the mask of available trigger
    //   chips, which answer the line test and the first move with a few operations per kind.
    // A kind outside the enumeration has no key and joins no line or move.
    static constexpr int kPad = 3;
    // The largest board whose kinds GetNewChipDatas draws into an array on its stack.
    static constexpr int kMostCells = 128;
    static constexpr std::int32_t kNoKey = INT32_MIN;
    static constexpr int kKindMasks = 16;  // E_ChipType None to Tincan
    static constexpr int kMaskStride = 8;
    // The must-have and candidate offsets of patterns 1 to 4, in table order.
    static constexpr int kMaskSteps = 20;

    // Draw n (counted from 0) when it is scripted, may be a planned buff, or has no kinds.
    E_ChipType GetOtherChipType(int n, bool withBuffs);
    E_ChipType DrawOther(int n, bool withBuffs, bool& fromBuffSlot);

    int Index(int col, int row) const { return col * rowCount_ + row; }
    int KeyIndex(int col, int row) const { return (col + kPad) * keyStride_ + row + kPad; }
    // Bit c of the result is set when the cell at step s's offset from cell c lies on the
    // board and is set in the mask.
    template <int s>
    std::uint64_t At(std::uint64_t cells) const;
    // Makes the summary again when the board changed since it was last made.
    void EnsureKeys() {
        if (!keysFresh_)
            BuildKeys();
    }
    void BuildKeys();
    // Brings the summary of one cell level with its record; nothing while the summary is stale.
    void SummariseCell(int col, int row);
    std::uint64_t MoveStarts() const;
    int RunFrom(int keyIndex, int step) const;
    int HorizontalRun(int col, int row) const;
    int VerticalRun(int col, int row) const;

    IRandomSource* deviceRandom_;
    std::vector<E_ChipType> baseChipTypes_;
    std::vector<ChipData> chipDatas_;
    std::vector<IChip*> chips_;
    std::vector<Engine::Ref<Cell>> cells_;
    std::vector<Engine::Vector3> cellPositions_;
    std::vector<Engine::Vector3> respawnPositions_;
    std::vector<E_ChipType> bufferChipTypes_;
    PredictableRandom predictableRandom_{0};
    std::vector<std::pair<int, E_ChipType>> buffIndexes_;
    int chipTotalCount_ = 0;
    DrawListener drawListener_;
    int colCount_ = 0;
    int rowCount_ = 0;
    float cellWidth_ = 0;
    float cellHeight_ = 0;

    std::array<Pattern, 4> patterns_;
    std::array<PatternSteps, 4> patternSteps_{};
    std::vector<std::int32_t> keys_;
    int keyStride_ = 0;
    std::array<std::uint64_t, kKindMasks> kindMasks_{};
    std::uint64_t triggerMask_ = 0;
    // For each step, the cells from which its offset stays on the board.
    std::array<std::uint64_t, kMaskSteps> onBoard_{};
    // False after Init and every new board attempt; true from BuildKeys until then. The writes of
    // single records keep a fresh summary fresh.
    bool keysFresh_ = false;

    std::vector<Pos2> lineCells_;
    std::vector<ChipLine> chipMatches_;
    std::vector<Pos2> singleLine_;
    std::array<Pos2, 1> possibleChipMatchItem1_{};
    std::array<Pos2, 3> possibleChipMatchItem3_{};
    std::vector<Pos2> moveCells_;
    std::vector<PossibleMove> possibleChipMatches_;
};

// Inline: in play a change and the search after it are the board's most frequent calls.
inline void Grid::SetChipData(int col, int row, const ChipData& data) {
    chipDatas_[Index(col, row)] = data;
    SummariseCell(col, row);
}

inline void Grid::SummariseCell(int col, int row) {
    // A stale summary is made whole at the next search anyway.
    if (!keysFresh_)
        return;
    const int cell = col * kMaskStride + row;
    const std::uint64_t bit = std::uint64_t{1} << cell;
    std::int32_t& key = keys_[KeyIndex(col, row)];
    if (key != kNoKey)
        kindMasks_[static_cast<std::uint32_t>(key) + 1u] &= ~bit;
    triggerMask_ &= ~bit;
    const ChipData& data = chipDatas_[Index(col, row)];
    const auto kind = static_cast<std::int32_t>(data.chipType);
    const std::uint32_t mask = static_cast<std::uint32_t>(kind) + 1u;
    if (data.isNull || !data.isAvailable || mask >= kKindMasks) {
        key = kNoKey;
        return;
    }
    key = kind;
    kindMasks_[mask] |= bit;
    if (data.isTrigger)
        triggerMask_ |= bit;
}

}  // namespace Ornavel::Game
