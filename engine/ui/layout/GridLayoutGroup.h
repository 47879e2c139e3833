#pragma once
// Lays its children out in a grid of equal cells (`cellSize`, `spacing`), filling rows first
// (start axis horizontal) or columns first, from the start corner. The column count comes from
// the constraint: fixed columns, fixed rows, or as many columns as fit the width (flexible). The
// grid as a whole is placed by the child alignment. Every child takes the cell size. A behaviour
// owned by its object; runs in the layout phase.
#include "engine/math/Vector2.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace Engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size) { SetProperty(cellSize_, size); }
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing) { SetProperty(spacing_, spacing); }
    Corner StartCorner() const { return startCorner_; }
    void SetStartCorner(Corner corner) { SetProperty(startCorner_, corner); }
    StartAxis GetStartAxis() const { return startAxis_; }
    void SetStartAxis(StartAxis axis) { SetProperty(startAxis_, axis); }
    Constraint GetConstraint() const { return constraint_; }
    void SetConstraint(Constraint constraint) { SetProperty(constraint_, constraint); }
    int ConstraintCount() const { return constraintCount_; }
    // At least 1.
    void SetConstraintCount(int count) { SetProperty(constraintCount_, count > 0 ? count : 1); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);

    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_;
    Corner startCorner_ = Corner::UpperLeft;
    StartAxis startAxis_ = StartAxis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace Engine
