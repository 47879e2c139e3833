/*
 * Turns the child count and cell size into columns and rows, first to report sizes and then to
 * place the cells. The width report must come before the height report, and the width be applied
 * in between, because flexible rows are counted from the rectangle's current width. Placement is
 * split unevenly: the axis 0 pass sets sizes with a provisional position, and the axis 1 pass
 * computes final x and y together, since the grid's shape can depend on both dimensions.
 */
#include "engine/ui/layout/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/ui/canvas/RectTransform.h"

namespace Engine {

namespace {

// Integer division rounded up, for a >= 0 and b > 0: 7 children in lines of 3 give (7 + 2) / 3 = 3
// lines.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(RectChildren().size());
    int minColumns = 0;
    int preferredColumns = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, constraintCount_);
    } else {
        // Flexible grids can shrink to one column but prefer a roughly square shape: 5 children
        // give ceil(2.24) = 3 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    }
    const float padding = static_cast<float>(Padding().Horizontal());
    auto width = [&](int columns) {
        return padding + (cellSize_.x + spacing_.x) * static_cast<float>(columns) - spacing_.x;
    };
    SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(RectChildren().size());
    int rows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        rows = CeilDiv(count, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = constraintCount_;
    } else {
        // n columns have n - 1 gaps, so one spacing is added before dividing: width 320, no
        // padding, cells of 100 and spacing 10 give 330 / 110 = 3 columns. The 0.001 keeps
        // rounding error from losing a column that fits exactly, and the lower bound of 1 keeps
        // the row division valid in a narrow rectangle.
        const RectTransform* rect = Rect();
        const float width = rect != nullptr ? rect->Size().x : 0.0f;
        const int columns = std::max(
            1, static_cast<int>(
                   std::floor((width - static_cast<float>(Padding().Horizontal()) + spacing_.x + 0.001f) /
                              (cellSize_.x + spacing_.x))));
        rows = CeilDiv(count, columns);
    }
    const float height = static_cast<float>(Padding().Vertical()) +
                         (cellSize_.y + spacing_.y) * static_cast<float>(rows) - spacing_.y;
    SetLayoutInputForAxis(height, height, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = RectChildren();
    const int count = static_cast<int>(children.size());
    const RectTransform* rect = Rect();
    if (rect == nullptr || count == 0) {
        return;
    }
    if (axis == 0) {
        // Sizes first, so the vertical pass below already sees the cells.
        for (RectTransform* child : children) {
            // The 0 offsets are placeholders; the axis 1 pass overwrites both positions.
            SetChildAlongAxis(child, 0, 0.0f, cellSize_.x);
            SetChildAlongAxis(child, 1, 0.0f, cellSize_.y);
        }
        return;
    }
    const Vector2 size = rect->Size();
    int cellsX = 1;
    int cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        cellsY = count > cellsX ? CeilDiv(count, cellsX) : 1;
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        cellsX = count > cellsY ? CeilDiv(count, cellsY) : 1;
    } else {
        const float fitX = (size.x - static_cast<float>(Padding().Horizontal()) + spacing_.x + 0.001f) /
                           (cellSize_.x + spacing_.x);
        const float fitY = (size.y - static_cast<float>(Padding().Vertical()) + spacing_.y + 0.001f) /
                           (cellSize_.y + spacing_.y);
        cellsX =
            cellSize_.x + spacing_.x <= 0.0f ? INT32_MAX : std::max(1, static_cast<int>(std::floor(fitX)));
        cellsY =
            cellSize_.y + spacing_.y <= 0.0f ? INT32_MAX : std::max(1, static_cast<int>(std::floor(fitY)));
    }
    // Relies on the declaration order of Corner: the remainder tells right from left and the
    // quotient lower from upper, so LowerLeft (2) gives 0 and 1. Reordering the enum would break
    // this.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int perMainAxis = 0;
    int actualX = 0;
    int actualY = 0;
    // perMainAxis is how many cells are filled before the next line starts. The actual counts are
    // capped by what the children can occupy, so 3 children in a width that fits 5 columns are
    // aligned as a block of 3, without counting empty cells.
    if (startAxis_ == StartAxis::Horizontal) {
        perMainAxis = cellsX;
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
    }
    const float requiredX =
        static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x;
    const float requiredY =
        static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y;
    const float startX = GetStartOffset(0, requiredX);
    const float startY = GetStartOffset(1, requiredY);
    for (int i = 0; i < count; ++i) {
        // With 3 cells per row, child 3 starts at column 0, row 1. A right-hand corner mirrors the
        // column within the occupied block, giving 3 - 1 - 0 = 2.
        int positionX = startAxis_ == StartAxis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int positionY = startAxis_ == StartAxis::Horizontal ? i / perMainAxis : i % perMainAxis;
        if (cornerX == 1) {
            positionX = actualX - 1 - positionX;
        }
        if (cornerY == 1) {
            positionY = actualY - 1 - positionY;
        }
        RectTransform* child = children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, startX + (cellSize_.x + spacing_.x) * static_cast<float>(positionX),
                          cellSize_.x);
        SetChildAlongAxis(child, 1, startY + (cellSize_.y + spacing_.y) * static_cast<float>(positionY),
                          cellSize_.y);
    }
}

}  // namespace Engine
