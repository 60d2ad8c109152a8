#pragma once
// Children in a grid of equal cells, filled row by row (or column by
// column) from a chosen corner. The number of columns (or rows) is fixed by
// the constraint, or else as many as fit in the width (height).
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    const glm::vec2& cellSize() const { return cellSize_; }
    void SetCellSize(const glm::vec2& s);
    const glm::vec2& spacing() const { return spacing_; }
    void SetSpacing(const glm::vec2& s);
    Corner startCorner() const { return corner_; }
    void SetStartCorner(Corner c);
    StartAxis startAxis() const { return axis_; }
    void SetStartAxis(StartAxis a);
    Constraint constraint() const { return constraint_; }
    int constraintCount() const { return constraintCount_; }
    // count is at least 1.
    void SetConstraint(Constraint c, int count = 2);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);
    int FittingCount(float space, int axis) const;

    glm::vec2 cellSize_{100.0f, 100.0f};
    glm::vec2 spacing_{0.0f};
    Corner corner_ = Corner::UpperLeft;
    StartAxis axis_ = StartAxis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
