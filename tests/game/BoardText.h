#pragma once
// A compact text notation for boards in tests. Rows are written from the top down, as the board
// is seen; each character is one cell:
//   '0'..'7'  the ordinary kinds by number (Wheel .. Parrot)
//   'S' 'Y' 'H' 'O' 'P'  the buff kinds Scatter, Spyglass, Heart, Octopus, Parrot (trigger chips)
//   'B' 'T'   Boot and Tincan
//   '.'       an empty cell
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/Grid.h"

namespace BoardText {

using Ornavel::Game::ChipData;
using Ornavel::Game::E_ChipStatus;
using Ornavel::Game::E_ChipType;
using Ornavel::Game::Grid;
using Ornavel::Game::Pos2;

inline bool IsTriggerKind(E_ChipType kind) {
    return kind >= E_ChipType::ScatterBuff && kind <= E_ChipType::ParrotBuff;
}

inline E_ChipType KindOf(char c) {
    if (c >= '0' && c <= '7')
        return static_cast<E_ChipType>(c - '0');
    switch (c) {
        case 'S':
            return E_ChipType::ScatterBuff;
        case 'Y':
            return E_ChipType::SpyglassBuff;
        case 'H':
            return E_ChipType::HeartBuff;
        case 'O':
            return E_ChipType::OctopusBuff;
        case 'P':
            return E_ChipType::ParrotBuff;
        case 'B':
            return E_ChipType::Boot;
        case 'T':
            return E_ChipType::Tincan;
    }
    throw std::invalid_argument(std::string("BoardText: unknown cell '") + c + "'");
}

inline char CharOf(const ChipData& data) {
    if (data.isNull)
        return '.';
    const int kind = static_cast<int>(data.chipType);
    if (kind >= 0 && kind <= 7)
        return static_cast<char>('0' + kind);
    const char* buffs = "SYHOPBT";
    if (kind >= 8 && kind <= 14)
        return buffs[kind - 8];
    return '?';
}

// Sizes the grid from the text and writes its records (every chip Normal and available).
inline void Load(Grid& grid, std::initializer_list<std::string_view> rowsTopDown) {
    const int rows = static_cast<int>(rowsTopDown.size());
    const int cols = static_cast<int>(rowsTopDown.begin()->size());
    grid.Init(cols, rows, 130, 130);
    int row = rows - 1;
    for (std::string_view line : rowsTopDown) {
        if (static_cast<int>(line.size()) != cols)
            throw std::invalid_argument("BoardText: rows of different lengths");
        for (int col = 0; col < cols; ++col) {
            ChipData data;
            if (line[col] == '.') {
                data.isNull = true;
            } else {
                data.isAvailable = true;
                data.chipType = KindOf(line[col]);
                data.isTrigger = IsTriggerKind(data.chipType);
            }
            grid.SetChipData(col, row, data);
        }
        --row;
    }
}

// Marks one record with a status, as the mapping would.
inline void SetStatus(Grid& grid, int col, int row, E_ChipStatus status) {
    ChipData data = grid.GetChipData(col, row);
    data.chipStatus = status;
    data.isAvailable =
        status == E_ChipStatus::Normal || status == E_ChipStatus::Select || status == E_ChipStatus::Hint;
    grid.SetChipData(col, row, data);
}

// The records, rows from the top down, joined by '/'.
inline std::string Dump(const Grid& grid) {
    std::string text;
    for (int row = grid.RowCount() - 1; row >= 0; --row) {
        for (int col = 0; col < grid.ColCount(); ++col)
            text += CharOf(grid.GetChipData(col, row));
        if (row > 0)
            text += '/';
    }
    return text;
}

// "x,y x,y x,y": the positions of one line or move.
inline std::string Cells(std::span<const Pos2> cells) {
    std::string text;
    for (const Pos2& p : cells) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(p.x) + "," + std::to_string(p.y);
    }
    return text;
}

// Several lines or moves, joined by " | ".
inline std::string List(const std::vector<std::span<const Pos2>>& items) {
    std::string text;
    for (const auto& item : items) {
        if (!text.empty())
            text += " | ";
        text += Cells(item);
    }
    return text;
}

// Chips standing in the cells, for the searches that read the chips themselves.
struct FakeChip final : Ornavel::Game::IChip {
    E_ChipType type = E_ChipType::Wheel;
    E_ChipStatus status = E_ChipStatus::Normal;
    bool trigger = false;

    E_ChipType ChipType() const override { return type; }
    E_ChipStatus ChipStatus() const override { return status; }
    bool IsTrigger() const override { return trigger; }
};

// Owns one fake chip per non-empty cell of the text and sets them into the grid.
class FakeChips {
public:
    FakeChips(Grid& grid, std::initializer_list<std::string_view> rowsTopDown) : grid_(grid) {
        const int rows = static_cast<int>(rowsTopDown.size());
        const int cols = static_cast<int>(rowsTopDown.begin()->size());
        grid.Init(cols, rows, 130, 130);
        int row = rows - 1;
        for (std::string_view line : rowsTopDown) {
            for (int col = 0; col < cols; ++col) {
                if (line[col] == '.')
                    continue;
                auto& chip = *chips_.emplace_back(std::make_unique<FakeChip>());
                chip.type = KindOf(line[col]);
                chip.trigger = IsTriggerKind(chip.type);
                grid.SetChip(&chip, col, row);
            }
            --row;
        }
    }

    FakeChip& At(int col, int row) { return static_cast<FakeChip&>(*grid_.GetChip(col, row)); }

private:
    Grid& grid_;
    std::vector<std::unique_ptr<FakeChip>> chips_;
};

}  // namespace BoardText
